#include "Pelko/views/ec2/CreateImageFormView.h"

#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/viewmodels/ec2/EC2ViewModel.h"
#include "Pelko/viewmodels/shared/TextTrimming.h"
#include "Pelko/views/frame/SheetProgressLabel.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace pelko {

CreateImageFormView::CreateImageFormView(const EC2Instance& instance, EC2ViewModel* viewModel, QWidget* parent)
    : FormSheet(QStringLiteral("Create Image"), QStringLiteral("Create"), parent),
      instance_(instance),
      viewModel_(viewModel),
      name_(new QLineEdit),
      description_(new QLineEdit),
      noReboot_(new QCheckBox(QStringLiteral("No Reboot"))) {
    setObjectName(QStringLiteral("createImageFormView"));
    setFixedSize(440, 340);

    auto* instanceLabel = new QLabel(EC2ViewModel::label(instance_));
    instanceLabel->setTextFormat(Qt::PlainText);
    instanceLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    formLayout()->addRow(QStringLiteral("Instance"), instanceLabel);
    name_->setObjectName(QStringLiteral("imageNameField"));
    description_->setObjectName(QStringLiteral("imageDescriptionField"));
    formLayout()->addRow(QStringLiteral("Name"), name_);
    formLayout()->addRow(QStringLiteral("Description"), description_);
    noReboot_->setChecked(true);
    noReboot_->setToolTip(QStringLiteral("If enabled, the instance will not be rebooted before creating the image."));
    formLayout()->addRow(QString(), noReboot_);
    progress_ = addSheetProgressLabel(this, QStringLiteral("Creating..."));

    setValidator([this] { return !trimmedText(name_->text()).isEmpty(); });
    watch(name_);
    connect(this, &FormSheet::submitted, this, &CreateImageFormView::create);
    followBusyOf(viewModel_);
}

void CreateImageFormView::create() {
    if (!viewModel_) return;
    const QString name = trimmedText(name_->text());
    const QString description = trimmedText(description_->text());
    runOperation([this, name, description](OperationDone done) {
        viewModel_->createImage(qs(instance_.instanceId), name,
                                description.isEmpty() ? std::nullopt : std::optional<QString>(description),
                                noReboot_->isChecked(),
                                [done](AsyncResult<void> result) { done(failureText(result)); });
    });
}

}  // namespace pelko

#include "moc_CreateImageFormView.cpp"
