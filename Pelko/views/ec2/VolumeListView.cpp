/*
 * Assembles the volume screen from a shared frame, a table model with the volume columns and the
 * volume inspector, all working on one view model, and adds a toolbar button that opens the
 * create-volume sheet. The constructor binds these parts before it starts to follow the selected
 * account and region. The button is enabled only with a profile: its state is set once at the
 * start and again on context changes, and openCreateVolume checks the profile itself as well.
 */
#include "Pelko/views/ec2/VolumeListView.h"

#include "Pelko/viewmodels/app/AppViewModel.h"
#include "Pelko/viewmodels/ec2/VolumeViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/ec2/CreateVolumeSheet.h"
#include "Pelko/views/ec2/VolumeDetailView.h"
#include "Pelko/views/frame/CommonColumns.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/SelectedContext.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TableModel.h"

#include <QToolButton>

namespace pelko {

namespace {

// Points into the volume's own attachment list, so the result holds only while that volume lives
// unchanged. Null means no attachment; with i-1 and i-2 attached it points to i-1. Callers test
// the pointer, not the text, so an attachment with an empty instance id still counts as one.
const std::string* firstInstance(const EBSVolume& v) {
    return v.attachments.empty() ? nullptr : &v.attachments.front().instanceId;
}

}  // namespace

VolumeListView::VolumeListView(AppViewModel& app, QWidget* parent)
    : QWidget(parent), app_(app), vm_(new VolumeViewModel(this)), frame_(new ListScreenFrame(this)) {
    frame_->fillScreen(this, {.title = QStringLiteral("Volumes"),
                              .searchPlaceholder = QStringLiteral("Search volumes..."),
                              .loadingText = QStringLiteral("Loading volumes..."),
                              .refreshToolTip = QStringLiteral("Refresh volumes"),
                              .emptySymbol = QStringLiteral("externaldrive.fill"),
                              .emptyTitle = QStringLiteral("No Volumes"),
                              .emptyDescription = QStringLiteral("No volumes found in this region.")});

    using Column = TableColumn<EBSVolume>;
    // Takes the view model's id function, so that both sides tell volumes apart in the same way.
    model_ = new ListTableModel<EBSVolume>(vm_->idOf(), this);
    model_->setColumns({
        nameTagColumn<EBSVolume>(100, 150),
        plainTextColumn<EBSVolume>(QStringLiteral("Volume ID"), &EBSVolume::volumeId, 140, 190),
        // A plain integer, without grouping separators.
        Column::text(QStringLiteral("Size (GiB)"), [](const EBSVolume& v) { return QString::number(v.size); })
            .widths(60, 80),
        plainTextColumn<EBSVolume>(QStringLiteral("Type"), &EBSVolume::volumeType, 60, 80, false),
        Column::badgeColumn(QStringLiteral("Status"),
                            [](const EBSVolume& v) -> std::optional<CellBadge> {
                                return CellBadge::dot(qs(v.state.label()), systemColor(v.state.color()));
                            })
            .widths(80, 100),
        Column::text(QStringLiteral("Attached Instance"),
                     [](const EBSVolume& v) {
                         // The text here and the tone below both ask firstInstance, so the dash
                         // and the secondary colour go together.
                         const std::string* instance = firstInstance(v);
                         return instance ? qs(*instance) : QStringLiteral("-");
                     })
            .mono()
            .toned([](const EBSVolume& v) { return firstInstance(v) ? CellTone::primary : CellTone::secondary; })
            .widths(130, 170),
        plainTextColumn<EBSVolume>(QStringLiteral("AZ"), &EBSVolume::availabilityZone, 90, 120, false),
    });
    // The header shows Volume ID ascending; a load shows the service's order until the user sorts.
    model_->setSort(1, Qt::AscendingOrder);

    detail_ = new VolumeDetailView(app_, vm_);
    // The frame gets the inspector's setter; this class never calls setVolume itself.
    frame_->bind(vm_, model_, detail_, &VolumeDetailView::setVolume);
    // A volume needs an account to be created in.
    createButton_ = frame_->addToolbarButton(QStringLiteral("plus"), QStringLiteral("Create volume"),
                                             [this] { openCreateVolume(); });
    createButton_->setObjectName(QStringLiteral("createVolumeButton"));
    // Covers the profile selected right now; the callback below takes care of later changes.
    createButton_->setEnabled(app_.accountContext().hasProfile());

    onSelectedContextChanged(app_, this, [this] { createButton_->setEnabled(app_.accountContext().hasProfile()); });
    // Stays last, so that a load started by the context finds the table, the inspector and the
    // button ready.
    followSelectedContext(app_, *frame_, *vm_, {{NavigationItem::volumes}});
}

void VolumeListView::reload() {
    loadSelectedContext(app_, *vm_);
}

void VolumeListView::openCreateVolume() {
    // Repeats the button's condition, so a call that does not come from the button opens nothing
    // without a profile either.
    if (!app_.accountContext().hasProfile()) return;
    // The view model reloads the list once the volume exists.
    createSheet_ = new CreateVolumeSheet(vm_, window());
    // The member is set before this, so createVolumeSheet() already gives the new sheet while it
    // opens.
    createSheet_->open();
}

CreateVolumeSheet* VolumeListView::createVolumeSheet() const {
    return createSheet_;
}

}  // namespace pelko

#include "moc_VolumeListView.cpp"
