// Search keystrokes after the first on list screens holding 100,000 rows: the rows arrive as a
// load's answer does (prepared on a worker), a first keystroke is typed into the empty search
// three times (the median is `first_step_ms`, held to 50 ms as any step), and then a user types a
// word and takes it back again, one character at a time, three times over. Each keystroke is one
// step: the search, the table filtered again and laid out, and its repaint (bench::timedStep). A
// keystroke's cost is the median of its three typings, so that a stall of the machine in one of
// them is not counted as the screen's; `max_step_ms` is the costliest keystroke, which
// bench/ui_check.py holds to 25 ms. Every character typed, the first too, leaves out some rows.
//
//   BM_SSMParameterScreen_LaterKeystroke/N   parameters named by path ("/prod/payments-12/db/password")
//   BM_IAMUserScreen_LaterKeystroke/N        users, roles and policies with their paths and ARNs
//   BM_IAMRoleScreen_LaterKeystroke/N
//   BM_IAMPolicyScreen_LaterKeystroke/N
//   BM_LambdaScreen_LaterKeystroke/N         functions with runtimes and descriptions
//   BM_SecretScreen_LaterKeystroke/N         secrets with descriptions and ARNs
//   BM_LogGroupScreen_LaterKeystroke/N       log groups of Lambda functions and services

#include "Pelko/viewmodels/cloudwatch/CloudWatchLogGroupViewModel.h"
#include "Pelko/viewmodels/iam/IAMViewModel.h"
#include "Pelko/viewmodels/lambda/LambdaViewModel.h"
#include "Pelko/viewmodels/secretsmanager/SecretsManagerSecretViewModel.h"
#include "Pelko/viewmodels/ssm/SSMParameterViewModel.h"
#include "Pelko/views/cloudwatch/CloudWatchLogGroupListView.h"
#include "Pelko/views/frame/TableModel.h"
#include "Pelko/views/iam/IAMPolicyListView.h"
#include "Pelko/views/iam/IAMRoleListView.h"
#include "Pelko/views/iam/IAMUserListView.h"
#include "Pelko/views/lambda/LambdaListView.h"
#include "Pelko/views/secretsmanager/SecretsManagerSecretListView.h"
#include "Pelko/views/ssm/SSMParameterListView.h"
#include "bench/ui/ScreenFixture.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTableView>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <future>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace pelko;

const char* const kEnvironments[] = {"prod", "staging", "dev", "qa"};
const char* const kServices[] = {"payments", "orders", "Checkout", "search-api", "inventory", "auth", "billing",
                                 "notifications", "reporting", "media-Transcoder"};
const char* const kTeams[] = {"platform", "data", "web", "mobile", "security"};

std::string pick(const char* const* words, size_t count, std::mt19937& random) { return words[random() % count]; }
template <size_t N>
std::string pick(const char* const (&words)[N], std::mt19937& random) {
    return pick(words, N, random);
}

