#pragma once
// The Lambda function screen ("Functions"): the functions of the selected account and region in a
// searchable table sorted on a header click only (a load shows the service's order), the function
// inspector beside it and, while a function is selected, its environment variables in a panel under
// the table, sorted by key, each key and value with its own copy button. The screen loads when it is
// shown, when the profile or region changes, and on Refresh and retry.

#include "Pelko/models/lambda/LambdaFunction.h"
#include "Pelko/views/frame/SubTable.h"

#include <QString>
#include <QWidget>

#include <vector>

namespace pelko {

class AppViewModel;
class BottomTabPanel;
class CopyButton;
class LambdaDetailView;
class LambdaViewModel;
class ListScreenFrame;
template <typename T>
class ListTableModel;

// "Jan 5, 2024 3:04 PM" for the function's LastModified (AWS's and moto's forms), or the text as
// stored when it is no timestamp ("-").
QString lastModifiedText(const LambdaFunction& function);

// One environment variable of the bottom panel.
struct EnvVarEntry {
    QString key;
    QString value;
};

// The environment variables of one function, sorted by key in plain code-point order, in two
// columns "Key" and "Value" whose cells each carry a copy button ("Copy value") before the text.
class LambdaEnvVarsTable : public SubTable {
    Q_OBJECT
public:
    explicit LambdaEnvVarsTable(QWidget* parent = nullptr);

    void setFunction(const LambdaFunction* function);
    std::vector<EnvVarEntry> entries() const;

private:
    LambdaEnvVarsTable(ListTableModel<EnvVarEntry>* model, QWidget* parent);

    ListTableModel<EnvVarEntry>* entriesModel_;
};

class LambdaListView : public QWidget {
    Q_OBJECT
public:
    explicit LambdaListView(AppViewModel& app, QWidget* parent = nullptr);

    LambdaViewModel* viewModel() const { return vm_; }
    ListScreenFrame* frame() const { return frame_; }
    ListTableModel<LambdaFunction>* tableModel() const { return model_; }
    LambdaDetailView* detailView() const { return detail_; }
    BottomTabPanel* environmentPanel() const { return panel_; }
    LambdaEnvVarsTable* environmentTable() const { return envTable_; }

private:
    void showSelected(const LambdaFunction* function);

    AppViewModel& app_;
    LambdaViewModel* vm_;
    ListScreenFrame* frame_;
    ListTableModel<LambdaFunction>* model_;
    LambdaDetailView* detail_;
    BottomTabPanel* panel_;
    LambdaEnvVarsTable* envTable_;
};

}  // namespace pelko
