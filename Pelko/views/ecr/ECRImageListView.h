#pragma once
// The ECR images screen ("Images"): a repository picker above a searchable table of the chosen
// repository's images, the image inspector beside it, and the deletion of an image after a
// confirmation. The screen loads the repository names when it is shown and when the profile or
// region changes (which drops the chosen repository and its images, and closes the confirmation of
// the old account); choosing a repository loads its images; Refresh loads the names, then the images.

#include <QPointer>
#include <QWidget>

class QComboBox;
class QMessageBox;

namespace pelko {

class AppViewModel;
class BusyIndicator;
class ECRImageDetailView;
class ECRImageViewModel;
class ListScreenFrame;
class ParentPickerBar;
struct ECRImage;
template <typename T>
class ListTableModel;

class ECRImageListView : public QWidget {
    Q_OBJECT
public:
    explicit ECRImageListView(AppViewModel& app, QWidget* parent = nullptr);

    ECRImageViewModel* viewModel() const { return vm_; }
    ListScreenFrame* frame() const { return frame_; }
    ListTableModel<ECRImage>* tableModel() const { return model_; }
    ECRImageDetailView* detailView() const { return detail_; }
    QComboBox* repositoryPicker() const;
    BusyIndicator* repositorySpinner() const;

    // What the inspector's "Delete" does: the confirmation for that image.
    void confirmDelete(const QString& imageDigest);
    QMessageBox* deleteConfirmation() const;

private:
    AppViewModel& app_;
    ECRImageViewModel* vm_;
    ListScreenFrame* frame_;
    ListTableModel<ECRImage>* model_;
    ECRImageDetailView* detail_;
    ParentPickerBar* repositoryBar_;
    QPointer<QMessageBox> confirmation_;
};

}  // namespace pelko
