#pragma once
// The view model of a screen that lists one kind of EC2 resource with tags (machine images, volumes,
// snapshots, and the network resources to come): ListViewModel<T> plus the screen's EC2Service and
// what every such screen does alike.
//
//   addTag / removeTag   CreateTags with one tag / DeleteTags with the key alone, in the context of
//                        the newest load; on success the row's tags change in place, with no reload
//   removingRow(id)      (ListViewModel's) the follow-up of a deletion
//
// The follow-ups go by the action's own outcome, never by errorMessage, so a tag added while
// another action fails still shows. T has a `tags` map from key to value.

#include "Pelko/services/EC2Service.h"
#include "Pelko/viewmodels/shared/ListViewModel.h"

#include <memory>

namespace pelko {

template <typename T>
class EC2ResourceViewModel : public ListViewModel<T> {
public:
    using Finished = ListViewModelBase::Finished;
    template <typename R>
    using ActionDone = ListViewModelBase::ActionDone<R>;

    QString notConfiguredText() const override { return notConfiguredTextOf(service_); }

    // CreateTags with this one tag; an existing key gets the new value.
    void addTag(const QString& resourceId, const QString& key, const QString& value, ActionDone<void> done = {}) {
        this->performAction(
            [service = this->inContext(service_), id = utf8(resourceId), k = utf8(key), v = utf8(value)] {
                service()->createTags({id}, {EC2Service::TagPair{k, v}});
            },
            std::move(done), [this, resourceId, k = utf8(key), v = utf8(value)](Finished finish) {
                this->editItem(resourceId, [&](T& item) { item.tags[k] = v; });
                finish();
            });
    }

    // What a tag request names: the resource's id.
    QString tagTarget(const T& item) const { return this->idOf()(item); }

    // DeleteTags with the key alone, so the tag goes whatever its value.
    void removeTag(const QString& resourceId, const QString& key, ActionDone<void> done = {}) {
        this->performAction(
            [service = this->inContext(service_), id = utf8(resourceId), k = utf8(key)] {
                service()->deleteTags({id}, {k});
            },
            std::move(done), [this, resourceId, k = utf8(key)](Finished finish) {
                this->editItem(resourceId, [&](T& item) { item.tags.erase(k); });
                finish();
            });
    }

protected:
    EC2ResourceViewModel(typename ListViewModel<T>::IdOf idOf, QObject* parent)
        : ListViewModel<T>(std::move(idOf), parent), service_(std::make_shared<EC2Service>()) {}

    std::shared_ptr<EC2Service> service_;
};

}  // namespace pelko
