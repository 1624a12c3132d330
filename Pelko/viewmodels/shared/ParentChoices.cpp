/*
 * Keeps the picker's list and loading flag, storing each new state before its signal goes out, so
 * a slot that reads back sees the new one.
 */
#include "Pelko/viewmodels/shared/ParentChoices.h"

#include <algorithm>

namespace pelko {

QStringList ParentChoices::ids() const {
    QStringList ids;
    ids.reserve(choices_.size());
    for (const Choice& choice : choices_) ids << choice.second;
    return ids;
}

bool ParentChoices::contains(const QString& id) const {
    return std::any_of(choices_.begin(), choices_.end(), [&](const Choice& choice) { return choice.second == id; });
}

void ParentChoices::setChoices(QList<Choice> choices) {
    choices_ = std::move(choices);
    emit choicesChanged();
}

void ParentChoices::setLoading(bool loading) {
    // Setting the state it already has emits nothing.
    if (loading == isLoading_) return;
    isLoading_ = loading;
    emit isLoadingChanged();
}

}  // namespace pelko

#include "moc_ParentChoices.cpp"
