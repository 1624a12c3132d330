#pragma once
// Confirmation dialogs for destructive or disruptive actions: a window-modal message box with the
// given title and message (plain text), one action button and "Cancel".
//
//   confirmAction(this, "Delete Log Group",
//                 "Are you sure you want to delete log group \"" + name + "\"? This action cannot be undone.",
//                 "Delete", [this, name] { performDelete(name); });
//
// The call returns at once; `onConfirm` runs when the user chooses the action, `onClosed` (when
// given) runs after the dialog closed in any way. Cancel is the default button and Escape cancels,
// so a stray Return never destroys anything. The box deletes itself when closed.

#include <QString>

#include <functional>

class QMessageBox;
class QWidget;

namespace pelko {

enum class ConfirmRole { destructive, normal };

QMessageBox* confirmAction(QWidget* parent, const QString& title, const QString& message,
                           const QString& actionLabel, std::function<void()> onConfirm,
                           ConfirmRole role = ConfirmRole::destructive, std::function<void()> onClosed = {});

// A window-modal message with one "OK" button (failures the user must read).
QMessageBox* showNotice(QWidget* parent, const QString& title, const QString& message,
                        std::function<void()> onClosed = {});

}  // namespace pelko
