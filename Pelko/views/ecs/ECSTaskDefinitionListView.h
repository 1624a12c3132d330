#pragma once
// The ECS task definition screen ("Task Definitions"): the latest ACTIVE revision of every family of
// the selected account and region in a searchable table that sorts by family on a header click (a
// load shows the families in order), with the inspector beside it, where a revision is deregistered
// after a confirmation. The screen loads when it is shown, on Refresh and retry, and when the
// profile or region changes, which first closes a confirmation of the old account.

#include <QWidget>

namespace pelko {

class AppViewModel;
class ECSTaskDefinitionDetailView;
class ECSTaskDefinitionViewModel;
class ListScreenFrame;
struct ECSTaskDefinition;
template <typename T>
class ListTableModel;

class ECSTaskDefinitionListView : public QWidget {
    Q_OBJECT
public:
    explicit ECSTaskDefinitionListView(AppViewModel& app, QWidget* parent = nullptr);

    ECSTaskDefinitionViewModel* viewModel() const { return vm_; }
    ListScreenFrame* frame() const { return frame_; }
    ListTableModel<ECSTaskDefinition>* tableModel() const { return model_; }
    ECSTaskDefinitionDetailView* detailView() const { return detail_; }

private:
    AppViewModel& app_;
    ECSTaskDefinitionViewModel* vm_;
    ListScreenFrame* frame_;
    ListTableModel<ECSTaskDefinition>* model_;
    ECSTaskDefinitionDetailView* detail_;
};

}  // namespace pelko
