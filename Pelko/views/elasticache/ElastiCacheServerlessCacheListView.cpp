/*
 * Assembles the serverless cache screen in one constructor: a view model, a list frame, a table
 * model and an inspector are created and then tied together. The frame gets its texts first, then
 * the table gets its columns, and bind joins the view model, the table and the inspector through
 * setCache. The reactions to a change of account or region are registered last, when the objects
 * they use exist.
 */
#include "Pelko/views/elasticache/ElastiCacheServerlessCacheListView.h"

#include "Pelko/viewmodels/elasticache/ElastiCacheServerlessCacheViewModel.h"
#include "Pelko/views/elasticache/ElastiCacheColumns.h"
#include "Pelko/views/elasticache/ElastiCacheServerlessCacheDetailView.h"
#include "Pelko/views/frame/CommonColumns.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/SelectedContext.h"
#include "Pelko/views/frame/TableModel.h"

namespace pelko {

ElastiCacheServerlessCacheListView::ElastiCacheServerlessCacheListView(AppViewModel& app, QWidget* parent)
    : QWidget(parent),
      app_(app),
      vm_(new ElastiCacheServerlessCacheViewModel(this)),
      frame_(new ListScreenFrame(this)) {
    frame_->fillScreen(this, {.title = QStringLiteral("Serverless Caches"),
                              .searchPlaceholder = QStringLiteral("Search serverless caches..."),
                              .loadingText = QStringLiteral("Loading serverless caches..."),
                              .refreshToolTip = QStringLiteral("Refresh serverless caches"),
                              .emptySymbol = QStringLiteral("bolt.horizontal.circle"),
                              .emptyTitle = QStringLiteral("No Serverless Caches"),
                              .emptyDescription = QStringLiteral("No ElastiCache serverless caches found in this region.")});

    using Cache = ElastiCacheServerlessCache;
    // Rows are identified by the view model's own idOf, so the table and the view model tell
    // caches apart in the same way.
    model_ = new ListTableModel<Cache>(vm_->idOf(), this);
    // Name has to stay the first column, because setSort below addresses it by index 0. Engine
    // joins two fields with a space: engine "redis" and major version "7" read "redis 7".
    model_->setColumns({
        textColumn<Cache>(QStringLiteral("Name"), &Cache::serverlessCacheName, 150, 200).sortedByText().medium(),
        TableColumn<Cache>::text(QStringLiteral("Engine"),
                                 [](const Cache& c) { return qs(c.engine) + QLatin1Char(' ') + qs(c.majorEngineVersion); })
            .oneLine()
            .widths(80, 110),
        statusDotColumn<Cache>(80, 110),
        textColumn<Cache>(QStringLiteral("Max Storage"), &Cache::maxDataStorage, 80, 100),
        textColumn<Cache>(QStringLiteral("Max ECPU/s"), &Cache::maxEcpuPerSecond, 80, 100),
        optionalDateColumn<Cache>(QStringLiteral("Created"), &Cache::createTime, abbreviatedDateTime, 120, 150).oneLine(),
    });
    // The header shows Name ascending; a load shows the service's order until the user sorts.
    model_->setSort(0, Qt::AscendingOrder);

    detail_ = new ElastiCacheServerlessCacheDetailView(vm_);
    frame_->bind(vm_, model_, detail_, &ElastiCacheServerlessCacheDetailView::setCache);
    // Stays ahead of followSelectedContext, so that the question about a cache of the old account
    // is gone before the new list loads.
    onSelectedContextChanged(app_, this, [this] { detail_->closeConfirmation(); });
    followSelectedContext(app_, *frame_, *vm_);
}

}  // namespace pelko

#include "moc_ElastiCacheServerlessCacheListView.cpp"
