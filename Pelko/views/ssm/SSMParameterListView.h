#pragma once
// The parameter screen ("Parameters"): the Systems Manager parameters of the selected account and
// region in a searchable table sorted on a header click only (a load shows the service's order),
// the parameter inspector beside it and, while a parameter is selected, its value panel under the
// table. "Create parameter" in the toolbar opens the create sheet. The screen loads when it is
// shown, when the profile or region changes, and on Refresh and retry.

#include "Pelko/models/ssm/SSMParameter.h"
#include "Pelko/views/ssm/CreateSSMParameterSheet.h"

#include <QPointer>
#include <QWidget>

namespace pelko {

class AppViewModel;
class ListScreenFrame;
class SSMParameterDetailView;
class SSMParameterValueTab;
class SSMParameterViewModel;
template <typename T>
class ListTableModel;

class SSMParameterListView : public QWidget {
    Q_OBJECT
public:
    explicit SSMParameterListView(AppViewModel& app, QWidget* parent = nullptr);

    // Opens the create sheet with empty fields and the type "String".
    void openCreateSheet();

    SSMParameterViewModel* viewModel() const { return vm_; }
    ListScreenFrame* frame() const { return frame_; }
    ListTableModel<SSMParameter>* tableModel() const { return model_; }
    SSMParameterDetailView* detailView() const { return detail_; }
    SSMParameterValueTab* valueTab() const { return valueTab_; }
    CreateSSMParameterSheet* createSheet() const { return createSheet_; }

private:
    AppViewModel& app_;
    SSMParameterViewModel* vm_;
    ListScreenFrame* frame_;
    ListTableModel<SSMParameter>* model_;
    SSMParameterDetailView* detail_;
    SSMParameterValueTab* valueTab_;
    QPointer<CreateSSMParameterSheet> createSheet_;
};

}  // namespace pelko
