/*
 * Builds the form for a new database instance and turns its fields into one create request. Each
 * picker entry carries an id as item data beside its shown title, and the storage check and
 * params() read the ids. The constructor connects to the view model's three lists before asking
 * for them; a change signal then rebuilds the matching picker or check boxes, restoring the user's
 * choice where it is still listed. Submitting runs create(), which checks isValid() again and
 * hands params() to the view model.
 */
#include "Pelko/views/rds/RDSCreateInstanceSheet.h"

#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/viewmodels/shared/TextTrimming.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/ShownAsWritten.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/rds/RDSInstanceClassPicker.h"
#include "Pelko/views/rds/RDSSheetRows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pelko {

namespace {

// One fixed picker entry: id becomes the item data that goes into the request, title is only
// displayed. A title can be reworded freely, while a changed id changes what is sent.
struct Choice {
    const char* id;
    const char* title;
};

// The first entry is the initial choice, because a combo box selects the first item added to it;
// the sheet therefore opens on mysql and loads that engine's versions.
constexpr Choice kEngines[] = {
    {"mysql", "MySQL"},           {"postgres", "PostgreSQL"},        {"mariadb", "MariaDB"},
    {"oracle-ee", "Oracle EE"},   {"oracle-se2", "Oracle SE2"},      {"sqlserver-ee", "SQL Server EE"},
    {"sqlserver-se", "SQL Server SE"}, {"sqlserver-web", "SQL Server Web"}, {"sqlserver-ex", "SQL Server Express"},
};

// The order decides the default here too: gp2 is selected until the user picks another type. The
// id also takes part in the storage range check.
constexpr Choice kStorageTypes[] = {
    {"gp2", "General Purpose SSD (gp2)"},
    {"gp3", "General Purpose SSD (gp3)"},
    {"io1", "Provisioned IOPS SSD (io1)"},
};

// Neither the box nor its form has an owner problem: the form belongs to the box, and the box gets
// its parent when the column's layout takes it in.
QFormLayout* addSection(QVBoxLayout* column, const QString& title) {
    auto* box = new QGroupBox(title);
    auto* form = new QFormLayout(box);
    column->addWidget(box);
    return form;
}

// A picker followed by a small spinner, in one form row.
QWidget* withSpinner(QComboBox* picker, BusyIndicator* spinner) {
    // The picker takes all the stretch, so it fills the row whenever the spinner is hidden and
    // gives up only the spinner's width while a list loads.
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picker, 1);
    layout->addWidget(spinner);
    return row;
}

// Strips whitespace at both ends and keeps it inside, so "  my db " becomes "my db" and a text of
// blanks alone becomes empty. isValid() and params() both use it, so the value checked is the
// value sent.
QString trimmedWhitespace(const QString& text) { return text.trimmed(); }

}  // namespace

