// What a create does to its IAM list: it reads the list again quietly. The rows, the selection and
// the table stay while the re-read runs (no loading state), the new row comes with it, and a re-read
// that fails (refused or not) keeps the former rows, turns no screen into "Access Denied" and shows
// in the list's banner; the create was done, and its sheet hears so.

#include "Pelko/viewmodels/iam/IAMViewModel.h"

#include "viewmodels/ec2/ResourceViewModelTestSupport.h"
#include "viewmodels/iam/IAMTestSupport.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <functional>
#include <string>

namespace pelko {
namespace {

using test::act;
using test::failIAM;
using test::iamAnswer;
using test::RoutedFakeAws;
using test::waitUntil;

// The id is "AROA" plus the name, so role "a" gets "AROAa", the firstId its case selects. %7B%7D
// is a URL-encoded empty JSON object, the form in which IAM sends policy documents.
std::string rolesXml(const std::vector<std::string>& names) {
    std::string xml = "<Roles>";
    for (const std::string& n : names)
        xml += "<member><RoleName>" + n + "</RoleName><RoleId>AROA" + n + "</RoleId><Path>/</Path><Arn>arn:aws:iam::1:role/" +
               n + "</Arn><AssumeRolePolicyDocument>%7B%7D</AssumeRolePolicyDocument></member>";
    return xml + "</Roles>";
}

// Gives the shared helper the plain name list that Case::listXml takes. The ids come from that
// helper as "ANPA" plus the name; the test:: prefix picks it rather than this function.
std::string policiesXml(const std::vector<std::string>& names) {
    std::vector<std::pair<std::string, std::string>> policies;
    for (const std::string& n : names) policies.emplace_back(n, "arn:aws:iam::1:policy/" + n);
    return test::policiesXml(policies);
}

// The shared helper leaves the id to its caller, so the "AIDA" prefix is set here: user "a"
// becomes "AIDAa".
std::string usersXml(const std::vector<std::string>& names) {
    std::vector<test::UserSpec> users;
    for (const std::string& n : names) users.push_back({n, "AIDA" + n});
    return test::usersXml(users);
}

// One IAM list and the create that belongs to it, so that a single test body can run against each.
// The checks common to all lists go through ListViewModelBase; the rows are counted by a function
// of the case, which reaches items() on the concrete list.
struct Case {
    const char* name;
    const char* listAction;
    std::function<std::string(const std::vector<std::string>&)> listXml;
    std::function<ListViewModelBase*(IAMViewModel&)> list;
    std::function<std::size_t(IAMViewModel&)> rowCount;
    QString firstId;  // the id of the row "a"
    std::function<void(IAMViewModel&, ListViewModelBase::ActionDone<void>)> create;
};

// In each row the list action, the id prefix in firstId and the create have to belong to the same
// list. A wrong prefix would select an id that no row has. The groups need no wrapper, as the
// shared helper already takes plain names.
const Case kCases[] = {
    {"users", "ListUsers", usersXml, [](IAMViewModel& vm) -> ListViewModelBase* { return vm.users(); },
     [](IAMViewModel& vm) { return vm.users()->items().size(); }, "AIDAa",
     [](IAMViewModel& vm, auto done) { vm.createUser("c", done); }},
    {"groups", "ListGroups", test::groupsXml, [](IAMViewModel& vm) -> ListViewModelBase* { return vm.groups(); },
     [](IAMViewModel& vm) { return vm.groups()->items().size(); }, "AGPAa",
     [](IAMViewModel& vm, auto done) { vm.createGroup("c", done); }},
    {"roles", "ListRoles", rolesXml, [](IAMViewModel& vm) -> ListViewModelBase* { return vm.roles(); },
     [](IAMViewModel& vm) { return vm.roles()->items().size(); }, "AROAa",
     [](IAMViewModel& vm, auto done) { vm.createRole("c", "{}", std::nullopt, done); }},
    {"policies", "ListPolicies", policiesXml, [](IAMViewModel& vm) -> ListViewModelBase* { return vm.policies(); },
     [](IAMViewModel& vm) { return vm.policies()->items().size(); }, "ANPAa",
     [](IAMViewModel& vm, auto done) { vm.createPolicy("c", "{}", QStringLiteral("d"), done); }},
};

TEST(IAMCreateReread, ACreateRereadsItsListQuietlyAndAFailedRereadIsTheListsNotTheCreates) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        RoutedFakeAws aws;
        // Comes before the answers below because it also answers ListUsers, here with no users;
        // the users case then replaces that with its two rows.
        test::answerIAM(aws, {});
        for (const char* action : {"CreateUser", "CreateGroup", "CreateRole", "CreatePolicy"})
            aws.answer(action, 200, iamAnswer(action));
        aws.answer(c.listAction, 200, iamAnswer(c.listAction, c.listXml({"a", "b"})));
        // Whatever the selected row's details need, empty.
        for (const char* detail : {"ListAttachedRolePolicies", "GetGroup", "ListAttachedGroupPolicies",
                                   "GetPolicyVersion", "ListEntitiesForPolicy"})
            aws.answer(detail, 200, iamAnswer(detail));

        IAMViewModel vm;
        ListViewModelBase* list = c.list(vm);
        list->loadContext({QStringLiteral("work"), QStringLiteral("eu-west-1")});
        ASSERT_TRUE(waitUntil([&] { return !list->isLoading(); }));
        ASSERT_EQ(c.rowCount(vm), 2u);
        list->setSelectedId(c.firstId);
        // Watched only from here on, so the signals of the first load are not counted.
        QSignalSpy loading(list, &ListViewModelBase::isLoadingChanged);

        // The list changes on the fake before the create runs. The answer to the create carries no
        // item, so a third row can come only from reading the list again.
        aws.answer(c.listAction, 200, iamAnswer(c.listAction, c.listXml({"a", "b", "c"})));
        EXPECT_TRUE(act([&](auto done) { c.create(vm, done); }));
        EXPECT_EQ(c.rowCount(vm), 3u) << "the re-read brings the new row";
        EXPECT_EQ(list->selectedId(), c.firstId);
        EXPECT_EQ(loading.count(), 0) << "a re-read is no list load: the table stays on screen";

        // Both failures run on the same view model, after the create that succeeded. The former
        // rows are therefore three, and the second message has to take the place of the first.
        for (const auto& [status, code, message] :
             {std::tuple{403, "AccessDenied", "User is not authorized to perform: iam:List"},
              std::tuple{500, "ServiceFailure", "the list is not there"}}) {
            SCOPED_TRACE(code);
            // Only the list action fails. The create action keeps its 200 answer, which separates
            // the outcome of the create from that of the re-read.
            failIAM(aws, c.listAction, status, code, message);
            EXPECT_TRUE(act([&](auto done) { c.create(vm, done); })) << "the create was done: its sheet closes";
            EXPECT_EQ(list->errorMessage().value_or(""), QString::fromUtf8(message));
            EXPECT_FALSE(list->isAccessDenied()) << "a refused re-read turns no screen into Access Denied";
            EXPECT_EQ(c.rowCount(vm), 3u) << "the former rows stay";
            EXPECT_EQ(list->selectedId(), c.firstId);
            // The spy is never cleared, so zero here covers the successful re-read and each failed
            // one so far.
            EXPECT_EQ(loading.count(), 0);
            EXPECT_FALSE(list->isPerformingAction());
        }
    }
}

}  // namespace
}  // namespace pelko
