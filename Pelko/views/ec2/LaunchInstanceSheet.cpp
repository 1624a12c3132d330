/*
 * Lets the user configure and launch instances. The choices live in form_; the widgets write to it
 * through the handlers at the end of buildForm(), and the refresh methods fill the widgets from it
 * and from the view model's data. On first show the launch choices are loaded, then the images are
 * searched, and the fetches' change signals trigger the refreshes. Refills block the pickers'
 * signals, so whatever a refill leaves chosen has to be written back to form_ by hand. launch()
 * sends what form_.params() gives.
 */
#include "Pelko/views/ec2/LaunchInstanceSheet.h"

#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/models/ec2/InstanceTypeCatalogue.h"
#include "Pelko/viewmodels/ec2/EC2ViewModel.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/ec2/ModifyInstanceTypeView.h"
#include "Pelko/views/frame/ShownAsWritten.h"
#include "Pelko/views/frame/SystemColors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace pelko {

namespace {

// These title the leading entry of a picker. Its data is an empty string, which is how "nothing
// chosen" is kept in form_.
const QString kSelect = QStringLiteral("\u2014 Select \u2014");
const QString kDefault = QStringLiteral("\u2014 Default \u2014");
const QString kNone = QStringLiteral("\u2014 None \u2014");

// Adds a titled group to the column and returns its form layout. The group and layout belong to
// the widget tree, so callers may drop the pointer.
QFormLayout* section(QVBoxLayout* column, const QString& title) {
    auto* box = new QGroupBox(title);
    auto* form = new QFormLayout(box);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    column->addWidget(box);
    return form;
}

// Refills a picker with a leading empty entry, keeping `chosen` when it is still offered; returns
// the value left chosen.
template <typename Items, typename Label, typename Value>
QString refill(QComboBox* picker, const QString& emptyTitle, const Items& items, const QString& chosen, Label label,
               Value value) {
    // clear() and addItem() change the current index. Unblocked, they would run the picker's
    // handler halfway through and overwrite the choice in form_ that is to be kept.
    const QSignalBlocker block(picker);
    picker->clear();
    picker->addItem(emptyTitle, QString());
    for (const auto& item : items) picker->addItem(label(item), value(item));
    const int index = picker->findData(chosen);
    // findData gives -1 for a value no longer offered, which falls back to the empty entry. With
    // "subnet-a" chosen and just "subnet-b" offered, the picker goes to index 0 and the function
    // returns "".
    picker->setCurrentIndex(index >= 0 ? index : 0);
    return picker->currentData().toString();
}

// The image with this id among `images`; null when none has it.
const AMI* imageWithId(const std::vector<AMI>& images, const QString& id) {
    // The result points into the given vector, so it is valid only as long as that vector exists
    // unchanged.
    const auto found =
        std::find_if(images.begin(), images.end(), [&id](const AMI& image) { return qs(image.imageId) == id; });
    return found == images.end() ? nullptr : &*found;
}

}  // namespace

// The form is built first, because the validator, the connections and the refreshes below use its
// widgets. Without a view model the sheet still builds, with empty pickers.
LaunchInstanceSheet::LaunchInstanceSheet(EC2ViewModel* viewModel, std::function<void()> onLaunched, QWidget* parent)
    : FormSheet(QStringLiteral("Launch Instance"), QStringLiteral("Launch"), parent),
      viewModel_(viewModel),
      onLaunched_(std::move(onLaunched)) {
    setObjectName(QStringLiteral("launchInstanceSheet"));
    setFixedSize(500, 760);
    buildForm();

    // Validity depends on form_ alone, not on the widgets. A handler that changes something
    // isValid() looks at must therefore call revalidate() itself.
    setValidator([this] { return form_.isValid(); });
    connect(this, &FormSheet::submitted, this, &LaunchInstanceSheet::launch);
    if (viewModel_) {
        connect(viewModel_, &ListViewModelBase::isPerformingActionChanged, this, &LaunchInstanceSheet::refreshState);
        // One signal covers both the start and the end of loading, so the handler updates the
        // visible part as well as the pickers.
        connect(&viewModel_->launchDataFetch(), &SideFetchBase::changed, this, [this] {
            refreshState();
            refreshLaunchData();
        });
        connect(&viewModel_->amiSearchFetch(), &SideFetchBase::changed, this, &LaunchInstanceSheet::refreshAMIs);
    }
    // Brings the widgets in line with the initial form_ and with data the view model may already
    // hold from before.
    refreshTypes();
    refreshLaunchData();
    refreshAMIs();
    refreshState();
}

