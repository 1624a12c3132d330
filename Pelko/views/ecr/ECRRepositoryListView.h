#pragma once
// The ECR repository screen ("Repositories"): the repositories of the selected account and region
// in a searchable table that sorts by name on a header click, the repository inspector beside it,
// the "Create Repository" sheet behind the toolbar's plus button, and the force-delete of a
// repository with all its images after a confirmation. The screen loads when it is shown, on
// Refresh and retry, and when the profile or region changes, which first closes the sheet and the
// confirmation of the old account.

#include <QPointer>
#include <QWidget>

class QMessageBox;

namespace pelko {

class AppViewModel;
class ECRCreateRepositorySheet;
class ECRRepositoryDetailView;
class ECRRepositoryViewModel;
class ListScreenFrame;
struct ECRRepository;
template <typename T>
class ListTableModel;

class ECRRepositoryListView : public QWidget {
    Q_OBJECT
public:
    explicit ECRRepositoryListView(AppViewModel& app, QWidget* parent = nullptr);

    ECRRepositoryViewModel* viewModel() const { return vm_; }
    ListScreenFrame* frame() const { return frame_; }
    ListTableModel<ECRRepository>* tableModel() const { return model_; }
    ECRRepositoryDetailView* detailView() const { return detail_; }

    // What the toolbar's plus button does: the sheet, always with its first values.
    void openCreateSheet();
    ECRCreateRepositorySheet* createSheet() const;

    // What the inspector's "Delete" does: the confirmation for that repository.
    void confirmDelete(const QString& repositoryName);
    QMessageBox* deleteConfirmation() const;

    // "Are you sure you want to delete repository "NAME"? ..."
    static QString deleteMessage(const QString& repositoryName);

private:
    AppViewModel& app_;
    ECRRepositoryViewModel* vm_;
    ListScreenFrame* frame_;
    ListTableModel<ECRRepository>* model_;
    ECRRepositoryDetailView* detail_;
    QPointer<ECRCreateRepositorySheet> sheet_;
    QPointer<QMessageBox> confirmation_;
};

}  // namespace pelko
