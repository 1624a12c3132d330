#pragma once
// The columns the ElastiCache tables share: a text member as AWS writes it, an engine with its
// version, and a state as a coloured dot with its label.

#include "Pelko/models/StateTable.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/TableModel.h"

#include <QString>

#include <optional>
#include <string>

namespace pelko {

// A text member on one line; sortable only when the screen adds `.sortedByText()` (localized
// order, "lb-9" before "lb-10").
template <typename T>
TableColumn<T> textColumn(const QString& title, std::string T::*member, int minimumWidth, int idealWidth) {
    return TableColumn<T>::text(title, [member](const T& item) { return qs(item.*member); })
        .oneLine()
        .widths(minimumWidth, idealWidth);
}

// "Redis 7.1": the engine's words capitalized, a blank and the version.
template <typename T>
TableColumn<T> engineColumn(int minimumWidth, int idealWidth) {
    return TableColumn<T>::text(QStringLiteral("Engine"),
                                [](const T& item) {
                                    return qs(capitalizedWords(item.engine)) + QLatin1Char(' ') + qs(item.engineVersion);
                                })
        .oneLine()
        .widths(minimumWidth, idealWidth);
}

// "Status": a dot in the state's colour and its label, from the model's state table.
template <typename T>
TableColumn<T> statusDotColumn(int minimumWidth, int idealWidth) {
    return TableColumn<T>::badgeColumn(QStringLiteral("Status"),
                                       [](const T& item) -> std::optional<CellBadge> {
                                           const auto& row = stateRowOf(item.status);
                                           return CellBadge::dot(qs(row.label), systemColor(row.color));
                                       })
        .widths(minimumWidth, idealWidth);
}

}  // namespace pelko
