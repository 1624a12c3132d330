#include "Pelko/views/sns/PublishMessageSheet.h"

#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/viewmodels/sns/SNSViewModel.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/TextStyles.h"
#include "Pelko/views/frame/ValueFormFields.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace pelko {

namespace {

// Blank means nothing but white space and line breaks.
bool isBlank(const QString& text) { return text.trimmed().isEmpty(); }

std::optional<QString> unlessEmpty(const QLineEdit* field) {
    if (!field || field->text().isEmpty()) return std::nullopt;
    return field->text();
}

}  // namespace

PublishMessageSheet::PublishMessageSheet(const SNSTopic& topic, SNSViewModel* viewModel, QWidget* parent)
    : FormSheet(QStringLiteral("Publish Message"), QStringLiteral("Publish"), parent),
      topic_(topic),
      vm_(viewModel),
      subject_(placeholderField(QStringLiteral("Subject (optional)"))),
      body_(valueEditor()) {
    setObjectName(QStringLiteral("publishMessageSheet"));
    setFixedSize(480, topic_.isFifo ? 460 : 370);
    contentLayout()->addWidget(captionLabel(qs(topic_.topicName)));
    contentLayout()->addWidget(subject_);
    body_->setMinimumHeight(100);
    body_->setMaximumHeight(150);
    body_->setAccessibleName(QStringLiteral("Message Body"));
    addCaptioned(contentLayout(), QStringLiteral("Message Body"), body_);
    watch(subject_);
    watch(body_);
    if (topic_.isFifo) {
        groupId_ = placeholderField(QStringLiteral("Message Group ID"));
        deduplicationId_ = placeholderField(QStringLiteral("Deduplication ID (optional)"));
        contentLayout()->addWidget(sectionHeading(QStringLiteral("FIFO Settings")));
        contentLayout()->addWidget(groupId_);
        contentLayout()->addWidget(deduplicationId_);
        watch(groupId_);
    }
    contentLayout()->addStretch(1);
    setValidator([this] { return canPublish(); });
    followBusyOf(vm_);
    // A sheet of one account never publishes into another.
    connect(vm_, &SNSViewModel::contextSwitched, this, &QDialog::close);
    connect(this, &FormSheet::submitted, this, &PublishMessageSheet::publish);
}

bool PublishMessageSheet::canPublish() const {
    if (isBlank(body_->largeText())) return false;
    return !topic_.isFifo || !isBlank(groupId_->text());
}

void PublishMessageSheet::publish() {
    const QString subject = subject_->text();
    runOperation([vm = vm_, arn = qs(topic_.topicArn), body = body_->largeText(),
                  subject = isBlank(subject) ? std::nullopt : std::optional<QString>(subject),
                  groupId = unlessEmpty(groupId_), deduplicationId = unlessEmpty(deduplicationId_)](OperationDone done) {
        vm->publish(arn, body, subject, groupId, deduplicationId,
                    [done](AsyncResult<QString> result) { done(failureText(result)); });
    });
}

}  // namespace pelko

#include "moc_PublishMessageSheet.cpp"
