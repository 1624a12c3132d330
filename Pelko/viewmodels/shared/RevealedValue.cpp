/*
 * Holds one revealed value together with its row id and version, and decides when it may be seen
 * or must be dropped. The owner's selection and item signals lead to hide(), which resets the
 * fetch, while value() compares the held id with the selection again on each read. A checked save
 * takes its base version from versionOf() and brings its outcome back through storeSaved().
 */
#include "Pelko/viewmodels/shared/RevealedValue.h"

namespace pelko {

StoredValueChanged::StoredValueChanged(VersionedText value)
    : std::runtime_error("The value was changed since it was revealed (a rotation or another user). The current value "
                         "is shown now: make your change on it and save again."),
      current(std::move(value)) {}

std::optional<VersionedText> changedStoredValue(const std::exception_ptr& error) {
    // std::rethrow_exception() must not be given a null pointer, so no error is answered first.
    if (!error) return std::nullopt;
    try {
        std::rethrow_exception(error);
    } catch (const StoredValueChanged& changed) {
        return changed.current;
    } catch (...) {
        return std::nullopt;
    }
}

RevealedValue::RevealedValue(ListViewModelBase* owner) : QObject(owner), owner_(owner), fetch_(this) {
    fetch_.setFailureHandler([owner](const std::exception_ptr& error) { owner->setErrorMessage(userFacingMessage(error)); });
    connect(&fetch_, &SideFetchBase::changed, this, &RevealedValue::changed);
    // Every change of selection hides the value, also one back to the same row.
    connect(owner, &ListViewModelBase::selectedIdsChanged, this, &RevealedValue::hide);
    // A refresh that still has the held row keeps the value on screen.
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

std::optional<QString> RevealedValue::versionOf(const QString& id) const {
    // Compares with `id`, not with the selection. With none returned, checkedSave() writes without
    // reading the stored version first.
    const Held& held = fetch_.value();
    if (!held.text || held.id != id) return std::nullopt;
    return held.version;
}

void RevealedValue::storeSaved(const QString& id, const VersionedText& value) {
    // A save may finish after the selection has moved on; its value is then dropped. An empty id
    // is refused even when selectedId() is empty too.
    if (id.isEmpty() || id != owner_->selectedId()) return;
    fetch_.setValue(Held{id, value.text, value.version});
}

}  // namespace pelko

#include "moc_RevealedValue.cpp"
