#pragma once
// What the ElastiCache inspectors share: the header (the resource's name and, for a resource with
// a state, its status capsule), the "Delete" action row with its busy indicator for a resource the
// screen can delete, the delete confirmation (answered only while the account and region are still
// the ones it was opened in), sections shown only for some resources, and the value texts of
// their rows.

#include "Pelko/models/StateTable.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/ResourceInspector.h"

#include <QString>

#include <cstdint>
#include <functional>

class QPushButton;
class QVBoxLayout;

namespace pelko {

class CapsuleBadge;
class ListViewModelBase;

// "7 days" (also "1 days" and "0 days").
QString daysText(std::int64_t days);
// "Enabled" or "Disabled".
QString enabledText(bool enabled);

class ElastiCacheInspector : public ResourceInspector {
    Q_OBJECT
public:
    // ---- For tests and keyboard access (nullptr on a read-only inspector).
    QPushButton* deleteButton() const { return delete_; }
    CapsuleBadge* statusBadge() const { return badge_; }
    QMessageBox* deleteConfirmation() const;

    // Closes the delete confirmation (the account or region changed).
    void closeConfirmation();

protected:
    // With `viewModel`, a status capsule under the title and the "Delete" row, disabled while the
    // view model runs an action; without, the name alone (a read-only resource).
    explicit ElastiCacheInspector(ListViewModelBase* viewModel, QWidget* parent = nullptr);

    // The title, and the status capsule's label and colour.
    void showHeader(const QString& title);
    template <typename Case>
    void showHeader(const QString& title, const StateRow<Case>& status) {
        showHeader(title, qs(status.label), status.color);
    }
    void showHeader(const QString& title, const QString& statusLabel, NamedColor color);

    // Opens "title" with `message` and "Delete"; `onConfirm` runs when the user confirms while the
    // context is still the one the rows came from.
    void askToDelete(const QString& title, const QString& message, std::function<void()> onConfirm);

    // A section after a divider, both shown or hidden together through the returned widget; its
    // rows go into `rows`.
    QWidget* addOptionalSection(const QString& heading, QVBoxLayout*& rows);

    QVBoxLayout* const column_;

private:
    void refreshBusy();

    ListViewModelBase* actions_;
    CapsuleBadge* badge_ = nullptr;
    QPushButton* delete_ = nullptr;
};

}  // namespace pelko
