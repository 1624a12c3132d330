// The Route 53 view models against a fake Route 53: the record pager over 700 record sets and its
// markers, a failed page keeping its number, both delete follow-ups, a late page of a zone no longer
// chosen, a profile change, zone creation, and changes asked for before any load.

#include "Pelko/viewmodels/route53/RecordSetViewModel.h"
#include "Pelko/viewmodels/route53/Route53ViewModel.h"

#include "support/ui/Route53Answers.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace pelko {
namespace {

using test::Gate;
using test::RecordedRequest;
using test::recordsXml;
using test::waitUntil;
using test::zonesXml;

// The count of 700 matches what routeZones serves for this zone and the 3 of kMail matches its
// single page, so a test that changes one has to change the other.
const HostedZone kShop{"/hostedzone/Z1SHOP", "shop.example.", 700, "", false};
const HostedZone kMail{"/hostedzone/Z2MAIL", "mail.example.", 3, "", true};

// The number is padded to three digits so that it can be read back from a fixed place:
// hostName(300) is "h300.shop.example.", and characters 1 to 3 give 300 again. Above 999 the
// handler in routeZones would read a cut number.
std::string hostName(int i) {
    char name[32];
    std::snprintf(name, sizeof name, "h%03d.shop.example.", i);
    return name;
}

// Serves the 700 record sets of the shop zone 300 at a time from the name marker; the mail zone's
// three sets in one page.
void routeZones(test::RoutedFakeAws& aws) {
    // The common routes come first and the two listings are then set for these zones. Tests also
    // call this function a second time, to put the normal listing back after they replaced it with
    // a failing or a gated one.
    test::routeRoute53(aws);
    aws.answer("ListHostedZones", 200, zonesXml({kShop, kMail}));
    aws.route("ListResourceRecordSets", [](const RecordedRequest& request) {
        // Only the path tells the zones apart; a request whose path lacks Z2MAIL gets the shop's
        // pages.
        if (request.path().find("Z2MAIL") != std::string::npos)
            return aws::HttpResponse{200, {}, recordsXml({{"mail.example.", "MX", 300, {"10 mx.mail.example."}},
                                                           {"mail.example.", "TXT", std::nullopt, {"v=spf1 mx -all"}},
                                                           {"a.mail.example.", "A", 60, {"192.0.2.1"}}})};
        // Without a name marker the page starts at 0, which is how page one is asked for.
        int start = 0;
        if (auto name = request.queryParam("name")) start = std::stoi(name->substr(1, 3));
        std::vector<DNSRecord> page;
        // The upper bound is capped at 700: a start of 600 yields 600 to 699, a last page of 100
        // sets.
        for (int i = start; i < std::min(start + 300, 700); ++i) page.push_back({hostName(i), "A", 60, {"192.0.2.1"}});
        std::optional<std::pair<std::string, std::string>> next;
        // The marker names the first set of the following page. Starts 0 and 300 give h300 and
        // h600; for 600 the sum is 900, so no marker is sent and paging ends.
        if (start + 300 < 700) next = {hostName(start + 300), "A"};
        return aws::HttpResponse{200, {}, recordsXml(page, next)};
    });
}

// Builds the token expected for the page that starts at set i. It must use the same name and type
// as the marker sent by routeZones, or the comparisons of pageMarkers fail.
PageToken marker(int i) { return PageToken::of({{"name", hostName(i)}, {"type", "A"}}); }

class RecordSetVM : public ::testing::Test {
protected:
    // The routes have to be in place before load sends its first request. A failed assertion in
    // here keeps the test body from running, so tests can count on both zones being listed.
    void SetUp() override {
        routeZones(aws);
        vm.load("work", "us-east-1");
        ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingZones(); }));
        ASSERT_EQ(vm.zones().size(), 2u);
    }
    // Chooses a zone and asks for its records in two separate calls, then waits. The assertion
    // ends only this helper, not the calling test.
    void choose(const HostedZone& zone) {
        vm.setSelectedZoneId(QString::fromStdString(zone.id));
        vm.reloadRecords();
        ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingRecords(); }));
    }
    // This relies on the paging call having raised the loading flag before it returned; otherwise
    // the wait would end at once on the old page.
    void waitForPage() { ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingRecords(); })); }

    // Declared before the view model, so the fake exists before it and is destroyed after it.
    test::RoutedFakeAws aws;
    RecordSetViewModel vm;
};

