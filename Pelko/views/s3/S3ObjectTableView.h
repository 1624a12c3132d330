#pragma once
// The objects of the selected bucket, one folder and one page at a time, under the bucket table:
// a path bar (back, the folder's segments, "Upload Files", "Create Folder"), "Filter objects...",
// the table (folders first, several rows selectable; "N objects selected" with "Delete Selected"),
// the footer with the page's counts and size, and "Next Page". Files dropped on it are uploaded
// into the folder shown; a card covers it while an upload or download runs. The row menu opens a
// folder, or downloads, copies the S3 URI or a one-hour link, duplicates, renames or deletes an
// object. Choosing another bucket empties the filter and the selection and closes every dialog,
// so nothing chosen on one bucket reaches another.

#include "Pelko/models/s3/S3Object.h"
#include "Pelko/views/s3/S3CopyObjectSheet.h"

#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;

class QProgressBar;
class QPushButton;
class QTableView;
class QToolButton;

namespace pelko {

class BusyIndicator;
class ContentStack;
class LoadingView;
class PlaceholderView;

class S3ViewModel;
template <typename T>
class ListTableModel;

class S3ObjectTableView : public QWidget {
    Q_OBJECT
public:
    explicit S3ObjectTableView(S3ViewModel* vm, QWidget* parent = nullptr);

    // The file panels, replaceable in tests: files to upload (none when cancelled), and where to
    // save a download (empty when cancelled).
    void setOpenPathsChooser(std::function<QStringList()> chooser) { chooseOpenPaths_ = std::move(chooser); }
    void setSavePathChooser(std::function<QString(const QString& suggestedName)> chooser) {
        chooseSavePath_ = std::move(chooser);
    }

    // --- Actions (what the controls do).
    void uploadFromOpenPanel();
    // Uploads the file URLs among `urls` (in their order); other links are skipped.
    void uploadDroppedUrls(const QList<QUrl>& urls);
    void downloadObject(const S3Object& object);
    // The row menu for the rows `keys` (the clicked row, or the selection it belongs to); empty
    // when no key names a row shown.
    void fillRowMenu(QMenu& menu, const QStringList& keys);
    // Delete in the table: with several rows selected what "Delete Selected" does, with one object
    // what its row menu's "Delete" does, each with its confirmation; false when neither applies (a
    // folder alone, nothing selected, an action running).
    bool deleteSelection();
    // A double-click: opens a folder row, does nothing on an object row.
    void activateRows(const QStringList& keys);
    void toggleCreateFolder();

    // --- Parts, for the screen and tests.
    ListTableModel<S3Object>* model() const { return model_; }
    QTableView* tableView() const { return table_; }
    QStringList selectedKeys() const;
    QToolButton* backButton() const { return back_; }
    QList<QToolButton*> breadcrumbButtons() const;
    QToolButton* uploadButton() const { return upload_; }
    QToolButton* createFolderButton() const { return createFolder_; }
    QWidget* createFolderPopover() const { return popover_; }
    QLineEdit* folderNameField() const { return folderName_; }
    QPushButton* createFolderConfirmButton() const { return createFolderConfirm_; }
    QLineEdit* filterField() const { return filter_; }
    QToolButton* clearFilterButton() const { return clearFilter_; }
    QWidget* selectionBar() const { return selectionBar_; }
    QLabel* selectionLabel() const { return selectionLabel_; }
    QPushButton* deleteSelectedButton() const { return deleteSelected_; }
    QWidget* footer() const { return footer_; }
    QString footerText() const;
    QWidget* pageBar() const { return pageBar_; }
    QPushButton* nextPageButton() const { return nextPage_; }
    ContentStack* mainArea() const { return main_; }
    PlaceholderView* placeholder() const;
    LoadingView* loadingView() const;
    QWidget* transferCard() const { return transferLayer_; }
    QLabel* transferLabel() const { return transferLabel_; }
    QProgressBar* transferBar() const { return transferBar_; }
    bool isDropTargeted() const { return dropTargeted_; }
    // The dialog or sheet open on an object, if any.
    QMessageBox* openConfirmation() const { return confirmation_; }
    S3CopyObjectSheet* copySheet() const { return copySheet_; }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class CopyKind { duplicate, rename };

    void refreshListing();
    void refreshPathBar();
    void refreshFilter();
    void refreshMainArea();
    void refreshSelection();
    void refreshTransfer();
    void refreshEnabling();
    void onBucketChanged();
    void onTableSelectionChanged();
    void setDropTargeted(bool targeted);
    void submitCreateFolder();
    void confirmDelete(const S3Object& object);
    void confirmBulkDelete();
    void openCopySheet(const S3Object& object, bool rename);
    void closeDialogs();
    // The entry of the current page with the first of `keys` shown; nullptr when none.
    const S3Object* entryFor(const QStringList& keys) const;

    S3ViewModel* vm_;
    ListTableModel<S3Object>* model_;
    std::function<QStringList()> chooseOpenPaths_;
    std::function<QString(const QString&)> chooseSavePath_;

    QToolButton* back_;
    QWidget* crumbs_;
    QHBoxLayout* crumbsLayout_;
    QToolButton* upload_;
    QToolButton* createFolder_;
    QWidget* popover_;
    QLineEdit* folderName_;
    QPushButton* createFolderConfirm_;
    QLineEdit* filter_;
    QToolButton* clearFilter_;
    ContentStack* main_;
    QWidget* rowsPage_;
    QWidget* selectionBar_;
    QWidget* selectionDivider_;
    QLabel* selectionLabel_;
    QPushButton* deleteSelected_;
    QTableView* table_;
    QWidget* footer_;
    QLabel* folderCount_;
    QLabel* objectCount_;
    QLabel* totalSize_;
    QWidget* pageBar_;
    QPushButton* nextPage_;
    QWidget* transferLayer_;
    BusyIndicator* transferSpinner_;
    QProgressBar* transferBar_;
    QLabel* transferLabel_;
    QWidget* dropHighlight_;
    bool dropTargeted_ = false;
    QStringList lastSelectedKeys_;
    QPointer<QMessageBox> confirmation_;
    QPointer<S3CopyObjectSheet> copySheet_;
};

}  // namespace pelko
