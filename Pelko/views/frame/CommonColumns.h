#pragma once
// Columns that many list screens share, so that a screen names them by what they show instead of
// spelling out their text, tone, font and sort key each time:
//
//   model_->setColumns({
//       nameTagColumn<EBSSnapshot>(100, 150),
//       plainTextColumn<EBSSnapshot>(QStringLiteral("Snapshot ID"), &EBSSnapshot::snapshotId, 140, 190),
//       plainTextColumn<EBSVolume>(QStringLiteral("Type"), &EBSVolume::volumeType, 60, 80, false),
//       optionalTextColumn<ElasticIP>(QStringLiteral("Private IP"), &ElasticIP::privateIP, 100, 130),
//       optionalDateColumn<KeyPair>(QStringLiteral("Created"), &KeyPair::createTime, abbreviatedDateTime, 120, 160),
//       yesNoColumn<VPC>(QStringLiteral("Default"), &VPC::isDefault, 60, 70),
//   });
//
// Each returns a TableColumn, so a screen adds what is its own (`.medium()`, `.oneLine()`,
// `.tip(...)`). Wherever a value is missing the cell reads "-" in the secondary tone.

#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/TableModel.h"

#include <QString>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace pelko {

// "Yes" in the primary tone, or "No" in the secondary one (also for property rows).
inline QString yesNo(bool yes) {
    return yes ? QStringLiteral("Yes") : QStringLiteral("No");
}
inline CellTone yesNoTone(bool yes) {
    return yes ? CellTone::primary : CellTone::secondary;
}

// "Name": the item's name (its Name tag: a `name()` function or a `name` member), or "-" in the
// secondary tone when it is empty; sorts by the name in plain order, so the unnamed come first in
// ascending order.
template <typename T>
TableColumn<T> nameTagColumn(int minimumWidth, int idealWidth) {
    auto name = [](const T& item) -> decltype(auto) { return std::invoke(&T::name, item); };
    return TableColumn<T>::text(QStringLiteral("Name"),
                                [name](const T& item) {
                                    const std::string& value = name(item);
                                    return value.empty() ? QStringLiteral("-") : qs(value);
                                })
        .sortedByPlainText(name)
        .toned([name](const T& item) { return name(item).empty() ? CellTone::secondary : CellTone::primary; })
        .widths(minimumWidth, idealWidth);
}

// A text member shown as it is and sorted in plain, case-sensitive order, as AWS writes it;
// monospaced unless asked otherwise (ids, addresses, CIDR blocks are the usual members).
template <typename T>
TableColumn<T> plainTextColumn(const QString& title, std::string T::*member, int minimumWidth, int idealWidth,
                               bool monospaced = true) {
    auto column = TableColumn<T>::text(title, [member](const T& item) { return qs(item.*member); })
                      .sortedByPlainText([member](const T& item) -> const std::string& { return item.*member; })
                      .widths(minimumWidth, idealWidth);
    if (monospaced) column.mono();
    return column;
}

// An optional text member: its text, or "-" in the secondary tone when it is missing; monospaced
// unless asked otherwise. Not sortable.
template <typename T>
TableColumn<T> optionalTextColumn(const QString& title, std::optional<std::string> T::*member, int minimumWidth,
                                  int idealWidth, bool monospaced = true) {
    auto column = TableColumn<T>::text(title,
                                       [member](const T& item) {
                                           const auto& value = item.*member;
                                           return value ? qs(*value) : QStringLiteral("-");
                                       })
                      .toned([member](const T& item) { return (item.*member) ? CellTone::primary : CellTone::secondary; })
                      .widths(minimumWidth, idealWidth);
    if (monospaced) column.mono();
    return column;
}

// An optional time member written by `format` (one of DateText's: abbreviatedDateTime,
// longDateText, relativeDateText...), or "-" in the secondary tone when it is missing. Not sortable.
template <typename T>
TableColumn<T> optionalDateColumn(const QString& title, std::optional<std::chrono::system_clock::time_point> T::*member,
                                  QString (*format)(std::chrono::system_clock::time_point), int minimumWidth,
                                  int idealWidth) {
    return TableColumn<T>::text(title,
                                [member, format](const T& item) {
                                    const auto& time = item.*member;
                                    return time ? format(*time) : QStringLiteral("-");
                                })
        .toned([member](const T& item) { return (item.*member) ? CellTone::primary : CellTone::secondary; })
        .widths(minimumWidth, idealWidth);
}

// "Yes" or "No" (secondary) for a flag: a bool member or a const member function. Not sortable.
template <typename T, typename Flag>
TableColumn<T> yesNoColumn(const QString& title, Flag flag, int minimumWidth, int idealWidth) {
    return TableColumn<T>::text(title, [flag](const T& item) { return yesNo(std::invoke(flag, item)); })
        .toned([flag](const T& item) { return yesNoTone(std::invoke(flag, item)); })
        .widths(minimumWidth, idealWidth);
}

}  // namespace pelko
