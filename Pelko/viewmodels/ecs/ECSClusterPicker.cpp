/*
 * Stores the cluster names and the loading flag, assigning each before its signal so that slots
 * read the new value.
 */
#include "Pelko/viewmodels/ecs/ECSClusterPicker.h"

#include <utility>

namespace pelko {

void ECSClusterPicker::setNames(QStringList names) {
    names_ = std::move(names);
    emit namesChanged();
}

void ECSClusterPicker::setLoading(bool loading) {
    if (loading == isLoading_) return;
    isLoading_ = loading;
    emit isLoadingChanged();
}

}  // namespace pelko
