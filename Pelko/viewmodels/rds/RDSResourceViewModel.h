#pragma once
// The view model of a screen that lists one kind of RDS resource with tags (DB instances, DB
// snapshots): ListViewModel<T> plus the screen's RDSService and what every such screen does alike.
//
//   addTag / removeTag   AddTagsToResource with one tag / RemoveTagsFromResource with the key alone,
//                        by the resource's ARN, in the context of the newest load; on success the
//                        first row with that ARN has its tags changed in place, with no reload (a
//                        row the list no longer holds changes nothing)
//   removingRow(id)      (ListViewModel's) the follow-up of a deletion
//
// One key per request, so a change never drops another tag. The follow-ups go by the action's own
// outcome, never by errorMessage. T has `tags` and an `arn()`.

#include "Pelko/services/RDSService.h"
#include "Pelko/viewmodels/shared/ListViewModel.h"

#include <memory>

namespace pelko {

template <typename T>
class RDSResourceViewModel : public ListViewModel<T> {
public:
    using Finished = ListViewModelBase::Finished;
    template <typename R>
    using ActionDone = ListViewModelBase::ActionDone<R>;

    const std::shared_ptr<RDSService>& rdsService() const { return service_; }
    QString notConfiguredText() const override { return notConfiguredTextOf(service_); }

    // What a tag request names: the resource's ARN.
    QString tagTarget(const T& item) const { return qs(item.arn()); }

    void addTag(const QString& arn, const QString& key, const QString& value, ActionDone<void> done = {}) {
        this->performAction(
            [service = this->inContext(service_), a = utf8(arn), k = utf8(key), v = utf8(value)] {
                service()->addTagsToResource(a, {{k, v}});
            },
            std::move(done), [this, a = utf8(arn), k = utf8(key), v = utf8(value)](Finished finish) {
                editRowWithArn(a, [&](T& item) { item.tags[k] = v; });
                finish();
            });
    }

    void removeTag(const QString& arn, const QString& key, ActionDone<void> done = {}) {
        this->performAction(
            [service = this->inContext(service_), a = utf8(arn), k = utf8(key)] {
                service()->removeTagsFromResource(a, {k});
            },
            std::move(done), [this, a = utf8(arn), k = utf8(key)](Finished finish) {
                editRowWithArn(a, [&](T& item) { item.tags.erase(k); });
                finish();
            });
    }

protected:
    RDSResourceViewModel(typename ListViewModel<T>::IdOf idOf, QObject* parent)
        : ListViewModel<T>(std::move(idOf), parent), service_(std::make_shared<RDSService>()) {}

    std::shared_ptr<RDSService> service_;

private:
    void editRowWithArn(const std::string& arn, const std::function<void(T&)>& edit) {
        const auto& rows = this->items();
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].arn() != arn) continue;
            this->editItems([&](typename ListViewModel<T>::Items& items) { edit(items[i]); });
            return;
        }
    }
};

}  // namespace pelko