// Creates the widgets, gives them the starting values of form_ and connects them last. The loading
// view and the scroll area share the content area; refreshState() shows one of them at a time.
void LaunchInstanceSheet::buildForm() {
    loading_ = new LoadingView(QStringLiteral("Loading configuration..."));
    contentLayout()->addWidget(loading_, 1);

    scroll_ = new QScrollArea;
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    scroll_->setWidget(body);
    contentLayout()->addWidget(scroll_, 1);

    // Image.
    imageForm_ = section(column, QString());
    name_ = new QLineEdit;
    name_->setObjectName(QStringLiteral("launchNameField"));
    imageForm_->addRow(QStringLiteral("Name (optional)"), name_);
    os_ = new QComboBox;
    os_->setObjectName(QStringLiteral("osPicker"));
    // The raw value serves as both text and data, and the handler below turns it back into an
    // AMIOS.
    for (AMIOS os : allAMIOSes()) os_->addItem(amiosRawValue(os), amiosRawValue(os));
    imageForm_->addRow(QStringLiteral("Operating System"), os_);
    amiLoading_ = new QWidget;
    auto* amiLoadingRow = new QHBoxLayout(amiLoading_);
    amiLoadingRow->setContentsMargins(0, 0, 0, 0);
    amiLoadingRow->addWidget(new BusyIndicator(14));
    auto* amiLoadingText = new QLabel(QStringLiteral("Loading AMIs..."));
    setSecondaryText(amiLoadingText);
    amiLoadingRow->addWidget(amiLoadingText);
    amiLoadingRow->addStretch(1);
    // This row and the AMI picker's row take turns: refreshAMIs() shows this one during a search
    // and the picker otherwise.
    imageForm_->addRow(amiLoading_);
    ami_ = new QComboBox;
    ami_->setObjectName(QStringLiteral("amiPicker"));
    // Keeps long image names from setting the picker's width, as the sheet is just 500 wide.
    ami_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    imageForm_->addRow(QStringLiteral("AMI"), ami_);

    // Instance configuration.
    typeForm_ = section(column, QStringLiteral("Instance Configuration"));
    typeFields_ = new InstanceTypeFields(this);
    // The list of types and the free text share the label "Instance Type". refreshTypes() passes
    // this layout and the current values to typeFields_, which needs the layout to reach the rows.
    typeForm_->addRow(QStringLiteral("Category"), typeFields_->categoryCombo());
    typeForm_->addRow(QStringLiteral("Instance Type"), typeFields_->typeCombo());
    typeForm_->addRow(QStringLiteral("Instance Type"), typeFields_->customEdit());
    count_ = new StepperField;
    count_->setObjectName(QStringLiteral("instanceCountField"));
    // Limits one launch to between 1 and 10 instances. The starting value comes from form_, so the
    // field and the request agree even if the user never touches it.
    count_->setStepRange(1, 10);
    count_->setFixedWidth(80);
    count_->setValue(form_.instanceCount);
    typeForm_->addRow(QStringLiteral("Number of Instances"), count_);

    // Network.
    QFormLayout* network = section(column, QStringLiteral("Network"));
    vpc_ = new QComboBox;
    vpc_->setObjectName(QStringLiteral("vpcPicker"));
    subnet_ = new QComboBox;
    subnet_->setObjectName(QStringLiteral("subnetPicker"));
    network->addRow(QStringLiteral("VPC"), vpc_);
    network->addRow(QStringLiteral("Subnet"), subnet_);

    // Security.
    QFormLayout* security = section(column, QStringLiteral("Security"));
    keyPair_ = new QComboBox;
    keyPair_->setObjectName(QStringLiteral("keyPairPicker"));
    security->addRow(QStringLiteral("Key Pair"), keyPair_);
    // Holds the caption, the "none available" label and the tick boxes. The first two are labels
    // and not check boxes, so securityGroupBoxes() does not pick them up.
    groupsBox_ = new QWidget;
    groupsLayout_ = new QVBoxLayout(groupsBox_);
    groupsLayout_->setContentsMargins(0, 0, 0, 0);
    groupsLayout_->setSpacing(4);
    auto* groupsCaption = new QLabel(QStringLiteral("Security Groups"));
    groupsCaption->setFont(captionFont());
    setSecondaryText(groupsCaption);
    groupsLayout_->addWidget(groupsCaption);
    noGroups_ = new QLabel(QStringLiteral("No security groups available"));
    setSecondaryText(noGroups_);
    groupsLayout_->addWidget(noGroups_);
    security->addRow(groupsBox_);

    // Root volume.
    QFormLayout* root = section(column, QStringLiteral("Root Volume"));
    rootSize_ = new StepperField;
    rootSize_->setObjectName(QStringLiteral("rootSizeField"));
    // The unit is GiB, so the upper end is 16384 / 1024 = 16 TiB.
    rootSize_->setStepRange(1, 16384);
    rootSize_->setFixedWidth(100);
    rootSize_->setValue(form_.rootVolumeSize);
    root->addRow(QStringLiteral("Size (GiB)"), rootSize_);
    volumeType_ = new QComboBox;
    volumeType_->setObjectName(QStringLiteral("volumeTypePicker"));
    for (const auto& [title, value] : LaunchInstanceViewModel::volumeTypes()) volumeType_->addItem(title, value);
    root->addRow(QStringLiteral("Volume Type"), volumeType_);
    encrypted_ = new QCheckBox(QStringLiteral("Encrypted"));
    root->addRow(QString(), encrypted_);

    // User data.
    QFormLayout* user = section(column, QStringLiteral("User Data"));
    userData_ = new LargeTextEditor;
    userData_->setObjectName(QStringLiteral("userDataField"));
    userData_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    userData_->setFixedHeight(60);
    // Tab leaves the field, which keeps the sheet usable by keyboard; a tab character can still be
    // pasted.
    userData_->setTabChangesFocus(true);
    user->addRow(userData_);
    column->addStretch(1);

    // The user's changes.
    connect(name_, &QLineEdit::textChanged, this, [this](const QString& text) { form_.nameTag = text; });
    // Connected after the pickers were filled, since adding the first item already changes the
    // index and would run the handler.
    connect(os_, &QComboBox::currentIndexChanged, this, [this] {
        const auto os = amiosFromRawValue(os_->currentData().toString());
        // Choosing the system that is already selected starts no new search.
        if (!os || *os == form_.selectedOS) return;
        form_.selectOS(*os);
        // Shows at once what selectOS() left in form_. The images for the new system arrive later,
        // through the search's change signal.
        refreshAMIs();
        search();
    });
    connect(ami_, &QComboBox::currentIndexChanged, this, [this] {
        const QString id = ami_->currentData().toString();
        // The form gets the image along with its id. For the empty entry, or an id not among the
        // results, the image is null.
        form_.selectAMI(id, viewModel_ ? imageWithId(viewModel_->searchedAMIs(), id) : nullptr);
        revalidate();
    });
    // A new category can change the type and which fields are needed, so the fields are shown
    // afresh. The two handlers below change a value alone and just revalidate.
    connect(typeFields_, &InstanceTypeFields::categoryChosen, this, [this](const QString& category) {
        form_.selectCategory(category);
        refreshTypes();
    });
    connect(typeFields_, &InstanceTypeFields::typeChosen, this, [this](const QString& type) {
        form_.selectInstanceType(type);
        revalidate();
    });
    connect(typeFields_, &InstanceTypeFields::customTextEdited, this, [this](const QString& text) {
        form_.setCustomInstanceType(text);
        revalidate();
    });
    connect(count_, &StepperField::valueChanged, this, [this](std::int64_t value) { form_.instanceCount = value; });
    connect(vpc_, &QComboBox::currentIndexChanged, this, [this] {
        // form_ takes the new VPC first, because both refreshes filter by what it holds.
        form_.selectVpc(vpc_->currentData().toString());
        refreshSubnets();
        refreshSecurityGroups();
    });
    connect(subnet_, &QComboBox::currentIndexChanged, this,
            [this] { form_.selectedSubnetId = subnet_->currentData().toString(); });
    connect(keyPair_, &QComboBox::currentIndexChanged, this,
            [this] { form_.selectedKeyPair = keyPair_->currentData().toString(); });
    connect(rootSize_, &StepperField::valueChanged, this, [this](std::int64_t value) { form_.rootVolumeSize = value; });
    connect(volumeType_, &QComboBox::currentIndexChanged, this,
            [this] { form_.rootVolumeType = volumeType_->currentData().toString(); });
    connect(encrypted_, &QCheckBox::toggled, this, [this](bool on) { form_.rootVolumeEncrypted = on; });
    connect(userData_, &QPlainTextEdit::textChanged, this, [this] { form_.userData = userData_->largeText(); });
}

