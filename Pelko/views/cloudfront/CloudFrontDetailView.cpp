/*
 * Shows one distribution in widgets that are created once and then refilled. propertyRows is the
 * single source of the rows: the constructor calls it with an empty distribution to create them,
 * and setDistribution calls it again for new values, matched by position. Tags take a separate
 * path, because they are read from the view model whenever its signals report a change. Actions
 * are left to the button row, which gets the same distribution.
 */
#include "Pelko/views/cloudfront/CloudFrontDetailView.h"

#include "Pelko/viewmodels/cloudfront/CloudFrontViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/cloudfront/CloudFrontActionButtons.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/Divider.h"
#include "Pelko/views/frame/InspectorContent.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/ResourceTags.h"
#include "Pelko/views/frame/StatusBadgeView.h"
#include "Pelko/views/frame/TagSection.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QLabel>
#include <QStringList>
#include <QVBoxLayout>

#include <utility>

namespace pelko {

namespace {

// These labels have names because they are used twice: once to build the row, and again to choose
// a copy button or to find the row by its label.
const QString kArn = QStringLiteral("ARN");
const QString kDomainName = QStringLiteral("Domain Name");
const QString kComment = QStringLiteral("Comment");
const QString kLastModified = QStringLiteral("Last Modified");

// The rows of the "Properties" section, in order: label and value. "ARN" and "Domain Name" carry
// copy buttons.
std::vector<std::pair<QString, QString>> propertyRows(const CloudFrontDistribution& d) {
    QStringList aliases;
    for (const std::string& alias : d.aliases) aliases << qs(alias);
    // Every entry must be returned for every distribution, even with an empty value, since rows
    // are matched by index. If an empty comment were left out, the date would move from index 11
    // to 10 and appear under "Comment", and the last row would read past the end.
    return {
        {QStringLiteral("Distribution ID"), qs(d.distributionId)},
        {kArn, qs(d.arn)},
        {kDomainName, qs(d.domainName)},
        {QStringLiteral("Status"), qs(d.status.displayText())},
        {QStringLiteral("Enabled"), d.enabled ? QStringLiteral("Yes") : QStringLiteral("No")},
        {QStringLiteral("Price Class"), qs(d.priceClass)},
        {QStringLiteral("HTTP Version"), qs(d.httpVersion)},
        {QStringLiteral("Default Root Object"),
         d.defaultRootObject.empty() ? QStringLiteral("-") : qs(d.defaultRootObject)},
        {QStringLiteral("Viewer Protocol Policy"), qs(d.viewerProtocolPolicy)},
        {QStringLiteral("SSL Certificate"), qs(d.sslCertificate)},
        {kComment, qs(d.comment)},
        {kLastModified, d.lastModified ? abbreviatedDateTime(*d.lastModified) : QString()},
        // One line per alias.
        {QStringLiteral("Aliases"), aliases.isEmpty() ? QStringLiteral("-") : aliases.join(QLatin1Char('\n'))},
    };
}

}  // namespace

CloudFrontDetailView::CloudFrontDetailView(CloudFrontViewModel* viewModel, QWidget* parent)
    : ResourceInspector(parent),
      vm_(viewModel),
      badge_(new StatusBadgeView),
      actions_(new CloudFrontActionButtons(viewModel)) {
    setObjectName(QStringLiteral("cloudFrontDetailView"));
    // The local variable hides the method of the same name already in its own initializer, so
    // this-> is required.
    QVBoxLayout* column = this->column();

    idLabel_->setObjectName(QStringLiteral("distributionIdLabel"));
    addHeader({.id = true, .badge = badge_});
    addActionRow(column, {actions_});

    QVBoxLayout* properties = addInspectorSection(column, QStringLiteral("Properties"));
    // A default distribution supplies the 13 labels in their final order. The values are
    // placeholders until setDistribution replaces them.
    for (const auto& [label, value] : propertyRows(CloudFrontDistribution{})) {
        auto* row = label == kArn || label == kDomainName ? new PropertyRow(label, value, label)
                                                          : propertyRowBody(label, value);
        rows_.push_back(row);
        properties->addWidget(row);
    }
    // The id is asked for through a callback, so tag changes apply to the distribution shown at
    // that time. Before the first one it is an empty string.
    addTags(*vm_, [this] { return distribution_ ? qs(distribution_->distributionId) : QString(); });
    column->addStretch(1);

    // The tags and their loading flag are announced by different signals. Both lead to the same
    // method, which reads both values, so the order of the signals does not matter.
    connect(&vm_->tagsFetch(), &SideFetchBase::changed, this, &CloudFrontDetailView::refreshTags);
    connect(vm_, &CloudFrontViewModel::tagsLoadingChanged, this, &CloudFrontDetailView::refreshTags);
    refreshTags();
}

void CloudFrontDetailView::setDistribution(const CloudFrontDistribution& distribution) {
    distribution_ = distribution;
    showHeader(qs(distribution.displayTitle()));
    idLabel_->setText(qs(distribution.distributionId));
    badge_->setBadge(qs(distribution.status.displayText()), distribution.status.color());
    actions_->setDistribution(distribution);
    const auto values = propertyRows(distribution);
    // rows_[i] and values[i] belong together because both come from propertyRows; index 2, for
    // example, is "Domain Name" in each.
    for (size_t i = 0; i < rows_.size(); ++i) rows_[i]->setValue(values[i].second);
    // Visibility is set in both directions on each call, so a row hidden for one distribution
    // comes back for the next that has a value.
    propertyRow(kComment)->setVisible(!distribution.comment.empty());
    propertyRow(kLastModified)->setVisible(distribution.lastModified.has_value());
}

// Reads the view model and not distribution_, so setDistribution does not need to call it.
void CloudFrontDetailView::refreshTags() {
    tags_->setLoading(vm_->isLoadingTags());
    tags_->setTags(tagEntries(vm_->distributionTags()));
}

}  // namespace pelko

#include "moc_CloudFrontDetailView.cpp"
