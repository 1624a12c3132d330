#include "Pelko/views/sqs/SendMessageSheet.h"

#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/viewmodels/sqs/SQSViewModel.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/frame/StepperField.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace pelko {

SendMessageSheet::SendMessageSheet(const SQSQueue& queue, SQSViewModel* viewModel, QWidget* parent)
    : FormSheet(QStringLiteral("Send Message"), QStringLiteral("Send"), parent),
      queue_(queue),
      vm_(viewModel),
      body_(new LargeTextEditor),
      delay_(new StepperField),
      groupId_(new QLineEdit),
      deduplicationId_(new QLineEdit),
      fifoSection_(new QGroupBox(QStringLiteral("FIFO Settings"))),
      successRow_(new QWidget),
      sentId_(plainLabel()) {
    setObjectName(QStringLiteral("sendMessageSheet"));
    setFixedSize(kWidth, queue.isFifo ? kFifoHeight : kStandardHeight);

    body_->setObjectName(QStringLiteral("messageBodyField"));
    body_->setFont(monospacedFont());
    body_->setMinimumHeight(100);
    body_->setMaximumHeight(150);
    delay_->setObjectName(QStringLiteral("delaySecondsField"));
    delay_->setStepRange(0, 900);
    delay_->setFixedWidth(80);
    groupId_->setObjectName(QStringLiteral("messageGroupIdField"));
    deduplicationId_->setObjectName(QStringLiteral("messageDeduplicationIdField"));

    QVBoxLayout* content = contentLayout();
    // The body comes first, its label 4 px above it: one block of the form's first row, so no
    // space the sheet has left over can come between them.
    bodyBox_ = new QWidget;
    bodyBox_->setObjectName(QStringLiteral("messageBodyBox"));
    auto* bodyColumn = new QVBoxLayout(bodyBox_);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    bodyColumn->setSpacing(4);
    bodyLabel_ = plainLabel(QStringLiteral("Message Body"));
    bodyLabel_->setBuddy(body_);
    bodyColumn->addWidget(bodyLabel_);
    bodyColumn->addWidget(body_);
    bodyBox_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    formLayout()->addRow(bodyBox_);

    auto* delayRow = new QWidget;
    auto* delayLayout = new QHBoxLayout(delayRow);
    delayLayout->setContentsMargins(0, 0, 0, 0);
    delayLayout->addStretch(1);
    delayLayout->addWidget(delay_);
    QLabel* unit = plainLabel(QStringLiteral("s"));
    setSecondaryText(unit);
    delayLayout->addWidget(unit);
    formLayout()->addRow(QStringLiteral("Delay Seconds"), delayRow);

    auto* fifoForm = new QFormLayout(fifoSection_);
    fifoForm->addRow(QStringLiteral("Message Group ID"), groupId_);
    fifoForm->addRow(QStringLiteral("Message Deduplication ID"), deduplicationId_);
    content->addWidget(fifoSection_);
    fifoSection_->setVisible(queue.isFifo);

    // "Message Sent" with the id, selectable for copying.
    successRow_->setObjectName(QStringLiteral("messageSentRow"));
    auto* success = new QHBoxLayout(successRow_);
    success->setSpacing(8);
    auto* check = new QLabel;
    check->setPixmap(pelkoIcon(QStringLiteral("checkmark.circle.fill")).pixmap(16, 16));
    success->addWidget(check);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    QLabel* sent = plainLabel(QStringLiteral("Message Sent"));
    QFont medium = sent->font();
    medium.setWeight(QFont::Medium);
    sent->setFont(medium);
    texts->addWidget(sent);
    sentId_->setObjectName(QStringLiteral("sentMessageIdLabel"));
    sentId_->setFont(monospacedFont(0.85));
    sentId_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    texts->addWidget(sentId_);
    success->addLayout(texts);
    success->addStretch(1);
    successRow_->setAutoFillBackground(true);
    QPalette palette = successRow_->palette();
    QColor green = systemColor(SystemColor::green);
    green.setAlphaF(0.08);
    palette.setColor(QPalette::Window, green);
    successRow_->setPalette(palette);
    successRow_->hide();
    content->addWidget(successRow_);
    // What the fixed height leaves over goes below everything.
    content->addStretch(1);

    setValidator([this] { return canSend(); });
    watch(body_);
    watch(groupId_);
    followBusyOf(vm_);
    connect(this, &FormSheet::submitted, this, &SendMessageSheet::send);
}

bool SendMessageSheet::canSend() const {
    if (body_->largeText().trimmed().isEmpty()) return false;
    return !queue_.isFifo || !groupId_->text().trimmed().isEmpty();
}

void SendMessageSheet::send() {
    // The values as typed now; edits while the send runs go with the next one.
    SQSViewModel::OutgoingMessage message;
    message.body = body_->largeText();
    if (delay_->value() > 0) message.delaySeconds = delay_->value();
    if (queue_.isFifo) {
        if (!groupId_->text().isEmpty()) message.messageGroupId = groupId_->text();
        if (!deduplicationId_->text().isEmpty()) message.messageDeduplicationId = deduplicationId_->text();
    }
    const QString url = qs(queue_.queueUrl);
    runOperation(
        [this, url, message](OperationDone done) {
            vm_->sendMessage(url, message, [self = QPointer<SendMessageSheet>(this), done](AsyncResult<QString> result) {
                if (self && result.ok()) self->sentMessageId_ = result.value();
                done(failureText(result));
            });
        },
        [this] {
            // Stays open: the id shows, and the form keeps its input for another send.
            sentId_->setText(sentMessageId_.value_or(QString()));
            successRow_->show();
        });
}

}  // namespace pelko

#include "moc_SendMessageSheet.cpp"
