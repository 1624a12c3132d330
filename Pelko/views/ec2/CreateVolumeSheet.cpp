#include "Pelko/views/ec2/CreateVolumeSheet.h"

#include "Pelko/viewmodels/ec2/SnapshotViewModel.h"
#include "Pelko/viewmodels/ec2/VolumeViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/StepperField.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace pelko {

namespace {

constexpr int kWidth = 450;

// A number field of the form: 80 points wide, its text at the trailing edge.
StepperField* numberField(const QString& objectName, std::int64_t value, std::int64_t stepMinimum,
                          std::int64_t stepMaximum) {
    auto* field = new StepperField;
    field->setObjectName(objectName);
    field->setFixedWidth(80);
    field->setStepRange(stepMinimum, stepMaximum);
    field->setValue(value);
    return field;
}

// A field followed by its unit in the secondary colour.
QWidget* withUnit(QWidget* field, const QString& unit) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(field);
    QLabel* label = plainLabel(unit);
    setSecondaryText(label);
    layout->addWidget(label);
    layout->addStretch(1);
    return row;
}

}  // namespace

CreateVolumeSheet::CreateVolumeSheet(VolumeViewModel* viewModel, QWidget* parent)
    : CreateVolumeSheet(CreateVolumeForm{}, viewModel, viewModel, {}, parent) {}

CreateVolumeSheet* CreateVolumeSheet::fromSnapshot(const EBSSnapshot& snapshot, SnapshotViewModel* viewModel,
                                                   std::function<void()> onCreated, QWidget* parent) {
    return new CreateVolumeSheet(CreateVolumeForm::restoring(snapshot), viewModel, viewModel, std::move(onCreated),
                                 parent);
}

int CreateVolumeSheet::heightFor(const QString& volumeType, bool fromSnapshot) {
    int height = 360;
    if (CreateVolumeForm::takesThroughput(volumeType)) height = 420;
    else if (CreateVolumeForm::takesIops(volumeType)) height = 390;
    return fromSnapshot ? height + 20 : height;
}

CreateVolumeSheet::CreateVolumeSheet(CreateVolumeForm form, ListViewModelBase* viewModel, VolumeCreator* creator,
                                     std::function<void()> onCreated, QWidget* parent)
    : FormSheet(form.snapshot ? QStringLiteral("Create Volume from Snapshot") : QStringLiteral("Create Volume"),
                QStringLiteral("Create Volume"), parent),
      form_(std::move(form)),
      viewModel_(viewModel),
      creator_(creator),
      onCreated_(std::move(onCreated)),
      zoneRow_(new QWidget),
      zones_(new QComboBox),
      zonesLoading_(new BusyIndicator(14)),
      type_(new QComboBox),
      size_(numberField(QStringLiteral("sizeField"), form_.size, 1, 65536)),
      iops_(numberField(QStringLiteral("iopsField"), form_.iops, 100, 256000)),
      throughput_(numberField(QStringLiteral("throughputField"), form_.throughput, 125, 2000)),
      encrypted_(new QCheckBox(QStringLiteral("Encrypted"))) {
    setObjectName(QStringLiteral("createVolumeSheet"));

    if (form_.snapshot) {
        snapshotLabel_ = plainLabel(qs(form_.snapshot->snapshotId));
        snapshotLabel_->setObjectName(QStringLiteral("snapshotLabel"));
        snapshotLabel_->setFont(monospacedFont());
        setSecondaryText(snapshotLabel_);
        formLayout()->addRow(QStringLiteral("Snapshot"), snapshotLabel_);
    }
    // The zone row: the picker, or a small spinner while the zones are looked up.
    auto* zoneLayout = new QHBoxLayout(zoneRow_);
    zoneLayout->setContentsMargins(0, 0, 0, 0);
    zones_->setObjectName(QStringLiteral("zonePicker"));
    zoneLayout->addWidget(zones_, 1);
    zonesLoading_->setObjectName(QStringLiteral("zoneIndicator"));
    zoneLayout->addWidget(zonesLoading_, 0, Qt::AlignRight | Qt::AlignVCenter);
    formLayout()->addRow(QStringLiteral("Availability Zone"), zoneRow_);

    QLabel* section = plainLabel(QStringLiteral("Volume Configuration"));
    section->setFont(headlineFont());
    formLayout()->addRow(section);
    type_->setObjectName(QStringLiteral("volumeTypePicker"));
    for (const QString& type : CreateVolumeForm::volumeTypes()) type_->addItem(type, type);
    type_->setCurrentIndex(type_->findData(form_.volumeType));
    formLayout()->addRow(QStringLiteral("Volume Type"), type_);
    sizeRow_ = withUnit(size_, QStringLiteral("GiB"));
    formLayout()->addRow(QStringLiteral("Size"), sizeRow_);
    formLayout()->addRow(QStringLiteral("IOPS"), iops_);
    throughputRow_ = withUnit(throughput_, QStringLiteral("MiB/s"));
    formLayout()->addRow(QStringLiteral("Throughput"), throughputRow_);
    encrypted_->setObjectName(QStringLiteral("encryptedToggle"));
    encrypted_->setChecked(form_.encrypted);
    formLayout()->addRow(QString(), encrypted_);

    // The user's changes.
    connect(zones_, &QComboBox::currentIndexChanged, this, [this] {
        form_.availabilityZone = zones_->currentData().toString();
        // Once a zone is chosen, "Select..." goes.
        if (!form_.availabilityZone.isEmpty() && zones_->count() > 0 && zones_->itemData(0).toString().isEmpty()) {
            const QSignalBlocker quiet(zones_);
            zones_->removeItem(0);
        }
        revalidate();
    });
    connect(type_, &QComboBox::currentIndexChanged, this, [this] {
        form_.volumeType = type_->currentData().toString();
        refreshType();
    });
    connect(size_, &StepperField::valueChanged, this, [this](std::int64_t value) { form_.size = value; });
    connect(iops_, &StepperField::valueChanged, this, [this](std::int64_t value) { form_.iops = value; });
    connect(throughput_, &StepperField::valueChanged, this,
            [this](std::int64_t value) { form_.throughput = value; });
    connect(encrypted_, &QCheckBox::toggled, this, [this](bool on) { form_.encrypted = on; });

    setValidator([this] { return form_.isValid(); });
    watch(size_);
    connect(this, &FormSheet::submitted, this, &CreateVolumeSheet::create);
    if (viewModel_) {
        connect(&creator_->availabilityZones(), &SideFetchBase::changed, this, &CreateVolumeSheet::refreshZones);
    }
    refreshZones();
    refreshType();
    followBusyOf(viewModel_);
}

