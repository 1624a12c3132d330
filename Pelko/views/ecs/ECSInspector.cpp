/*
 * Provides the common behaviour of an inspector with actions: a header, a row of buttons and one
 * confirmation at a time. The constructor builds the header and listens to the view model;
 * addActions then supplies the buttons that refreshBusy switches off while an action runs. A
 * confirmed action runs through the view model's context check, not directly.
 */
#include "Pelko/views/ecs/ECSInspector.h"

#include "Pelko/viewmodels/shared/ListViewModelBase.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/ConfirmationDialog.h"
#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/frame/InspectorContent.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

namespace pelko {

QLabel* containerTitle(const QString& name) {
    QLabel* title = plainLabel(name);
    // The font is a copy, so the smaller size and the weight take effect only through setFont
    // below.
    QFont font = scaledFont(title->font(), 0.93);
    font.setWeight(QFont::Medium);
    title->setFont(font);
    title->setObjectName(QStringLiteral("containerTitle"));
    return title;
}

// Two texts "a" and "b" give "a, b", a single "a" stays "a", and an empty list gives "-".
QString joinedOrDash(const std::vector<std::string>& texts) {
    if (texts.empty()) return QStringLiteral("-");
    QStringList parts;
    for (const std::string& text : texts) parts << qs(text);
    return parts.join(QStringLiteral(", "));
}

ECSInspector::ECSInspector(ListViewModelBase* viewModel, QWidget* parent)
    : ResourceInspector(parent), column_(inspectorColumn(this)), vm_(viewModel), badge_(new CapsuleBadge) {
    addResourceHeader(column_, title_, nullptr, badge_);
    connect(vm_, &ListViewModelBase::isPerformingActionChanged, this, &ECSInspector::refreshBusy);
}

QPushButton* ECSInspector::actionButton(const QString& symbol, const QString& text, const QString& objectName) {
    auto* button = new QPushButton(pelkoIcon(symbol), text);
    button->setObjectName(objectName);
    // Keeps Enter in a dialog from pressing the button by auto-default.
    button->setAutoDefault(false);
    return button;
}

// Call it once: buttons_ is replaced, so the buttons of an earlier row would no longer be switched
// off during an action.
void ECSInspector::addActions(const QList<QPushButton*>& buttons) {
    buttons_ = buttons;
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    for (QPushButton* button : buttons) layout->addWidget(button);
    layout->addWidget(busy_);
    layout->addStretch(1);
    addActionRow(column_, {row});
    // The signal reports only changes, so the present state is applied here, once the row holds
    // the buttons and the indicator.
    refreshBusy();
}

void ECSInspector::showHeader(const QString& title, const QString& status, NamedColor color) {
    title_->setText(title);
    badge_->setText(status);
    badge_->setColor(systemColor(color));
}

// Any open question is closed first, so confirmation_ refers to the latest one.
void ECSInspector::confirm(const QString& title, const QString& message, const QString& actionLabel,
                           std::function<void()> onConfirm) {
    closeConfirmation();
    confirmation_ = confirmAction(this, title, message, actionLabel, vm_->whileContextUnchanged(std::move(onConfirm)));
}

QMessageBox* ECSInspector::confirmation() const { return confirmation_; }

void ECSInspector::closeConfirmation() {
    // Rejecting dismisses the question; with none open nothing happens.
    if (confirmation_) confirmation_->reject();
}

void ECSInspector::refreshBusy() {
    const bool busy = vm_->isPerformingAction();
    for (QPushButton* button : buttons_) button->setEnabled(!busy);
    busy_->setVisible(busy);
}

}  // namespace pelko
