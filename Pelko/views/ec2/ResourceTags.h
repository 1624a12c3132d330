#pragma once
// The tag section of an EC2 resource inspector (machine image, volume, snapshot, ...), wired to the
// list's view model in one call:
//
//   bindResourceTags(*tags_, *vm_, [this] { return volume_ ? qs(volume_->volumeId) : QString(); });
//   ...
//   tags_->setTags(tagEntries(volume.tags));      // whenever the shown resource changes
//
// Adding and deleting act on the shown resource only while it is still the list's selected row, so
// a tag change never reaches a resource that the inspector no longer shows (the list moved on while
// the editor or the confirmation was open). The section is busy while the view model performs any
// action.

#include "Pelko/models/ec2/EC2Mapping.h"
#include "Pelko/viewmodels/ec2/EC2ResourceViewModel.h"
#include "Pelko/views/frame/TagSection.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace pelko {

// `shownId` gives the id of the resource the inspector shows (empty when none).
template <typename T>
void bindResourceTags(TagSection& tags, EC2ResourceViewModel<T>& vm, std::function<QString()> shownId) {
    const auto target = [&vm, shownId = std::move(shownId)]() -> std::optional<QString> {
        const QString id = shownId();
        if (id.isEmpty() || vm.selectedId() != id || !vm.selectedItem()) return std::nullopt;
        return id;
    };
    tags.setOnAdd([&vm, target](const QString& key, const QString& value) {
        if (const auto id = target()) vm.addTag(*id, key, value);
    });
    tags.setOnDelete([&vm, target](const QString& key) {
        if (const auto id = target()) vm.removeTag(*id, key);
    });
    QObject::connect(&vm, &ListViewModelBase::isPerformingActionChanged, &tags,
                     [&tags, &vm] { tags.setBusy(vm.isPerformingAction()); });
    tags.setBusy(vm.isPerformingAction());
}

}  // namespace pelko
