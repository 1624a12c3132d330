// The rules every child screen's view model shares (ChildListViewModel): parents loaded apart from
// the children, failures that never read as "none found", the newest answer winning, and a change of
// account or region dropping the chosen parent.
#include "Pelko/viewmodels/shared/ChildListViewModel.h"

#include "Pelko/aws/AwsError.h"
#include "support/ui/EventLoopWaits.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <future>
#include <mutex>

namespace pelko {
namespace {

using test::drainAsync;
using test::waitUntil;

struct Child {
    std::string id;
};

// Parents and pages as the test gives them; every page asked for is recorded as "parent@token".
class Children : public ChildListViewModel<Child, std::string> {
public:
    Children() : ChildListViewModel([](const Child& c) { return qs(c.id); }, nameChoice) {}

    QString notConfiguredText() const override { return "Test service is not configured."; }

    std::function<std::vector<std::string>()> parentList = [] { return std::vector<std::string>{"a", "b"}; };
    std::function<Page<Child>(const std::string& parent, const PageToken& token)> page =
        [](const std::string& parent, const PageToken&) { return Page<Child>{{{parent + "-1"}, {parent + "-2"}}, {}}; };

    std::vector<std::string> asked() const {
        std::lock_guard lock(mutex_);
        return asked_;
    }

protected:
    std::function<std::vector<std::string>()> parentsWork(const QString&, const QString&) override { return parentList; }
    ChildPage childPage(const QString& parentId) override {
        return [this, page = page, parent = utf8(parentId)](const PageToken& token) {
            {
                std::lock_guard lock(mutex_);
                asked_.push_back(parent + "@" + (token ? *token : std::string()));
            }
            return page(parent, token);
        };
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> asked_;
};

std::vector<std::string> idsOf(const std::vector<Child>& rows) {
    std::vector<std::string> ids;
    for (const Child& row : rows) ids.push_back(row.id);
    return ids;
}

void loadParents(Children& vm, const QString& profile = "dev", const QString& region = "eu-west-1") {
    bool done = false;
    vm.load(profile, region, [&] { done = true; });
    ASSERT_TRUE(waitUntil([&] { return done; }));
}

// As the screen's wiring does.
void choose(Children& vm, const QString& parent) {
    vm.selectParent(parent);
    vm.loadChosenParent();
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoading(); }));
}

TEST(ChildListViewModel, AParentListThatFailsIsTheScreensDenialOrBannerNeverAnEmptyPicker) {
    struct Case {
        const char* name;
        aws::AwsServiceError error;
        bool denied;
        std::optional<QString> banner;
    };
    const std::vector<Case> cases{
        {"refused", aws::AwsServiceError("AccessDeniedException", "not authorized", 400), true, std::nullopt},
        {"failed", aws::AwsServiceError("ThrottlingException", "Rate exceeded", 400), false, QString("Rate exceeded")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Children vm;
        loadParents(vm);
        ASSERT_EQ(vm.parentChoices().ids(), (QStringList{"a", "b"}));
        vm.parentList = [error = c.error]() -> std::vector<std::string> { throw error; };
        loadParents(vm);
        EXPECT_EQ(vm.isAccessDenied(), c.denied);
        EXPECT_EQ(vm.errorMessage(), c.banner);
        EXPECT_TRUE(vm.parentChoices().ids().isEmpty());
        EXPECT_FALSE(vm.isLoadingParents());
    }
}

TEST(ChildListViewModel, AChildPageThatFailsIsTheBannerWithNoRowsRefusalIncluded) {
    struct Case {
        const char* name;
        aws::AwsServiceError error;
        QString banner;
    };
    const std::vector<Case> cases{
        {"refused", aws::AwsServiceError("AccessDeniedException", "not authorized to list", 400), "not authorized to list"},
        {"failed", aws::AwsServiceError("ThrottlingException", "Rate exceeded", 400), "Rate exceeded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Children vm;
        loadParents(vm);
        choose(vm, "a");
        ASSERT_EQ(idsOf(vm.items()), (std::vector<std::string>{"a-1", "a-2"}));
        vm.page = [error = c.error](const std::string&, const PageToken&) -> Page<Child> { throw error; };
        bool finished = false;
        vm.refreshChildren([&] { finished = true; });
        ASSERT_TRUE(waitUntil([&] { return finished; }));
        EXPECT_EQ(vm.errorMessage(), std::optional<QString>(c.banner));
        EXPECT_FALSE(vm.isAccessDenied()) << "the picker stays usable";
        EXPECT_TRUE(vm.items().empty()) << "no rows of before, and the banner says why";
        EXPECT_FALSE(vm.isLoading());
        EXPECT_EQ(vm.selectedParentId(), "a");
    }
}

TEST(ChildListViewModel, OnlyTheNewestParentsRowsLand) {
    Children vm;
    loadParents(vm);
    std::promise<void> gate;
    auto opened = gate.get_future().share();
    vm.page = [opened](const std::string& parent, const PageToken&) {
        if (parent == "a") opened.wait();
        return Page<Child>{{{parent + "-1"}}, {}};
    };
    vm.selectParent("a");
    vm.loadChosenParent();
    vm.selectParent("b");
    vm.loadChosenParent();
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoading(); }));
    EXPECT_EQ(idsOf(vm.items()), (std::vector<std::string>{"b-1"}));
    gate.set_value();
    drainAsync();
    EXPECT_EQ(idsOf(vm.items()), (std::vector<std::string>{"b-1"})) << "a's late page never lands";
    EXPECT_EQ(vm.selectedParentId(), "b");
}

