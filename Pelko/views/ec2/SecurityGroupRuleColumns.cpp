/*
 * Builds the column definitions that the security-group rule tables share, each returned as a
 * fresh value that a table can place where it likes. Two helpers take a pointer to a string member
 * of the rule, so a column is little more than a title, a member and a width range. Further
 * traits, such as the monospaced font, are chained onto what the helper returns.
 */
#include "Pelko/views/ec2/SecurityGroupRuleColumns.h"

#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko::ruleColumns {

namespace {

// A text that may be empty: "-" in the secondary colour then.
Column dashedText(const QString& title, std::string SecurityGroupRule::*field) {
    // Both lambdas hold the member pointer by value, since they run after this function has
    // returned.
    return Column::text(title,
                        [field](const SecurityGroupRule& r) {
                            const std::string& text = r.*field;
                            return text.empty() ? QStringLiteral("-") : qs(text);
                        })
        .toned([field](const SecurityGroupRule& r) {
            // Tests the same member as the text above, so the dash and the secondary colour appear
            // together.
            return (r.*field).empty() ? CellTone::secondary : CellTone::primary;
        });
}

// Puts no dash in place of an empty value, unlike dashedText.
Column plainText(const QString& title, std::string SecurityGroupRule::*field) {
    return Column::text(title, [field](const SecurityGroupRule& r) { return qs(r.*field); });
}

}  // namespace

Column name() {
    return dashedText(QStringLiteral("Name"), &SecurityGroupRule::name).widths(60, 100);
}

Column ruleId() {
    return plainText(QStringLiteral("Security Group Rule ID"), &SecurityGroupRule::ruleId).mono().widths(120, 170);
}

Column ipVersion() {
    return plainText(QStringLiteral("IP Version"), &SecurityGroupRule::ipVersion).widths(50, 70);
}

Column type() {
    return plainText(QStringLiteral("Type"), &SecurityGroupRule::typeName).widths(80, 120);
}

Column protocol() {
    return plainText(QStringLiteral("Protocol"), &SecurityGroupRule::protocolName).widths(60, 80);
}

Column portRange() {
    return plainText(QStringLiteral("Port Range"), &SecurityGroupRule::portRange).mono().widths(60, 90);
}

Column source(const QString& title) {
    return plainText(title, &SecurityGroupRule::source).mono().widths(80, 130);
}

Column description() {
    return dashedText(QStringLiteral("Description"), &SecurityGroupRule::ruleDescription).widths(60, 120);
}

}  // namespace pelko::ruleColumns