// The input widgets start without a parent and get one when a layout takes them. The size field
// starts at 20. classPicker_ and securityLayout_ are missing from this list and hold no value
// until the body assigns them, so nothing may use them earlier.
RDSCreateInstanceSheet::RDSCreateInstanceSheet(RDSViewModel* viewModel, QWidget* parent)
    : FormSheet(QStringLiteral("Create DB Instance"), QStringLiteral("Create"), parent),
      vm_(viewModel),
      identifier_(new QLineEdit),
      dbName_(new QLineEdit),
      engine_(new QComboBox),
      version_(new QComboBox),
      versionSpinner_(new BusyIndicator(12)),
      multiAZ_(new QCheckBox(QStringLiteral("Multi-AZ Deployment"))),
      storageType_(new QComboBox),
      storage_(new QLineEdit(QStringLiteral("20"))),
      storageProblem_(fieldProblemLabel(QStringLiteral("storageProblem"))),
      username_(new QLineEdit),
      password_(new QLineEdit),
      subnetGroup_(new QComboBox),
      subnetSpinner_(new BusyIndicator(12)),
      public_(new QCheckBox(QStringLiteral("Publicly Accessible"))),
      securityNote_(new QLabel),
      securitySpinner_(new BusyIndicator(12)) {
    setObjectName(QStringLiteral("rdsCreateInstanceSheet"));
    setFixedSize(500, 720);

    // The sections scroll inside the fixed sheet.
    auto* scroll = new QScrollArea;
    // The inner widget follows the width of the scroll area, which lets the horizontal bar stay
    // off; only the height can exceed the fixed sheet.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* sections = new QWidget;
    auto* column = new QVBoxLayout(sections);
    scroll->setWidget(sections);
    contentLayout()->addWidget(scroll, 1);

    QFormLayout* settings = addSection(column, QStringLiteral("Instance Settings"));
    identifier_->setObjectName(QStringLiteral("identifierField"));
    dbName_->setObjectName(QStringLiteral("dbNameField"));
    settings->addRow(QStringLiteral("DB Instance Identifier"), identifier_);
    settings->addRow(QStringLiteral("DB Name (optional)"), dbName_);

    QFormLayout* engine = addSection(column, QStringLiteral("Engine"));
    engine_->setObjectName(QStringLiteral("enginePicker"));
    for (const Choice& c : kEngines) engine_->addItem(QString::fromLatin1(c.title), QString::fromLatin1(c.id));
    engine->addRow(QStringLiteral("Engine"), engine_);
    version_->setObjectName(QStringLiteral("versionPicker"));
    engine->addRow(QStringLiteral("Version"), withSpinner(version_, versionSpinner_));

    QFormLayout* configuration = addSection(column, QStringLiteral("Instance Configuration"));
    // Created here because it needs the section's form, which does not exist before this point.
    // Its place before the next row also keeps the class above Multi-AZ.
    classPicker_ = new RDSInstanceClassPicker(configuration, this);
    configuration->addRow(QString(), multiAZ_);

    QFormLayout* storage = addSection(column, QStringLiteral("Storage"));
    for (const Choice& c : kStorageTypes) storageType_->addItem(QString::fromLatin1(c.title), QString::fromLatin1(c.id));
    storage->addRow(QStringLiteral("Storage Type"), storageType_);
    auto* sizeRow = new QWidget;
    auto* sizeLayout = new QHBoxLayout(sizeRow);
    sizeLayout->setContentsMargins(0, 0, 0, 0);
    sizeLayout->addStretch(1);
    storage_->setObjectName(QStringLiteral("storageField"));
    storage_->setFixedWidth(80);
    storage_->setAlignment(Qt::AlignRight);
    sizeLayout->addWidget(storage_);
    auto* gb = new QLabel(QStringLiteral("GB"));
    setSecondaryText(gb);
    sizeLayout->addWidget(gb);
    storage->addRow(QStringLiteral("Allocated Storage"), sizeRow);
    storage->addRow(QString(), storageProblem_);

    QFormLayout* credentials = addSection(column, QStringLiteral("Credentials"));
    username_->setObjectName(QStringLiteral("usernameField"));
    credentials->addRow(QStringLiteral("Master Username"), username_);
    password_->setObjectName(QStringLiteral("passwordField"));
    password_->setEchoMode(QLineEdit::Password);
    credentials->addRow(QStringLiteral("Master Password (min 8 characters)"), password_);

    QFormLayout* network = addSection(column, QStringLiteral("Network"));
    subnetGroup_->setObjectName(QStringLiteral("subnetGroupPicker"));
    network->addRow(QStringLiteral("DB Subnet Group"), withSpinner(subnetGroup_, subnetSpinner_));
    network->addRow(QString(), public_);

    auto* securityBox = new QGroupBox(QStringLiteral("Security Groups"));
    // Kept as a member because refreshSecurityGroups() appends its check boxes to this layout
    // later, below the note row.
    securityLayout_ = new QVBoxLayout(securityBox);
    auto* noteRow = new QHBoxLayout;
    securityNote_->setObjectName(QStringLiteral("securityGroupsNote"));
    setSecondaryText(securityNote_);
    noteRow->addWidget(securityNote_);
    noteRow->addStretch(1);
    noteRow->addWidget(securitySpinner_);
    securityLayout_->addLayout(noteRow);
    column->addWidget(securityBox);
    column->addStretch(1);

    // Only inputs that isValid() reads are watched. Database name, version, subnet group and the
    // check boxes cannot make the form invalid; an input added to isValid() must be added to the
    // loop as well.
    setValidator([this] { return isValid(); });
    for (QWidget* input : std::initializer_list<QWidget*>{identifier_, username_, password_, storage_, storageType_, engine_})
        watch(input);
    // A real change only: re-picking the engine shown keeps the version chosen.
    connect(engine_, &QComboBox::currentIndexChanged, this, &RDSCreateInstanceSheet::onEngineChanged);
    // The permitted range depends on both engine and storage type, so a size that was fine can
    // become wrong without being edited. All three inputs therefore refresh the message.
    connect(engine_, &QComboBox::currentIndexChanged, this, &RDSCreateInstanceSheet::refreshStorageProblem);
    connect(storageType_, &QComboBox::currentIndexChanged, this, &RDSCreateInstanceSheet::refreshStorageProblem);
    connect(storage_, &QLineEdit::textChanged, this, &RDSCreateInstanceSheet::refreshStorageProblem);
    followBusyOf(vm_);

    if (vm_) {
        // Connected before the load calls below, so that a change signalled while a load starts is
        // not missed.
        connect(&vm_->engineVersions(), &SideFetchBase::changed, this, &RDSCreateInstanceSheet::refreshVersions);
        connect(&vm_->subnetGroups(), &SideFetchBase::changed, this, &RDSCreateInstanceSheet::refreshSubnetGroups);
        connect(&vm_->securityGroups(), &SideFetchBase::changed, this, &RDSCreateInstanceSheet::refreshSecurityGroups);
        connect(this, &FormSheet::submitted, this, vm_->whileContextUnchanged([this] { create(); }));
        vm_->loadCreateOptions();
        // The pickers were filled before their signals were connected, so onEngineChanged() has
        // not run for the initial engine and its versions must be requested here.
        vm_->loadEngineVersions(engine_->currentData().toString());
    }
    // The first fill also runs without a view model: the pickers then hold just "(Default)" and
    // "None", and the note says that no groups are available.
    refreshVersions();
    refreshSubnetGroups();
    refreshSecurityGroups();
}

