/*
 * Assembles the secrets screen around one view model, which the table, the inspector, the value
 * tab and the create sheet all share. The constructor first describes the frame and the table's
 * columns, then creates the panels, and finally binds them to the view model. Only after that does
 * the screen start to follow the selected context.
 */
#include "Pelko/views/secretsmanager/SecretsManagerSecretListView.h"

#include "Pelko/viewmodels/secretsmanager/SecretsManagerSecretViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/CommonColumns.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/SelectedContext.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TableModel.h"
#include "Pelko/views/secretsmanager/CreateSecretSheet.h"
#include "Pelko/views/secretsmanager/SecretsManagerSecretDetailView.h"
#include "Pelko/views/secretsmanager/SecretsManagerSecretValueTab.h"

namespace pelko {

// The view model and the frame are children of this widget and are deleted with it. The app view
// model is only referenced here, so it must outlive the screen.
SecretsManagerSecretListView::SecretsManagerSecretListView(AppViewModel& app, QWidget* parent)
    : QWidget(parent), app_(app), vm_(new SecretsManagerSecretViewModel(this)), frame_(new ListScreenFrame(this)) {
    frame_->fillScreen(this, {.title = QStringLiteral("Secrets"),
                              .searchPlaceholder = QStringLiteral("Search secrets..."),
                              .loadingText = QStringLiteral("Loading secrets..."),
                              .refreshToolTip = QStringLiteral("Refresh secrets"),
                              .emptySymbol = QStringLiteral("key.fill"),
                              .emptyTitle = QStringLiteral("No Secrets"),
                              .emptyDescription = QStringLiteral("No secrets found in this region.")});

    using Column = TableColumn<SecretsManagerSecret>;
    // Rows are identified by the view model's own id function, so the table and the view model
    // agree on which secret a row stands for.
    model_ = new ListTableModel<SecretsManagerSecret>(vm_->idOf(), this);
    model_->setColumns({
        plainTextColumn<SecretsManagerSecret>(QStringLiteral("Name"), &SecretsManagerSecret::name, 150, 200, false)
            .medium()
            .oneLine(),
        Column::text(QStringLiteral("Description"), [](const SecretsManagerSecret& s) { return qs(s.description); })
            .oneLine()
            .widths(100, 180),
        Column::badgeColumn(QStringLiteral("Rotation"),
                            [](const SecretsManagerSecret& s) -> std::optional<CellBadge> {
                                // Both states return a badge, so the cell is never blank, and the
                                // wording and colours match the inspector's rotation badge.
                                return s.rotationEnabled
                                           ? CellBadge::capsule(QStringLiteral("Enabled"), systemColor(SystemColor::green))
                                           : CellBadge::capsule(QStringLiteral("Disabled"), systemColor(SystemColor::gray));
                            })
            .widths(80, 100),
        optionalDateColumn<SecretsManagerSecret>(QStringLiteral("Last Accessed"), &SecretsManagerSecret::lastAccessedDate,
                                                 abbreviatedDate, 100, 120)
            .oneLine(),
        optionalDateColumn<SecretsManagerSecret>(QStringLiteral("Last Changed"), &SecretsManagerSecret::lastChangedDate,
                                                 abbreviatedDateTime, 120, 150)
            .oneLine(),
    });
    // The header shows Name ascending; a load shows the service's order until the user sorts.
    model_->setSort(0, Qt::AscendingOrder);

    // Created without a parent and handed to the frame in bind below, as the value tab is through
    // setBottomPanel.
    detail_ = new SecretsManagerSecretDetailView(vm_);
    valueTab_ = new SecretsManagerSecretValueTab(vm_);
    frame_->setBottomPanel(valueTab_);
    // Splits the height evenly: 0.5 for the top part, the rest for the value tab.
    frame_->setTopRatio(0.5);
    frame_->addToolbarButton(QStringLiteral("plus"), QStringLiteral("Create secret"), [this] { openCreateSheet(); });

    // Passing setSecret as a member pointer lets the frame fill the inspector without knowing its
    // type in advance. The model needs its columns and the inspector must exist before this call.
    frame_->bind(vm_, model_, detail_, &SecretsManagerSecretDetailView::setSecret);
    // Comes last, so that a load started by the context finds the table and panels already
    // connected.
    followSelectedContext(app_, *frame_, *vm_);
}

// The sheet's parent is looked up on each call, because window() gives the real top-level window
// only once this view has been placed in it.
void SecretsManagerSecretListView::openCreateSheet() {
    // Closing the earlier sheet before its pointer is replaced keeps two create sheets from being
    // open together.
    if (createSheet_) createSheet_->close();
    // Every opening starts from empty fields.
    createSheet_ = new CreateSecretSheet(vm_, window());
    createSheet_->open();
}

}  // namespace pelko

#include "moc_SecretsManagerSecretListView.cpp"
