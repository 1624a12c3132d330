#pragma once
// The network interface screen: the interfaces of the selected account in the selected region, in
// a searchable, sortable table with the interface inspector beside it, where tags are added and
// deleted. The screen loads when it is shown (and then selects the interface a pending navigation
// request names), when the profile or region changes, and on Refresh and retry; a tag change never
// reloads it.

#include <QWidget>

namespace pelko {

class AppViewModel;
class ListScreenFrame;
class NetworkInterfaceDetailView;
class NetworkInterfaceViewModel;
struct NetworkInterface;
template <typename T>
class ListTableModel;

class NetworkInterfaceListView : public QWidget {
    Q_OBJECT
public:
    explicit NetworkInterfaceListView(AppViewModel& app, QWidget* parent = nullptr);

    NetworkInterfaceViewModel* viewModel() const { return vm_; }
    ListScreenFrame* frame() const { return frame_; }
    ListTableModel<NetworkInterface>* tableModel() const { return model_; }
    NetworkInterfaceDetailView* detailView() const { return detail_; }

private:
    AppViewModel& app_;
    NetworkInterfaceViewModel* vm_;
    ListScreenFrame* frame_;
    ListTableModel<NetworkInterface>* model_;
    NetworkInterfaceDetailView* detail_;
};

}  // namespace pelko