TEST_F(RecordSetVM, PagesSevenHundredRecordsByTheirMarkers) {
    choose(kShop);
    EXPECT_EQ(vm.records().size(), 300u);
    EXPECT_TRUE(vm.hasNextPage());
    // Entry n of the markers opens page n + 1: the empty token stands for page one, and the marker
    // that came with page one is already kept for page two.
    EXPECT_EQ(vm.pageMarkers(), (std::vector<PageToken>{PageToken(), marker(300)}));
    // The zone id carries its own "/hostedzone/" part, which must appear in the path exactly once.
    EXPECT_EQ(aws.requestsOf("ListResourceRecordSets")[0].path(), "/2013-04-01/hostedzone/Z1SHOP/rrset");

    vm.nextPage();
    waitForPage();
    EXPECT_EQ(vm.currentPage(), 2);
    EXPECT_EQ(vm.records().front().name, hostName(300));
    EXPECT_EQ(vm.pageMarkers(), (std::vector<PageToken>{PageToken(), marker(300), marker(600)}));

    vm.nextPage();
    waitForPage();
    EXPECT_EQ(vm.currentPage(), 3);
    EXPECT_EQ(vm.records().size(), 100u);
    EXPECT_FALSE(vm.hasNextPage());
    // No wait is needed here: the next line looks at the flag at once, and a request would have
    // raised it.
    vm.nextPage();  // nothing follows page 3
    EXPECT_FALSE(vm.isLoadingRecords());

    vm.previousPage();
    waitForPage();
    EXPECT_EQ(vm.currentPage(), 2);
    EXPECT_EQ(vm.records().front().name, hostName(300));
    EXPECT_EQ(vm.pageMarkers().size(), 3u) << "going back appends nothing";
    const auto requests = aws.requestsOf("ListResourceRecordSets");
    // Going back from page three asks with the kept marker of page two, h300, instead of starting
    // over from page one.
    EXPECT_EQ(requests.back().queryParam("name"), hostName(300));
    EXPECT_EQ(requests.back().queryParam("type"), "A");
    // The fake does not look at maxitems and serves 300 regardless, so the requested size has to
    // be checked on the request itself.
    EXPECT_EQ(requests.back().queryParam("maxitems"), "300");
}

TEST_F(RecordSetVM, AFailedPageKeepsItsNumberAndBackStillWorks) {
    choose(kShop);
    // Replaces the listing from SetUp only after page one has been read, so the failure hits page
    // two alone.
    aws.answer("ListResourceRecordSets", 500, "<ErrorResponse><Error><Code>InternalError</Code><Message>"
                                              "Try later</Message></Error></ErrorResponse>");
    vm.nextPage();
    waitForPage();
    // The pager moves to page two although its read failed, and the rows of page one go away, so
    // no page is shown under another page's number.
    EXPECT_EQ(vm.currentPage(), 2);
    EXPECT_TRUE(vm.records().empty());
    EXPECT_EQ(vm.errorMessage(), QString("Try later"));
    EXPECT_FALSE(vm.isAccessDenied());

    // The normal listing must be back before previousPage sends its request; page one is read
    // again, not taken from memory.
    routeZones(aws);
    vm.previousPage();
    waitForPage();
    EXPECT_EQ(vm.currentPage(), 1);
    EXPECT_EQ(vm.records().size(), 300u);
}

TEST_F(RecordSetVM, APageOfAZoneNoLongerChosenIsDropped) {
    Gate gate;
    // The shop's answer is held at the gate and carries a single, recognisable name, so it would
    // be noticed if it replaced the mail zone's rows.
    aws.answerAfter("ListResourceRecordSets", gate,
                    200, recordsXml({{"late.shop.example.", "A", 60, {"192.0.2.7"}}}));
    vm.setSelectedZoneId(QString::fromStdString(kShop.id));
    vm.reloadRecords();
    // Puts the ungated listing back, so that the mail zone can be read while the shop's answer is
    // still held.
    routeZones(aws);
    choose(kMail);
    gate.open();
    // Lets the released answer run its course. Without this the checks below could pass merely
    // because the late page had not arrived yet.
    test::drainAsync();
    ASSERT_EQ(vm.records().size(), 3u);
    EXPECT_EQ(vm.records()[0].name, "mail.example.");
}

