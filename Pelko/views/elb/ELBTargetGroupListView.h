#pragma once
// The target-group screen: the target groups of the selected profile and region in a searchable
// table that sorts on a header click, the inspector of the selected group, and under the table the
// "Targets" tab with the health of the group's registered targets.

#include <QWidget>

namespace pelko {

class AppViewModel;
class BottomTabPanel;
class ELBTargetGroupDetailView;
class ELBTargetGroupViewModel;
class ListScreenFrame;
class SubTable;
struct ELBTargetGroup;
struct ELBTargetHealth;
template <typename T>
class ListTableModel;

// The panel under the table: the one "Targets" tab, with the selected group's targets, or their
// loading or empty state.
class ELBTargetsTab : public QWidget {
    Q_OBJECT
public:
    explicit ELBTargetsTab(ELBTargetGroupViewModel* vm, QWidget* parent = nullptr);

    BottomTabPanel* panel() const { return panel_; }
    SubTable* table() const { return table_; }
    ListTableModel<ELBTargetHealth>* tableModel() const { return model_; }

    // The reason as its cell shows it: empty for "-".
    static QString reasonText(const ELBTargetHealth& target);

private:
    void refresh();

    ELBTargetGroupViewModel* vm_;
    BottomTabPanel* panel_;
    ListTableModel<ELBTargetHealth>* model_;
    SubTable* table_;
};

class ELBTargetGroupListView : public QWidget {
    Q_OBJECT
public:
    explicit ELBTargetGroupListView(AppViewModel& app, QWidget* parent = nullptr);

    ELBTargetGroupViewModel* viewModel() const { return vm_; }
    ListScreenFrame* frame() const { return frame_; }
    ListTableModel<ELBTargetGroup>* tableModel() const { return model_; }
    ELBTargetGroupDetailView* detailView() const { return detail_; }
    ELBTargetsTab* targetsTab() const { return targets_; }

private:
    AppViewModel& app_;
    ELBTargetGroupViewModel* vm_;
    ListScreenFrame* frame_;
    ListTableModel<ELBTargetGroup>* model_;
    ELBTargetGroupDetailView* detail_;
    ELBTargetsTab* targets_;
};

}  // namespace pelko
