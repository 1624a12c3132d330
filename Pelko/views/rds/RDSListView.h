#pragma once
// The DB instance screen ("Databases"): the instances of the selected account and region in a
// searchable, sortable table, the instance inspector beside it, and under the table, while an
// instance is selected, "Monitoring" (its CPU, connections and free storage) and "Logs" (its log
// files, each opening the log sheet). The toolbar creates an instance. Selecting an instance loads
// its last hour of metrics and its log files, whichever tab is shown; clearing the selection
// empties the log files. The screen loads when it is shown, on Refresh and retry, and when the
// profile or region changes, which first closes every sheet of the old account.


#include <QPointer>
#include <QWidget>

namespace pelko {

class AppViewModel;
class BottomTabPanel;
class ListScreenFrame;
class RDSCreateInstanceSheet;
class RDSDetailView;
class RDSLogContentSheet;
class RDSLogFilesTableView;
class RDSMetricsPanel;
class RDSViewModel;
struct RDSInstance;
template <typename T>
class ListTableModel;

class RDSListView : public QWidget {
    Q_OBJECT
public:
    enum BottomTab { monitoringTab = 0, logsTab = 1 };

    explicit RDSListView(AppViewModel& app, QWidget* parent = nullptr);

    RDSViewModel* viewModel() const { return vm_; }
    ListScreenFrame* frame() const { return frame_; }
    ListTableModel<RDSInstance>* tableModel() const { return model_; }
    RDSDetailView* detailView() const { return detail_; }
    BottomTabPanel* bottomPanel() const { return panel_; }
    RDSMetricsPanel* metricsPanel() const { return metrics_; }
    RDSLogFilesTableView* logFilesTable() const { return logs_; }

    // "Create DB Instance".
    void openCreateSheet();
    // A log file's link: downloads it and shows the log sheet.
    void openLogFile(const QString& logFileName);
    RDSCreateInstanceSheet* createSheet() const;
    RDSLogContentSheet* logSheet() const;

private:
    void onSelectionChanged();
    void refreshLogsTab();
    void closeSheets();

    AppViewModel& app_;
    RDSViewModel* vm_;
    ListScreenFrame* frame_;
    ListTableModel<RDSInstance>* model_;
    RDSDetailView* detail_;
    BottomTabPanel* panel_;
    RDSMetricsPanel* metrics_;
    RDSLogFilesTableView* logs_;
    QString loadedSelection_;
    QPointer<RDSCreateInstanceSheet> createSheet_;
    QPointer<RDSLogContentSheet> logSheet_;
};

}  // namespace pelko
