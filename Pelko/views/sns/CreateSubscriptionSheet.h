#pragma once
// The sheet that subscribes an endpoint to a topic: one of eight protocols (e-mail first) and the
// endpoint, whose placeholder and help text follow the protocol. "Subscribe" waits for an endpoint
// that holds more than blanks, and while the screen's view model runs an action; the endpoint goes
// trimmed of blanks and line breaks at its ends. On success the topic's subscriptions are read
// again, the topic screen shows "Subscription created: " + the ARN (or "pending confirmation") and
// the sheet closes; a failure shows in the sheet, which keeps its input.

#include "Pelko/models/sns/SNSTopic.h"
#include "Pelko/views/frame/FormSheet.h"

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;

namespace pelko {

class SNSViewModel;

class CreateSubscriptionSheet : public FormSheet {
    Q_OBJECT
public:
    struct Protocol {
        QString value;        // as SNS names it
        QString label;        // in the picker
        QString placeholder;  // the endpoint field's
        QString help;         // under the field
    };
    static const std::vector<Protocol>& protocols();

    CreateSubscriptionSheet(const SNSTopic& topic, SNSViewModel* viewModel, QWidget* parent = nullptr);

    QString selectedProtocol() const;
    void selectProtocol(const QString& value);

    QComboBox* protocolPicker() const { return protocol_; }
    QLineEdit* endpointField() const { return endpoint_; }
    QLabel* helpLabel() const { return help_; }

private:
    void showProtocol();
    void subscribe();

    SNSTopic topic_;
    SNSViewModel* vm_;
    QComboBox* protocol_;
    QLineEdit* endpoint_;
    QLabel* help_;
};

}  // namespace pelko