RDSCreateInstanceSheet::~RDSCreateInstanceSheet() = default;

// Accepting and rejecting a dialog both end in done(), so this one override covers success and
// cancel alike.
void RDSCreateInstanceSheet::done(int result) {
    // The password does not outlive the sheet.
    password_->clear();
    FormSheet::done(result);
}

namespace {

// Shared by isValid() and refreshStorageProblem(), so the button and the message under the field
// judge the size by the same range, for example that of "mysql" with "gp2".
rds::StorageRange storageRangeOf(const QComboBox* engine, const QComboBox* storageType) {
    return rds::allocatedStorageRange(utf8(engine->currentData().toString()), utf8(storageType->currentData().toString()));
}

}  // namespace

// The password is measured untrimmed because params() sends it untrimmed: seven letters and a
// blank pass as 8. The storage check returns a problem text, so having no value means the size is
// accepted.
bool RDSCreateInstanceSheet::isValid() const {
    return !trimmedWhitespace(identifier_->text()).isEmpty() && !trimmedWhitespace(username_->text()).isEmpty() &&
           graphemeCount(password_->text()) >= 8 &&
           !storageRangeProblem(storage_->text(), storageRangeOf(engine_, storageType_));
}

void RDSCreateInstanceSheet::refreshStorageProblem() {
    const std::optional<QString> problem = storageRangeProblem(storage_->text(), storageRangeOf(engine_, storageType_));
    storageProblem_->setText(problem.value_or(QString()));
    storageProblem_->setVisible(problem.has_value());
}

// Reads the fields as they are now and does not validate them; create() calls isValid() first.
RDSViewModel::CreateDBInstanceParams RDSCreateInstanceSheet::params() const {
    RDSViewModel::CreateDBInstanceParams p;
    p.dbInstanceIdentifier = utf8(trimmedWhitespace(identifier_->text()));
    p.engine = utf8(engine_->currentData().toString());
    // "(Default)" carries empty data, so engineVersion stays unset when it is chosen. "None" in
    // the subnet group picker works the same way below.
    const QString version = version_->currentData().toString();
    if (!version.isEmpty()) p.engineVersion = utf8(version);
    p.dbInstanceClass = utf8(classPicker_->instanceClass());
    // Text that does not parse gives 0 instead of an error, which is why a caller has to check
    // isValid() before using the result.
    p.allocatedStorage = wholeNumber(trimmedWhitespace(storage_->text())).value_or(0);
    p.storageType = utf8(storageType_->currentData().toString());
    p.masterUsername = utf8(trimmedWhitespace(username_->text()));
    p.masterUserPassword = utf8(password_->text());
    const QString dbName = trimmedWhitespace(dbName_->text());
    if (!dbName.isEmpty()) p.dbName = utf8(dbName);
    p.multiAZ = multiAZ_->isChecked();
    p.publiclyAccessible = public_->isChecked();
    const QString subnetGroup = trimmedWhitespace(subnetGroup_->currentData().toString());
    if (!subnetGroup.isEmpty()) p.dbSubnetGroupName = utf8(subnetGroup);
    // With nothing ticked the field stays unset. Otherwise the ids come from the sorted map, since
    // a QSet has no dependable order: ticking sg-b and then sg-a still gives sg-a, sg-b.
    if (!selectedSecurityGroups_.isEmpty()) {
        std::vector<std::string> ids;
        // By group id: the order means nothing to AWS.
        for (const auto& [id, box] : securitySwitches_) {
            if (selectedSecurityGroups_.contains(id)) ids.push_back(utf8(id));
        }
        p.vpcSecurityGroupIds = std::move(ids);
    }
    return p;
}

