#pragma once
// The DynamoDB "Backups" screen: the on-demand backups of the selected account and region, newest
// first (the columns do not sort), searched by backup name, table name and status; the backup
// inspector beside them; "Create Backup" in the toolbar.

#include "Pelko/models/dynamodb/DynamoDBBackup.h"

#include <QPointer>
#include <QWidget>

class QToolButton;

namespace pelko {

class AppViewModel;
class CreateDynamoDBBackupSheet;
class DynamoDBBackupDetailView;
class DynamoDBBackupViewModel;
class ListScreenFrame;
template <typename T>
class ListTableModel;

class DynamoDBBackupListView : public QWidget {
    Q_OBJECT
public:
    // Takes `viewModel` over (the main window makes a new one for each visit).
    DynamoDBBackupListView(AppViewModel& app, DynamoDBBackupViewModel* viewModel, QWidget* parent = nullptr);

    DynamoDBBackupViewModel* viewModel() const { return vm_; }
    ListScreenFrame* frame() const { return frame_; }
    ListTableModel<DynamoDBBackup>* tableModel() const { return model_; }
    DynamoDBBackupDetailView* detailView() const { return detail_; }
    QToolButton* createButton() const { return create_; }

    void openCreateSheet();
    CreateDynamoDBBackupSheet* createSheet() const;

private:
    AppViewModel& app_;
    DynamoDBBackupViewModel* vm_;
    ListScreenFrame* frame_;
    ListTableModel<DynamoDBBackup>* model_;
    DynamoDBBackupDetailView* detail_;
    QToolButton* create_;
    QPointer<CreateDynamoDBBackupSheet> createSheet_;
};

}  // namespace pelko
