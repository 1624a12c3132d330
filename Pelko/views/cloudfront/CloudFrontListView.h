#pragma once
// The CloudFront distributions screen: the account's distributions (CloudFront is global: the
// screen loads for the selected profile alone and a change of region leaves it be) in a searchable
// table sorted on a header click only, with a status dot per row, the distribution inspector beside
// it and, while a distribution is selected, a panel under the table with its "Origins", "Cache
// Behaviors" and "Invalidations". Selecting a distribution reads its invalidations, then its tags.

#include "Pelko/models/cloudfront/CloudFrontDistribution.h"
#include "Pelko/models/cloudfront/CloudFrontInvalidation.h"

#include <QWidget>

namespace pelko {

class AppViewModel;
class BottomTabPanel;
class CloudFrontDetailView;
class CloudFrontViewModel;
class ListScreenFrame;
class SubTable;
template <typename T>
class ListTableModel;

class CloudFrontListView : public QWidget {
    Q_OBJECT
public:
    enum BottomTab { originsTab = 0, cacheBehaviorsTab = 1, invalidationsTab = 2 };

    explicit CloudFrontListView(AppViewModel& app, QWidget* parent = nullptr);

    CloudFrontViewModel* viewModel() const { return vm_; }
    ListScreenFrame* frame() const { return frame_; }
    ListTableModel<CloudFrontDistribution>* tableModel() const { return model_; }
    CloudFrontDetailView* detailView() const { return detail_; }
    BottomTabPanel* bottomPanel() const { return panel_; }
    SubTable* originsTable() const { return origins_; }
    SubTable* cacheBehaviorsTable() const { return behaviors_; }
    SubTable* invalidationsTable() const { return invalidations_; }

private:
    void refreshPanel();

    AppViewModel& app_;
    CloudFrontViewModel* vm_;
    ListScreenFrame* frame_;
    ListTableModel<CloudFrontDistribution>* model_;
    CloudFrontDetailView* detail_;
    BottomTabPanel* panel_;
    ListTableModel<CloudFrontDistribution::Origin>* originsModel_;
    ListTableModel<CloudFrontDistribution::CacheBehavior>* behaviorsModel_;
    ListTableModel<CloudFrontInvalidation>* invalidationsModel_;
    SubTable* origins_;
    SubTable* behaviors_;
    SubTable* invalidations_;
};

}  // namespace pelko
