#pragma once
// Text between the core (UTF-8 std::string) and Qt (QString). Every view and view model converts
// through these two, so there is one place that decides how bytes become characters.
//
//   label->setText(qs(instance.instanceId));
//   service.deleteLogGroup(utf8(nameField->text()));

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace pelko {

inline QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The text of an optional value, or "-" when it is missing (an inspector's row).
inline QString qsOrDash(const std::optional<std::string>& text) {
    return text ? qs(*text) : QStringLiteral("-");
}

inline std::string utf8(const QString& text) { return text.toStdString(); }

}  // namespace pelko
