#pragma once
// The load-balancer screen: the Application, Network and Gateway Load Balancers of the selected
// profile and region in a searchable table that sorts on a header click, and the inspector of the
// selected one.

#include <QWidget>

namespace pelko {

class AppViewModel;
class ELBLoadBalancerDetailView;
class ELBLoadBalancerViewModel;
class ListScreenFrame;
struct ELBLoadBalancer;
template <typename T>
class ListTableModel;

class ELBLoadBalancerListView : public QWidget {
    Q_OBJECT
public:
    explicit ELBLoadBalancerListView(AppViewModel& app, QWidget* parent = nullptr);

    ELBLoadBalancerViewModel* viewModel() const { return vm_; }
    ListScreenFrame* frame() const { return frame_; }
    ListTableModel<ELBLoadBalancer>* tableModel() const { return model_; }
    ELBLoadBalancerDetailView* detailView() const { return detail_; }

private:
    AppViewModel& app_;
    ELBLoadBalancerViewModel* vm_;
    ListScreenFrame* frame_;
    ListTableModel<ELBLoadBalancer>* model_;
    ELBLoadBalancerDetailView* detail_;
};

}  // namespace pelko
