#pragma once
// The tag section of a resource inspector (machine image, volume, snapshot, DB instance, ...),
// wired to the list's view model in one call:
//
//   bindResourceTags(*tags_, *vm_, [this] { return volume_ ? qs(volume_->volumeId) : QString(); });
//   ...
//   tags_->setTags(tagEntries(volume.tags));      // whenever the shown resource changes
//
// Adding and deleting act on the shown resource only while it is still the list's selected row, so
// a tag change never reaches a resource that the inspector no longer shows (the list moved on while
// the editor or the confirmation was open). The view model names the resource a tag request goes
// to (`tagTarget(item)`: an EC2 resource's id, an RDS resource's ARN) and has addTag(target, key,
// value) and removeTag(target, key) (EC2ResourceViewModel, RDSResourceViewModel). The section is
// busy while the view model performs any action.

#include "Pelko/viewmodels/shared/ListViewModelBase.h"
#include "Pelko/views/frame/TagSection.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace pelko {

// `shownId` gives the row id of the resource the inspector shows (empty when none).
template <typename ViewModel>
void bindResourceTags(TagSection& tags, ViewModel& vm, std::function<QString()> shownId) {
    const auto target = [&vm, shownId = std::move(shownId)]() -> std::optional<QString> {
        const QString id = shownId();
        if (id.isEmpty() || vm.selectedId() != id || !vm.selectedItem()) return std::nullopt;
        return vm.tagTarget(*vm.selectedItem());
    };
    tags.setOnAdd([&vm, target](const QString& key, const QString& value) {
        if (const auto resource = target()) vm.addTag(*resource, key, value);
    });
    tags.setOnDelete([&vm, target](const QString& key) {
        if (const auto resource = target()) vm.removeTag(*resource, key);
    });
    QObject::connect(&vm, &ListViewModelBase::isPerformingActionChanged, &tags,
                     [&tags, &vm] { tags.setBusy(vm.isPerformingAction()); });
    tags.setBusy(vm.isPerformingAction());
}

}  // namespace pelko
