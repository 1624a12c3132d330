#include "Pelko/views/sns/CreateSubscriptionSheet.h"

#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/viewmodels/sns/SNSViewModel.h"
#include "Pelko/views/frame/TextStyles.h"
#include "Pelko/views/frame/ValueFormFields.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace pelko {

const std::vector<CreateSubscriptionSheet::Protocol>& CreateSubscriptionSheet::protocols() {
    static const QString emailHelp = QStringLiteral("Email address to receive notifications");
    static const QString urlHelp = QStringLiteral("URL endpoint to receive notifications");
    static const std::vector<Protocol> all = {
        {"email", "Email", "user@example.com", emailHelp},
        {"email-json", "Email (JSON)", "user@example.com", emailHelp},
        {"sqs", "Amazon SQS", "arn:aws:sqs:region:account:queue-name", "ARN of the SQS queue"},
        {"lambda", "AWS Lambda", "arn:aws:lambda:region:account:function-name", "ARN of the Lambda function"},
        {"http", "HTTP", "http://example.com/endpoint", urlHelp},
        {"https", "HTTPS", "https://example.com/endpoint", urlHelp},
        {"sms", "SMS", "+1234567890", "Phone number in E.164 format"},
        {"application", "Application", "arn:aws:sns:region:account:app/...", "ARN of the platform application endpoint"},
    };
    return all;
}

CreateSubscriptionSheet::CreateSubscriptionSheet(const SNSTopic& topic, SNSViewModel* viewModel, QWidget* parent)
    : FormSheet(QStringLiteral("Create Subscription"), QStringLiteral("Subscribe"), parent),
      topic_(topic),
      vm_(viewModel),
      protocol_(new QComboBox),
      endpoint_(new QLineEdit),
      help_(captionLabel(QString())) {
    setObjectName(QStringLiteral("createSubscriptionSheet"));
    setFixedSize(450, 310);
    contentLayout()->addWidget(captionLabel(qs(topic_.topicName)));
    for (const Protocol& p : protocols()) protocol_->addItem(p.label, p.value);
    protocol_->setAccessibleName(QStringLiteral("Protocol"));
    auto* rows = new QFormLayout;
    rows->addRow(QStringLiteral("Protocol"), protocol_);
    contentLayout()->addLayout(rows);
    endpoint_->setAccessibleName(QStringLiteral("Endpoint"));
    contentLayout()->addWidget(endpoint_);
    help_->setObjectName(QStringLiteral("endpointHelp"));
    contentLayout()->addWidget(help_);
    contentLayout()->addStretch(1);

    connect(protocol_, &QComboBox::currentIndexChanged, this, &CreateSubscriptionSheet::showProtocol);
    showProtocol();
    setValidator([this] { return !endpoint_->text().trimmed().isEmpty(); });
    watch(endpoint_);
    followBusyOf(vm_);
    connect(vm_, &SNSViewModel::contextSwitched, this, &QDialog::close);
    connect(this, &FormSheet::submitted, this, &CreateSubscriptionSheet::subscribe);
}

QString CreateSubscriptionSheet::selectedProtocol() const { return protocol_->currentData().toString(); }

void CreateSubscriptionSheet::selectProtocol(const QString& value) {
    const int index = protocol_->findData(value);
    if (index >= 0) protocol_->setCurrentIndex(index);
}

void CreateSubscriptionSheet::showProtocol() {
    const QString chosen = selectedProtocol();
    for (const Protocol& p : protocols()) {
        if (p.value != chosen) continue;
        endpoint_->setPlaceholderText(p.placeholder);
        help_->setText(p.help);
    }
}

void CreateSubscriptionSheet::subscribe() {
    runOperation([vm = vm_, arn = qs(topic_.topicArn), protocol = selectedProtocol(),
                  endpoint = endpoint_->text().trimmed()](OperationDone done) {
        vm->subscribe(arn, protocol, endpoint, [done](AsyncResult<QString> result) { done(failureText(result)); });
    });
}

}  // namespace pelko

#include "moc_CreateSubscriptionSheet.cpp"
