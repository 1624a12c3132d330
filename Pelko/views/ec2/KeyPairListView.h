#pragma once
// The key pair screen: the key pairs of the selected account in the selected region, in a
// searchable, sortable table with the key pair inspector beside it, and "Create key pair" and
// "Import key pair" in the toolbar, each opening its sheet. Deleting and tagging happen in the
// inspector. The screen loads when it is shown (and then selects the pair a pending navigation
// request names by its key name), when the profile or region changes, and on Refresh and retry.

#include <QPointer>
#include <QWidget>

class QToolButton;

namespace pelko {

class AppViewModel;
class KeyPairDetailView;
class KeyPairViewModel;
class KPCreateFormView;
class KPImportFormView;
class ListScreenFrame;
struct KeyPair;
template <typename T>
class ListTableModel;

class KeyPairListView : public QWidget {
    Q_OBJECT
public:
    explicit KeyPairListView(AppViewModel& app, QWidget* parent = nullptr);

    KeyPairViewModel* viewModel() const { return vm_; }
    ListScreenFrame* frame() const { return frame_; }
    ListTableModel<KeyPair>* tableModel() const { return model_; }
    KeyPairDetailView* detailView() const { return detail_; }
    QToolButton* createButton() const { return create_; }
    QToolButton* importButton() const { return import_; }

    // Open the sheets (the toolbar's buttons).
    void openCreate();
    void openImport();
    KPCreateFormView* createSheet() const;
    KPImportFormView* importSheet() const;

private:
    AppViewModel& app_;
    KeyPairViewModel* vm_;
    ListScreenFrame* frame_;
    ListTableModel<KeyPair>* model_;
    KeyPairDetailView* detail_;
    QToolButton* create_;
    QToolButton* import_;
    QPointer<KPCreateFormView> createSheet_;
    QPointer<KPImportFormView> importSheet_;
};

}  // namespace pelko
