#pragma once
// The tabbed panel under a list screen's table (a group's rules, a route table's routes and
// associations, an ACL's entries): a header row with a segmented picker of the tabs and the
// screen's own controls at the right, over the chosen tab. Each tab is an optional bar (an "Add"
// button) above a ContentStack over the tab's content, usually a SubTable of a ListTableModel.
//
//   panel_ = new BottomTabPanel;
//   inbound_ = panel_->addTab("Inbound Rules", new SubTable(inboundModel_));
//   outbound_ = panel_->addTab("Outbound Rules", new SubTable(outboundModel_));
//   panel_->setLoadingText("Loading rules...");                 // every tab; or per tab via stack(i)
//   panel_->setEmptyState(inbound_, "shield", "No Inbound Rules", "No inbound rules found.");
//   panel_->addHeaderWidget(spinner_);
//   frame_->setBottomPanel(panel_);
//   ...whenever the data changes:
//   panel_->setCount(inbound_, rules.size());                   // "Inbound Rules (3)"
//   panel_->setState(inbound_, {.loading = loading && rules.empty(), .empty = rules.empty()});
//
// The chosen tab is the panel's own and stays while the screen's selection changes (the frame
// hides the panel, it does not rebuild it); tabChosen() fires when the user picks another tab.
// Texts are plain text.

#include "Pelko/views/frame/ContentStack.h"

#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

class QFrame;
class QHBoxLayout;
class QStackedWidget;

namespace pelko {

class SegmentedControl;

class BottomTabPanel : public QWidget {
    Q_OBJECT
public:
    explicit BottomTabPanel(QWidget* parent = nullptr);

    // Adds a tab showing `content` (owned by the panel) under `bar` when one is given; returns
    // the tab's index.
    int addTab(const QString& title, QWidget* content, QWidget* bar = nullptr);
    int count() const { return static_cast<int>(tabs_.size()); }

    // The title is the tab's title alone, or followed by " (n)" once a count is set.
    void setCount(int tab, std::optional<qsizetype> count);
    QString tabText(int tab) const;

    // The tab's pages (loading, access denied, error, empty, content).
    ContentStack* stack(int tab) const;
    void setState(int tab, const ContentStack::State& state);
    void setLoadingText(const QString& text);  // every tab's
    void setEmptyState(int tab, const QString& symbol, const QString& title, const QString& description = {});

    int currentTab() const;
    void setCurrentTab(int tab);

    // A divider line between the header row and the tab's content (the network screens draw one;
    // the security-group panel does not). Off by default.
    void setHeaderDivider(bool shown);
    bool hasHeaderDivider() const;

    // A control in the header row, in the order added: at the right end (a spinner, a button), or
    // before the picker (links to what the tabs show).
    enum class HeaderSide { leading, trailing };
    void addHeaderWidget(QWidget* widget, HeaderSide side = HeaderSide::trailing);
    SegmentedControl* picker() const { return picker_; }

signals:
    // The user picked another tab.
    void tabChosen(int tab);
    // The shown tab changed, by the user or by setCurrentTab().
    void currentTabChanged(int tab);

private:
    struct Tab {
        QString title;
        ContentStack* stack = nullptr;
    };

    SegmentedControl* picker_;
    QHBoxLayout* header_;
    QFrame* headerDivider_;
    QStackedWidget* pages_;
    std::vector<Tab> tabs_;
};

}  // namespace pelko
