/*
 * Turns the sheet's fields into one security-group rule and hands it to the view model. The
 * widgets are read in one place, input(), and the static functions work on that snapshot alone:
 * isValid() serves as the sheet's validator, portProblem() supplies the error text, and request()
 * builds what is sent. The preset table ties these together, because a type's enum value, its row
 * in the table and its index in the picker are the same number. Changing the type rewrites the
 * port fields and then shows or hides rows to match.
 */
#include "Pelko/views/ec2/SGRuleFormView.h"

#include "Pelko/views/frame/SystemColors.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

#include <optional>

namespace pelko {

namespace {

constexpr int kWidth = 450;
constexpr int kHeightWithPorts = 420;
constexpr int kHeight = 380;

// An empty optional, meaning text that did not parse as a number, counts as no port. Both ends are
// included: 0 and 65535 pass, -1 and 65536 do not.
bool isPort(const std::optional<qint64>& value) {
    return value && *value >= 0 && *value <= 65535;
}

}  // namespace

// The rows must stand in the order of RuleType, because preset() uses the enum value as an index
// and the constructor fills the picker from this table. For example, RuleType::https has value 2
// and finds the third row. A new type needs its enum entry and its row at the same position, and
// the array size raised.
const std::array<SGRuleFormView::Preset, 16>& SGRuleFormView::presets() {
    static const std::array<Preset, 16> table = {{
        {RuleType::ssh, "SSH", "tcp", "22", "22"},
        {RuleType::http, "HTTP", "tcp", "80", "80"},
        {RuleType::https, "HTTPS", "tcp", "443", "443"},
        {RuleType::rdp, "RDP", "tcp", "3389", "3389"},
        {RuleType::mysqlAurora, "MYSQL/Aurora", "tcp", "3306", "3306"},
        {RuleType::postgresql, "PostgreSQL", "tcp", "5432", "5432"},
        {RuleType::mssql, "MSSQL", "tcp", "1433", "1433"},
        {RuleType::smtp, "SMTP", "tcp", "25", "25"},
        {RuleType::dnsTCP, "DNS (TCP)", "tcp", "53", "53"},
        {RuleType::dnsUDP, "DNS (UDP)", "udp", "53", "53"},
        {RuleType::customTCP, "Custom TCP", "tcp", "", ""},
        {RuleType::customUDP, "Custom UDP", "udp", "", ""},
        {RuleType::allTCP, "All TCP", "tcp", "0", "65535"},
        {RuleType::allUDP, "All UDP", "udp", "0", "65535"},
        // An ICMP rule's ports are the message type and code: -1 and -1 let every message through
        // (0 and 0 would be Echo Reply alone).
        {RuleType::allICMP, "All ICMP - IPv4", "icmp", "-1", "-1"},
        {RuleType::allTraffic, "All Traffic", "-1", "0", "0"},
    }};
    return table;
}

const SGRuleFormView::Preset& SGRuleFormView::preset(RuleType type) {
    return presets()[static_cast<size_t>(type)];
}

bool SGRuleFormView::hasTypedPorts(RuleType type) {
    return type == RuleType::customTCP || type == RuleType::customUDP;
}

bool SGRuleFormView::showsProtocolAndPorts(RuleType type) {
    return type != RuleType::allICMP && type != RuleType::allTraffic;
}

// Ports are checked only for the custom types, since the other types never send the text in the
// port fields. An empty custom port goes through the same check here, while portProblem() passes
// over it.
bool SGRuleFormView::isValid(const Input& input) {
    if (hasTypedPorts(input.type) && !(isPort(wholeNumber(input.fromPort)) && isPort(wholeNumber(input.toPort))))
        return false;
    static const QRegularExpression cidr(QRegularExpression::anchoredPattern(
        QStringLiteral("\\d{1,3}\\.\\d{1,3}\\.\\d{1,3}\\.\\d{1,3}/\\d{1,2}")));
    return cidr.match(input.cidrIp).hasMatch();
}

// Checks each port on its own and stops at the first bad one. With "80" and "70000" the message
// appears; with "80" and an empty field there is none, so a freshly chosen custom type does not
// open with an error.
std::optional<QString> SGRuleFormView::portProblem(const Input& input) {
    if (!hasTypedPorts(input.type)) return std::nullopt;
    for (const QString& port : {input.fromPort, input.toPort}) {
        if (!port.isEmpty() && !isPort(wholeNumber(port)))
            return QStringLiteral("A port must be a whole number from 0 to 65535.");
    }
    return std::nullopt;
}

// Expects input that isValid() accepts, because the fallback to 0 below would otherwise stand in
// for a custom port that did not parse. For "Custom TCP" with "8000" and "8080" the rule carries
// tcp, 8000 and 8080; for "All UDP" it carries udp, 0 and 65535, whatever the fields hold.
SecurityGroupViewModel::NewRule SGRuleFormView::request(const Input& input, Direction direction) {
    const Preset& p = preset(input.type);
    const bool typed = hasTypedPorts(input.type);
    SecurityGroupViewModel::NewRule rule;
    rule.direction = direction;
    rule.ipProtocol = QString::fromLatin1(p.protocol);
    rule.fromPort = wholeNumber(typed ? input.fromPort : QString::fromLatin1(p.fromPort)).value_or(0);
    rule.toPort = wholeNumber(typed ? input.toPort : QString::fromLatin1(p.toPort)).value_or(0);
    rule.cidrIp = input.cidrIp;
    if (!input.description.isEmpty()) rule.description = input.description;
    return rule;
}

SGRuleFormView::SGRuleFormView(const QString& groupId, Direction direction, SecurityGroupViewModel* viewModel,
                               QWidget* parent)
    : FormSheet(QStringLiteral("Add Security Group Rule"), QStringLiteral("Add Rule"), parent),
      groupId_(groupId),
      direction_(direction),
      viewModel_(viewModel),
      directionLabel_(new QLabel(direction == Direction::inbound ? QStringLiteral("Inbound") : QStringLiteral("Outbound"))),
      type_(new QComboBox),
      fromPort_(new QLineEdit),
      toPort_(new QLineEdit),
      protocol_(new QLabel),
      portRange_(new QLabel),
      cidr_(new QLineEdit),
      description_(new QLineEdit) {
    setObjectName(QStringLiteral("sgRuleFormView"));
    // A default Input supplies the starting values, so the sheet opens on SSH with port 22 at both
    // ends. They are set before the signals are connected, so typeChanged() does not run here; the
    // refreshRows() call at the end does the first layout instead.
    const Input initial;
    for (const Preset& p : presets()) type_->addItem(QString::fromLatin1(p.name));
    type_->setCurrentIndex(static_cast<int>(initial.type));
    fromPort_->setText(initial.fromPort);
    toPort_->setText(initial.toPort);
    cidr_->setText(initial.cidrIp);
    for (QLabel* label : {directionLabel_, protocol_, portRange_}) {
        label->setTextFormat(Qt::PlainText);
        setSecondaryText(label);
    }

    QFormLayout* form = formLayout();
    form->addRow(QStringLiteral("Direction"), directionLabel_);
    form->addRow(QStringLiteral("Type"), type_);
    form->addRow(QStringLiteral("From Port"), fromPort_);
    form->addRow(QStringLiteral("To Port"), toPort_);
    form->addRow(QStringLiteral("Protocol"), protocol_);
    form->addRow(QStringLiteral("Port Range"), portRange_);
    form->addRow(direction == Direction::inbound ? QStringLiteral("Source (CIDR)") : QStringLiteral("Destination (CIDR)"),
                 cidr_);
    form->addRow(QStringLiteral("Description (optional)"), description_);

    setValidator([this] { return isValid(input()); });
    // The description is left out because isValid() does not read it.
    for (QWidget* field : std::initializer_list<QWidget*>{type_, fromPort_, toPort_, cidr_}) watch(field);
    connect(type_, &QComboBox::currentIndexChanged, this, &SGRuleFormView::typeChanged);
    for (QLineEdit* port : {fromPort_, toPort_})
        connect(port, &QLineEdit::textChanged, this, &SGRuleFormView::refreshPortProblem);
    connect(this, &FormSheet::submitted, this, &SGRuleFormView::add);
    followBusyOf(viewModel_);
    refreshRows();
}

SGRuleFormView::Input SGRuleFormView::input() const {
    Input in;
    // The picker's index is -1 when nothing is chosen. Raising it to 0 gives SSH and keeps
    // preset() from indexing outside the table.
    in.type = static_cast<RuleType>(std::max(0, type_->currentIndex()));
    in.fromPort = fromPort_->text();
    in.toPort = toPort_->text();
    in.cidrIp = cidr_->text();
    in.description = description_->text();
    return in;
}

bool SGRuleFormView::isRowShown(QWidget* field) const {
    int row = -1;
    QFormLayout::ItemRole role;
    // The row becomes -1 for a widget that is not in the form, and such a widget counts as not
    // shown. The role is needed only for the call.
    formLayout()->getWidgetPosition(field, &row, &role);
    return row >= 0 && formLayout()->isRowVisible(row);
}

void SGRuleFormView::typeChanged() {
    // A new type brings its own ports: the custom types start with two empty fields.
    const Preset& p = preset(input().type);
    // This also clears ports typed for one custom type when the other is chosen.
    fromPort_->setText(QString::fromLatin1(p.fromPort));
    toPort_->setText(QString::fromLatin1(p.toPort));
    refreshRows();
    // Called directly because setText() emits textChanged only when the text differs, and the
    // problem depends on the type as well as on the text.
    refreshPortProblem();
}

void SGRuleFormView::refreshRows() {
    const RuleType type = input().type;
    const Preset& p = preset(type);
    const bool typed = hasTypedPorts(type);
    // Gives three layouts: custom types show the two port fields, "All ICMP - IPv4" and "All
    // Traffic" show neither pair, and the other types show the protocol and port range as labels.
    const bool shown = !typed && showsProtocolAndPorts(type);
    formLayout()->setRowVisible(fromPort_, typed);
    formLayout()->setRowVisible(toPort_, typed);
    formLayout()->setRowVisible(protocol_, shown);
    formLayout()->setRowVisible(portRange_, shown);
    protocol_->setText(QString::fromLatin1(p.protocol).toUpper());
    const QString from = QString::fromLatin1(p.fromPort);
    const QString to = QString::fromLatin1(p.toPort);
    // Equal ends collapse to one number: "22" for SSH, but "0 - 65535" for "All TCP".
    portRange_->setText(from == to ? from : from + QStringLiteral(" - ") + to);
    setFixedSize(kWidth, typed ? kHeightWithPorts : kHeight);
}

void SGRuleFormView::refreshPortProblem() {
    setInputProblem(portProblem(input()));
}

void SGRuleFormView::add() {
    if (!viewModel_) return;
    // The rule is built before the operation starts and captured by value, so later edits to the
    // fields cannot change what is sent.
    const SecurityGroupViewModel::NewRule rule = request(input(), direction_);
    runOperation([this, rule](OperationDone done) {
        viewModel_->authorizeRule(groupId_, rule, [done](AsyncResult<void> result) { done(failureText(result)); });
    });
}

}  // namespace pelko

#include "moc_SGRuleFormView.cpp"