TEST_F(RecordSetVM, ADeleteReadsPageOneAgainWhetherItWorkedOrNot) {
    choose(kShop);
    vm.nextPage();
    waitForPage();
    // Being on page two with a row selected makes both effects of the delete visible: the return
    // to page one and the cleared selection.
    vm.setSelectedId(QString::fromStdString(vm.records()[0].id()));

    aws.answer("ChangeResourceRecordSets", 200, test::changeXml());
    std::optional<bool> ok;
    // An alias set has neither TTL nor values, which is the case where the request has to supply a
    // TTL of its own.
    const DNSRecord alias{"alias.shop.example.", "A", std::nullopt, {}};
    // In this view model, used on its own, the delete is followed by a return to page one. The
    // HostedZoneVM tests expect the other follow-up, where the row is taken off the page and
    // nothing is listed.
    vm.deleteRecord(QString::fromStdString(kShop.id), alias, [&](AsyncResult<void> r) { ok = r.ok(); });
    ASSERT_TRUE(waitUntil([&] { return ok.has_value(); }));
    EXPECT_TRUE(*ok);
    EXPECT_EQ(vm.currentPage(), 1);
    EXPECT_TRUE(vm.selectedId().isEmpty());
    const auto change = aws.requestsOf("ChangeResourceRecordSets").back();
    EXPECT_NE(change.body.find("<Action>DELETE</Action>"), std::string::npos);
    EXPECT_NE(change.body.find("<TTL>300</TTL>"), std::string::npos) << "a set without TTL is deleted with 300";

    // Leaves page one again, since otherwise the refused delete could not be seen to return there.
    vm.nextPage();
    waitForPage();
    aws.answer("ChangeResourceRecordSets", 400,
               "<InvalidChangeBatch><Messages><Message>No such set</Message></Messages></InvalidChangeBatch>");
    // Emptied before each reuse; a value left from the first delete would end the wait before the
    // second one had answered.
    ok.reset();
    vm.deleteRecord(QString::fromStdString(kShop.id), alias, [&](AsyncResult<void> r) { ok = r.ok(); });
    ASSERT_TRUE(waitUntil([&] { return ok.has_value(); }));
    EXPECT_FALSE(*ok);
    EXPECT_EQ(vm.currentPage(), 1);
    // The refusal arrives as InvalidChangeBatch, whose text sits in a Messages list and not in an
    // Error element, and it is still shown after the return to page one.
    EXPECT_EQ(vm.errorMessage(), QString("No such set"));
}

TEST_F(RecordSetVM, AProfileChangeDropsZonesChosenZoneAndRecords) {
    choose(kMail);
    vm.setSelectedId(QString::fromStdString(vm.records()[0].id()));
    vm.load("other", "us-east-1");
    // Checked straight after load, without a wait: the old profile's zone, records and selection
    // must be gone before the new answers come.
    EXPECT_TRUE(vm.selectedZoneId().isEmpty());
    EXPECT_TRUE(vm.records().empty());
    EXPECT_TRUE(vm.selectedId().isEmpty());
    // Lets the second load finish before the fixture is torn down.
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingZones(); }));
}

TEST_F(RecordSetVM, ASearchFindsNameTypeAndValues) {
    choose(kMail);
    vm.setSearchText("MX");
    const auto hits = vm.filteredItems();
    // The MX set matches by type and by its value "10 mx.mail.example."; the TXT set matches by
    // "v=spf1 mx -all", so case is ignored. The A set holds no mx anywhere.
    ASSERT_EQ(hits.size(), 2u) << "the MX set, and the set whose value holds mx";
    // Of the three sets, 300 occurs only as the TTL of the MX set.
    vm.setSearchText("300");
    EXPECT_TRUE(vm.filteredItems().empty()) << "the TTL is not searched";
}

