#pragma once
// The CloudWatch Logs log group screen: the log groups of the selected profile and region in a
// sortable, searchable table with the log group inspector beside it. The context menu of a row
// sets or removes the group's retention and deletes the group after a confirmation.

#include <QString>
#include <QWidget>

#include <optional>
#include <utility>

class QMessageBox;

namespace pelko {

class AppViewModel;
class CloudWatchLogGroupDetailView;
class CloudWatchLogGroupViewModel;
class ListScreenFrame;
struct CloudWatchLogGroup;
template <typename T>
class ListTableModel;

class CloudWatchLogGroupListView : public QWidget {
    Q_OBJECT
public:
    explicit CloudWatchLogGroupListView(AppViewModel& app, QWidget* parent = nullptr);

    CloudWatchLogGroupViewModel* viewModel() const { return vm_; }
    ListScreenFrame* frame() const { return frame_; }
    ListTableModel<CloudWatchLogGroup>* tableModel() const { return model_; }
    CloudWatchLogGroupDetailView* detailView() const { return detail_; }
    // The name whose delete confirmation is showing; empty when none.
    const QString& logGroupToDelete() const { return logGroupToDelete_; }
    QMessageBox* deleteConfirmation() const { return confirmation_; }

    // Opens the delete confirmation for the group (the context menu's "Delete").
    void confirmDelete(const QString& logGroupName);

private:

    AppViewModel& app_;
    CloudWatchLogGroupViewModel* vm_;
    ListScreenFrame* frame_;
    ListTableModel<CloudWatchLogGroup>* model_;
    CloudWatchLogGroupDetailView* detail_;
    QString logGroupToDelete_;
    QMessageBox* confirmation_ = nullptr;
};

}  // namespace pelko
