#pragma once
// The state of the "API:" picker of the routes and stages screens: the summaries of the newest load
// of one profile and region, sorted by name for the user's locale, whether that load runs, and the
// signal that the chosen API changed. The view model of each screen owns one, loads it and keeps
// the chosen API (ApiGatewayChildViewModel).

#include "Pelko/services/ApiGatewayV2Service.h"

#include <QObject>

#include <vector>

namespace pelko {

// Sorted stably by name, case-insensitive in the user's locale; digits compare as text, so "api10"
// comes before "api9", and names equal but for their case keep the service's order.
std::vector<ApiGatewayApiSummary> sortedApiSummaries(std::vector<ApiGatewayApiSummary> summaries);

class ApiGatewayApiChoices : public QObject {
    Q_OBJECT
public:
    explicit ApiGatewayApiChoices(QObject* parent = nullptr) : QObject(parent) {}

    const std::vector<ApiGatewayApiSummary>& summaries() const { return summaries_; }
    // Notifies always (a list).
    void setSummaries(std::vector<ApiGatewayApiSummary> summaries);
    bool isLoading() const { return isLoading_; }
    void setIsLoading(bool value);

signals:
    void summariesChanged();
    void isLoadingChanged();
    // The view model chose another API (or none) and has dropped what belonged to the old one.
    void selectedApiIdChanged();

private:
    std::vector<ApiGatewayApiSummary> summaries_;
    bool isLoading_ = false;
};

}  // namespace pelko
