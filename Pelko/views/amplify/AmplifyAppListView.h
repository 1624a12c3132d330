#pragma once
// The Amplify app screen: the apps of the selected profile and region in a table that sorts when
// the user clicks a header (loads keep the API's order), searched by name, id, repository and
// default domain, with the selected app's inspector. Read-only.

#include <QWidget>

namespace pelko {

class AmplifyAppDetailView;
class AmplifyAppViewModel;
class AppViewModel;
class ListScreenFrame;
struct AmplifyApp;
template <typename T>
class ListTableModel;

class AmplifyAppListView : public QWidget {
    Q_OBJECT
public:
    explicit AmplifyAppListView(AppViewModel& app, QWidget* parent = nullptr);

    AmplifyAppViewModel* viewModel() const { return vm_; }
    ListScreenFrame* frame() const { return frame_; }
    ListTableModel<AmplifyApp>* tableModel() const { return model_; }
    AmplifyAppDetailView* detailView() const { return detail_; }

private:
    AmplifyAppViewModel* vm_;
    ListScreenFrame* frame_;
    ListTableModel<AmplifyApp>* model_;
    AmplifyAppDetailView* detail_;
};

}  // namespace pelko
