#pragma once
// The panel under the instance table of the EC2 instance screen, for the one selected instance:
// three tabs, "Status", "Monitoring" and "Security Groups" (a BottomTabPanel's, as every bottom
// panel's tabs are), over the chosen tab.
//
//   auto* tabs = new EC2InspectorTabs(vm, navigateThrough(app));
//   frame->setBottomPanel(tabs);       // the frame shows it while exactly one instance is selected
//
// The panel follows the view model's selectedInstance() by itself; its owner only places it.
// - "Status" (EC2StatusChecksTab): the system, instance and attached-EBS checks as cards.
// - "Monitoring" (EC2MetricsTab): the period picker and the CPU and network cards. When the
//   selection becomes a single running instance the panel loads its last hour (300-second
//   points), whatever tab is shown; the owner must not start that load too.
// - "Security Groups" (EC2SecurityGroupsTab): links to the instance's groups and the table of
//   their inbound or outbound rules, loaded when the tab comes into view and again whenever the
//   selected instance changes while it is shown.
// Showing a tab anew (choosing it again, or the panel coming back after no single instance was
// selected) starts it afresh: the period goes back to "1h", the rules to "Inbound"; the chosen tab
// itself stays.
// Links ask the screen (`navigate`) for the security-groups screen.

#include "Pelko/models/ec2/EC2Instance.h"
#include "Pelko/models/ec2/SecurityGroupRule.h"
#include "Pelko/views/frame/SelectedContext.h"
#include "Pelko/views/frame/SubTable.h"

#include <QFrame>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

class QLabel;
class QStackedWidget;
class QHBoxLayout;

namespace pelko {

class ContentStack;
class SubTable;

class BottomTabPanel;
class BusyIndicator;
class EC2MetricsTab;
class EC2ViewModel;
class LoadingView;
class PlaceholderView;
class ResourceLinkButton;
class SegmentedControl;
template <typename T>
class ListTableModel;

// How a status-check value is drawn: the symbol and its colour.
struct StatusCheckLook {
    enum class Tone { secondary, green, red };
    QString symbol;
    Tone tone;
    bool operator==(const StatusCheckLook&) const = default;
};
// Absent: "questionmark.circle.fill" secondary; "ok": "checkmark.circle.fill" green;
// "not-applicable" or "not_applicable": "minus.circle.fill" secondary; any other value:
// "exclamationmark.triangle.fill" red. Values are compared exactly.
StatusCheckLook statusCheckLook(const std::optional<std::string>& value);

// One status check: symbol, label and value ("-" when absent).
class StatusCheckCard : public QFrame {
    Q_OBJECT
public:
    explicit StatusCheckCard(const QString& title, QWidget* parent = nullptr);
    void setValue(const std::optional<std::string>& value);

    QString title() const;
    QString valueText() const;
    StatusCheckLook look() const { return look_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refreshIcon();

    QLabel* icon_;
    QLabel* title_;
    QLabel* value_;
    StatusCheckLook look_;
};

class EC2StatusChecksTab : public QWidget {
    Q_OBJECT
public:
    explicit EC2StatusChecksTab(QWidget* parent = nullptr);
    // nullptr shows the placeholder.
    void setInstance(const EC2Instance* instance);

    bool showsPlaceholder() const;
    PlaceholderView* placeholder() const;
    StatusCheckCard* systemCard() const { return system_; }
    StatusCheckCard* instanceCard() const { return instance_; }
    StatusCheckCard* ebsCard() const { return ebs_; }

private:
    ContentStack* stack_;
    StatusCheckCard* system_;
    StatusCheckCard* instance_;
    StatusCheckCard* ebs_;
};

class EC2SecurityGroupsTab : public QWidget {
    Q_OBJECT
public:
    EC2SecurityGroupsTab(EC2ViewModel* viewModel, Navigate navigate, QWidget* parent = nullptr);
    ~EC2SecurityGroupsTab() override;

    // The instance whose groups the header links to; nullptr shows the "No Security Groups"
    // placeholder. Loads nothing.
    void setInstance(const EC2Instance* instance);
    // Loads the rules of the instance's groups through the view model, in the account and region of
    // its newest load; nothing when the instance has no groups or the view model has no profile.
    void loadRules();

    // 0 inbound, 1 outbound.
    int ruleDirection() const;
    void setRuleDirection(int direction);

    bool showsNoGroupsPlaceholder() const;
    // What the rule area of the shown direction shows.
    enum class RuleArea { table, emptyPlaceholder, loading };
    RuleArea ruleArea() const;
    SegmentedControl* directionPicker() const;
    BottomTabPanel* rulesPanel() const { return panel_; }
    PlaceholderView* emptyRulesPlaceholder() const;
    SubTable* ruleTable() const;
    BusyIndicator* headerSpinner() const { return spinner_; }
    // The header's group links, in the instance's order.
    QList<ResourceLinkButton*> groupLinks() const;
    // The "Security Group" link of a row of the shown direction (kind none when out of range),
    // drawn in column ruleGroupColumn of ruleTable().
    CellControl ruleGroupLink(int row) const;
    static constexpr int ruleGroupColumn = 5;
    // The rules the shown direction's table lists, in order.
    std::vector<SecurityGroupRule> shownRules() const;

private:
    struct DirectionTable {
        ListTableModel<SecurityGroupRule>* model = nullptr;
        SubTable* table = nullptr;
    };

    DirectionTable makeTable(const QString& sourceLabel);
    void rebuildLinks();
    void refreshRules();
    void navigateToGroup(const QString& groupId);

    QPointer<EC2ViewModel> vm_;
    Navigate navigate_;
    std::optional<EC2Instance> instance_;
    QStackedWidget* outer_;
    PlaceholderView* noGroups_;
    BottomTabPanel* panel_;
    QHBoxLayout* linksLayout_;
    QWidget* linksHost_;
    BusyIndicator* spinner_;
    DirectionTable directions_[2];
};

class EC2InspectorTabs : public QWidget {
    Q_OBJECT
public:
    enum Tab { statusTab = 0, monitoringTab = 1, securityGroupsTab = 2 };

    EC2InspectorTabs(EC2ViewModel* viewModel, Navigate navigate, QWidget* parent = nullptr);

    int currentTab() const { return current_; }
    // Shows a tab as the picker does (showing it anew starts it afresh).
    void setCurrentTab(int tab);

    // The panel's tabs, the picker of every bottom panel's (BottomTabPanel).
    SegmentedControl* tabPicker() const;
    BottomTabPanel* tabPanel() const { return panel_; }
    EC2StatusChecksTab* statusChecks() const { return status_; }
    EC2MetricsTab* metrics() const { return metrics_; }
    EC2SecurityGroupsTab* securityGroups() const { return groups_; }

private:
    void onSelectionChanged();
    void onItemsChanged();
    void syncInstance();

    QPointer<EC2ViewModel> vm_;
    BottomTabPanel* panel_;
    EC2StatusChecksTab* status_;
    EC2MetricsTab* metrics_;
    EC2SecurityGroupsTab* groups_;
    int current_ = statusTab;
    std::optional<std::string> shownInstanceId_;
};

}  // namespace pelko