QCheckBox* RDSCreateInstanceSheet::securityGroupSwitch(const QString& groupId) const {
    const auto it = securitySwitches_.find(groupId);
    return it == securitySwitches_.end() ? nullptr : it->second;
}

// params() is called inside the operation, so the password is copied out of its field only when
// the call is made. The reply's failure text goes to done, which ends the sheet's wait.
void RDSCreateInstanceSheet::create() {
    if (!vm_ || !isValid()) return;
    runOperation([this](OperationDone done) {
        vm_->createInstance(params(), [done](AsyncResult<void> result) { done(failureText(result)); });
    });
}

// The reset has to come before the load. refreshVersions() keeps the current version if the new
// list contains it, so without the reset a version picked for one engine could carry over to
// another.
void RDSCreateInstanceSheet::onEngineChanged() {
    // "(Default)" again, even when the new engine has the same version.
    version_->setCurrentIndex(0);
    if (vm_) vm_->loadEngineVersions(engine_->currentData().toString());
}

// clear() drops the selection, so it is saved first and looked up again by data. With "(Default)"
// at 0 followed by 8.0 and 8.4, a saved 8.4 returns to index 2; a version no longer listed gives
// -1, which max() turns into 0.
void RDSCreateInstanceSheet::refreshVersions() {
    const QString current = version_->currentData().toString();
    version_->clear();
    version_->addItem(QStringLiteral("(Default)"), QString());
    if (vm_) {
        for (const auto& v : vm_->engineVersions().value()) version_->addItem(qs(v.version), qs(v.version));
    }
    version_->setCurrentIndex(std::max(0, version_->findData(current)));
    versionSpinner_->setVisible(vm_ && vm_->engineVersions().isLoading());
}

// Same save and restore as refreshVersions(): a chosen group that is gone from the new list falls
// back to "None".
void RDSCreateInstanceSheet::refreshSubnetGroups() {
    const QString current = subnetGroup_->currentData().toString();
    subnetGroup_->clear();
    subnetGroup_->addItem(QStringLiteral("None"), QString());
    if (vm_) {
        for (const RDSSubnetGroup& g : vm_->subnetGroups().value())
            subnetGroup_->addItem(qs(g.dbSubnetGroupName), qs(g.dbSubnetGroupName));
    }
    subnetGroup_->setCurrentIndex(std::max(0, subnetGroup_->findData(current)));
    subnetSpinner_->setVisible(vm_ && vm_->subnetGroups().isLoading());
}

// Rebuilds the check boxes from the current list. deleteLater() keeps the old ones alive until
// control returns to the event loop, while the map is emptied at once so that no lookup finds
// them. The ticks survive because they are held in selectedSecurityGroups_, not in the boxes.
void RDSCreateInstanceSheet::refreshSecurityGroups() {
    for (auto& [id, box] : securitySwitches_) box->deleteLater();
    securitySwitches_.clear();
    const bool loading = vm_ && vm_->securityGroups().isLoading();
    securitySpinner_->setVisible(loading);
    const std::vector<SecurityGroup> groups = vm_ ? vm_->securityGroups().value() : std::vector<SecurityGroup>{};
    // While loading there are only the note and the spinner; the boxes come with the change signal
    // that follows the load.
    if (loading) {
        securityNote_->setText(QStringLiteral("Loading security groups..."));
        securityNote_->show();
        return;
    }
    securityNote_->setText(QStringLiteral("No security groups available"));
    securityNote_->setVisible(groups.empty());
    for (const SecurityGroup& group : groups) {
        const QString id = qs(group.groupId);
        auto* box = new QCheckBox(shownAsWritten(id + QStringLiteral(" (") + qs(group.groupName) + QStringLiteral(")")));
        // Set before the connection below, so restoring a tick does not run the handler.
        box->setChecked(selectedSecurityGroups_.contains(id));
        // The id is captured by value because the group belongs to a local list that is gone when
        // the user clicks.
        connect(box, &QCheckBox::toggled, this, [this, id](bool on) {
            if (on) selectedSecurityGroups_.insert(id);
            else selectedSecurityGroups_.remove(id);
        });
        securityLayout_->addWidget(box);
        securitySwitches_[id] = box;
    }
}

}  // namespace pelko

#include "moc_RDSCreateInstanceSheet.cpp"