TEST(ChildListViewModel, AChangeOfContextDropsTheChosenParentItsRowsAndItsPagesInFlight) {
    Children vm;
    loadParents(vm);
    choose(vm, "a");
    vm.setSelectedId("a-1");
    std::promise<void> gate;
    auto opened = gate.get_future().share();
    vm.page = [opened](const std::string& parent, const PageToken&) {
        opened.wait();
        return Page<Child>{{{parent + "-late"}}, {}};
    };
    vm.refreshChildren();
    QSignalSpy chosen(&vm.parentChoices(), &ParentChoices::chosenChanged);

    loadParents(vm, "dev", "us-east-2");
    gate.set_value();
    drainAsync();

    EXPECT_EQ(chosen.count(), 1);
    EXPECT_EQ(vm.selectedParentId(), "");
    EXPECT_TRUE(vm.items().empty()) << "the old region's page is dropped";
    EXPECT_EQ(vm.selectedId(), "");
    EXPECT_FALSE(vm.isLoading());
    EXPECT_EQ(vm.parentChoices().ids(), (QStringList{"a", "b"})) << "the new region's parents";
}

TEST(ChildListViewModel, PicksAndPagesAskForWhatTheyShow) {
    Children vm;
    loadParents(vm);
    vm.page = [](const std::string& parent, const PageToken& token) {
        if (!token) return Page<Child>{{{parent + "-p1"}}, PageToken("t2")};
        return Page<Child>{{{parent + "-p2"}}, {}};
    };
    choose(vm, "a");
    QSignalSpy chosen(&vm.parentChoices(), &ParentChoices::chosenChanged);
    vm.selectParent("a");
    EXPECT_EQ(chosen.count(), 0) << "the parent already chosen: nothing to drop or load";
    vm.nextPage();
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoading(); }));
    EXPECT_EQ(idsOf(vm.items()), (std::vector<std::string>{"a-p2"}));
    EXPECT_EQ(vm.currentPage(), 2);
    vm.previousPage();
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoading(); }));
    EXPECT_EQ(idsOf(vm.items()), (std::vector<std::string>{"a-p1"}));
    EXPECT_EQ(vm.asked(), (std::vector<std::string>{"a@", "a@t2", "a@"}));

    // Refresh starts again at page 1 of the same parent.
    vm.nextPage();
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoading(); }));
    bool finished = false;
    vm.refreshChildren([&] { finished = true; });
    ASSERT_TRUE(waitUntil([&] { return finished; }));
    EXPECT_EQ(vm.currentPage(), 1);
    EXPECT_EQ(vm.selectedParentId(), "a");
    EXPECT_EQ(idsOf(vm.items()), (std::vector<std::string>{"a-p1"}));
}

}  // namespace
}  // namespace pelko
