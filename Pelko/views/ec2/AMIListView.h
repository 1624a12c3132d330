#pragma once
// The machine-image screen: the images the selected account owns in the selected region, in a
// searchable, sortable table with the image inspector beside it. Deregistering and tagging happen
// in the inspector. The screen loads when it is shown (and then selects the image a pending
// navigation request names), when the profile or region changes, and on Refresh and retry.

#include <QWidget>

namespace pelko {

class AMIDetailView;
class AMIViewModel;
class AppViewModel;
class ListScreenFrame;
struct AMI;
template <typename T>
class ListTableModel;

class AMIListView : public QWidget {
    Q_OBJECT
public:
    explicit AMIListView(AppViewModel& app, QWidget* parent = nullptr);

    AMIViewModel* viewModel() const { return vm_; }
    ListScreenFrame* frame() const { return frame_; }
    ListTableModel<AMI>* tableModel() const { return model_; }
    AMIDetailView* detailView() const { return detail_; }

private:
    AppViewModel& app_;
    AMIViewModel* vm_;
    ListScreenFrame* frame_;
    ListTableModel<AMI>* model_;
    AMIDetailView* detail_;
};

}  // namespace pelko
