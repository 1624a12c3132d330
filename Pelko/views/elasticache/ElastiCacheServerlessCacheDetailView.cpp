/*
 * Shows one serverless cache and starts its deletion. The constructor creates the rows with empty
 * values, and setCache() fills them, hides those that don't apply and rebuilds the security group
 * and subnet rows, whose number varies. Missing values come in two forms: an absent optional for
 * the creation time, and the text "-" for the KMS key and the endpoints' hosts. cache_ keeps a
 * copy of the cache last set, from which confirmDelete() takes the name.
 */
#include "Pelko/views/elasticache/ElastiCacheServerlessCacheDetailView.h"

#include "Pelko/viewmodels/elasticache/ElastiCacheServerlessCacheViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/Divider.h"
#include "Pelko/views/frame/InspectorContent.h"
#include "Pelko/views/frame/PropertyRow.h"

#include <QFrame>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelko {

namespace {

using Cache = ElastiCacheServerlessCache;

// Serves the constructor and setCache() alike, so the rows are created and refreshed with the same
// labels in the same order.
PropertyRowList::Entries propertyRows(const Cache& c) {
    return {
        {QStringLiteral("Name"), qs(c.serverlessCacheName)},
        {QStringLiteral("ARN"), qs(c.arn)},
        {QStringLiteral("Description"), qs(c.description)},
        {QStringLiteral("Engine"), qs(c.engine)},
        {QStringLiteral("Major Version"), qs(c.majorEngineVersion)},
        {QStringLiteral("Full Version"), qs(c.fullEngineVersion)},
        {QStringLiteral("Status"), qs(stateRowOf(c.status).label)},
    };
}

PropertyRowList::Entries limitRows(const Cache& c) {
    return {{QStringLiteral("Max Data Storage"), qs(c.maxDataStorage)},
            {QStringLiteral("Max ECPU/Second"), qs(c.maxEcpuPerSecond)}};
}

// The retention limit is a number in the model and gets its unit here, while the snapshot time is
// already a text.
PropertyRowList::Entries snapshotRows(const Cache& c) {
    return {{QStringLiteral("Daily Snapshot Time"), qs(c.dailySnapshotTime)},
            {QStringLiteral("Retention Limit"), daysText(c.snapshotRetentionLimit)}};
}

// "host:port"; the row shows only for an endpoint with a host.
void showEndpoint(PropertyRow* row, const std::string& host, std::int64_t port) {
    // Host "cache" with port 6379 gives "cache:6379". With host "-" the row is hidden, but its
    // value is still overwritten, so no earlier cache's endpoint remains in it.
    row->setVisible(host != "-");
    row->setValue(qs(host) + QLatin1Char(':') + QString::number(port));
}

// One row per id, all labelled `label`, in place of the list's earlier rows.
void fillIdRows(QVBoxLayout* host, QWidget*& list, const QString& label, const std::vector<std::string>& ids) {
    // `list` is a reference to the caller's member, which has to follow the replacement:
    // rowValues() later reads the rows through it. The host layout itself stays, so the section
    // keeps its place.
    QVBoxLayout* rows = replaceInspectorContent(host, list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(12);
    for (const std::string& id : ids) rows->addWidget(propertyRowBody(label, qs(id)));
}

// Reads the values back from the rows themselves, so the result is what the section holds. A null
// list, as before the first setCache(), gives an empty result.
QStringList rowValues(const QWidget* list) {
    QStringList values;
    if (!list) return values;
    for (const PropertyRow* row : list->findChildren<PropertyRow*>()) values << row->value();
    return values;
}

}  // namespace

ElastiCacheServerlessCacheDetailView::ElastiCacheServerlessCacheDetailView(
    ElastiCacheServerlessCacheViewModel* viewModel, QWidget* parent)
    : ResourceInspector(viewModel, parent),
      vm_(viewModel),
      created_(propertyRowBody(QStringLiteral("Created"), QString())),
      kmsKey_(propertyRowBody(QStringLiteral("KMS Key ID"), QString())),
      writer_(new PropertyRow(QStringLiteral("Writer Endpoint"), QString(), QStringLiteral("Writer Endpoint"))),
      reader_(new PropertyRow(QStringLiteral("Reader Endpoint"), QString(), QStringLiteral("Reader Endpoint"))) {
    addHeader({.status = true});
    addActions({actionButton(QStringLiteral("trash.fill"), QStringLiteral("Delete"), QStringLiteral("deleteButton"))});
    setObjectName(QStringLiteral("elastiCacheServerlessCacheDetailView"));
    // An empty cache provides the row labels before there is anything to show.
    const Cache none;
    QVBoxLayout* properties = addInspectorSection(column(), QStringLiteral("Properties"));
    properties_.add(properties, propertyRows(none), {QStringLiteral("ARN")});
    // The creation time and the key are rows of their own, outside the properties_ list, because
    // setCache() shows or hides them one by one.
    properties->addWidget(created_);
    properties->addWidget(kmsKey_);
    column()->addWidget(horizontalDivider());
    limits_.add(addInspectorSection(column(), QStringLiteral("Usage Limits")), limitRows(none));
    column()->addWidget(horizontalDivider());
    QVBoxLayout* endpoints = addInspectorSection(column(), QStringLiteral("Endpoints"));
    endpoints->addWidget(writer_);
    endpoints->addWidget(reader_);
    column()->addWidget(horizontalDivider());
    snapshots_.add(addInspectorSection(column(), QStringLiteral("Snapshots")), snapshotRows(none));
    // These sections bring their own divider, which hides with them, so none is added here as it
    // is between the fixed sections above.
    securityGroupsSection_ = addOptionalSection(QStringLiteral("Security Groups"), securityGroupsHost_);
    subnetsSection_ = addOptionalSection(QStringLiteral("Subnets"), subnetsHost_);
    column()->addStretch(1);

    // Comes after addActions(), which is given the button that is connected here.
    connect(deleteButton(), &QPushButton::clicked, this, &ElastiCacheServerlessCacheDetailView::confirmDelete);
}

void ElastiCacheServerlessCacheDetailView::setCache(const ElastiCacheServerlessCache& cache) {
    cache_ = cache;
    showHeader(qs(cache.serverlessCacheName), stateRowOf(cache.status));
    properties_.setValues(propertyRows(cache));
    // The optional is tested before it is read: a cache without a creation time hides the row and
    // leaves the value alone.
    created_->setVisible(cache.createTime.has_value());
    if (cache.createTime) created_->setValue(abbreviatedDateTime(*cache.createTime));
    kmsKey_->setVisible(cache.kmsKeyId != "-");
    kmsKey_->setValue(qs(cache.kmsKeyId));
    limits_.setValues(limitRows(cache));
    showEndpoint(writer_, cache.writerEndpoint, cache.writerPort);
    showEndpoint(reader_, cache.readerEndpoint, cache.readerPort);
    snapshots_.setValues(snapshotRows(cache));
    // An empty id list hides the heading and divider too. fillIdRows() runs regardless, to clear
    // the rows of the cache shown before.
    securityGroupsSection_->setVisible(!cache.securityGroupIds.empty());
    fillIdRows(securityGroupsHost_, securityGroupsList_, QStringLiteral("Security Group"), cache.securityGroupIds);
    subnetsSection_->setVisible(!cache.subnetIds.empty());
    fillIdRows(subnetsHost_, subnetsList_, QStringLiteral("Subnet"), cache.subnetIds);
}

QStringList ElastiCacheServerlessCacheDetailView::securityGroupTexts() const { return rowValues(securityGroupsList_); }

QStringList ElastiCacheServerlessCacheDetailView::subnetTexts() const { return rowValues(subnetsList_); }

// Does nothing until a cache has been set, as there is no name to delete by.
void ElastiCacheServerlessCacheDetailView::confirmDelete() {
    if (!cache_) return;
    // The closure holds its own copy of the name, so a setCache() call while the question is open
    // doesn't redirect the deletion to another cache.
    confirmDeletion(QStringLiteral("Delete Serverless Cache"),
                QStringLiteral("Are you sure you want to delete this serverless cache? This action cannot be undone."),
                [vm = vm_, name = qs(cache_->serverlessCacheName)] { vm->deleteCache(name); });
}

}  // namespace pelko

#include "moc_ElastiCacheServerlessCacheDetailView.cpp"
