#pragma once
// Text between the core (UTF-8 std::string) and Qt (QString). Every view and view model converts
// through these two, so there is one place that decides how bytes become characters.
//
//   label->setText(qs(instance.instanceId));
//   service.deleteLogGroup(utf8(nameField->text()));

#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelko {

inline QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The text of an optional value, or "-" when it is missing (an inspector's row).
inline QString qsOrDash(const std::optional<std::string>& text) {
    return text ? qs(*text) : QStringLiteral("-");
}

inline std::string utf8(const QString& text) { return text.toStdString(); }

// Each text of `texts`, in order (the names of a picker).
inline QStringList qStringList(const std::vector<std::string>& texts) {
    QStringList list;
    list.reserve(static_cast<qsizetype>(texts.size()));
    for (const std::string& text : texts) list << qs(text);
    return list;
}

}  // namespace pelko
