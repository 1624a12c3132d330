/*
 * Builds the distributions screen: a sortable table, an inspector and a panel with three detail
 * tables below. Selecting a row updates the inspector and calls refreshPanel, which fills origins
 * and cache behaviors from the selected record. Invalidations are fetched separately, so
 * refreshPanel also runs whenever that fetch changes. Columns, tabs and callbacks are all set up
 * in the constructor, and the selected account context is connected last, when everything it could
 * affect exists.
 */
#include "Pelko/views/cloudfront/CloudFrontListView.h"

#include "Pelko/viewmodels/cloudfront/CloudFrontViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/cloudfront/CloudFrontDetailView.h"
#include "Pelko/views/frame/BottomTabPanel.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/CommonColumns.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/SelectedContext.h"
#include "Pelko/views/frame/SubTable.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TableModel.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QHBoxLayout>
#include <QLabel>

namespace pelko {

namespace {

using Distribution = CloudFrontDistribution;
using Origin = CloudFrontDistribution::Origin;
using CacheBehavior = CloudFrontDistribution::CacheBehavior;

// The dash is display text only; the tone helper below tests the original string, not this result.
QString orDash(const std::string& text) { return text.empty() ? QStringLiteral("-") : qs(text); }

// Companion of orDash: given the same member, it dims the cell exactly when orDash shows a dash. T
// is deduced from the member pointer, so one helper serves distributions, origins and behaviors.
template <typename T>
std::function<CellTone(const T&)> secondaryWhenEmpty(std::string T::*member) {
    // The member pointer is captured by value, since the returned function outlives this call.
    return [member](const T& item) { return (item.*member).empty() ? CellTone::secondary : CellTone::primary; };
}

// Gives "a, b" for two parts and an empty string for none, which is why the Aliases column tests
// for an empty list before calling it.
QString joined(const std::vector<std::string>& parts) {
    QStringList list;
    for (const std::string& part : parts) list << qs(part);
    return list.join(QStringLiteral(", "));
}

// The path pattern in medium weight, with a blue "Default" capsule for the default behaviour.
// The path pattern in the medium font, then a "Default" badge on the default behavior ("*"),
// drawn by the table.
CellControl pathPatternCell(const CacheBehavior& behavior) {
    CellControl control;
    control.kind = CellControl::Kind::badge;
    control.text = qs(behavior.pathPattern);
    if (behavior.pathPattern == "*") {
        control.badge = QStringLiteral("Default");
        control.badgeColor = systemColor(SystemColor::blue);
    }
    return control;
}

}  // namespace

// The view model and the frame are children of this view and are deleted with it. The panel starts
// without a parent and is handed to the frame further down. app is kept by reference and must
// outlive the view.
CloudFrontListView::CloudFrontListView(AppViewModel& app, QWidget* parent)
    : QWidget(parent),
      app_(app),
      vm_(new CloudFrontViewModel(this)),
      frame_(new ListScreenFrame(this)),
      panel_(new BottomTabPanel) {
    frame_->fillScreen(this, {.title = QStringLiteral("Distributions"),
                              .searchPlaceholder = QStringLiteral("Search distributions..."),
                              .loadingText = QStringLiteral("Loading distributions..."),
                              .refreshToolTip = QStringLiteral("Refresh distributions"),
                              .emptySymbol = QStringLiteral("globe"),
                              .emptyTitle = QStringLiteral("No CloudFront Distributions"),
                              .emptyDescription = QStringLiteral("No distributions found.")});

    using Column = TableColumn<Distribution>;
    // The view model's id function identifies the rows, so the table and the selection use the
    // same key.
    model_ = new ListTableModel<Distribution>(vm_->idOf(), this);
    // "Domain Name" has to stay first, because the setSort call below refers to it by position as
    // column 0.
    model_->setColumns({
        Column::text(QStringLiteral("Domain Name"), [](const Distribution& d) { return qs(d.domainName); })
            .sortedByPlainText([](const Distribution& d) { return d.domainName; })
            .medium()
            .widths(150, 220),
        Column::badgeColumn(QStringLiteral("Status"),
                            [](const Distribution& d) -> std::optional<CellBadge> {
                                // The cell is drawn as a dot with text, so the column needs its
                                // own sort key. It uses the same display text, and the order
                                // matches what is read in the cells.
                                return CellBadge::dot(qs(d.status.displayText()), systemColor(d.status.color()));
                            })
            .sortedByPlainText([](const Distribution& d) { return d.status.displayText(); })
            .widths(80, 100),
        Column::text(QStringLiteral("Enabled"),
                     [](const Distribution& d) { return d.enabled ? QStringLiteral("Enabled") : QStringLiteral("Disabled"); })
            .toned([](const Distribution& d) { return d.enabled ? CellTone::primary : CellTone::secondary; })
            .widths(60, 80),
        Column::text(QStringLiteral("Description"), [](const Distribution& d) { return orDash(d.comment); })
            .toned(secondaryWhenEmpty(&Distribution::comment))
            .oneLine()
            .widths(100, 180),
        Column::text(QStringLiteral("Aliases"),
                     [](const Distribution& d) { return d.aliases.empty() ? QStringLiteral("-") : joined(d.aliases); })
            .oneLine()
            .widths(100, 180),
        Column::text(QStringLiteral("Origins"), [](const Distribution& d) { return qs(d.originsDescription()); })
            .oneLine()
            .widths(100, 180),
        optionalDateColumn<Distribution>(QStringLiteral("Last Modified"), &Distribution::lastModified, abbreviatedDate,
                                         90, 130)
            .oneLine(),
    });
    // The header shows Domain Name ascending; a load shows the service's order until the user sorts.
    model_->setSort(0, Qt::AscendingOrder);

    // Created before bind, because the selection callback uses it.
    detail_ = new CloudFrontDetailView(vm_);
    // The inspector is set on its own here, as bind below gets a function that updates the
    // inspector and the panel together.
    frame_->setInspectorWidget(detail_);
    frame_->setInspectorWidths(280, 320, 400);

    // The panel under the table: what the selected distribution's record holds, and the
    // invalidations its selection read.
    originsModel_ = new ListTableModel<Origin>([](const Origin& o) { return qs(o.id); }, this);
    originsModel_->setColumns({
        TableColumn<Origin>::text(QStringLiteral("ID"), [](const Origin& o) { return qs(o.id); }).medium().widths(100, 180),
        TableColumn<Origin>::badgeColumn(QStringLiteral("Type"),
                                         [](const Origin& o) -> std::optional<CellBadge> {
                                             // There are two cases only: every origin type other
                                             // than s3 is labelled "Custom".
                                             return o.originType == Origin::OriginType::s3
                                                        ? CellBadge::capsule(QStringLiteral("S3"), systemColor(SystemColor::orange))
                                                        : CellBadge::capsule(QStringLiteral("Custom"), systemColor(SystemColor::blue));
                                         })
            .widths(60, 80),
        TableColumn<Origin>::text(QStringLiteral("Domain Name"), [](const Origin& o) { return qs(o.domainName); })
            .mono()
            .widths(150, 250),
        TableColumn<Origin>::text(QStringLiteral("Origin Path"), [](const Origin& o) { return orDash(o.originPath); })
            .toned(secondaryWhenEmpty(&Origin::originPath))
            .widths(80, 120),
    });
    // The path pattern serves as the row id, so two behaviors with the same pattern in one
    // distribution would share an id.
    behaviorsModel_ = new ListTableModel<CacheBehavior>([](const CacheBehavior& b) { return qs(b.pathPattern); }, this);
    behaviorsModel_->setColumns({
        TableColumn<CacheBehavior>::text(QStringLiteral("Path Pattern"), [](const CacheBehavior& b) { return qs(b.pathPattern); })
            .medium()
            .widths(80, 120),
        TableColumn<CacheBehavior>::text(QStringLiteral("Target Origin"),
                                         [](const CacheBehavior& b) { return qs(b.targetOriginId); })
            .widths(100, 180),
        TableColumn<CacheBehavior>::text(QStringLiteral("Viewer Protocol"),
                                         [](const CacheBehavior& b) { return qs(b.viewerProtocolPolicy); })
            .widths(100, 140),
        TableColumn<CacheBehavior>::text(QStringLiteral("Allowed Methods"),
                                         [](const CacheBehavior& b) { return orDash(b.allowedMethods); })
            .toned(secondaryWhenEmpty(&CacheBehavior::allowedMethods))
            .widths(100, 160),
        TableColumn<CacheBehavior>::text(QStringLiteral("Compress"),
                                         [](const CacheBehavior& b) { return b.compress ? QStringLiteral("Yes") : QStringLiteral("No"); })
            .widths(60, 70),
    });
    invalidationsModel_ =
        new ListTableModel<CloudFrontInvalidation>([](const CloudFrontInvalidation& i) { return qs(i.invalidationId); }, this);
    invalidationsModel_->setColumns({
        TableColumn<CloudFrontInvalidation>::text(QStringLiteral("Invalidation ID"),
                                                  [](const CloudFrontInvalidation& i) { return qs(i.invalidationId); })
            .mono()
            .widths(100, 180),
        TableColumn<CloudFrontInvalidation>::text(QStringLiteral("Status"),
                                                  [](const CloudFrontInvalidation& i) { return qs(i.status); })
            .colored([](const CloudFrontInvalidation& i) -> std::optional<SystemColor> {
                // Every status that does not count as completed is orange, whatever its text says.
                return i.isCompleted() ? SystemColor::green : SystemColor::orange;
            })
            .widths(80, 100),
        optionalDateColumn<CloudFrontInvalidation>(QStringLiteral("Create Time"), &CloudFrontInvalidation::createTime,
                                                   abbreviatedDateTime, 120, 180),
    });

    origins_ = new SubTable(originsModel_);
    behaviors_ = new SubTable(behaviorsModel_);
    // Column 0 is "Path Pattern" and must stay there for this to apply. The callback looks the
    // behavior up in the model by row when it is called, so it follows the items that refreshPanel
    // puts in.
    behaviors_->setCellControls(0, [this](int row) { return pathPatternCell(behaviorsModel_->itemAt(row)); });
    invalidations_ = new SubTable(invalidationsModel_);
    // The tab constants used below for empty texts and states must agree with the order of these
    // three calls. Inserting a tab in between means changing the constants too.
    panel_->addTab(QStringLiteral("Origins"), origins_);
    panel_->addTab(QStringLiteral("Cache Behaviors"), behaviors_);
    panel_->addTab(QStringLiteral("Invalidations"), invalidations_);
    // The loading text belongs to the whole panel, but it names invalidations because that is the
    // only tab refreshPanel gives a loading state.
    panel_->setLoadingText(QStringLiteral("Loading invalidations..."));
    panel_->setEmptyState(originsTab, QStringLiteral("server.rack"), QStringLiteral("No Origins"),
                          QStringLiteral("This distribution has no origins."));
    panel_->setEmptyState(cacheBehaviorsTab, QStringLiteral("archivebox"), QStringLiteral("No Cache Behaviors"),
                          QStringLiteral("This distribution has no cache behaviors."));
    panel_->setEmptyState(invalidationsTab, QStringLiteral("arrow.clockwise"), QStringLiteral("No Invalidations"),
                          QStringLiteral("No invalidations found for this distribution."));
    frame_->setBottomPanel(panel_);
    frame_->setTopRatio(0.5);

    // d is null when nothing is selected. The inspector then keeps the last distribution, while
    // the panel is still refreshed so that its origins and behaviors are emptied.
    frame_->bind(vm_, model_, [this](const Distribution* d) {
        if (d) detail_->setDistribution(*d);
        refreshPanel();
    });
    // Invalidations can arrive after the selection callback has run, so their fetch needs its own
    // way to the panel.
    connect(&vm_->invalidationsFetch(), &SideFetchBase::changed, this, &CloudFrontListView::refreshPanel);
    // Gives the tabs their first state. Without a selection, origins and behaviors are empty and
    // their empty texts apply.
    refreshPanel();

    // CloudFront is a global service, so the context is followed with global scope. This comes
    // last because the table, the panel and the callbacks must be in place before a load can reach
    // them.
    followSelectedContext(app_, *frame_, *vm_, std::nullopt, ContextScope::global);
}

// Safe to call at any time after the models and the panel exist: it keeps no state of its own and
// sets all three tabs from the view model.
void CloudFrontListView::refreshPanel() {
    // The pointer may be null and is used only within this call.
    const Distribution* selected = vm_->selectedDistribution();
    // The conditional yields a copy of the list, so the model does not refer to memory inside the
    // view model's record.
    originsModel_->setItems(selected ? selected->origins : std::vector<Origin>{});
    behaviorsModel_->setItems(selected ? selected->cacheBehaviors : std::vector<CacheBehavior>{});
    // These come from the view model and not from the selected record, so they may still be the
    // previous list while a new one loads.
    invalidationsModel_->setItems(vm_->invalidations());
    // Must follow setItems, because the row count is read back from the model. A distribution with
    // two origins and no behaviors gives false here and true for the next tab.
    panel_->setState(originsTab, {.empty = originsModel_->rowCount() == 0});
    panel_->setState(cacheBehaviorsTab, {.empty = behaviorsModel_->rowCount() == 0});
    // The progress indicator while the invalidations load, even over the previous ones.
    panel_->setState(invalidationsTab,
                     {.loading = vm_->isLoadingInvalidations(), .empty = vm_->invalidations().empty()});
}

}  // namespace pelko

#include "moc_CloudFrontListView.cpp"