aws::TimePoint someDate(std::mt19937& random) {
    return aws::TimePoint(std::chrono::seconds(1'500'000'000 + random() % 250'000'000));
}

// `count` rows, each filled in turn from one seeded generator, so every run makes the same rows.
template <typename Row, typename Fill>
std::vector<Row> makeRows(int count, unsigned seed, Fill fill) {
    std::mt19937 random(seed);
    std::vector<Row> rows;
    rows.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Row row;
        fill(row, i, random);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<SSMParameter> makeParameters(int count) {
    static const char* keys[] = {"db/password", "db/host", "api/token", "config/url", "feature-flags", "smtp/user"};
    return makeRows<SSMParameter>(count, 21, [&](SSMParameter& p, int i, std::mt19937& random) {
        const std::string service = pick(kServices, random) + "-" + std::to_string(i % 997);
        p.name = "/" + pick(kEnvironments, random) + "/" + service + "/" + pick(keys, random) + "-" + std::to_string(i);
        p.arn = "arn:aws:ssm:eu-west-1:123456789012:parameter" + p.name;
        p.type = SSMParameter::kAllTypes[random() % 3];
        p.tier = random() % 5 == 0 ? "Advanced" : "Standard";
        p.version = 1 + random() % 40;
        p.lastModifiedDate = someDate(random);
        p.lastModifiedUser = "arn:aws:iam::123456789012:user/" + pick(kTeams, random) + "-deployer";
        if (random() % 3 != 0) p.description = "Settings of " + service + " owned by the " + pick(kTeams, random) + " team";
        p.dataType = "text";
    });
}

std::vector<IAMUser> makeUsers(int count) {
    static const char* names[] = {"alice", "bob", "deploy-bot", "Admin", "ci-runner", "ops", "Data-Team", "auditor"};
    return makeRows<IAMUser>(count, 5, [&](IAMUser& user, int i, std::mt19937& random) {
        user.userId = bench::randomResourceId("AIDA", random);
        user.userName = pick(names, random) + "-" + std::to_string(i);
        user.path = "/" + pick(kTeams, random) + "/";
        user.arn = "arn:aws:iam::123456789012:user" + user.path + user.userName;
        user.createdDate = someDate(random);
    });
}

std::vector<IAMRole> makeRoles(int count) {
    return makeRows<IAMRole>(count, 6, [&](IAMRole& role, int i, std::mt19937& random) {
        const std::string service = pick(kServices, random);
        role.roleId = bench::randomResourceId("AROA", random);
        role.roleName = service + "-" + pick(kEnvironments, random) + "-execution-role-" + std::to_string(i);
        role.path = "/service-role/";
        role.arn = "arn:aws:iam::123456789012:role" + role.path + role.roleName;
        if (random() % 2) role.description = "Allows " + service + " tasks to call AWS services on your behalf";
        role.createdDate = someDate(random);
    });
}

std::vector<IAMPolicy> makePolicies(int count) {
    static const char* actions[] = {"ReadOnly", "FullAccess", "Deploy", "S3Write", "KMSDecrypt", "LogsPut"};
    return makeRows<IAMPolicy>(count, 7, [&](IAMPolicy& policy, int i, std::mt19937& random) {
        const std::string service = pick(kServices, random);
        policy.policyId = bench::randomResourceId("ANPA", random);
        policy.policyName = service + "-" + pick(actions, random) + "-" + std::to_string(i);
        policy.path = "/" + pick(kTeams, random) + "/";
        policy.arn = "arn:aws:iam::123456789012:policy" + policy.path + policy.policyName;
        if (random() % 2) policy.description = "Grants " + service + " what the " + pick(kTeams, random) + " team deploys";
        policy.attachmentCount = random() % 12;
        policy.createdDate = someDate(random);
    });
}

std::vector<LambdaFunction> makeFunctions(int count) {
    static const char* runtimes[] = {"python3.12", "nodejs20.x", "java21", "provided.al2023", "ruby3.3"};
    return makeRows<LambdaFunction>(count, 8, [&](LambdaFunction& f, int i, std::mt19937& random) {
        const std::string service = pick(kServices, random);
        f.functionName = service + "-" + pick(kEnvironments, random) + "-handler-" + std::to_string(i);
        f.functionArn = "arn:aws:lambda:eu-west-1:123456789012:function:" + f.functionName;
        f.runtime = pick(runtimes, random);
        f.handler = "index.handler";
        f.codeSize = 1000 + random() % 5'000'000;
        f.role = "arn:aws:iam::123456789012:role/" + service + "-execution-role";
        if (random() % 2) f.description = "Handles " + service + " events for the " + pick(kTeams, random) + " team";
    });
}

std::vector<SecretsManagerSecret> makeSecrets(int count) {
    return makeRows<SecretsManagerSecret>(count, 9, [&](SecretsManagerSecret& s, int i, std::mt19937& random) {
        const std::string service = pick(kServices, random);
        s.name = pick(kEnvironments, random) + "/" + service + "/credentials-" + std::to_string(i);
        s.arn = "arn:aws:secretsmanager:eu-west-1:123456789012:secret:" + s.name + "-AbCdEf";
        if (random() % 2) s.description = "Database credentials of " + service;
        s.createdDate = someDate(random);
    });
}

std::vector<CloudWatchLogGroup> makeLogGroups(int count) {
    static const char* kinds[] = {"/aws/lambda/", "/aws/ecs/", "/aws/rds/instance/", "/aws/apigateway/", "/app/"};
    return makeRows<CloudWatchLogGroup>(count, 10, [&](CloudWatchLogGroup& g, int i, std::mt19937& random) {
        g.logGroupName = pick(kinds, random) + pick(kServices, random) + "-" + pick(kEnvironments, random) + "-" +
                         std::to_string(i);
        g.logGroupArn = "arn:aws:logs:eu-west-1:123456789012:log-group:" + g.logGroupName + ":*";
    });
}

double median(std::vector<double> times) {
    std::nth_element(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2), times.end());
    return times[times.size() / 2];
}

// A word typed one character at a time and taken back again: every prefix of `word` from two
// characters on, longest last, then the shorter ones back down to its first character, so that the
// texts taken in a round, round after round, each differ from the one before.
std::vector<QString> typedAndTakenBack(const QString& word) {
    std::vector<QString> texts;
    for (qsizetype n = 2; n <= word.size(); ++n) texts.push_back(word.left(n));
    for (qsizetype n = word.size() - 1; n >= 1; --n) texts.push_back(word.left(n));
    return texts;
}

// `list` (the screen's view model, or the IAM list it shows) given `rows` as a load's answer, the
// word's first character typed into the empty search three times (a first keystroke, the median of
// the three: `first_step_ms`), then every text of typedAndTakenBack(word) in turn, one per
// iteration. Each step ends once the table has painted what it changed (bench::timedStep).
template <typename View, typename List, typename Row>
void laterKeystrokes(benchmark::State& state, List* (*listOf)(View&), std::vector<Row> (*make)(int),
                     const QString& word) {
    const int count = static_cast<int>(state.range(0));
    bench::ScreenFixture<View> screen;
    List& list = *listOf(*screen.view);
    auto answer = std::async(std::launch::async, [prepare = list.preparer(), rows = make(count)]() mutable {
                      return prepare(std::move(rows));
                  }).get();
    list.setPreparedItems(std::move(answer));
    QCoreApplication::processEvents();
    if (screen.view->tableModel()->rowCount() != count) state.SkipWithError("the screen does not show every row");
    // Each step's repaint is its own: a keystroke that changes the rows shown paints the table in
    // its step (else its rows would be painted in the next step, and counted there).
    bench::PaintCount painted(screen.view->frame()->tableView()->viewport());
    bool paintedInStep = true;
    auto keystroke = [&](const QString& text) {
        const int rowsBefore = screen.view->tableModel()->rowCount();
        const int paintsBefore = painted.paints();
        const double ms = bench::timedStep([&] { list.setSearchText(text); });
        if (screen.view->tableModel()->rowCount() != rowsBefore && painted.paints() == paintsBefore) paintedInStep = false;
        return ms;
    };
    // The first keystroke typed three times, the search cleared before each (untimed).
    std::vector<double> firstTypings;
    for (int typing = 0; typing < 3; ++typing) {
        keystroke(QString());
        firstTypings.push_back(keystroke(word.left(1)));
    }
    state.counters["first_step_ms"] = median(firstTypings);
    const int firstShown = screen.view->tableModel()->rowCount();
    state.counters["first_rows_shown"] = firstShown;

    const std::vector<QString> texts = typedAndTakenBack(word);
    std::vector<std::vector<double>> typings(texts.size());
    int fewest = count;
    size_t next = 0;
    for (auto _ : state) {
        const size_t k = next++ % texts.size();
        typings[k].push_back(keystroke(texts[k]));
        fewest = std::min(fewest, screen.view->tableModel()->rowCount());
    }
    if (firstShown >= count) state.SkipWithError("the first keystroke's character matches every row");
    if (fewest <= 0 || fewest >= count) state.SkipWithError("the search did not filter the rows");
    if (!paintedInStep) state.SkipWithError("a keystroke that changed the rows shown did not paint them in its step");
    double costliest = 0;
    for (std::vector<double>& times : typings) {
        if (!times.empty()) costliest = std::max(costliest, median(times));
    }
    state.counters["max_step_ms"] = costliest;
    state.counters["fewest_rows_shown"] = fewest;
}

// The words typed, each beginning with a character that some rows lack, so that the first
// keystroke filters too; each case types and takes back its word three times.
constexpr const char* kParameterWord = "prod/payments-12/db";
constexpr const char* kUserWord = "ci-runner-12";
constexpr const char* kRoleWord = "payments-prod-ex";
constexpr const char* kPolicyWord = "billing-deploy-1";
constexpr const char* kFunctionWord = "search-api-dev";
constexpr const char* kSecretWord = "prod/payments/c";
constexpr const char* kLogGroupWord = "inventory-dev-1";
constexpr benchmark::IterationCount typedThrice(const char* word) {
    return 3 * (2 * static_cast<benchmark::IterationCount>(std::char_traits<char>::length(word)) - 2);
}

void BM_SSMParameterScreen_LaterKeystroke(benchmark::State& state) {
    laterKeystrokes<SSMParameterListView>(
        state, +[](SSMParameterListView& view) { return view.viewModel(); }, makeParameters,
        QString::fromLatin1(kParameterWord));
}
void BM_IAMUserScreen_LaterKeystroke(benchmark::State& state) {
    laterKeystrokes<IAMUserListView>(
        state, +[](IAMUserListView& view) { return view.viewModel()->users(); }, makeUsers,
        QString::fromLatin1(kUserWord));
}
void BM_IAMRoleScreen_LaterKeystroke(benchmark::State& state) {
    laterKeystrokes<IAMRoleListView>(
        state, +[](IAMRoleListView& view) { return view.viewModel()->roles(); }, makeRoles,
        QString::fromLatin1(kRoleWord));
}
void BM_IAMPolicyScreen_LaterKeystroke(benchmark::State& state) {
    laterKeystrokes<IAMPolicyListView>(
        state, +[](IAMPolicyListView& view) { return view.viewModel()->policies(); }, makePolicies,
        QString::fromLatin1(kPolicyWord));
}
void BM_LambdaScreen_LaterKeystroke(benchmark::State& state) {
    laterKeystrokes<LambdaListView>(
        state, +[](LambdaListView& view) { return view.viewModel(); }, makeFunctions,
        QString::fromLatin1(kFunctionWord));
}
void BM_SecretScreen_LaterKeystroke(benchmark::State& state) {
    laterKeystrokes<SecretsManagerSecretListView>(
        state, +[](SecretsManagerSecretListView& view) { return view.viewModel(); }, makeSecrets,
        QString::fromLatin1(kSecretWord));
}
void BM_LogGroupScreen_LaterKeystroke(benchmark::State& state) {
    laterKeystrokes<CloudWatchLogGroupListView>(
        state, +[](CloudWatchLogGroupListView& view) { return view.viewModel(); }, makeLogGroups,
        QString::fromLatin1(kLogGroupWord));
}

BENCHMARK(BM_SSMParameterScreen_LaterKeystroke)->Arg(100000)->Iterations(typedThrice(kParameterWord))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IAMUserScreen_LaterKeystroke)->Arg(100000)->Iterations(typedThrice(kUserWord))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IAMRoleScreen_LaterKeystroke)->Arg(100000)->Iterations(typedThrice(kRoleWord))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IAMPolicyScreen_LaterKeystroke)->Arg(100000)->Iterations(typedThrice(kPolicyWord))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LambdaScreen_LaterKeystroke)->Arg(100000)->Iterations(typedThrice(kFunctionWord))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SecretScreen_LaterKeystroke)->Arg(100000)->Iterations(typedThrice(kSecretWord))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LogGroupScreen_LaterKeystroke)->Arg(100000)->Iterations(typedThrice(kLogGroupWord))->Unit(benchmark::kMillisecond);

}  // namespace
