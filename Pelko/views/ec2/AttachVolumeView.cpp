#include "Pelko/views/ec2/AttachVolumeView.h"

#include "Pelko/viewmodels/ec2/VolumeViewModel.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace pelko {

AttachVolumeView::AttachVolumeView(const QString& volumeId, VolumeViewModel* viewModel, QWidget* parent)
    : FormSheet(QStringLiteral("Attach Volume"), QStringLiteral("Attach"), parent),
      volumeId_(volumeId),
      viewModel_(viewModel),
      instance_(new QLineEdit),
      device_(new QLineEdit(QStringLiteral("/dev/sdf"))) {
    setObjectName(QStringLiteral("attachVolumeView"));
    setMinimumSize(400, 250);
    setReturnSubmits(false);
    QLabel* volume = plainLabel(volumeId);
    volume->setFont(monospacedFont());
    setSecondaryText(volume);
    volume->setTextInteractionFlags(Qt::TextSelectableByMouse);
    formLayout()->addRow(QStringLiteral("Volume ID"), volume);
    instance_->setObjectName(QStringLiteral("instanceField"));
    instance_->setToolTip(QStringLiteral("The ID of the instance to attach to (e.g. i-0abc123...)"));
    formLayout()->addRow(QStringLiteral("Instance ID"), instance_);
    device_->setObjectName(QStringLiteral("deviceField"));
    device_->setToolTip(QStringLiteral("The device name (e.g. /dev/sdf)"));
    formLayout()->addRow(QStringLiteral("Device"), device_);

    setValidator([this] { return !trimmedText(instance_->text()).isEmpty() && !trimmedText(device_->text()).isEmpty(); });
    watch(instance_);
    watch(device_);
    connect(this, &FormSheet::submitted, this, &AttachVolumeView::attach);
}

void AttachVolumeView::attach() {
    if (!viewModel_) return;
    runAndClose([vm = viewModel_, id = volumeId_, instance = trimmedText(instance_->text()),
                 device = trimmedText(device_->text())] { vm->attachVolume(id, instance, device); });
}

}  // namespace pelko

#include "moc_AttachVolumeView.cpp"
