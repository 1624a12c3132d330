/*
 * Holds the parts inspectors share and lets a subclass lay them out, from top to bottom, in one
 * column that is made on first use. The title, id line, busy indicator and tag section exist from
 * construction but get a parent only when laid out, which both the destructor and refreshBusy take
 * into account. The view model's busy signal drives the action row through refreshBusy.
 * Confirmations go through confirm, which keeps at most one open and has the view model guard the
 * callback.
 */
#include "Pelko/views/frame/ResourceInspector.h"

#include "Pelko/viewmodels/shared/ListViewModelBase.h"
#include "Pelko/views/frame/BoundedText.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/ConfirmationDialog.h"
#include "Pelko/views/frame/Divider.h"
#include "Pelko/views/frame/InspectorContent.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TagSection.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <initializer_list>

namespace pelko {

ResourceInspector::ResourceInspector(QWidget* parent)
    : QWidget(parent),
      title_(inspectorTitle(QString())),
      idLabel_(new BoundedLabel(2)),
      busy_(new BusyIndicator(14)),
      tags_(new TagSection) {}

ResourceInspector::ResourceInspector(ListViewModelBase* actions, QWidget* parent) : ResourceInspector(parent) {
    actions_ = actions;
    if (actions_)
        connect(actions_, &ListViewModelBase::isPerformingActionChanged, this, &ResourceInspector::refreshBusy);
}

ResourceInspector::~ResourceInspector() {
    // Parts that were laid out have a parent, and Qt deletes them with it; only those never laid
    // out are deleted here.
    for (QWidget* part : std::initializer_list<QWidget*>{title_, idLabel_, busy_, tags_}) {
        if (!part->parent()) delete part;
    }
}

QVBoxLayout* ResourceInspector::column() {
    if (!column_) column_ = inspectorColumn(this);
    return column_;
}

void ResourceInspector::addHeader(const Header& header) {
    QWidget* badge = header.badge;
    // A badge given by the inspector wins over `status`; badge_ then stays null and showHeader
    // sets only the title.
    if (!badge && header.status) badge = badge_ = new CapsuleBadge;
    // Remembered and put back after the call, so a badge that came with an object name keeps it
    // whatever addResourceHeader sets.
    const QString badgeName = badge ? badge->objectName() : QString();
    addResourceHeader(column(), title_, header.id ? idLabel_ : nullptr, badge, header.besideId);
    if (!badgeName.isEmpty()) badge->setObjectName(badgeName);
}

void ResourceInspector::showHeader(const QString& title) { title_->setText(title); }

void ResourceInspector::showHeader(const QString& title, const QString& statusLabel, NamedColor color) {
    title_->setText(title);
    if (!badge_) return;
    badge_->setText(statusLabel);
    badge_->setColor(systemColor(color));
}

void ResourceInspector::addActions(const QList<QPushButton*>& buttons, QVBoxLayout* into) {
    // Replaces the list rather than adding to it: refreshBusy handles the buttons of the latest
    // call only.
    buttons_ = buttons;
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("actionRow"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    for (QPushButton* button : buttons) layout->addWidget(button);
    layout->addWidget(busy_);
    layout->addStretch(1);
    addActionRow(into ? into : column(), {row});
    // Last, once the indicator has a parent: the row then starts in the right state even if an
    // action is already running.
    refreshBusy();
}

QPushButton* ResourceInspector::deleteButton() const {
    for (QPushButton* button : buttons_) {
        if (button->objectName() == QLatin1String("deleteButton")) return button;
    }
    // An action row laid out by the inspector itself.
    return findChild<QPushButton*>(QStringLiteral("deleteButton"));
}

void ResourceInspector::refreshBusy() {
    const bool busy = actions_ && actions_->isPerformingAction();
    // Without a view model `busy` is false. When idle, every button of the row is enabled,
    // whatever its state was before.
    for (QPushButton* button : buttons_) button->setEnabled(!busy);
    // The indicator may not be laid out yet (or ever): a widget without a parent would show as a window.
    if (busy_->parentWidget()) busy_->setVisible(busy);
}

void ResourceInspector::confirm(const QString& title, const QString& message, const QString& actionLabel,
                                std::function<void()> onConfirm) {
    if (!actions_) return;
    // Before confirmation_ is overwritten, as the earlier box could not be reached through it
    // afterwards.
    closeConfirmation();
    // The callback is wrapped now, when the question is asked, so this is the context a later
    // answer is checked against.
    confirmation_ =
        confirmAction(this, title, message, actionLabel, actions_->whileContextUnchanged(std::move(onConfirm)));
}

void ResourceInspector::confirmDeletion(const QString& title, const QString& message, std::function<void()> remove) {
    confirm(title, message, QStringLiteral("Delete"), std::move(remove));
}

QMessageBox* ResourceInspector::confirmation() const { return confirmation_; }

void ResourceInspector::closeConfirmation() {
    if (confirmation_) confirmation_->reject();
}

QWidget* ResourceInspector::addOptionalSection(const QString& heading, QVBoxLayout*& rows) {
    auto* section = new QWidget;
    auto* box = new QVBoxLayout(section);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(16);
    box->addWidget(horizontalDivider());
    // Hands the caller the layout inside `section`, so hiding the returned widget hides divider,
    // heading and rows together.
    rows = addInspectorSection(box, heading);
    column()->addWidget(section);
    return section;
}

void ResourceInspector::addSectionsHost() {
    sectionsHost_ = new QVBoxLayout;
    sectionsHost_->setContentsMargins(0, 0, 0, 0);
    column()->addLayout(sectionsHost_);
}

QVBoxLayout* ResourceInspector::replaceSections() {
    // Without an earlier addSectionsHost the place is made now, at the column's end, below
    // whatever was added before.
    if (!sectionsHost_) addSectionsHost();
    QVBoxLayout* sections = replaceInspectorContent(sectionsHost_, sections_);
    sections->setContentsMargins(0, 0, 0, 0);
    return sections;
}

void ResourceInspector::addTagSection() {
    column()->addWidget(horizontalDivider());
    column()->addWidget(tags_);
}

PropertyRow* ResourceInspector::propertyRow(const QString& label) const {
    return propertyRowLabelled(this, label);
}

CopyButton* ResourceInspector::copyArnButton() const {
    PropertyRow* arn = propertyRow(QStringLiteral("ARN"));
    // Null in two cases: there is no "ARN" row, or it was made without a copy name.
    return arn ? arn->copyButton() : nullptr;
}

QStringList ResourceInspector::shownRows() const {
    QStringList shown;
    for (PropertyRow* row : findChildren<PropertyRow*>()) {
        // isHidden, unlike isVisible, does not need the inspector to be on the screen.
        if (!row->isHidden()) shown << row->label();
    }
    return shown;
}

}  // namespace pelko

#include "moc_ResourceInspector.cpp"
