#pragma once
// The inspector of the CloudFront distributions screen: the distribution's title (its first alias,
// else its domain name), id and status; the action row (enable, disable, delete); its properties,
// with copy buttons for the ARN and the domain name; its aliases; and its tags, which the user adds
// and deletes one at a time. Everything it changes goes through the screen's CloudFrontViewModel.
//
// The widgets live as long as the inspector: showing another distribution only changes their
// texts, so an open tag editor stays open and a copy mark runs out.

#include "Pelko/models/cloudfront/CloudFrontDistribution.h"
#include "Pelko/views/frame/ResourceInspector.h"

#include <QString>

#include <optional>
#include <vector>

class QLabel;

namespace pelko {

class CloudFrontActionButtons;
class CloudFrontViewModel;
class PropertyRow;
class StatusBadgeView;
class TagSection;

class CloudFrontDetailView : public ResourceInspector {
    Q_OBJECT
public:
    explicit CloudFrontDetailView(CloudFrontViewModel* viewModel, QWidget* parent = nullptr);

    void setDistribution(const CloudFrontDistribution& distribution);
    const std::optional<CloudFrontDistribution>& distribution() const { return distribution_; }

    // ---- For tests and keyboard access.
    StatusBadgeView* statusBadge() const { return badge_; }
    CloudFrontActionButtons* actionButtons() const { return actions_; }
    // Rows: "Distribution ID" ... "Aliases". Rows left out ("Comment" when empty, "Last Modified"
    // without a date) are hidden, not removed.

private:
    void refreshTags();

    CloudFrontViewModel* vm_;
    std::optional<CloudFrontDistribution> distribution_;
    StatusBadgeView* badge_;
    CloudFrontActionButtons* actions_;
    std::vector<PropertyRow*> rows_;
};

}  // namespace pelko
