#pragma once
// The sheet that adds one inbound or outbound rule to a security group: a type among sixteen
// presets (the two custom types take typed ports), an IPv4 range and an optional description.
// "Add Rule" is enabled only while the input is valid and sends AuthorizeSecurityGroupIngress or
// Egress through the screen's view model, which then reloads the list and the rules; the sheet
// closes on success or shows AWS's message in its error line and keeps what was typed.
//
//   (new SGRuleFormView(groupId, SGRuleFormView::Direction::outbound, viewModel, window()))->open();
//
// Validity and the request are pure functions of the input, so the rules can be read (and tested)
// without the sheet:
//   - custom ports are whole decimals with an optional sign, each within 0 … 65535 (a from port
//     above the to port is allowed); a typed port that is not says so in the error line;
//   - the range must match ^\d{1,3}\.\d{1,3}\.\d{1,3}\.\d{1,3}/\d{1,2}$ as typed, untrimmed;
//   - preset types send their own protocol and ports ("All ICMP - IPv4" type and code -1 and -1,
//     every ICMP message; "All Traffic" 0 and 0, which AWS ignores for protocol -1);
//   - the description travels only when one was typed.

#include "Pelko/viewmodels/ec2/SecurityGroupViewModel.h"
#include "Pelko/views/frame/FormSheet.h"

#include <QPointer>
#include <QString>

#include <array>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;

namespace pelko {

class SGRuleFormView : public FormSheet {
    Q_OBJECT
public:
    using Direction = SecurityGroupViewModel::Direction;

    // In the picker's order.
    enum class RuleType {
        ssh, http, https, rdp, mysqlAurora, postgresql, mssql, smtp, dnsTCP, dnsUDP,
        customTCP, customUDP, allTCP, allUDP, allICMP, allTraffic,
    };

    struct Preset {
        RuleType type;
        const char* name;
        const char* protocol;
        const char* fromPort;  // empty for the custom types
        const char* toPort;
    };
    static const std::array<Preset, 16>& presets();
    static const Preset& preset(RuleType type);
    // The custom types take typed ports; the others show theirs.
    static bool hasTypedPorts(RuleType type);
    // "All ICMP - IPv4" and "All Traffic" show neither protocol nor ports.
    static bool showsProtocolAndPorts(RuleType type);

    struct Input {
        RuleType type = RuleType::ssh;
        QString fromPort = QStringLiteral("22");
        QString toPort = QStringLiteral("22");
        QString cidrIp = QStringLiteral("0.0.0.0/0");
        QString description;
    };
    static bool isValid(const Input& input);
    // Why a typed port cannot be sent (a port out of range, or not a whole number), none while
    // both are right or not typed yet; the sheet tells it in its error line.
    static std::optional<QString> portProblem(const Input& input);
    static SecurityGroupViewModel::NewRule request(const Input& input, Direction direction);

    SGRuleFormView(const QString& groupId, Direction direction, SecurityGroupViewModel* viewModel,
                   QWidget* parent = nullptr);

    Input input() const;
    Direction direction() const { return direction_; }

    QLabel* directionLabel() const { return directionLabel_; }
    QComboBox* typePicker() const { return type_; }
    QLineEdit* fromPortField() const { return fromPort_; }
    QLineEdit* toPortField() const { return toPort_; }
    QLabel* protocolLabel() const { return protocol_; }
    QLabel* portRangeLabel() const { return portRange_; }
    QLineEdit* cidrField() const { return cidr_; }
    QLineEdit* descriptionField() const { return description_; }
    // Whether the form shows a row (a field or label of the first section).
    bool isRowShown(QWidget* field) const;

private:
    void typeChanged();
    void refreshRows();
    void refreshPortProblem();
    void add();

    QString groupId_;
    Direction direction_;
    QPointer<SecurityGroupViewModel> viewModel_;
    QLabel* directionLabel_;
    QComboBox* type_;
    QLineEdit* fromPort_;
    QLineEdit* toPort_;
    QLabel* protocol_;
    QLabel* portRange_;
    QLineEdit* cidr_;
    QLineEdit* description_;
};

}  // namespace pelko