TEST_F(RecordSetVM, AnEditReplacesTheSetAsReadInOneBatchAndAnUnchangedOneSendsNothing) {
    choose(kMail);
    // A copy of the A set with TTL 60, the third row. Only the TTL is changed below, so the two
    // TTL values tell the old half of the batch from the new one.
    const DNSRecord old = vm.records()[2];
    DNSRecord updated = old;
    updated.ttl = 300;
    aws.answer("ChangeResourceRecordSets", 200, test::changeXml());
    std::optional<bool> ok;
    vm.replaceRecord(QString::fromStdString(kMail.id), old, updated, [&](AsyncResult<void> r) { ok = r.ok(); });
    ASSERT_TRUE(waitUntil([&] { return ok.has_value(); }));
    EXPECT_TRUE(*ok);
    ASSERT_EQ(aws.requestsOf("ChangeResourceRecordSets").size(), 1u);
    const std::string body = aws.requestsOf("ChangeResourceRecordSets")[0].body;
    const auto deleted = body.find("<Action>DELETE</Action>");
    const auto created = body.find("<Action>CREATE</Action>");
    ASSERT_NE(deleted, std::string::npos) << body;
    ASSERT_NE(created, std::string::npos) << body;
    // Both changes travel in one request, and the delete must stand before the create, because the
    // two sets share their name and type.
    EXPECT_LT(deleted, created);
    EXPECT_EQ(body.find("<Action>UPSERT</Action>"), std::string::npos);
    EXPECT_NE(body.find("<TTL>60</TTL>", deleted), std::string::npos) << "the old set exactly as read";
    // The search starts at the CREATE action, so the 300 found belongs to the new set.
    EXPECT_NE(body.find("<TTL>300</TTL>", created), std::string::npos);

    ok.reset();
    // With equal sets the callback still runs and reports success, so a caller can wait for it
    // either way.
    vm.replaceRecord(QString::fromStdString(kMail.id), old, old, [&](AsyncResult<void> r) { ok = r.ok(); });
    ASSERT_TRUE(waitUntil([&] { return ok.has_value(); }));
    EXPECT_TRUE(*ok);
    EXPECT_EQ(aws.requestsOf("ChangeResourceRecordSets").size(), 1u) << "nothing changed, nothing sent";
}

std::string setName(int i) {
    char name[16];
    std::snprintf(name, sizeof name, "s%03d", i);
    return name;
}

// The sets differ in nothing but the identifier, so a row id or a page marker that left it out
// would confuse them.
DNSRecord weightedSet(int i) {
    DNSRecord set{"www.shop.example.", "A", 60, {"192.0.2.1"}};
    set.routing = DNSRouting{.setIdentifier = setName(i), .weight = 1};
    return set;
}

// 700 weighted sets of one name and type, served 300 at a time from the set identifier, as Route 53
// pages inside such a group: the name and type alone would start every page at the group's first.
TEST(RecordSetVMGroups, PagesSevenHundredSetsOfOneNameAndTypeByTheirIdentifiers) {
    test::RoutedFakeAws aws;
    test::routeRoute53(aws);
    aws.answer("ListHostedZones", 200, zonesXml({kShop}));
    aws.route("ListResourceRecordSets", [](const RecordedRequest& request) {
        int start = 0;
        // Drops the leading letter: "s300" gives 300. A request without an identifier starts the
        // group over at 0, which is what a lost marker would lead to.
        if (auto id = request.queryParam("identifier")) start = std::stoi(id->substr(1));
        std::vector<DNSRecord> page;
        for (int i = start; i < std::min(start + 300, 700); ++i) page.push_back(weightedSet(i));
        if (start + 300 >= 700) return aws::HttpResponse{200, {}, recordsXml(page)};
        // Name and type are the same on every page; only the identifier moves on, from s300 to
        // s600.
        return aws::HttpResponse{200, {}, recordsXml(page, {{"www.shop.example.", "A"}}, setName(start + 300))};
    });
    RecordSetViewModel vm;
    vm.load("work", "us-east-1");
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingZones(); }));
    vm.setSelectedZoneId(QString::fromStdString(kShop.id));
    vm.reloadRecords();
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingRecords(); }));
    ASSERT_EQ(vm.records().size(), 300u);

    vm.nextPage();
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingRecords(); }));
    ASSERT_FALSE(vm.records().empty());
    EXPECT_EQ(vm.records().front().routing.setIdentifier, setName(300)) << "page 2 is not page 1 again";
    EXPECT_EQ(aws.requestsOf("ListResourceRecordSets").back().queryParam("identifier"), setName(300));
    // The token of page two needs all three parts.
    EXPECT_EQ(vm.pageMarkers().at(1),
              PageToken::of({{"name", "www.shop.example."}, {"type", "A"}, {"identifier", setName(300)}}));

    vm.nextPage();
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingRecords(); }));
    EXPECT_EQ(vm.currentPage(), 3);
    EXPECT_EQ(vm.records().size(), 100u);
    EXPECT_FALSE(vm.hasNextPage()) << "the last page ends the group";

    // Each set is a row of its own.
    vm.setSelectedId(QString::fromStdString(weightedSet(605).id()));
    // Set 605 lies on page three, which holds 600 to 699. The pointer is null when no row has the
    // selected id, so it is checked before it is used.
    ASSERT_NE(vm.selectedRecord(), nullptr);
    EXPECT_EQ(vm.selectedRecord()->routing.setIdentifier, setName(605));
}

