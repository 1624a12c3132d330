/*
 * Builds the inspector column that the network screens share and offers the helpers that fill it.
 * The constructor lays out the lasting parts from top to bottom: header, action slot, Properties
 * and further sections, with a stretch at the end. Subclasses add badge, actions or footer once,
 * then for each resource call showResource for the lasting header and rebuild for fresh boxes,
 * which addRow, addLinkRow and addTags fill. Rows added before rebuild would be dropped by it.
 */
#include "Pelko/views/vpc/NetworkInspector.h"

#include "Pelko/viewmodels/app/AppViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/CopyButton.h"
#include "Pelko/views/frame/Divider.h"
#include "Pelko/views/frame/InspectorContent.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/ResourceLinkButton.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace pelko {

NetworkInspector::NetworkInspector(const Layout& layout, AppViewModel* app, QWidget* parent)
    : ResourceInspector(layout.actions, parent),
      app_(app),
      copy_(nullptr),
      header_(nullptr),
      actionSlot_(new QWidget),
      propertiesHost_(new QVBoxLayout),
      sectionsHost_(new QVBoxLayout) {
    QVBoxLayout* column = this->column();

    idLabel_->setObjectName(QStringLiteral("idLabel"));
    // The badges come later (setHeaderBadge); until then the slot is empty and hidden.
    auto* badgeSlot = new QWidget;
    header_ = new QVBoxLayout(badgeSlot);
    header_->setContentsMargins(0, 0, 0, 0);
    badgeSlot->hide();
    // copy_ is set on exactly one of two paths: here, or from the id row below when the header has
    // no copy button. Either way it is not null once the constructor ends.
    if (layout.copyInHeader) copy_ = new CopyButton(layout.idLabel);
    addHeader({.id = true, .badge = badgeSlot, .besideId = copy_});
    // The action row comes later (setActionRow); until then its slot is empty and hidden.
    actionSlot_->hide();
    column->addWidget(actionSlot_);

    QVBoxLayout* properties = addInspectorSection(column, QStringLiteral("Properties"));
    if (!layout.copyInHeader) {
        // The value starts empty; showResource fills it for each resource.
        idRow_ = new PropertyRow(layout.idLabel, QString(), layout.idLabel);
        idRow_->setObjectName(QStringLiteral("block:") + layout.idLabel);
        copy_ = idRow_->copyButton();
        properties->addWidget(idRow_);
    }
    // The two host layouts stay in place for the inspector's life, and rebuild swaps only the
    // content inside them. This keeps the rebuilt rows below the id row and the sections below
    // Properties.
    propertiesHost_->setContentsMargins(0, 0, 0, 0);
    properties->addLayout(propertiesHost_);
    sectionsHost_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(sectionsHost_);
    // The stretch has to stay the last item: it pushes the content to the top, and setFooter finds
    // its insert position by counting back from it.
    column->addStretch(1);
}

void NetworkInspector::setHeaderBadge(QWidget* badge) {
    header_->addWidget(badge, 0, Qt::AlignLeft);
    // The layout's parent widget is the badge slot that the constructor hid; without this call the
    // badge would stay invisible.
    header_->parentWidget()->show();
}

void NetworkInspector::setActionRow(const QList<QPushButton*>& buttons) {
    // A widget takes only one layout, so a second call could not install another one on the slot.
    auto* slot = new QVBoxLayout(actionSlot_);
    slot->setContentsMargins(0, 0, 0, 0);
    slot->setSpacing(16);
    addActions(buttons, slot);
    actionSlot_->show();
}

void NetworkInspector::setFooter(QWidget* footer) {
    // Before the closing stretch.
    column()->insertWidget(column()->count() - 1, horizontalDivider());
    // The divider has already raised the count, so count() - 1 is again the stretch's index. With
    // 5 items the divider goes to index 4 and moves the stretch to 5; the footer then goes to 5,
    // after the divider and before the stretch.
    column()->insertWidget(column()->count() - 1, footer);
}

void NetworkInspector::showResource(const std::string& nameTag, const std::string& id) {
    // An empty name tag falls back to the id, so the title and the line below it then show the
    // same text.
    title_->setText(qs(nameTag.empty() ? id : nameTag));
    idLabel_->setText(qs(id));
    // idRow_ is null exactly when the copy button sits in the header; the button then has to be
    // given the id directly.
    if (idRow_) idRow_->setValue(qs(id));
    else copy_->setValue(qs(id));
}

NetworkInspector::Content NetworkInspector::rebuild() {
    // The member is passed along so that propertiesWidget() follows the new content. Boxes from an
    // earlier call belong to the dropped content and must not be kept by a subclass.
    QVBoxLayout* properties = replaceInspectorContent(propertiesHost_, properties_);
    properties->setContentsMargins(0, 0, 0, 0);
    properties->setSpacing(12);
    QVBoxLayout* sections = replaceInspectorContent(sectionsHost_, sections_);
    sections->setContentsMargins(0, 0, 0, 0);
    return {properties, sections};
}

QStringList NetworkInspector::shownProperties() const {
    QStringList rows;
    // Rows are found by the "block:" prefix of their object names, so a row without it is missing
    // from the result. A property row gives "State=available"; for another block mid(6) cuts off
    // the six characters of the prefix, and "block:VPC ID" gives "VPC ID".
    for (QWidget* w : findChildren<QWidget*>()) {
        if (!w->objectName().startsWith(QStringLiteral("block:"))) continue;
        auto* row = qobject_cast<PropertyRow*>(w);
        rows << (row ? row->label() + QLatin1Char('=') + row->value() : w->objectName().mid(6));
    }
    return rows;
}

PropertyRow* NetworkInspector::addRow(QVBoxLayout* box, const QString& label, const QString& value) {
    PropertyRow* row = propertyRowBody(label, value);
    row->setObjectName(QStringLiteral("block:") + label);
    box->addWidget(row);
    return row;
}


ResourceLinkButton* NetworkInspector::makeLink(NavigationItem screen, const QString& id) {
    // Links need the app given to the constructor; an inspector built with a null app must not
    // call this.
    Q_ASSERT(app_);
    return navigationLink(*app_, screen, id);
}

void NetworkInspector::addLinkRow(QVBoxLayout* box, const QString& label, NavigationItem screen, const QString& id) {
    box->addWidget(propertyBlock(label, makeLink(screen, id)), 0, Qt::AlignLeft);
}

// This overload is chosen for an optional id and can show a dash, while the QString one makes a
// link in every case.
void NetworkInspector::addLinkRow(QVBoxLayout* box, const QString& label, NavigationItem screen,
                                  const std::optional<std::string>& id) {
    Q_ASSERT(app_);
    box->addWidget(linkOrDashBlock(label, id, screen, navigateThrough(*app_)), 0, Qt::AlignLeft);
}

QVBoxLayout* NetworkInspector::addListSection(QVBoxLayout* sections, const QString& heading) {
    sections->addWidget(horizontalDivider());
    auto* box = new QVBoxLayout;
    box->setSpacing(8);
    box->addWidget(sectionHeading(heading));
    sections->addLayout(box);
    return box;
}

void NetworkInspector::addTags(QVBoxLayout* sections, const TagMap& tags) {
    // Returning before addListSection keeps a resource without tags from getting a divider and an
    // empty heading.
    if (tags.empty()) return;
    // A std::map keeps its keys in plain byte order: "Name" before "env".
    QVBoxLayout* box = addListSection(sections, QStringLiteral("Tags"));
    for (const auto& [key, value] : tags) addRow(box, qs(key), qs(value));
}

}  // namespace pelko

#include "moc_NetworkInspector.cpp"