// Finds the boxes through the widget tree instead of a list of its own, so there is nothing to
// keep in step when they are rebuilt.
QList<QCheckBox*> LaunchInstanceSheet::securityGroupBoxes() const {
    return groupsBox_->findChildren<QCheckBox*>(QString(), Qt::FindDirectChildrenOnly);
}

// A widget can be shown more than once, for example after being hidden; started_ makes the loading
// happen the first time only.
void LaunchInstanceSheet::showEvent(QShowEvent* event) {
    FormSheet::showEvent(event);
    if (started_ || !viewModel_) return;
    started_ = true;
    QPointer<LaunchInstanceSheet> self(this);
    // The choices first, then the images, whatever became of the choices; a closed sheet searches
    // nothing.
    viewModel_->loadLaunchData([self](AsyncResult<void>) {
        if (self) self->search();
    });
}

void LaunchInstanceSheet::search() {
    if (!viewModel_) return;
    viewModel_->searchAMIs(amiQuery(form_.selectedOS));
}

// Separates two reasons for holding back the user. Loading hides the form and blocks submitting; a
// running action marks the sheet busy but leaves the form visible.
void LaunchInstanceSheet::refreshState() {
    const bool loadingData = viewModel_ && viewModel_->isLoadingLaunchData();
    loading_->setVisible(loadingData);
    scroll_->setVisible(!loadingData);
    setBusy(viewModel_ && viewModel_->isPerformingAction());
    setSubmitBlocked(loadingData);
}

