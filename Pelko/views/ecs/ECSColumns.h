#pragma once
// The columns the ECS tables share: a count as a plain decimal number, a text on one line, and a
// status text in a capsule of the model's colour.

#include "Pelko/models/NamedColor.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TableModel.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace pelko {

// A count without group separators ("1200"). Not sortable.
template <typename T>
TableColumn<T> countColumn(const QString& title, std::int64_t T::*member, int minimumWidth, int idealWidth) {
    return TableColumn<T>::text(title, [member](const T& item) { return QString::number(item.*member); })
        .oneLine()
        .widths(minimumWidth, idealWidth);
}

// A text as the model holds it, on one line. Not sortable.
template <typename T>
TableColumn<T> oneLineColumn(const QString& title, std::function<std::string(const T&)> text, int minimumWidth,
                             int idealWidth) {
    return TableColumn<T>::text(title, [text = std::move(text)](const T& item) { return qs(text(item)); })
        .oneLine()
        .widths(minimumWidth, idealWidth);
}

// "Status": the status text unchanged in a capsule of `color`. Not sortable.
template <typename T>
TableColumn<T> statusCapsuleColumn(std::function<std::string(const T&)> text, std::function<NamedColor(const T&)> color,
                                   int minimumWidth, int idealWidth) {
    return TableColumn<T>::badgeColumn(QStringLiteral("Status"),
                                       [text = std::move(text), color = std::move(color)](
                                           const T& item) -> std::optional<CellBadge> {
                                           return CellBadge::capsule(qs(text(item)), systemColor(color(item)));
                                       })
        .widths(minimumWidth, idealWidth);
}

}  // namespace pelko