TEST(RecordSetVMBeforeLoad, ChangesFailAsNotConfiguredAndSendNothing) {
    test::RoutedFakeAws aws;
    test::routeRoute53(aws);
    RecordSetViewModel vm;
    std::optional<AsyncResult<void>> outcome;
    vm.saveRecord("/hostedzone/Z1", "a.example.", "A", 300, {"192.0.2.1"},
                  [&](AsyncResult<void> r) { outcome = std::move(r); });
    // Even a change refused without a request reports through the callback.
    ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
    EXPECT_FALSE(outcome->ok());
    EXPECT_EQ(vm.errorMessage(), QString("Route 53 service is not configured. Please select a profile and region."));

    Route53ViewModel zones;
    outcome.reset();
    // The record view model inside a Route53ViewModel that was never loaded must refuse in the
    // same way.
    zones.records().deleteRecord("/hostedzone/Z1", {"a.example.", "A", 60, {"1"}},
                                 [&](AsyncResult<void> r) { outcome = std::move(r); });
    ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
    EXPECT_FALSE(outcome->ok());
    // Counts over both attempts, since they share one fake.
    EXPECT_EQ(aws.transport().requestCount(), 0u);
}

class HostedZoneVM : public ::testing::Test {
protected:
    void SetUp() override {
        routeZones(aws);
        vm.load("work", "us-east-1");
        ASSERT_TRUE(waitUntil([&] { return !vm.isLoading(); }));
    }
    // One call chooses the zone and starts reading its records, so unlike RecordSetVM's choose
    // there is no reload here.
    void select(const HostedZone& zone) {
        vm.setSelectedId(QString::fromStdString(zone.id));
        ASSERT_TRUE(waitUntil([&] { return !vm.records().isLoadingRecords(); }));
    }
    test::RoutedFakeAws aws;
    Route53ViewModel vm;
};

TEST_F(HostedZoneVM, SelectingAZoneReadsItsFirstPage) {
    ASSERT_EQ(vm.zones().size(), 2u);
    // The text occurs only in the id "/hostedzone/Z2MAIL"; neither zone name contains it.
    vm.setSearchText("z2m");
    EXPECT_EQ(vm.filteredItems().size(), 1u) << "ids are searched, ignoring case";
    select(kMail);
    EXPECT_EQ(vm.records().records().size(), 3u);
    EXPECT_EQ(vm.records().selectedZoneId(), QString::fromStdString(kMail.id));
}

TEST_F(HostedZoneVM, ADeleteTakesTheWholeSetOffThePage) {
    select(kMail);
    auto& records = vm.records();
    // A simple set's row id is its name, a hyphen and its type, which keeps the MX and TXT sets of
    // one name apart.
    records.setSelectedId("mail.example.-MX");
    aws.answer("ChangeResourceRecordSets", 200, test::changeXml());
    std::optional<bool> ok;
    records.deleteRecord(QString::fromStdString(kMail.id), records.records()[0], [&](AsyncResult<void> r) { ok = r.ok(); });
    ASSERT_TRUE(waitUntil([&] { return ok.has_value(); }));
    EXPECT_TRUE(*ok);
    ASSERT_EQ(records.records().size(), 2u);
    EXPECT_EQ(records.records()[0].type, "TXT") << "the same name with another type stays";
    EXPECT_TRUE(records.selectedId().isEmpty());
    EXPECT_EQ(aws.requestsOf("ListResourceRecordSets").size(), 1u) << "nothing is read again";

    aws.answer("ChangeResourceRecordSets", 400, "<ErrorResponse><Error><Code>InvalidInput</Code><Message>Nope"
                                                "</Message></Error></ErrorResponse>");
    // With the MX row gone, the TXT set is now row 0. The refused delete must leave rows and
    // selection as they are.
    records.setSelectedId("mail.example.-TXT");
    ok.reset();
    records.deleteRecord(QString::fromStdString(kMail.id), records.records()[0], [&](AsyncResult<void> r) { ok = r.ok(); });
    ASSERT_TRUE(waitUntil([&] { return ok.has_value(); }));
    EXPECT_EQ(records.records().size(), 2u);
    EXPECT_EQ(records.selectedId(), "mail.example.-TXT");
    EXPECT_EQ(records.errorMessage(), QString("Nope"));
}

