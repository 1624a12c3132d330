#pragma once
// The security-group screen: the groups of the selected account in the selected region, in a
// searchable, sortable table with the group inspector beside it and, while a group is selected,
// its rules in a panel under the table: "Inbound Rules (n)" and "Outbound Rules (n)", each with
// "Add rule" (the rule form for that direction) and a remove button per rule (after the "Remove
// Rule" confirmation). The toolbar creates a group. The screen loads when it is shown (and then
// selects the first group whose id or name a pending navigation request names), when the profile
// or region changes, and on Refresh and retry.

#include "Pelko/models/ec2/SecurityGroupRule.h"
#include "Pelko/views/frame/SubTable.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

class QMessageBox;
class QToolButton;

namespace pelko {

class AppViewModel;
class BottomTabPanel;
class BusyIndicator;
class ListScreenFrame;
class SecurityGroupDetailView;
class SecurityGroupViewModel;
class SGCreateFormView;
class SGRuleFormView;
struct SecurityGroup;
template <typename T>
class ListTableModel;

// The rules of one direction: the shared rule columns, the source column titled "Source" or
// "Destination", and a remove button ("Remove rule") on every row.
class SGRulesTableView : public SubTable {
    Q_OBJECT
public:
    explicit SGRulesTableView(const QString& sourceLabel, QWidget* parent = nullptr);

    void setRules(std::vector<SecurityGroupRule> rules);
    std::vector<SecurityGroupRule> rules() const;
    void setOnRemove(std::function<void(const SecurityGroupRule&)> onRemove) { onRemove_ = std::move(onRemove); }
    void setRemoveEnabled(bool enabled);
    // Whether a row has its remove button ("Remove rule", drawn by the table), and a press on it.
    bool hasRemoveButton(int row) const;
    bool clickRemove(int row);

private:
    SGRulesTableView(ListTableModel<SecurityGroupRule>* model, const QString& sourceLabel, QWidget* parent);

    ListTableModel<SecurityGroupRule>* rulesModel_;
    std::function<void(const SecurityGroupRule&)> onRemove_;
    bool removeEnabled_ = true;
};

class SecurityGroupListView : public QWidget {
    Q_OBJECT
public:
    enum RulesTab { inboundTab = 0, outboundTab = 1 };

    explicit SecurityGroupListView(AppViewModel& app, QWidget* parent = nullptr);

    SecurityGroupViewModel* viewModel() const { return vm_; }
    ListScreenFrame* frame() const { return frame_; }
    ListTableModel<SecurityGroup>* tableModel() const { return model_; }
    SecurityGroupDetailView* detailView() const { return detail_; }
    BottomTabPanel* rulesPanel() const { return panel_; }
    SGRulesTableView* rulesTable(RulesTab tab) const { return tab == inboundTab ? inbound_ : outbound_; }
    QToolButton* addRuleButton(RulesTab tab) const { return tab == inboundTab ? addInbound_ : addOutbound_; }
    BusyIndicator* rulesSpinner() const { return rulesSpinner_; }
    QToolButton* createButton() const { return create_; }

    // "Create security group": opens the create form.
    void openCreateForm();
    // "Add rule": opens the rule form for the selected group and the direction of the shown tab.
    void openRuleForm();
    // A rule's remove button: asks "Remove Rule" first.
    void confirmRemove(const SecurityGroupRule& rule);
    static QString removeMessage(const SecurityGroupRule& rule);

    SGCreateFormView* createForm() const;
    SGRuleFormView* ruleForm() const;
    QMessageBox* confirmation() const;

private:
    void refreshRules();

    AppViewModel& app_;
    SecurityGroupViewModel* vm_;
    ListScreenFrame* frame_;
    ListTableModel<SecurityGroup>* model_;
    SecurityGroupDetailView* detail_;
    BottomTabPanel* panel_;
    SGRulesTableView* inbound_;
    SGRulesTableView* outbound_;
    QToolButton* addInbound_;
    QToolButton* addOutbound_;
    BusyIndicator* rulesSpinner_;
    QToolButton* create_;
    QPointer<SGCreateFormView> createForm_;
    QPointer<SGRuleFormView> ruleForm_;
    QPointer<QMessageBox> confirmation_;
};

}  // namespace pelko
