/*
 * Holds the instance row and the storage rule for the RDS sheets. storageRangeProblem() parses
 * through typedStorage(), so a caller that uses both reads a text the same way.
 */
#include "Pelko/views/rds/RDSSheetRows.h"

#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/FormSheet.h"

#include <QFormLayout>
#include <QLabel>

namespace pelko {

QLabel* addInstanceRow(FormSheet* sheet, const RDSInstance& instance) {
    QLabel* label = sheetValueLabel(qs(instance.dbInstanceIdentifier));
    label->setObjectName(QStringLiteral("instanceLabel"));
    sheet->formLayout()->addRow(QStringLiteral("DB Instance"), label);
    return label;
}

// Strips only spaces and tabs, so " 100\t" is parsed as "100". Any other character, such as a line
// break, is left for wholeNumber() to judge.
std::optional<qint64> typedStorage(const QString& text) {
    QString trimmed = text;
    while (!trimmed.isEmpty() && (trimmed.front() == u' ' || trimmed.front() == u'\t')) trimmed.remove(0, 1);
    while (!trimmed.isEmpty() && (trimmed.back() == u' ' || trimmed.back() == u'\t')) trimmed.chop(1);
    return wholeNumber(trimmed);
}

// A text that is no whole number and a number outside the range give the same message, which names
// both limits.
std::optional<QString> storageRangeProblem(const QString& text, const rds::StorageRange& range) {
    const std::optional<qint64> gib = typedStorage(text);
    if (gib && range.contains(*gib)) return std::nullopt;
    return QStringLiteral("Allocated storage must be a whole number from %1 to %2 GiB.")
        .arg(range.minimum)
        .arg(range.maximum);
}

}  // namespace pelko
