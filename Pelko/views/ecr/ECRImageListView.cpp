/*
 * Puts a repository picker, an image table and an inspector on one screen and links them through a
 * single ECRImageViewModel. The table model and the inspector are created before bind, which takes
 * both; wireParentPicker then connects the picker and the account context. A deletion goes from
 * the inspector's button through the selected image to confirmDelete, and reaches the view model
 * only through the action given to the confirmation.
 */
#include "Pelko/views/ecr/ECRImageListView.h"

#include "Pelko/models/ByteCountText.h"
#include "Pelko/viewmodels/ecr/ECRImageViewModel.h"
#include "Pelko/views/ecr/ECRImageDetailView.h"
#include "Pelko/views/frame/CommonColumns.h"
#include "Pelko/views/frame/ConfirmationDialog.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/ParentPager.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TableModel.h"

#include <QComboBox>
#include <QMessageBox>

namespace pelko {

ECRImageListView::ECRImageListView(AppViewModel& app, QWidget* parent)
    : QWidget(parent), app_(app), vm_(new ECRImageViewModel(this)), frame_(new ListScreenFrame(this)) {
    // These are designated initializers, which C++ requires in the order the struct declares its
    // members, so the entries cannot be rearranged freely.
    frame_->fillScreen(this, {.title = QStringLiteral("Images"),
                              .searchPlaceholder = QStringLiteral("Filter images..."),
                              .loadingText = QStringLiteral("Loading images..."),
                              .refreshToolTip = QStringLiteral("Refresh"),
                              .emptySymbol = QStringLiteral("photo.stack"),
                              .emptyTitle = QStringLiteral("No Images"),
                              .emptyDescription = QStringLiteral("No images found in this repository.")});

    using Column = TableColumn<ECRImage>;
    model_ = new ListTableModel<ECRImage>(vm_->idOf(), this);
    // The service's order, always: no column sorts.
    model_->setColumns({
        Column::text(QStringLiteral("Tags"), [](const ECRImage& i) { return ECRImageViewModel::tagsText(i); })
            .medium()
            .oneLine()
            .widths(120, 200),
        Column::text(QStringLiteral("Digest"), [](const ECRImage& i) { return ECRImageViewModel::shortDigest(i); })
            .mono()
            .oneLine()
            .tip([](const ECRImage& i) { return qs(i.imageDigest); })
            .widths(120, 180),
        Column::text(QStringLiteral("Size"),
                     [](const ECRImage& i) { return qs(byteCountText(i.imageSizeInBytes, ByteCountStyle::binary)); })
            .oneLine()
            .widths(70, 90),
        optionalDateColumn<ECRImage>(QStringLiteral("Pushed At"), &ECRImage::imagePushedAt, abbreviatedDateTime, 120, 160)
            .oneLine(),
        Column::badgeColumn(QStringLiteral("Scan Status"),
                            [](const ECRImage& i) -> std::optional<CellBadge> {
                                // The return type allows a cell without a badge, but each image
                                // gets one here. The colour comes from the function that the
                                // inspector's status badge uses too, so cell and badge agree.
                                return CellBadge::capsule(qs(i.imageScanStatus),
                                                          systemColor(ecrScanStatusColor(i.imageScanStatus)));
                            })
            .widths(80, 120),
    });

    repositoryBar_ = new ParentPickerBar(QStringLiteral("Repository:"), QStringLiteral("Repository"),
                                         QStringLiteral("Select a repository..."));
    repositoryBar_->setObjectName(QStringLiteral("repositoryBar"));
    repositoryBar_->picker()->setObjectName(QStringLiteral("repositoryPicker"));

    detail_ = new ECRImageDetailView(vm_);
    detail_->setOnDelete([this] {
        // The selection is looked up at the click, and a null result ends it without a dialog. The
        // full digest is passed on, not the short form that the table cell shows.
        if (const ECRImage* image = vm_->selectedImage()) confirmDelete(qs(image->imageDigest));
    });
    frame_->bind(vm_, model_, detail_, &ECRImageDetailView::setImage);
    wireParentPicker(app_, *frame_, repositoryBar_, vm_,
                     {QStringLiteral("shippingbox"), QStringLiteral("Select a Repository"),
                      QStringLiteral("Choose a repository to browse its images.")},
                     {.onContextChange = [this] {
                         // A confirmation of the old account must not act in the new one.
                         if (confirmation_) confirmation_->reject();
                     }});
}

QComboBox* ECRImageListView::repositoryPicker() const { return repositoryBar_->picker(); }

BusyIndicator* ECRImageListView::repositorySpinner() const { return repositoryBar_->spinner(); }

// Null before the first confirmation and again once the dialog is destroyed, since confirmation_
// is a QPointer.
QMessageBox* ECRImageListView::deleteConfirmation() const { return confirmation_; }

void ECRImageListView::confirmDelete(const QString& imageDigest) {
    // An earlier dialog that still exists is rejected first, so two confirmations for different
    // digests cannot wait side by side.
    if (confirmation_) confirmation_->reject();
    // The digest is captured by value: the inspector's handler passes a temporary string, and
    // selecting another row while the dialog is open must not change which image is deleted.
    confirmation_ = confirmAction(
        this, QStringLiteral("Delete Image"),
        QStringLiteral("Are you sure you want to delete this image? This action cannot be undone."),
        QStringLiteral("Delete"),
        vm_->whileContextUnchanged([vm = vm_, imageDigest] { vm->deleteImage(imageDigest); }));
}

}  // namespace pelko

#include "moc_ECRImageListView.cpp"
