#pragma once
// The DynamoDB "Tables" screen: the table names of the selected account and region (searchable, not
// sortable), with the status, item count and size of each table described since the last load ("-"
// for the others); the table inspector beside it; while a table is selected, its exports to S3 in a
// panel under the table ("Exports", with "Refresh exports" and a link from each bucket to the bucket
// screen). The toolbar creates a table; the inspector's "Delete Table" asks "Delete Table" first.

#include "Pelko/models/dynamodb/DynamoDBBackup.h"

#include <QPointer>
#include <QWidget>

#include <string>

class QMessageBox;
class QToolButton;

namespace pelko {

class AppViewModel;
class BottomTabPanel;
class BusyIndicator;
class CreateDynamoDBTableSheet;
class DynamoDBTableDetailView;
class DynamoDBTableViewModel;
class ListScreenFrame;
class SubTable;
template <typename T>
class ListTableModel;

class DynamoDBTableListView : public QWidget {
    Q_OBJECT
public:
    explicit DynamoDBTableListView(AppViewModel& app, QWidget* parent = nullptr);

    DynamoDBTableViewModel* viewModel() const { return vm_; }
    ListScreenFrame* frame() const { return frame_; }
    ListTableModel<std::string>* tableModel() const { return model_; }
    DynamoDBTableDetailView* detailView() const { return detail_; }
    BottomTabPanel* exportsPanel() const { return panel_; }
    SubTable* exportsTable() const { return exportsTable_; }
    ListTableModel<DynamoDBExport>* exportsModel() const { return exportsModel_; }
    QToolButton* refreshExportsButton() const { return refreshExports_; }
    QToolButton* createButton() const { return create_; }

    void openCreateSheet();
    CreateDynamoDBTableSheet* createSheet() const;
    // "Delete Table": the confirmation for the inspected table.
    void confirmDelete();
    QMessageBox* confirmation() const;
    static QString deleteMessage(const QString& tableName);

private:
    void refreshInspector();
    void refreshExports();

    AppViewModel& app_;
    DynamoDBTableViewModel* vm_;
    ListScreenFrame* frame_;
    ListTableModel<std::string>* model_;
    DynamoDBTableDetailView* detail_;
    BottomTabPanel* panel_;
    ListTableModel<DynamoDBExport>* exportsModel_;
    SubTable* exportsTable_;
    BusyIndicator* exportsSpinner_;
    QToolButton* refreshExports_;
    QToolButton* create_;
    QPointer<CreateDynamoDBTableSheet> createSheet_;
    QPointer<QMessageBox> confirmation_;
};

}  // namespace pelko
