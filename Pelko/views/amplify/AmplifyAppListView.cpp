#include "Pelko/views/amplify/AmplifyAppListView.h"

#include "Pelko/viewmodels/amplify/AmplifyAppViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/amplify/AmplifyAppDetailView.h"
#include "Pelko/views/frame/CommonColumns.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/SelectedContext.h"
#include "Pelko/views/frame/TableModel.h"

namespace pelko {

AmplifyAppListView::AmplifyAppListView(AppViewModel& app, QWidget* parent)
    : QWidget(parent), vm_(new AmplifyAppViewModel(this)), frame_(new ListScreenFrame(this)) {
    frame_->fillScreen(this, {.title = QStringLiteral("Amplify Apps"),
                              .searchPlaceholder = QStringLiteral("Search Amplify apps..."),
                              .loadingText = QStringLiteral("Loading Amplify apps..."),
                              .refreshToolTip = QStringLiteral("Refresh Amplify apps"),
                              .emptySymbol = QStringLiteral("antenna.radiowaves.left.and.right"),
                              .emptyTitle = QStringLiteral("No Amplify Apps"),
                              .emptyDescription = QStringLiteral("No Amplify apps found in this region.")});

    using Column = TableColumn<AmplifyApp>;
    model_ = new ListTableModel<AmplifyApp>(vm_->idOf(), this);
    model_->setColumns({
        Column::text(QStringLiteral("Name"), [](const AmplifyApp& a) { return qs(a.name); })
            .sortedByText()
            .medium()
            .widths(100, 160),
        Column::text(QStringLiteral("App ID"), [](const AmplifyApp& a) { return qs(a.appId); })
            .sortedByText()
            .mono()
            .widths(100, 140),
        Column::text(QStringLiteral("Repository"), [](const AmplifyApp& a) { return qs(a.repository); })
            .sortedByText()
            .oneLine()
            .widths(120, 200),
        Column::text(QStringLiteral("Platform"), [](const AmplifyApp& a) { return qs(a.platform); })
            .sortedByText()
            .widths(70, 100),
        Column::text(QStringLiteral("Default Domain"), [](const AmplifyApp& a) { return qs(a.defaultDomain); })
            .sortedByText()
            .oneLine()
            .widths(120, 200),
        // Not sortable.
        optionalDateColumn<AmplifyApp>(QStringLiteral("Updated"), &AmplifyApp::updateTime, abbreviatedDateTime, 120, 160),
    });
    // The header shows name ascending; rows keep the API's order until the user sorts.
    model_->setSort(0, Qt::AscendingOrder);

    detail_ = new AmplifyAppDetailView;
    frame_->bind(vm_, model_, detail_, &AmplifyAppDetailView::setApp);
    frame_->setInspectorWidths(280, 380, 500);
    followSelectedContext(app, *frame_, *vm_);
}

}  // namespace pelko

#include "moc_AmplifyAppListView.cpp"
