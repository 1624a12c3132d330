#pragma once
// What the ECS inspectors share: the header (the resource's name above its status capsule), the
// action row whose buttons wait while the screen's view model runs an action (with a small busy
// indicator after them), and the confirmation of an action, answered only while the account and
// region are still the ones it was opened in.

#include "Pelko/models/NamedColor.h"
#include "Pelko/views/frame/ResourceInspector.h"

#include <QList>
#include <QString>

#include <functional>
#include <string>
#include <vector>

class QLabel;
class QMessageBox;
class QPushButton;
class QVBoxLayout;

namespace pelko {

class CapsuleBadge;
class ListViewModelBase;

class ECSInspector : public ResourceInspector {
    Q_OBJECT
public:
    CapsuleBadge* statusBadge() const { return badge_; }
    // The open confirmation, or nullptr.
    QMessageBox* confirmation() const;
    // Closes the confirmation (the account or region changed).
    void closeConfirmation();

protected:
    ECSInspector(ListViewModelBase* viewModel, QWidget* parent = nullptr);

    // An action button with the symbol and text, for addActions.
    static QPushButton* actionButton(const QString& symbol, const QString& text, const QString& objectName);
    // The action row: `buttons`, then the busy indicator; then a divider.
    void addActions(const QList<QPushButton*>& buttons);
    void showHeader(const QString& title, const QString& status, NamedColor color);
    // Opens the confirmation "title" with `message` and the button `actionLabel`.
    void confirm(const QString& title, const QString& message, const QString& actionLabel,
                 std::function<void()> onConfirm);

    QVBoxLayout* const column_;

private:
    void refreshBusy();

    ListViewModelBase* vm_;
    CapsuleBadge* badge_;
    QList<QPushButton*> buttons_;
};

// A container's name above its rows: plain text, a little smaller than the body, medium weight.
QLabel* containerTitle(const QString& name);

// "a, b" of a list of texts, or "-" when it is empty.
QString joinedOrDash(const std::vector<std::string>& texts);

}  // namespace pelko