TEST_F(HostedZoneVM, DeletingOneWeightedSetSendsItWholeAndTakesOnlyItOffThePage) {
    DNSRecord blue{"www.mail.example.", "A", 60, {"192.0.2.1"}};
    blue.routing = DNSRouting{.setIdentifier = "blue", .weight = 70};
    DNSRecord green{"www.mail.example.", "A", 60, {"192.0.2.2"}};
    green.routing = DNSRouting{.setIdentifier = "green", .weight = 30};
    // Both sets share name and type and differ in identifier, weight and value, so the checks
    // below can tell which one was sent.
    aws.answer("ListResourceRecordSets", 200, recordsXml({blue, green}));
    select(kMail);
    auto& records = vm.records();
    ASSERT_EQ(records.records().size(), 2u);
    records.setSelectedId(QString::fromStdString(green.id()));
    ASSERT_NE(records.selectedRecord(), nullptr);
    EXPECT_EQ(*records.selectedRecord(), green) << "each set of the group is its own row";

    aws.answer("ChangeResourceRecordSets", 200, test::changeXml());
    std::optional<bool> ok;
    records.deleteRecord(QString::fromStdString(kMail.id), *records.selectedRecord(),
                         [&](AsyncResult<void> r) { ok = r.ok(); });
    ASSERT_TRUE(waitUntil([&] { return ok.has_value(); }));
    EXPECT_TRUE(*ok);
    const std::string body = aws.requestsOf("ChangeResourceRecordSets").at(0).body;
    EXPECT_NE(body.find("<SetIdentifier>green</SetIdentifier><Weight>30</Weight>"), std::string::npos) << body;
    EXPECT_NE(body.find("<Value>192.0.2.2</Value>"), std::string::npos);
    EXPECT_EQ(records.records(), (std::vector<DNSRecord>{blue})) << "the other set of the group stays";
}

TEST_F(HostedZoneVM, CreatingAZoneListsTheZonesAnew) {
    select(kMail);
    aws.answer("CreateHostedZone", 201, "<CreateHostedZoneResponse><HostedZone><Id>/hostedzone/Z3NEW</Id>"
                                        "</HostedZone></CreateHostedZoneResponse>");
    const HostedZone created{"/hostedzone/Z3NEW", "new.example.", 2, "", false};
    // The longer list has to be in place before the zone is created, because the listing that
    // follows reads it.
    aws.answer("ListHostedZones", 200, zonesXml({kShop, kMail, created}));
    std::optional<bool> ok;
    vm.createHostedZone("new.example.", false, std::nullopt, [&](AsyncResult<void> r) { ok = r.ok(); });
    ASSERT_TRUE(waitUntil([&] { return ok.has_value(); }));
    EXPECT_TRUE(*ok);
    // Read right after the callback without another wait, so the new list must be in place before
    // the callback runs. The zone chosen earlier stays chosen.
    EXPECT_EQ(vm.zones().size(), 3u);
    EXPECT_EQ(vm.selectedId(), QString::fromStdString(kMail.id));
    EXPECT_FALSE(vm.isLoading());
}

TEST_F(HostedZoneVM, AProfileChangeDropsTheChosenZoneAndItsRecords) {
    select(kMail);
    vm.load("other", "us-east-1");
    // The outer view model must clear its own selection and also the zone and rows of the record
    // view model inside it, again before the new zones arrive.
    EXPECT_TRUE(vm.selectedId().isEmpty());
    EXPECT_TRUE(vm.records().selectedZoneId().isEmpty());
    EXPECT_TRUE(vm.records().records().empty());
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoading(); }));
}

}  // namespace
}  // namespace pelko
