/*
 * Builds the parts the ElastiCache inspectors share and keeps the "Delete" button in step with the
 * view model's running action. The view model pointer settles the shape once, in the constructor:
 * when it is null, the badge and the button stay null for the inspector's whole life. Subclasses
 * set the title through showHeader(), append sections to column_ and start a deletion with
 * askToDelete().
 */
#include "Pelko/views/elasticache/ElastiCacheInspector.h"

#include "Pelko/viewmodels/shared/ListViewModelBase.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/ConfirmationDialog.h"
#include "Pelko/views/frame/Divider.h"
#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/frame/InspectorContent.h"
#include "Pelko/views/frame/SystemColors.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelko {

QString daysText(std::int64_t days) { return QString::number(days) + QStringLiteral(" days"); }

QString enabledText(bool enabled) { return enabled ? QStringLiteral("Enabled") : QStringLiteral("Disabled"); }

ElastiCacheInspector::ElastiCacheInspector(ListViewModelBase* viewModel, QWidget* parent)
    : ResourceInspector(parent), column_(inspectorColumn(this)), actions_(viewModel) {
    // Returning here also leaves the signal unconnected, so refreshBusy(), which dereferences
    // actions_ and delete_ unchecked, isn't reached on a read-only inspector.
    if (!actions_) {
        addResourceHeader(column_, title_, nullptr, nullptr);
        return;
    }
    badge_ = new CapsuleBadge;
    addResourceHeader(column_, title_, nullptr, badge_);
    delete_ = new QPushButton(pelkoIcon(QStringLiteral("trash.fill")), QStringLiteral("Delete"));
    delete_->setObjectName(QStringLiteral("deleteButton"));
    delete_->setAutoDefault(false);
    addActionRow(column_, {delete_, busy_});
    connect(actions_, &ListViewModelBase::isPerformingActionChanged, this, &ElastiCacheInspector::refreshBusy);
    // The signal reports changes, so an action already running is picked up by this first call.
    refreshBusy();
}

void ElastiCacheInspector::showHeader(const QString& title) { title_->setText(title); }

void ElastiCacheInspector::showHeader(const QString& title, const QString& statusLabel, NamedColor color) {
    title_->setText(title);
    if (!badge_) return;
    badge_->setText(statusLabel);
    badge_->setColor(systemColor(color));
}

void ElastiCacheInspector::askToDelete(const QString& title, const QString& message, std::function<void()> onConfirm) {
    if (!actions_) return;
    // A confirmation still open is rejected first, so the new question replaces the old one.
    closeConfirmation();
    confirmation_ = confirmAction(this, title, message, QStringLiteral("Delete"),
                                  actions_->whileContextUnchanged(std::move(onConfirm)));
}

QMessageBox* ElastiCacheInspector::deleteConfirmation() const { return confirmation_; }

void ElastiCacheInspector::closeConfirmation() {
    if (confirmation_) confirmation_->reject();
}

// The divider sits inside the section widget, so hiding the section leaves no stray line. `rows`
// is an output: its earlier value is overwritten.
QWidget* ElastiCacheInspector::addOptionalSection(const QString& heading, QVBoxLayout*& rows) {
    auto* section = new QWidget;
    auto* box = new QVBoxLayout(section);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(16);
    box->addWidget(horizontalDivider());
    rows = addInspectorSection(box, heading);
    column_->addWidget(section);
    return section;
}

void ElastiCacheInspector::refreshBusy() {
    const bool busy = actions_->isPerformingAction();
    delete_->setEnabled(!busy);
    busy_->setVisible(busy);
}

}  // namespace pelko
