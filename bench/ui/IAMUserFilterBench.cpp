// The IAM users screen with 10,000 users: a search keystroke through the whole screen (view model,
// table model, visible table). Target: under 20 ms.

#include "Pelko/viewmodels/app/AppViewModel.h"
#include "Pelko/viewmodels/iam/IAMViewModel.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/TableModel.h"
#include "Pelko/views/iam/IAMUserListView.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>
#include <random>

namespace {

using namespace pelko;

std::vector<IAMUser> makeUsers(int count) {
    static const char* names[] = {"alice", "bob", "deploy-bot", "Admin", "ci-runner", "ops", "Data-Team", "auditor"};
    static const char* paths[] = {"/", "/ops/", "/service/", "/engineering/backend/"};
    // The fixed seed gives the same ids, names and paths on each run; password dates are offsets
    // from the current time, so they move with the clock.
    std::mt19937 random(5);
    std::vector<IAMUser> users;
    users.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        IAMUser user;
        char id[32];
        // The cast makes the argument match `%X`. The id takes 21 bytes with its terminator, well
        // within the buffer.
        std::snprintf(id, sizeof id, "AIDA%016X", static_cast<unsigned>(random()));
        user.userId = id;
        // The index suffix keeps names distinct even when the same base is drawn again, as in
        // "ops-3" and "ops-8".
        user.userName = std::string(names[random() % 8]) + "-" + std::to_string(i);
        user.path = paths[random() % 4];
        // Needs the path and name set above; each path starts and ends with a slash, giving
        // "user/ops/alice-3".
        user.arn = "arn:aws:iam::123456789012:user" + user.path + user.userName;
        user.createdDate = std::chrono::system_clock::time_point(std::chrono::seconds(1500000000 + random() % 200000000));
        // About half the users keep this unset, so the table holds both cases.
        if (random() % 2) user.passwordLastUsed = std::chrono::system_clock::now() - std::chrono::hours(random() % 5000);
        users.push_back(std::move(user));
    }
    return users;
}

// The screen without a selected profile (so it loads nothing by itself) holding `count` users.
struct Screen {
    explicit Screen(int count) {
        AppViewModel::Dependencies deps;
        deps.preferences = std::make_shared<QSettings>(dir.filePath("preferences.ini"), QSettings::IniFormat);
        deps.homeDir = dir.path().toStdString();
        app = std::make_unique<AppViewModel>(deps);
        app->setSelectedProfile(std::nullopt);
        view = std::make_unique<IAMUserListView>(*app);
        view->resize(1200, 800);
        view->show();
        QCoreApplication::processEvents();
        view->viewModel()->users()->setItems(makeUsers(count));
        // Events posted by filling the table are handled here, outside the measured loop.
        QCoreApplication::processEvents();
    }
    // Members are destroyed in reverse order: the view goes before the app model it was built on,
    // and the directory holding the preferences goes last.
    QTemporaryDir dir;
    std::unique_ptr<AppViewModel> app;
    std::unique_ptr<IAMUserListView> view;
};

void BM_IAMUserScreen_SearchKeystroke(benchmark::State& state) {
    Screen screen(static_cast<int>(state.range(0)));
    bool longer = false;
    for (auto _ : state) {
        // Alternating texts make each search differ from the one before, narrowing and widening
        // the match in turn.
        screen.view->viewModel()->users()->setSearchText(longer ? QStringLiteral("deploy-bot-1") : QStringLiteral("deploy-bot-"));
        longer = !longer;
        // Inside the timed loop, so work the search posts to the event queue counts too.
        QCoreApplication::processEvents();
    }
    // Read after the last search: an odd number of iterations ends on "deploy-bot-", an even one
    // on "deploy-bot-1".
    state.counters["rows"] = screen.view->tableModel()->rowCount();
}
BENCHMARK(BM_IAMUserScreen_SearchKeystroke)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
