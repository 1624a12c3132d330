#pragma once
// The EC2 instances screen, the first screen a main window shows: the instance table with search,
// filter bar and batch bar, the detail view in the inspector, the status / monitoring / security
// group tabs under the table, export of the shown rows as CSV or JSON, the launch form, the
// auto-refresh indicator while polling runs, and the toast that announces settled instances.
//
// The screen owns its EC2ViewModel; leaving the screen destroys both and stops the polling. A load
// runs when the screen is built, when the profile or the region changes (polling stops first), on
// Refresh and retry, and after a launch. After the first load the screen starts polling when an
// instance is changing state, and selects the instance a pending navigation request names.

#include "Pelko/models/ec2/EC2Instance.h"
#include "Pelko/viewmodels/ec2/EC2ViewModel.h"
#include "Pelko/views/frame/FilterPicker.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QMessageBox;
class QPushButton;
class QTimer;
class QToolButton;

namespace pelko {

class AppViewModel;
class BusyIndicator;
class EC2ActionButtons;
class EC2DetailView;
class EC2InspectorTabs;
class ListScreenFrame;
template <typename T>
class ListTableModel;

class EC2ListView : public QWidget {
    Q_OBJECT
public:
    // Asks where to save an export: the suggested file name and the file-type filter; an empty
    // answer cancels. The default is a save dialog titled "Export EC2 Instances".
    using SavePathChooser = std::function<QString(const QString& suggestedName, const QString& filter)>;

    explicit EC2ListView(AppViewModel& app, QWidget* parent = nullptr);
    ~EC2ListView() override;

    // Batch-button enablement over the selected instances that are loaded.
    static bool canStartSelected(const std::vector<EC2Instance>& selected);
    static bool canStopSelected(const std::vector<EC2Instance>& selected);
    static bool canTerminateSelected(const std::vector<EC2Instance>& selected);

    void reload();
    void clearFilters();
    void setSavePathChooser(SavePathChooser chooser) { chooseSavePath_ = std::move(chooser); }
    void exportCSVFile();
    void exportJSONFile();
    void showLaunchSheet();

    // ---- For tests and keyboard access.
    EC2ViewModel* viewModel() const { return vm_; }
    ListScreenFrame* frame() const { return frame_; }
    ListTableModel<EC2Instance>* tableModel() const { return model_; }
    EC2DetailView* detailView() const { return detail_; }
    // Null until the first instance is selected.
    EC2InspectorTabs* bottomTabs() const { return tabs_; }
    QWidget* batchBar() const { return batchBar_; }
    QLabel* batchLabel() const { return batchLabel_; }
    QPushButton* startSelectedButton() const { return startSelected_; }
    QPushButton* stopSelectedButton() const { return stopSelected_; }
    QPushButton* terminateSelectedButton() const { return terminateSelected_; }
    // The batch confirmation shown last (null once closed).
    QMessageBox* batchConfirmation() const;
    QWidget* filterBar() const { return filterBar_; }
    FilterPicker* stateFilter() const { return stateFilter_; }
    FilterPicker* vpcFilter() const { return vpcFilter_; }
    FilterPicker* securityGroupFilter() const { return groupFilter_; }
    QLineEdit* tagKeyField() const { return tagKey_; }
    QLineEdit* tagValueField() const { return tagValue_; }
    QPushButton* clearFiltersButton() const { return clearFilters_; }
    QToolButton* filterButton() const { return filterButton_; }
    QToolButton* exportButton() const { return exportButton_; }
    QToolButton* launchButton() const { return launchButton_; }
    BusyIndicator* autoRefreshIndicator() const { return autoRefresh_; }
    QWidget* toast() const { return toast_; }
    QLabel* toastLabel() const { return toastLabel_; }
    QTimer* toastTimer() const { return toastTimer_; }
    // True once the first load has finished (and the navigation request has been looked at).
    bool hasAppeared() const { return appeared_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void onContextChanged();
    void onFirstLoadFinished();
    void syncSelection();
    void syncBatchBar();
    // With itemsChanged, the pickers are filled again only when their choices changed.
    void syncFilterBar(bool itemsChanged = false);
    void syncContent();
    void syncToast();
    void placeToast();
    void confirmBatch(bool terminate);
    void writeExport(const QString& path, const QByteArray& bytes);

    AppViewModel& app_;
    EC2ViewModel* vm_;
    ListScreenFrame* frame_;
    ListTableModel<EC2Instance>* model_;
    EC2DetailView* detail_;
    QPointer<EC2ActionButtons> actionButtons_;
    EC2InspectorTabs* tabs_ = nullptr;

    QWidget* batchBar_;
    QLabel* batchLabel_;
    QPushButton* startSelected_;
    QPushButton* stopSelected_;
    QPushButton* terminateSelected_;
    BusyIndicator* batchBusy_;
    QPointer<QMessageBox> batchConfirmation_;

    QWidget* filterBar_;
    FilterPicker* stateFilter_;
    FilterPicker* vpcFilter_;
    FilterPicker* groupFilter_;
    QLineEdit* tagKey_;
    QLineEdit* tagValue_;
    QPushButton* clearFilters_;
    bool syncingFilters_ = false;
    // The choices of the loaded rows as last seen, and those the pickers were last filled with
    // (none: not filled since); the view model keeps the same object while the choices stay.
    std::shared_ptr<const EC2ViewModel::FilterOptions> pickerChoices_;
    std::shared_ptr<const EC2ViewModel::FilterOptions> filledChoices_;

    QToolButton* filterButton_;
    QToolButton* exportButton_;
    QToolButton* launchButton_;
    BusyIndicator* autoRefresh_;

    QWidget* toast_;
    QLabel* toastLabel_;
    QTimer* toastTimer_;

    SavePathChooser chooseSavePath_;
    bool appeared_ = false;
    bool userSorted_ = false;
};

}  // namespace pelko
