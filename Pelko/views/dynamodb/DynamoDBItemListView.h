#pragma once
// The item browser: a table picker, the scan / query controls of the chosen table, its items one
// page of 50 at a time (with a pager under the table), the item inspector, the JSON editor sheet
// for creating and editing items, and the delete confirmation.
//
// It follows the selected profile and region: the names load when it appears and on every change
// (which drops the chosen table and closes an open editor); Refresh loads the names, then page 1 of
// the chosen table.

#include <QPointer>
#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QMessageBox;
class QPushButton;
class QToolButton;

namespace pelko {

class AppViewModel;
class BusyIndicator;
class DynamoDBItemDetailView;
class DynamoDBItemEditorSheet;
class DynamoDBItemViewModel;
class ListScreenFrame;
class PageBar;
class ParentPickerBar;
class SegmentedControl;
struct DynamoDBItem;
template <typename T>
class ListTableModel;

class DynamoDBItemListView : public QWidget {
    Q_OBJECT
public:
    explicit DynamoDBItemListView(AppViewModel& app, QWidget* parent = nullptr);

    DynamoDBItemViewModel* viewModel() const { return vm_; }
    ListScreenFrame* frame() const { return frame_; }
    ListTableModel<DynamoDBItem>* tableModel() const { return model_; }
    DynamoDBItemDetailView* detailView() const { return detail_; }
    QComboBox* tablePicker() const;
    BusyIndicator* tableSpinner() const;
    QWidget* queryArea() const { return queryArea_; }
    SegmentedControl* modePicker() const { return mode_; }
    QToolButton* runQueryButton() const { return runQuery_; }
    QWidget* partitionKeyGroup() const { return partitionGroup_; }
    QWidget* sortKeyGroup() const { return sortGroup_; }
    QLabel* partitionKeyCaption() const { return partitionCaption_; }
    QLabel* sortKeyCaption() const { return sortCaption_; }
    QLineEdit* partitionValueField() const { return partitionValue_; }
    QComboBox* conditionPicker() const { return condition_; }
    QLineEdit* sortValueField() const { return sortValue_; }
    QLabel* andLabel() const { return and_; }
    QLineEdit* sortValue2Field() const { return sortValue2_; }
    PageBar* pageBar() const { return pageBar_; }
    QToolButton* createButton() const { return create_; }
    DynamoDBItemEditorSheet* editorSheet() const;
    QMessageBox* deleteConfirmation() const;

    static QString deleteMessage();

    void openCreateSheet();
    void openEditSheet(const DynamoDBItem& item);
    void confirmDelete(const DynamoDBItem& item);

private:
    void buildQueryArea();
    void refreshQueryArea();
    void refreshCreate();
    void closeEditor();

    AppViewModel& app_;
    DynamoDBItemViewModel* vm_;
    ListScreenFrame* frame_;
    ListTableModel<DynamoDBItem>* model_;
    DynamoDBItemDetailView* detail_;
    ParentPickerBar* tableBar_;
    QWidget* queryArea_ = nullptr;
    SegmentedControl* mode_ = nullptr;
    QToolButton* runQuery_ = nullptr;
    QWidget* queryRow_ = nullptr;
    QWidget* partitionGroup_ = nullptr;
    QWidget* sortGroup_ = nullptr;
    QLabel* partitionCaption_ = nullptr;
    QLabel* sortCaption_ = nullptr;
    QLineEdit* partitionValue_ = nullptr;
    QComboBox* condition_ = nullptr;
    QLineEdit* sortValue_ = nullptr;
    QLabel* and_ = nullptr;
    QLineEdit* sortValue2_ = nullptr;
    PageBar* pageBar_;
    QToolButton* create_;
    QPointer<DynamoDBItemEditorSheet> editor_;
    QPointer<QMessageBox> confirmation_;
};

}  // namespace pelko
