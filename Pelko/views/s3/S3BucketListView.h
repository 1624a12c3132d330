#pragma once
// The S3 buckets screen: the buckets of the selected account in a searchable table sorted by name
// on a header click; under it, while a listed bucket is selected, the bucket's objects below a
// draggable divider, and the bucket (or the selected object) in the inspector beside it. "+" opens
// the create-bucket sheet. The screen loads when it is shown (and then selects the bucket a pending
// navigation request names), when the profile or region changes, and on Refresh and retry.

#include <QPointer>
#include <QWidget>

class QLabel;
class QStackedWidget;
class QToolButton;

namespace pelko {

class AppViewModel;
class ListScreenFrame;
class S3BucketDetailView;
class S3BucketFormView;
class S3ObjectDetailView;
class S3ObjectTableView;
class S3ViewModel;
struct S3Bucket;
template <typename T>
class ListTableModel;

class S3BucketListView : public QWidget {
    Q_OBJECT
public:
    explicit S3BucketListView(AppViewModel& app, QWidget* parent = nullptr);

    S3ViewModel* viewModel() const { return vm_; }
    ListScreenFrame* frame() const { return frame_; }
    ListTableModel<S3Bucket>* tableModel() const { return model_; }

    // Loads with the selected profile and region; with no profile selected, nothing is sent.
    void reload();
    // Opens the create-bucket sheet (the toolbar's "+").
    void openCreateBucket();

    QToolButton* createButton() const { return createButton_; }
    // The object table under the divider, and the two inspectors (the object's while an object
    // is selected, else the bucket's).
    S3ObjectTableView* objectTable() const { return objectTable_; }
    S3BucketDetailView* bucketDetail() const { return bucketDetail_; }
    S3ObjectDetailView* objectDetail() const { return objectDetail_; }
    // The inspector shown now.
    QWidget* currentInspector() const;
    // The create-bucket sheet while it is open.
    S3BucketFormView* createBucketSheet() const;

private:
    void refreshCreateButton();
    void showSelection();

    AppViewModel& app_;
    S3ViewModel* vm_;
    ListScreenFrame* frame_;
    ListTableModel<S3Bucket>* model_;
    QToolButton* createButton_;
    S3ObjectTableView* objectTable_;
    QStackedWidget* inspectors_;
    S3BucketDetailView* bucketDetail_;
    S3ObjectDetailView* objectDetail_;
    QPointer<S3BucketFormView> createSheet_;
};

}  // namespace pelko