// Refills the pickers and keeps choices that are still offered. The VPC comes first, since subnets
// and security groups are filtered by it: if the chosen VPC has disappeared, they must be filtered
// for the empty choice.
void LaunchInstanceSheet::refreshLaunchData() {
    if (!viewModel_) return;
    form_.selectedVpcId = refill(
        vpc_, kDefault, viewModel_->availableVPCs(), form_.selectedVpcId,
        [](const VPC& v) { return LaunchInstanceViewModel::vpcLabel(v); }, [](const VPC& v) { return qs(v.vpcId); });
    // A key pair is identified by its name here, so the same text is shown and stored.
    form_.selectedKeyPair = refill(
        keyPair_, kNone, viewModel_->availableKeyPairs(), form_.selectedKeyPair,
        [](const KeyPair& k) { return qs(k.keyName); }, [](const KeyPair& k) { return qs(k.keyName); });
    refreshSubnets();
    refreshSecurityGroups();
}

// Offers the subnets that form_ lets through for the selected VPC. A chosen subnet that is
// filtered out falls back to the default entry, and form_ is updated to match.
void LaunchInstanceSheet::refreshSubnets() {
    const std::vector<VPCSubnet> subnets =
        viewModel_ ? form_.filteredSubnets(viewModel_->availableSubnets()) : std::vector<VPCSubnet>{};
    form_.selectedSubnetId = refill(
        subnet_, kDefault, subnets, form_.selectedSubnetId,
        [](const VPCSubnet& s) { return LaunchInstanceViewModel::subnetLabel(s); },
        [](const VPCSubnet& s) { return qs(s.subnetId); });
}

