#pragma once
// An inspector whose one action is "Delete" and whose sections are made anew for each resource
// shown (rows come and go with the resource's dates, rotation, tags): the header (the name in the
// inspector's title font, and an optional badge under it), the action row ("Delete" with a busy
// indicator beside it while the list's view model runs an action), then the resource's sections.
//
//   SecretsManagerSecretDetailView::setSecret(const SecretsManagerSecret& s) {
//       titleLabel()->setText(qs(s.name));
//       QVBoxLayout* column = replaceSections();
//       QVBoxLayout* properties = addInspectorSection(column, "Properties");
//       ...
//   }
//   void confirmDelete() override { confirmDeletion("Delete Secret", "...", [vm, name] { vm->deleteSecret(name); }); }

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QMessageBox;
class QPushButton;
class QVBoxLayout;

namespace pelko {

class BusyIndicator;
class ListViewModelBase;
class PropertyRow;

class DeleteOnlyInspector : public QWidget {
    Q_OBJECT
public:
    // Opens the confirmation of the shown resource's deletion ("Delete" in the action row).
    virtual void confirmDelete() = 0;

    // ---- For tests and keyboard access.
    QLabel* titleLabel() const { return title_; }
    QPushButton* deleteButton() const { return delete_; }
    BusyIndicator* actionIndicator() const { return busy_; }
    // The property row with that label; nullptr when none shows.
    PropertyRow* propertyRow(const QString& label) const;
    QMessageBox* confirmation() const;

protected:
    // `badge` (none: nullptr) stands under the title.
    DeleteOnlyInspector(ListViewModelBase* viewModel, QWidget* badge, QWidget* parent = nullptr);

    // Drops the sections of the resource shown before and gives the column for the new ones.
    QVBoxLayout* replaceSections();
    // Asks `title` / `message` with a destructive "Delete"; `remove` runs on "Delete" only while the
    // account and region are still the ones the question was asked in.
    void confirmDeletion(const QString& title, const QString& message, std::function<void()> remove);

private:
    void refreshBusy();

    ListViewModelBase* vm_;
    QLabel* title_;
    QPushButton* delete_;
    BusyIndicator* busy_;
    QVBoxLayout* host_;
    QWidget* sections_ = nullptr;
    QPointer<QMessageBox> confirmation_;
};

}  // namespace pelko
