#pragma once
// The "Access Keys" tab of the IAM users screen: the selected user's keys with their status, a
// button that activates an inactive key or deactivates an active one, and a delete button (after
// the "Delete Access Key" confirmation). "Create access key" makes a new key and shows its secret
// once, in the sheet the user closes with "Done" (IAMNewAccessKeySheet); the tab lists the key once
// the user's details reload.

#include "Pelko/models/iam/IAMAccessKey.h"
#include "Pelko/views/frame/SubTable.h"

#include <QPointer>

class QMessageBox;
class QToolButton;

namespace pelko {

class IAMNewAccessKeySheet;
class IAMViewModel;
template <typename T>
class ListTableModel;

class IAMUserAccessKeysTableView : public SubTable {
    Q_OBJECT
public:
    enum Column { idColumn = 0, statusColumn, createdColumn, toggleColumn, deleteColumn };

    explicit IAMUserAccessKeysTableView(IAMViewModel* viewModel, QWidget* parent = nullptr);

    QWidget* headerBar() const { return bar_; }
    QToolButton* createButton() const { return create_; }
    // The row's "Activate"/"Deactivate" (toggleColumn) and "Delete access key" (deleteColumn)
    // buttons are drawn by the table: cellControl(row, column).

    void refresh();

    static QString deleteMessage(const QString& accessKeyId);
    void confirmDelete(const QString& accessKeyId);
    QMessageBox* confirmation() const;
    // The sheet with the newest key's secret while it is open.
    IAMNewAccessKeySheet* newKeySheet() const;

private:
    IAMUserAccessKeysTableView(ListTableModel<IAMAccessKey>* model, IAMViewModel* viewModel, QWidget* parent);
    void createKey();
    void toggle(const IAMAccessKey& key);

    ListTableModel<IAMAccessKey>* model_;
    IAMViewModel* vm_;
    QWidget* bar_;
    QToolButton* create_;
    QPointer<QMessageBox> confirmation_;
    QPointer<IAMNewAccessKeySheet> newKeySheet_;
};

}  // namespace pelko