// Rebuilds the tick boxes for the selected VPC while keeping ticks that still apply. It is called
// on a VPC change or new launch data, not from a box's own signal, so deleting the boxes directly
// does not destroy a sender in mid-signal.
void LaunchInstanceSheet::refreshSecurityGroups() {
    for (QCheckBox* box : securityGroupBoxes()) delete box;
    const std::vector<SecurityGroup> groups =
        viewModel_ ? form_.filteredSecurityGroups(viewModel_->availableSecurityGroups()) : std::vector<SecurityGroup>{};
    // A ticked group that is no longer offered is not sent.
    std::set<QString> offered;
    for (const SecurityGroup& group : groups) offered.insert(qs(group.groupId));
    // erase() returns the next position, so the loop must not advance again after it. With sg-1
    // and sg-2 ticked and sg-2 and sg-3 offered, sg-1 is removed; the boxes then show sg-2 ticked
    // and sg-3 not.
    for (auto it = form_.selectedSecurityGroupIds.begin(); it != form_.selectedSecurityGroupIds.end();) {
        it = offered.count(*it) ? std::next(it) : form_.selectedSecurityGroupIds.erase(it);
    }
    for (const SecurityGroup& group : groups) {
        auto* box = new QCheckBox(shownAsWritten(LaunchInstanceViewModel::securityGroupLabel(group)), groupsBox_);
        // Copied for the handler, because the group itself lives in a local vector that ends with
        // this function.
        const QString id = qs(group.groupId);
        box->setProperty("groupId", id);
        // Set before the connection below, so restoring a tick is not reported back to form_ as a
        // user's change.
        box->setChecked(form_.selectedSecurityGroupIds.count(id) > 0);
        connect(box, &QCheckBox::toggled, this, [this, id](bool on) { form_.setSecurityGroupTicked(id, on); });
        groupsLayout_->addWidget(box);
    }
    noGroups_->setVisible(groups.empty());
}

// Shows either the search indicator or the picker, and refills the picker from the latest results.
// It runs on search changes and after a new system is chosen.
void LaunchInstanceSheet::refreshAMIs() {
    const bool searching = viewModel_ && viewModel_->isSearchingAMIs();
    imageForm_->setRowVisible(amiLoading_, searching);
    imageForm_->setRowVisible(ami_, !searching);
    const std::vector<AMI> images = viewModel_ ? viewModel_->searchedAMIs() : std::vector<AMI>{};
    const QString chosen = refill(
        ami_, kSelect, images, form_.selectedAMI, [](const AMI& a) { return LaunchInstanceViewModel::amiLabel(a); },
        [](const AMI& a) { return qs(a.imageId); });
    // The refill emits no signal, so a lost choice must be passed on here: if "ami-1" is missing
    // from the new results, refill returns "" and selectAMI("") clears it. An unchanged choice is
    // left alone, and selectAMI() is not run a second time.
    if (chosen != form_.selectedAMI) form_.selectAMI(chosen, imageWithId(images, chosen));
    revalidate();
}

// form_ decides what the type fields show; nothing is read back from the widgets here.
void LaunchInstanceSheet::refreshTypes() {
    typeFields_->show(typeForm_, form_.instanceTypeCategory(), form_.instanceType(), form_.customInstanceType());
    revalidate();
}

void LaunchInstanceSheet::launch() {
    // Checks again on its own account, so a second call during a running launch or with an invalid
    // form sends nothing.
    if (!viewModel_ || isRunningOperation() || !form_.isValid()) return;
    setErrorText(std::nullopt);
    runOperation([this](OperationDone done) {
        // The reply handler holds copies of done and of the callback and does not capture the
        // sheet, so it can run after the sheet is gone.
        viewModel_->launchInstances(
            form_.params(),
            [done, onLaunched = onLaunched_](AsyncResult<std::vector<std::string>> result) {
                // The launch is not tied to the sheet: after a Cancel its success still reloads the list.
                if (result.ok() && onLaunched) onLaunched();
                // Called after onLaunched, so the reload has been requested before the sheet hears
                // that the operation ended.
                done(failureText(result));
            });
    });
}

}  // namespace pelko

#include "moc_LaunchInstanceSheet.cpp"
