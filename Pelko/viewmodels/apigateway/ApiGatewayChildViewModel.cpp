#include "Pelko/viewmodels/apigateway/ApiGatewayChildViewModel.h"

#include "Pelko/viewmodels/shared/QtText.h"

#include <QCollator>

#include <algorithm>

namespace pelko {

std::vector<ApiGatewayApiSummary> sortedApiSummaries(std::vector<ApiGatewayApiSummary> summaries) {
    // One collator per call: a QCollator is not to be shared between threads.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(false);
    std::vector<QString> keys;
    keys.reserve(summaries.size());
    for (const ApiGatewayApiSummary& s : summaries) keys.push_back(qs(s.name));
    std::vector<size_t> order(summaries.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return collator.compare(keys[a], keys[b]) < 0; });
    std::vector<ApiGatewayApiSummary> sorted;
    sorted.reserve(summaries.size());
    for (const size_t i : order) sorted.push_back(std::move(summaries[i]));
    return sorted;
}

}  // namespace pelko