bool CreateVolumeSheet::isRowShown(QWidget* field) const {
    if (field == size_) field = sizeRow_;
    if (field == throughput_) field = throughputRow_;
    return formLayout()->isRowVisible(field);
}

void CreateVolumeSheet::showEvent(QShowEvent* event) {
    FormSheet::showEvent(event);
    // Each opening looks the zones up anew (the sheet is made for each opening).
    if (zonesRequested_ || !viewModel_) return;
    zonesRequested_ = true;
    creator_->loadAvailabilityZones();
}

void CreateVolumeSheet::refreshZones() {
    const bool loading = viewModel_ && creator_->availabilityZones().isLoading();
    const QStringList names = viewModel_ ? creator_->availabilityZones().value() : QStringList();
    zones_->setVisible(!loading);
    zonesLoading_->setVisible(loading);
    // A chosen zone that is no longer offered is no choice.
    if (!names.contains(form_.availabilityZone)) form_.availabilityZone.clear();
    {
        const QSignalBlocker quiet(zones_);
        zones_->clear();
        if (form_.availabilityZone.isEmpty()) zones_->addItem(QStringLiteral("Select..."), QString());
        for (const QString& name : names) zones_->addItem(name, name);
        zones_->setCurrentIndex(std::max(0, zones_->findData(form_.availabilityZone)));
    }
    revalidate();
}

void CreateVolumeSheet::refreshType() {
    formLayout()->setRowVisible(iops_, CreateVolumeForm::takesIops(form_.volumeType));
    formLayout()->setRowVisible(throughputRow_, CreateVolumeForm::takesThroughput(form_.volumeType));
    setFixedSize(kWidth, heightFor(form_.volumeType, form_.snapshot.has_value()));
}

void CreateVolumeSheet::create() {
    if (!viewModel_ || !form_.isValid()) return;
    const CreateVolumeRequest request = form_.request();
    runOperation([this, request](OperationDone done) {
        // The callback outlives the sheet: a volume created after Cancel still reports.
        creator_->createVolume(request, [done, onCreated = onCreated_](AsyncResult<void> result) {
            if (result.ok() && onCreated) onCreated();
            done(failureText(result));
        });
    });
}

}  // namespace pelko

#include "moc_CreateVolumeSheet.cpp"
