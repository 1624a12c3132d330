/*
 * Runs the repository screen: a table, an inspector, a create sheet and a delete confirmation, all
 * working on one ECRRepositoryViewModel. The toolbar button opens the sheet, and the inspector's
 * button leads through the selected repository to confirmDelete. Both dialogs are remembered in
 * members, so that a change of profile or region, or a second opening, can close the one still
 * there.
 */
#include "Pelko/views/ecr/ECRRepositoryListView.h"

#include "Pelko/viewmodels/ecr/ECRRepositoryViewModel.h"
#include "Pelko/views/ecr/ECRCreateRepositorySheet.h"
#include "Pelko/views/ecr/ECRRepositoryDetailView.h"
#include "Pelko/views/frame/CommonColumns.h"
#include "Pelko/views/frame/ConfirmationDialog.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/SelectedContext.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TableModel.h"

#include <QMessageBox>

namespace pelko {

// For a repository named web the text starts: Are you sure you want to delete repository "web"?
// The name goes in as given, so the user can check the target before its images are deleted with
// it.
QString ECRRepositoryListView::deleteMessage(const QString& repositoryName) {
    return QStringLiteral("Are you sure you want to delete repository \"") + repositoryName +
           QStringLiteral("\"? This will force-delete the repository and all images within it.");
}

ECRRepositoryListView::ECRRepositoryListView(AppViewModel& app, QWidget* parent)
    : QWidget(parent), app_(app), vm_(new ECRRepositoryViewModel(this)), frame_(new ListScreenFrame(this)) {
    frame_->fillScreen(this, {.title = QStringLiteral("Repositories"),
                              .searchPlaceholder = QStringLiteral("Search repositories..."),
                              .loadingText = QStringLiteral("Loading repositories..."),
                              .refreshToolTip = QStringLiteral("Refresh repositories"),
                              .emptySymbol = QStringLiteral("shippingbox"),
                              .emptyTitle = QStringLiteral("No Repositories"),
                              .emptyDescription = QStringLiteral("No ECR repositories found in this region.")});
    frame_->addToolbarButton(QStringLiteral("plus"), QStringLiteral("Create repository"), [this] { openCreateSheet(); });

    using Repository = ECRRepository;
    using Column = TableColumn<Repository>;
    model_ = new ListTableModel<Repository>(vm_->idOf(), this);
    model_->setColumns({
        Column::text(QStringLiteral("Repository Name"), [](const Repository& r) { return qs(r.repositoryName); })
            .sortedByText()
            .medium()
            .oneLine()
            .widths(150, 220),
        Column::text(QStringLiteral("URI"), [](const Repository& r) { return qs(r.repositoryUri); }).oneLine().widths(200, 300),
        Column::badgeColumn(QStringLiteral("Tag Mutability"),
                            [](const Repository& r) -> std::optional<CellBadge> {
                                // Goes through stateRowOf as the inspector does, so a mutability
                                // value has the same label and colour in both places.
                                const auto& row = stateRowOf(r.imageTagMutability);
                                return CellBadge::capsule(qs(row.label), systemColor(row.color));
                            })
            .widths(80, 110),
        Column::badgeColumn(QStringLiteral("Scan on Push"),
                            [](const Repository& r) -> std::optional<CellBadge> {
                                return CellBadge::capsule(ECRRepositoryDetailView::scanOnPushText(r.scanOnPush),
                                                          systemColor(ECRRepositoryDetailView::scanOnPushColor(r.scanOnPush)));
                            })
            .widths(80, 100),
        optionalDateColumn<Repository>(QStringLiteral("Created"), &Repository::createdAt, abbreviatedDate, 90, 120).oneLine(),
    });
    // The header shows the name ascending; a load keeps the service's order until the user sorts.
    model_->setSort(0, Qt::AscendingOrder);

    detail_ = new ECRRepositoryDetailView(vm_);
    detail_->setOnDelete([this] {
        // Looked up at the click, so the button acts on the current selection; with a null result
        // no dialog opens. The name is what deleteRepository later receives.
        if (const ECRRepository* repository = vm_->selectedRepository()) confirmDelete(qs(repository->repositoryName));
    });
    frame_->bind(vm_, model_, detail_, &ECRRepositoryDetailView::setRepository);
    // Nothing of the old account stays open: the sheet and the confirmation would act in the new one.
    onSelectedContextChanged(app_, this, [this] {
        // Either dialog can be absent when the context changes, so each is tested on its own.
        if (confirmation_) confirmation_->reject();
        if (sheet_) sheet_->reject();
    });
    followSelectedContext(app_, *frame_, *vm_);
}

ECRCreateRepositorySheet* ECRRepositoryListView::createSheet() const { return sheet_; }

QMessageBox* ECRRepositoryListView::deleteConfirmation() const { return confirmation_; }

void ECRRepositoryListView::openCreateSheet() {
    // A sheet still open is rejected before sheet_ is overwritten; otherwise it would stay on
    // screen and the context handler could no longer reach it.
    if (sheet_) sheet_->reject();
    // The parent is the top-level window, not this view, so the sheet may outlive the view model,
    // which is a child of this view. The sheet's QPointer to the view model covers that case.
    sheet_ = new ECRCreateRepositorySheet(vm_, window());
    sheet_->open();
}

void ECRRepositoryListView::confirmDelete(const QString& repositoryName) {
    // One confirmation at a time: once confirmation_ is overwritten, an older dialog could no
    // longer be closed from here.
    if (confirmation_) confirmation_->reject();
    // The name is copied into the action, so the repository named in the message is the one
    // deleted even if the selection moves while the dialog is open.
    confirmation_ = confirmAction(this, QStringLiteral("Delete Repository"), deleteMessage(repositoryName),
                                  QStringLiteral("Delete"),
                                  vm_->whileContextUnchanged([vm = vm_, repositoryName] { vm->deleteRepository(repositoryName); }));
}

}  // namespace pelko

#include "moc_ECRRepositoryListView.cpp"
