#pragma once
// The secret screen ("Secrets"): the secrets of the selected account and region in a searchable
// table sorted on a header click only (a load shows the service's order), the secret inspector
// beside it and, while a secret is selected, its value panel under the table. "Create secret" in
// the toolbar opens the create sheet. The screen loads when it is shown, when the profile or region
// changes, and on Refresh and retry.

#include "Pelko/models/secretsmanager/SecretsManagerSecret.h"
#include "Pelko/views/secretsmanager/CreateSecretSheet.h"

#include <QPointer>
#include <QWidget>

namespace pelko {

class AppViewModel;
class ListScreenFrame;
class SecretsManagerSecretDetailView;
class SecretsManagerSecretValueTab;
class SecretsManagerSecretViewModel;
template <typename T>
class ListTableModel;

class SecretsManagerSecretListView : public QWidget {
    Q_OBJECT
public:
    explicit SecretsManagerSecretListView(AppViewModel& app, QWidget* parent = nullptr);

    // Opens the create sheet with empty fields.
    void openCreateSheet();

    SecretsManagerSecretViewModel* viewModel() const { return vm_; }
    ListScreenFrame* frame() const { return frame_; }
    ListTableModel<SecretsManagerSecret>* tableModel() const { return model_; }
    SecretsManagerSecretDetailView* detailView() const { return detail_; }
    SecretsManagerSecretValueTab* valueTab() const { return valueTab_; }
    CreateSecretSheet* createSheet() const { return createSheet_; }

private:
    AppViewModel& app_;
    SecretsManagerSecretViewModel* vm_;
    ListScreenFrame* frame_;
    ListTableModel<SecretsManagerSecret>* model_;
    SecretsManagerSecretDetailView* detail_;
    SecretsManagerSecretValueTab* valueTab_;
    QPointer<CreateSecretSheet> createSheet_;
};

}  // namespace pelko
