/*
 * Shows the selected EC2 instance in the inspector and keeps it in step with the view model. The
 * constructor builds the lasting widgets once and connects the view model's signals; item and
 * selection changes lead to syncInstance, which copies the selected instance into instance_, fills
 * the header and tags, and rebuilds the property blocks when their signature differs. The
 * protection switch and the tag controls have their own refresh steps, which also run when an
 * action starts or ends. Edits go the other way: the switch and the tag callbacks ask the view
 * model, and the view changes when its signals come back. vm_ and app_ are QPointers that turn
 * null when their object dies, so they are tested before use.
 */
#include "Pelko/views/ec2/EC2DetailView.h"

#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/models/NavigationRequest.h"
#include "Pelko/viewmodels/app/AppViewModel.h"
#include "Pelko/viewmodels/ec2/EC2ViewModel.h"
#include "Pelko/views/frame/ResourceTags.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/CopyButton.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/InspectorContent.h"
#include "Pelko/views/frame/Divider.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/ResourceLinkButton.h"
#include "Pelko/views/frame/StatusBadgeView.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TagSection.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <chrono>

namespace pelko {

namespace {

// Gives the text shown for an optional value. A missing value becomes "-", while a present but
// empty string stays empty.
QString valueOrDash(const std::optional<std::string>& value) {
    return value ? qs(*value) : QStringLiteral("-");
}

// The price beside the instance type: caption text on the secondary colour at 10 % opacity.
class PriceTag : public QLabel {
public:
    explicit PriceTag(const QString& text) : QLabel(text) {
        // Plain text keeps QLabel from guessing that a string with markup characters is rich text.
        setTextFormat(Qt::PlainText);
        setFont(captionFont());
        setSecondaryText(this);
        setContentsMargins(6, 2, 6, 2);
        setObjectName(QStringLiteral("priceTag"));
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        {
            // The painter lives in its own scope so that it has ended before QLabel::paintEvent
            // opens another one on the same widget; Qt allows one active painter per device. The
            // fill comes first so that the text lies on top of it.
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            // The colour is read from the palette at every paint, so a switch between light and
            // dark needs no extra handling here.
            QColor fill = secondaryTextColor(palette());
            fill.setAlphaF(0.10);
            QPainterPath path;
            path.addRoundedRect(QRectF(rect()), 4, 4);
            painter.fillPath(path, fill);
        }
        QLabel::paintEvent(event);
    }
};

}  // namespace

// Most widgets are created without a parent and get one when a layout or a block takes them in.
// propertiesLayout_ is built on propertiesHost_, which works because the header declares the host
// first and members are initialised in declaration order. protectionBlock_ starts as null because
// its content has to be put together in the body.
EC2DetailView::EC2DetailView(EC2ViewModel* viewModel, AppViewModel* app, QWidget* parent)
    : ResourceInspector(parent),
      vm_(viewModel),
      app_(app),
      content_(new QWidget),
      copyId_(new CopyButton(QStringLiteral("Instance ID"))),
      badge_(new StatusBadgeView),
      actionsLayout_(new QVBoxLayout),
      propertiesHost_(new QWidget),
      propertiesLayout_(new QVBoxLayout(propertiesHost_)),
      protectionBlock_(nullptr),
      protectionSwitch_(new QCheckBox),
      protectionSpinner_(new BusyIndicator(14)) {
    setObjectName(QStringLiteral("ec2DetailView"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(content_);
    // The stretch takes the spare height, so a short column stays at the top instead of spreading
    // out.
    outer->addStretch(1);

    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(16);

    // Header: the name (the id without one), the id with its copy button, the state.
    title_->setObjectName(QStringLiteral("instanceTitle"));
    idLabel_->setObjectName(QStringLiteral("instanceIdLabel"));
    addResourceHeader(column, title_, idLabel_, badge_, copyId_);
    actionsLayout_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(actionsLayout_);
    column->addWidget(horizontalDivider());

    // Properties: the heading and the blocks, rebuilt when the shown values change.
    propertiesLayout_->setContentsMargins(0, 0, 0, 0);
    propertiesLayout_->setSpacing(12);
    column->addWidget(propertiesHost_);

    // The termination-protection block keeps its widgets across rebuilds.
    auto* protectionContent = new QWidget;
    auto* protectionRow = new QHBoxLayout(protectionContent);
    protectionRow->setContentsMargins(0, 0, 0, 0);
    protectionSwitch_->setFont(monospacedFont());
    protectionSwitch_->setObjectName(QStringLiteral("terminationProtectionSwitch"));
    protectionRow->addWidget(protectionSpinner_);
    protectionRow->addWidget(protectionSwitch_);
    protectionRow->addStretch(1);
    protectionBlock_ = propertyBlock(QStringLiteral("Termination Protection"), protectionContent);
    // The host owns the block from here on, even while no layout holds it between two rebuilds.
    protectionBlock_->setParent(propertiesHost_);
    // An explicit hide, so block() does not report this block before rebuildProperties has placed
    // and shown it.
    protectionBlock_->hide();
    // QAbstractButton emits clicked for user action and not for setChecked, so refreshProtection
    // can set the switch without asking the view model for a change.
    connect(protectionSwitch_, &QCheckBox::clicked, this, &EC2DetailView::onProtectionFlipped);

    column->addWidget(horizontalDivider());
    column->addWidget(tags_);

    tags_->setBusyText(QStringLiteral("Updating tags..."));
    // The callbacks read instance_ when they run, not when they are set, so a tag goes to the
    // instance shown at that moment. With no instance or no view model they do nothing.
    tags_->setOnAdd([this](const QString& key, const QString& value) {
        if (vm_ && instance_) vm_->addTag(qs(instance_->instanceId), key, value);
    });
    tags_->setOnDelete([this](const QString& key) {
        if (vm_ && instance_) vm_->deleteTag(qs(instance_->instanceId), key);
    });

    if (vm_) {
        connect(vm_, &ListViewModelBase::itemsChanged, this, &EC2DetailView::syncInstance);
        connect(vm_, &ListViewModelBase::selectedIdsChanged, this, &EC2DetailView::syncInstance);
        // A running action affects both the protection switch and the tag controls. The instance
        // data is not touched here; that follows with itemsChanged.
        connect(vm_, &ListViewModelBase::isPerformingActionChanged, this, [this] {
            refreshProtection();
            refreshTags();
        });
        connect(&vm_->terminationProtectionFetch(), &SideFetchBase::changed, this, &EC2DetailView::refreshProtection);
    }
    // Comes last because it fills the widgets built above. It also covers an instance that was
    // already selected before the connections existed.
    syncInstance();
}

EC2DetailView::~EC2DetailView() = default;

// Takes the new row into the layout and disposes of the earlier one. Passing the same pointer
// again has to return early, or the row in use would be scheduled for deletion. Passing null just
// removes the current row.
void EC2DetailView::setActionButtons(QWidget* buttons) {
    if (actionButtons_ == buttons) return;
    if (actionButtons_) {
        actionsLayout_->removeWidget(actionButtons_);
        actionButtons_->deleteLater();
    }
    actionButtons_ = buttons;
    if (buttons) actionsLayout_->addWidget(buttons);
}

QString EC2DetailView::titleText() const {
    return title_->text();
}

// Finds a block by its object name, "block:" plus the label, among the direct children of the
// host. Looking only at direct children keeps widgets nested inside a block from matching.
QWidget* EC2DetailView::block(const QString& label) const {
    const QString name = QStringLiteral("block:") + label;
    for (QWidget* child : propertiesHost_->findChildren<QWidget*>(name, Qt::FindDirectChildrenOnly)) {
        // New blocks are shown by the layout a moment later; only an explicit hide() removes one.
        const bool hidden = child->testAttribute(Qt::WA_WState_ExplicitShowHide) && child->isHidden();
        if (!hidden) return child;
    }
    return nullptr;
}

PropertyRow* EC2DetailView::propertyRow(const QString& label) const {
    return propertyRowLabelled(propertiesHost_, label);
}

ResourceLinkButton* EC2DetailView::link(const QString& label) const {
    QWidget* b = block(label);
    return b ? b->findChild<ResourceLinkButton*>() : nullptr;
}

QList<ResourceLinkButton*> EC2DetailView::volumeLinks() const {
    QWidget* b = block(QStringLiteral("Volumes"));
    return b ? b->findChildren<ResourceLinkButton*>() : QList<ResourceLinkButton*>();
}

QString EC2DetailView::priceTagText() const {
    return priceTag_ ? priceTag_->text() : QString();
}

// False when no instance is shown, so callers that need an instance have to test instance_
// themselves.
bool EC2DetailView::isTerminated() const {
    return instance_ && instance_->state == EC2InstanceState::terminated;
}

// Brings the whole view in line with the view model's selection. It runs on every item and
// selection change, often for the same instance, so the costly steps below are guarded: the
// property rebuild by the signature and the protection load by the id.
void EC2DetailView::syncInstance() {
    const EC2Instance* selected = vm_ ? vm_->selectedInstance() : nullptr;
    // Has to be copied before instance_ is overwritten, as it is what later tells another instance
    // from a refresh of the same one.
    const std::optional<std::string> previousId =
        instance_ ? std::optional<std::string>(instance_->instanceId) : std::nullopt;
    if (selected) instance_ = *selected;
    else instance_.reset();
    content_->setVisible(instance_.has_value());
    if (!instance_) {
        // A view shown anew starts from its first state.
        tags_->setEditorShown(false);
        // A filled signature has at least 13 entries, so an empty one never matches and the next
        // selection rebuilds the properties, even for the same instance.
        shownSignature_.clear();
        return;
    }

    const EC2Instance& instance = *instance_;
    const QString id = qs(instance.instanceId);
    // An unnamed instance shows its id as the title, and the separate id label is then hidden so
    // that the id does not appear twice.
    title_->setText(instance.name.empty() ? id : qs(instance.name));
    idLabel_->setText(id);
    idLabel_->setVisible(!instance.name.empty());
    copyId_->setValue(id);
    badge_->setState(instance.state);

    const QStringList signature = propertySignature();
    // A refresh that brings only a new state or name leaves the property widgets alone, because
    // neither is part of the signature. This keeps a text selection in the rows alive through such
    // refreshes.
    if (signature != shownSignature_) {
        shownSignature_ = signature;
        rebuildProperties();
    }

    // Tags are not part of the signature and are handed over on every sync.
    tags_->setTags(tagEntries(instance.tags));

    // The termination protection is loaded whenever another instance comes into view.
    if (previousId != instance.instanceId && !isTerminated() && vm_) vm_->loadTerminationProtection(id);
    // Runs after the load was requested, so the spinner and switch reflect what the view model
    // reports from then on.
    refreshProtection();
    refreshTags();
}

// Flattens the values behind the property blocks into a list that can be compared as a whole.
// There are 12 text values, one launch time and two entries per volume, so an instance with two
// volumes gives 12 + 1 + 4 = 17 entries. A value newly shown in rebuildProperties must be added
// here too, or its changes would not reach the screen.
QStringList EC2DetailView::propertySignature() const {
    if (!instance_) return {};
    const EC2Instance& i = *instance_;
    QStringList out{qs(i.instanceType),       valueOrDash(i.availabilityZone), valueOrDash(i.publicIP),
                    valueOrDash(i.publicDnsName), valueOrDash(i.privateIP),    valueOrDash(i.vpcId),
                    valueOrDash(i.subnetId),  valueOrDash(i.imageId),          valueOrDash(i.keyName),
                    valueOrDash(i.iamInstanceProfile), valueOrDash(i.platform), valueOrDash(i.architecture)};
    // Milliseconds since the clock's epoch, so a time 1.5 s after it gives "1500"; "none" marks a
    // missing time.
    out << (i.launchTime ? QString::number(std::chrono::duration_cast<std::chrono::milliseconds>(
                                               i.launchTime->time_since_epoch())
                                               .count())
                         : QStringLiteral("none"));
    for (const EC2Instance::BlockDeviceMapping& m : i.blockDeviceMappings) out << qs(m.volumeId) << qs(m.deviceName);
    return out;
}

// Throws the property widgets away and creates them anew from instance_, in the order they appear
// on screen. The protection block is the exception: it is taken out first and put back in its
// place, since its switch and spinner are held as members.
void EC2DetailView::rebuildProperties() {
    // Detach the termination-protection block, then drop every other widget.
    propertiesLayout_->removeWidget(protectionBlock_);
    while (QLayoutItem* item = propertiesLayout_->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // Hiding and detaching takes the old widget off the screen and out of the reach of
            // block() at once. deleteLater then keeps the object alive until control is back in
            // the event loop, which matters when the rebuild was reached from a click on one of
            // its own links.
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        }
        // takeAt hands the layout item to the caller, and deleting the item does not delete its
        // widget.
        delete item;
    }
    // The old tag goes away with its row, so the pointer is cleared before priceTagText() could
    // read it. It stays null for a type without a price.
    priceTag_ = nullptr;
    if (!instance_) return;
    const EC2Instance& instance = *instance_;

    propertiesLayout_->addWidget(sectionHeading(QStringLiteral("Properties")));

    // Instance type with its price.
    auto* typeRow = new QWidget;
    auto* typeLayout = new QHBoxLayout(typeRow);
    typeLayout->setContentsMargins(0, 0, 0, 0);
    typeLayout->setSpacing(6);
    QLabel* type = plainLabel(qs(instance.instanceType));
    type->setFont(monospacedFont());
    type->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    typeLayout->addWidget(type);
    if (const std::optional<std::string> price = EC2Instance::priceText(instance.instanceType)) {
        priceTag_ = new PriceTag(qs(*price));
        typeLayout->addWidget(priceTag_);
    }
    typeLayout->addStretch(1);
    propertiesLayout_->addWidget(propertyBlock(QStringLiteral("Instance Type"), typeRow));

    // Adds a plain text row, named so that block() can find it. For a copiable row the label is
    // also passed as the third argument.
    auto addRow = [this](const QString& label, const std::optional<std::string>& value, bool copiable) {
        PropertyRow* row = copiable ? new PropertyRow(label, valueOrDash(value), label)
                                    : new PropertyRow(label, valueOrDash(value));
        row->setObjectName(QStringLiteral("block:") + label);
        propertiesLayout_->addWidget(row);
    };
    // Adds a link for a present value and a grey "-" for a missing one; link() then finds no
    // button and returns nullptr. The click handler holds its own copy of the identifier, so it
    // does not depend on instance_ staying the same.
    auto addLink = [this](const QString& label, const std::optional<std::string>& value, NavigationItem target) {
        QWidget* content = nullptr;
        if (value) {
            auto* button = new ResourceLinkButton(qs(*value));
            const QString identifier = qs(*value);
            connect(button, &QAbstractButton::clicked, this,
                    [this, target, identifier] { navigate(target, identifier); });
            content = button;
        } else {
            QLabel* dash = plainLabel(QStringLiteral("-"));
            dash->setFont(monospacedFont());
            setSecondaryText(dash);
            content = dash;
        }
        propertiesLayout_->addWidget(propertyBlock(label, content), 0, Qt::AlignLeft);
    };

    addRow(QStringLiteral("Availability Zone"), instance.availabilityZone, false);
    addRow(QStringLiteral("Public IP"), instance.publicIP, true);
    addRow(QStringLiteral("Public DNS Name"), instance.publicDnsName, true);
    addRow(QStringLiteral("Private IP"), instance.privateIP, true);
    addLink(QStringLiteral("VPC ID"), instance.vpcId, NavigationItem::vpcs);
    addLink(QStringLiteral("Subnet ID"), instance.subnetId, NavigationItem::subnets);
    addLink(QStringLiteral("AMI ID"), instance.imageId, NavigationItem::amis);
    addLink(QStringLiteral("Key Name"), instance.keyName, NavigationItem::keyPairs);
    addLink(QStringLiteral("IAM Instance Profile"), instance.iamInstanceProfile, NavigationItem::iamRoles);
    addRow(QStringLiteral("Platform"), instance.platform, false);
    addRow(QStringLiteral("Architecture"), instance.architecture, false);
    propertiesLayout_->addWidget(protectionBlock_);
    // Needed the first time, as the constructor hid the block explicitly.
    protectionBlock_->show();
    if (instance.launchTime) {
        auto* row = new PropertyRow(QStringLiteral("Launch Time"), abbreviatedDateTime(*instance.launchTime));
        row->setObjectName(QStringLiteral("block:Launch Time"));
        propertiesLayout_->addWidget(row);
    }
    // Without volumes the block is left out altogether, and volumeLinks() returns an empty list.
    if (!instance.blockDeviceMappings.empty()) {
        auto* volumes = new QWidget;
        auto* list = new QVBoxLayout(volumes);
        list->setContentsMargins(0, 0, 0, 0);
        list->setSpacing(4);
        for (const EC2Instance::BlockDeviceMapping& mapping : instance.blockDeviceMappings) {
            auto* button = new ResourceLinkButton(qs(mapping.volumeId), qs(mapping.deviceName));
            const QString volumeId = qs(mapping.volumeId);
            connect(button, &QAbstractButton::clicked, this,
                    [this, volumeId] { navigate(NavigationItem::volumes, volumeId); });
            list->addWidget(button, 0, Qt::AlignLeft);
        }
        propertiesLayout_->addWidget(propertyBlock(QStringLiteral("Volumes"), volumes));
    }
}

// Shows one of three states: the spinner while loading, the switch once a value is known, or
// neither when there is no value. A terminated instance gets loading = false and no value, so both
// widgets are hidden and only the block's label remains.
void EC2DetailView::refreshProtection() {
    if (!vm_ || !instance_) return;
    // For a terminated instance nothing was loaded: whatever the view model holds belongs to
    // another instance.
    const bool loading = !isTerminated() && vm_->isLoadingTerminationProtection();
    const std::optional<bool> value = isTerminated() ? std::nullopt : vm_->terminationProtection();
    protectionSpinner_->setVisible(loading);
    protectionSwitch_->setVisible(!loading && value.has_value());
    if (value) {
        // Setting the check mark from code must not send signals as if the state had been changed
        // by the user.
        const QSignalBlocker block(protectionSwitch_);
        protectionSwitch_->setChecked(*value);
        protectionSwitch_->setText(*value ? QStringLiteral("Enabled") : QStringLiteral("Disabled"));
    }
    protectionSwitch_->setEnabled(!vm_->isPerformingAction() && !isTerminated());
}

// Qt has already moved the check mark when this runs. With protection on, a click passes wanted =
// false; the refresh puts the mark back to on, and the view model is then asked for false. The
// text turns to "Disabled" when a later refresh finds the new value.
void EC2DetailView::onProtectionFlipped(bool wanted) {
    // The switch keeps showing the view model's value until the change succeeded.
    refreshProtection();
    if (!vm_ || !instance_) return;
    vm_->setTerminationProtection(qs(instance_->instanceId), wanted);
}

void EC2DetailView::refreshTags() {
    if (!vm_) return;
    tags_->setBusy(vm_->isPerformingAction());
    // A terminated instance's tags can no longer be changed.
    tags_->setActionsEnabled(!isTerminated());
}

// Turns the identifier into UTF-8 and passes the request to the application's navigation. Without
// an application view model a click does nothing.
void EC2DetailView::navigate(NavigationItem item, const QString& identifier) {
    if (!app_) return;
    navigateThrough(*app_)(NavigationRequest{item, utf8(identifier)});
}

}  // namespace pelko

#include "moc_EC2DetailView.cpp"
