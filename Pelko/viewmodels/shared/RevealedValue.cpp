#include "Pelko/viewmodels/shared/RevealedValue.h"

namespace pelko {

RevealedValue::RevealedValue(ListViewModelBase* owner) : QObject(owner), owner_(owner), fetch_(this) {
    fetch_.setFailureHandler([owner](const std::exception_ptr& error) { owner->setErrorMessage(userFacingMessage(error)); });
    connect(&fetch_, &SideFetchBase::changed, this, &RevealedValue::changed);
    // Every change of selection hides the value, also one back to the same row.
    connect(owner, &ListViewModelBase::selectedIdsChanged, this, &RevealedValue::hide);
    connect(owner, &ListViewModelBase::itemsChanged, this, [this] {
        const Held& held = fetch_.value();
        if (held.text && !owner_->hasItemWithId(held.id)) hide();
    });
}

std::optional<QString> RevealedValue::value() const {
    const Held& held = fetch_.value();
    if (!held.text || held.id != owner_->selectedId()) return std::nullopt;
    return held.text;
}

void RevealedValue::hide() {
    if (!fetch_.value().text && !fetch_.isLoading()) return;
    fetch_.reset();
}

void RevealedValue::storeSaved(const QString& id, const QString& text) {
    if (id.isEmpty() || id != owner_->selectedId()) return;
    fetch_.setValue(Held{id, text});
}

}  // namespace pelko
