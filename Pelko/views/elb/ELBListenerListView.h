#pragma once
// The listener screen: a load-balancer picker, the chosen load balancer's listeners in a
// searchable table, the listener inspector, and under the table the "Rules" tab with the selected
// listener's rules.

#include <QString>
#include <QWidget>

class QComboBox;

namespace pelko {

class AppViewModel;
class BottomTabPanel;
class BusyIndicator;
class ELBListenerDetailView;
class ELBListenerViewModel;
class ListScreenFrame;
class ParentPickerBar;
class SubTable;
struct ELBListener;
struct ELBRule;
template <typename T>
class ListTableModel;

// The panel under the table: the one "Rules" tab, with the selected listener's rules, or their
// loading or empty state.
class ELBListenerRulesTab : public QWidget {
    Q_OBJECT
public:
    explicit ELBListenerRulesTab(ELBListenerViewModel* vm, QWidget* parent = nullptr);

    BottomTabPanel* panel() const { return panel_; }
    SubTable* table() const { return table_; }
    ListTableModel<ELBRule>* tableModel() const { return model_; }

    // The texts joined with "; ", or "-" for none.
    static QString joinedText(const std::vector<std::string>& texts);

private:
    void refresh();

    ELBListenerViewModel* vm_;
    BottomTabPanel* panel_;
    ListTableModel<ELBRule>* model_;
    SubTable* table_;
};

class ELBListenerListView : public QWidget {
    Q_OBJECT
public:
    explicit ELBListenerListView(AppViewModel& app, QWidget* parent = nullptr);

    ELBListenerViewModel* viewModel() const { return vm_; }
    ListScreenFrame* frame() const { return frame_; }
    ListTableModel<ELBListener>* tableModel() const { return model_; }
    ELBListenerDetailView* detailView() const { return detail_; }
    ELBListenerRulesTab* rulesTab() const { return rules_; }
    QComboBox* loadBalancerPicker() const;
    BusyIndicator* loadBalancerSpinner() const;

private:

    AppViewModel& app_;
    ELBListenerViewModel* vm_;
    ListScreenFrame* frame_;
    ListTableModel<ELBListener>* model_;
    ELBListenerDetailView* detail_;
    ELBListenerRulesTab* rules_;
    ParentPickerBar* loadBalancerBar_;
};

}  // namespace pelko
