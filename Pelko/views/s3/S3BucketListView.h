#pragma once
// The S3 buckets screen: the buckets of the selected account in a searchable table sorted by name
// on a header click; under it, while a listed bucket is selected, the bucket's objects below a
// draggable divider, and the bucket (or the selected object) in the inspector beside it. "+" opens
// the create-bucket sheet. The screen loads when it is shown (and then selects the bucket a pending
// navigation request names), when the profile or region changes, and on Refresh and retry.

#include <QPointer>
#include <QWidget>

class QLabel;
class QToolButton;

namespace pelko {

class AppViewModel;
class ListScreenFrame;
class PlaceholderView;
class S3BucketFormView;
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
    // The pane under the divider and the inspector's content, while they stand in for the object
    // table and the inspectors.
    PlaceholderView* objectPane() const { return objectPane_; }
    PlaceholderView* inspectorPane() const { return inspectorPane_; }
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
    PlaceholderView* objectPane_;
    PlaceholderView* inspectorPane_;
    QPointer<S3BucketFormView> createSheet_;
};

}  // namespace pelko
