#pragma once
// A ResourceInspector whose one action is "Delete" and whose sections are made anew for each
// resource shown (rows come and go with the resource's dates, rotation, tags): the header (the
// name, and an optional badge under it), the action row ("Delete" and the busy indicator), then
// the resource's sections.
//
//   SecretsManagerSecretDetailView::setSecret(const SecretsManagerSecret& s) {
//       titleLabel()->setText(qs(s.name));
//       QVBoxLayout* column = replaceSections();
//       QVBoxLayout* properties = addInspectorSection(column, "Properties");
//       ...
//   }
//   void confirmDelete() override { confirmDeletion("Delete Secret", "...", [vm, name] { vm->deleteSecret(name); }); }

#include "Pelko/views/frame/ResourceInspector.h"

namespace pelko {

class DeleteOnlyInspector : public ResourceInspector {
    Q_OBJECT
public:
    // Opens the confirmation of the shown resource's deletion ("Delete" in the action row).
    virtual void confirmDelete() = 0;

protected:
    // `badge` (none: nullptr) stands under the title.
    DeleteOnlyInspector(ListViewModelBase* viewModel, QWidget* badge, QWidget* parent = nullptr);
};

}  // namespace pelko
