#pragma once
// A small row type and a list view model over it whose loads and actions run caller-supplied
// work: the subject of the shared list view-model and list-frame tests.

#include "Pelko/viewmodels/shared/ListViewModel.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pelko::test {

struct Row {
    std::string id;
    std::string name;
    std::optional<double> size;
    std::string metric;
    bool operator==(const Row&) const = default;
};

class RowViewModel : public ListViewModel<Row> {
public:
    RowViewModel() : ListViewModel([](const Row& r) { return QString::fromStdString(r.id); }) {}

    QString notConfiguredText() const override {
        return QStringLiteral("Row service is not configured. Please select a profile and region.");
    }

    bool matchesSearch(const Row& row, const SearchNeedle& needle) const override {
        return needle.matches(row.name) || needle.matches(row.metric);
    }

    void load(const QString& profile, const QString& region, std::function<std::vector<Row>()> work,
              Finished finished = {}) {
        ++loadsStarted;
        startLoad(profile, region, std::move(work),
                  [this](std::vector<Row> rows) { setItems(std::move(rows)); }, std::move(finished));
    }

    // An action that reloads with `reload` after success, as the screens' actions do.
    void act(std::function<void()> work, ActionDone<void> done,
             std::function<std::vector<Row>()> reload = {}) {
        std::function<void(Finished)> after;
        if (reload) {
            after = [this, reload](Finished finish) { load(contextProfile(), contextRegion(), reload, finish); };
        }
        performAction(std::move(work), std::move(done), std::move(after));
    }

    int loadsStarted = 0;
    int contextClears = 0;

protected:
    void clearForContextChange() override {
        ++contextClears;
        ListViewModel::clearForContextChange();
    }
};

inline std::vector<Row> sampleRows() {
    return {
        {"a", "web-10", 2048, "CPUUtilization"},
        {"b", "web-2", 900, "NetworkIn"},
        {"c", "Alpha", std::nullopt, "DiskReadOps"},
        {"d", "beta", 10, "cpu-credit"},
    };
}

}  // namespace pelko::test
