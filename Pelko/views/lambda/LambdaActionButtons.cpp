/*
 * Offers the "Invoke" and "Delete" buttons for the function last given to setFunction, and enables
 * them by its state and the view model's busy flag. Both inputs lead to refresh, so the buttons
 * follow a new function as well as the start or end of an action. The sheet and the confirmation
 * are held by guarded pointers, which turn null once the dialogs are destroyed.
 */
#include "Pelko/views/lambda/LambdaActionButtons.h"

#include "Pelko/viewmodels/lambda/LambdaViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/ConfirmationDialog.h"
#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/lambda/InvokeFunctionSheet.h"

#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>

namespace pelko {

LambdaActionButtons::LambdaActionButtons(LambdaViewModel* viewModel, QWidget* parent)
    : QWidget(parent),
      vm_(viewModel),
      invoke_(new QPushButton(pelkoIcon(QStringLiteral("play.fill")), QStringLiteral("Invoke"))),
      delete_(new QPushButton(pelkoIcon(QStringLiteral("trash")), QStringLiteral("Delete"))),
      busy_(new BusyIndicator(14)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    for (QPushButton* button : {invoke_, delete_}) {
        // Inside a dialog a push button is auto-default, and Enter could then press it; this turns
        // that off.
        button->setAutoDefault(false);
        row->addWidget(button);
    }
    row->addWidget(busy_);
    row->addStretch(1);
    connect(invoke_, &QPushButton::clicked, this, &LambdaActionButtons::openInvokeSheet);
    connect(delete_, &QPushButton::clicked, this, &LambdaActionButtons::confirmDelete);
    connect(vm_, &ListViewModelBase::isPerformingActionChanged, this, &LambdaActionButtons::refresh);
    // What was open for the old account closes with it.
    connect(vm_, &LambdaViewModel::contextChanged, this, [this] {
        // Only the confirmation is closed here, as the invoke sheet rejects itself on the same
        // signal.
        if (confirmation_) confirmation_->reject();
    });
    refresh();
}

InvokeFunctionSheet* LambdaActionButtons::invokeSheet() const { return sheet_; }
QMessageBox* LambdaActionButtons::deleteConfirmation() const { return confirmation_; }

void LambdaActionButtons::setFunction(const LambdaFunction& function) {
    function_ = function;
    refresh();
}

// The state is read only after `function_` is known to hold a value. A pending function allows
// neither button; one that is neither active nor pending can be deleted but not invoked.
void LambdaActionButtons::refresh() {
    const bool idle = !vm_->isPerformingAction();
    invoke_->setEnabled(function_ && idle && function_->state.is(LambdaStateCase::active));
    delete_->setEnabled(function_ && idle && !function_->state.is(LambdaStateCase::pending));
    busy_->setVisible(!idle);
}

void LambdaActionButtons::openInvokeSheet() {
    if (!function_) return;
    sheet_ = new InvokeFunctionSheet(*function_, vm_, window());
    sheet_->open();
}

QString LambdaActionButtons::deleteMessage(const QString& functionName) {
    return QStringLiteral("Are you sure you want to delete %1? This action cannot be undone.").arg(functionName);
}

void LambdaActionButtons::confirmDelete() {
    if (!function_) return;
    const QString name = qs(function_->functionName);
    // The name is captured by value, so selecting another function while the question is open does
    // not change which one is deleted.
    confirmation_ = confirmAction(this, QStringLiteral("Delete Function?"), deleteMessage(name), QStringLiteral("Delete"),
                                  vm_->whileContextUnchanged([this, name] { vm_->deleteFunction(name); }));
}

}  // namespace pelko

#include "moc_LambdaActionButtons.cpp"
