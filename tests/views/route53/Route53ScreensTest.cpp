// The Route 53 screens offscreen, against a fake Route 53: the hosted-zone table with its numeric
// sort and fixed split, the record table under it, "Delete Record?", the record form's validity and
// what it sends, the create-zone sheet, the record-set screen's zone menu, and a region change that
// loads nothing.

#include "Pelko/viewmodels/route53/RecordSetViewModel.h"
#include "Pelko/viewmodels/route53/Route53ViewModel.h"
#include "Pelko/views/frame/ContentStack.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/PlaceholderView.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/route53/CreateHostedZoneSheet.h"
#include "Pelko/views/route53/DNSRecordColumns.h"
#include "Pelko/views/route53/DNSRecordDetailView.h"
#include "Pelko/views/route53/HostedZoneDetailView.h"
#include "Pelko/views/route53/HostedZoneListView.h"
#include "Pelko/views/route53/RecordFormView.h"
#include "Pelko/views/route53/RecordSetListView.h"
#include "Pelko/views/shell/ScreenFactory.h"
#include "Pelko/aws/Xml.h"
#include "Pelko/aws/XmlRecord.h"
#include "support/ui/Route53Answers.h"
#include "support/ui/ScreenTestSupport.h"
#include "support/ui/Found.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitterHandle>
#include <QTableView>
#include <QToolButton>

namespace pelko {
namespace {

using test::RoutedFakeAws;
using test::TestApp;
using test::waitUntil;

// The counts 10 and 9 order differently as text and as numbers: "10" sorts before "9" as text, 9
// before 10 as numbers. kShop is listed first, so the unsorted table reads 10, 9 and a numeric
// sort has to swap the rows. The zones also differ in comment and in the private flag, which the
// Type column and the Comment row depend on.
const HostedZone kShop{"/hostedzone/Z1SHOP", "shop.example.", 10, "Front", false};
const HostedZone kMail{"/hostedzone/Z2MAIL", "mail.example.", 9, "", true};
// Each record renders differently: the MX has a TTL and one value, the TXT has neither and shows
// "-" and an empty cell, and the A has two values that are joined with ", ". There are three
// records while kMail itself states 9, so a test can tell the zone's own count from the number of
// rows loaded.
const std::vector<DNSRecord> kMailRecords{{"mail.example.", "MX", 300, {"10 mx.mail.example."}},
                                          {"mail.example.", "TXT", std::nullopt, {}},
                                          {"a.mail.example.", "A", 60, {"192.0.2.1", "192.0.2.2"}}};

// Call this before a screen is built, because the screens load their zones as soon as they come
// up. A test that needs another outcome answers the same operation again afterwards, and the later
// answer is the one served.
void answerRoute53(RoutedFakeAws& aws) {
    test::routeRoute53(aws);
    aws.answer("ListHostedZones", 200, test::zonesXml({kShop, kMail}));
    aws.answer("ListResourceRecordSets", 200, test::recordsXml(kMailRecords));
    aws.answer("ChangeResourceRecordSets", 200, test::changeXml());
}

// Members are destroyed in reverse order, so the view goes before the app it was made from. The
// fake is held by reference and has to outlive this object, which is why tests declare it first.
struct ZoneScreen {
    explicit ZoneScreen(RoutedFakeAws& aws) : app(aws) {
        // Going through the factory also checks that the hostedZones navigation item leads to this
        // view type. The unique_ptr then owns the widget.
        view.reset(dynamic_cast<HostedZoneListView*>(makeScreen(NavigationItem::hostedZones, *app.app)));
        view->resize(1200, 700);
        view->show();
        // An EXPECT is used because gtest's ASSERT macros return from the function and cannot be
        // used in a constructor. A timeout is recorded as a failure and construction goes on.
        EXPECT_TRUE(waitUntil([&] { return !view->viewModel()->isLoading(); }));
    }
    // Selects through the view model instead of a click, then waits for the records read that the
    // selection starts. A failed ASSERT leaves only this helper; the calling test continues.
    void select(const HostedZone& zone) {
        view->viewModel()->setSelectedId(QString::fromStdString(zone.id));
        ASSERT_TRUE(waitUntil([&] { return !view->viewModel()->records().isLoadingRecords(); }));
    }
    TestApp app;
    std::unique_ptr<HostedZoneListView> view;
};

TEST(HostedZoneListView, ShowsZonesInTheServicesOrderAndSortsCountsNumericallyOnAClick) {
    RoutedFakeAws aws;
    answerRoute53(aws);
    ZoneScreen s(aws);
    EXPECT_EQ(s.view->frame()->title(), "Hosted Zones");
    QTableView* table = s.view->frame()->tableView();
    // Before any header click the rows keep the order of the answer, shop before mail.
    EXPECT_EQ(test::columnTexts(table, 0), (QStringList{"shop.example.", "mail.example."}));
    EXPECT_EQ(test::columnTexts(table, 3), (QStringList{"Public", "Private"}));
    test::clickHeader(table, 2);
    EXPECT_EQ(test::columnTexts(table, 2), (QStringList{"9", "10"}));
    test::clickHeader(table, 3);
    EXPECT_EQ(test::columnTexts(table, 2), (QStringList{"9", "10"})) << "Type does not sort";
}

TEST(HostedZoneListView, ASelectedZoneShowsItsRecordsInAFixedHalf) {
    RoutedFakeAws aws;
    answerRoute53(aws);
    ZoneScreen s(aws);
    EXPECT_FALSE(s.view->frame()->isBottomPanelShown());
    s.select(kMail);
    EXPECT_TRUE(s.view->frame()->isBottomPanelShown());
    RatioSplitter* split = s.view->frame()->tableSplitter();
    EXPECT_TRUE(split->isFixed());
    EXPECT_DOUBLE_EQ(split->topRatio(), 0.5);
    // In a QSplitter, handle(1) sits between the first and second widgets; handle(0) exists but is
    // always hidden.
    EXPECT_FALSE(split->handle(1)->isEnabled()) << "the split cannot be dragged";

    DNSRecordTableView* records = s.view->recordTable();
    EXPECT_EQ(test::columnTexts(records->table(), 2), (QStringList{"300", "-", "60"}));
    EXPECT_EQ(test::columnTexts(records->table(), 3),
              (QStringList{"10 mx.mail.example.", "", "192.0.2.1, 192.0.2.2"}));
    // A filter that matches nothing switches the content stack to its empty page, with a title
    // about matching; clearing the text brings the table back.
    records->filterField()->setText("nothing-here");
    EXPECT_EQ(records->content()->page(), ContentStack::Page::empty);
    EXPECT_EQ(records->content()->emptyView()->title(), "No Matching Records");
    records->filterField()->clear();
    EXPECT_EQ(records->content()->page(), ContentStack::Page::content);

    // The 9 comes from the zone as it was listed, not from counting the three rows in the record
    // table.
    EXPECT_EQ(test::found(s.view->zoneDetail()->propertyRow("Record Count"), "the row \"Record Count\"")->value(), "9");
    // kMail has an empty comment, so its row is hidden. isVisibleTo looks at visibility relative
    // to the detail view, so the result does not depend on whether the detail view itself is on
    // screen.
    EXPECT_FALSE(test::found(s.view->zoneDetail()->propertyRow("Comment"), "the row \"Comment\"")
                     ->isVisibleTo(s.view->zoneDetail()));
}

TEST(HostedZoneListView, DeleteRecordAsksFirstAndTakesTheSetOffThePage) {
    RoutedFakeAws aws;
    answerRoute53(aws);
    ZoneScreen s(aws);
    s.select(kMail);
    // The id of a plain set is its name, a hyphen and its type. The TXT record is chosen because
    // it carries no TTL.
    s.view->viewModel()->records().setSelectedId("mail.example.-TXT");
    DNSRecordDetailView* detail = s.view->recordDetail();
    EXPECT_EQ(detail->ttlRow()->value(), "-");

    // This only opens the box and returns while it is still up, so the test can read its texts and
    // press its button. The delete is sent from the confirm button.
    detail->confirmDelete();
    QMessageBox* box = detail->confirmation();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "Delete Record?");
    EXPECT_EQ(box->informativeText(),
              "Are you sure you want to delete TXT record \"mail.example.\"? This action cannot be undone.");
    test::child<QPushButton>(box, "confirmButton")->click();
    // Both conditions matter: a recorded request does not yet mean that the view model has handled
    // the answer, and the list and selection are checked right after this.
    ASSERT_TRUE(waitUntil([&] { return aws.requestsOf("ChangeResourceRecordSets").size() == 1 &&
                                       !s.view->viewModel()->records().isPerformingAction(); }));
    const std::string body = aws.requestsOf("ChangeResourceRecordSets")[0].body;
    // The set has no TTL and the detail row shows "-", yet the request carries 300.
    EXPECT_NE(body.find("<TTL>300</TTL>"), std::string::npos);
    // The fake would still list three records, so a count of 2 shows that the set was taken off
    // the loaded page and not dropped by a fresh read.
    EXPECT_EQ(s.view->viewModel()->records().records().size(), 2u);
    EXPECT_TRUE(s.view->viewModel()->records().selectedId().isEmpty());
}

TEST(HostedZoneListView, AConfirmationAnsweredAfterAProfileChangeSendsNothing) {
    RoutedFakeAws aws;
    answerRoute53(aws);
    ZoneScreen s(aws);
    s.select(kMail);
    s.view->viewModel()->records().setSelectedId("mail.example.-MX");
    s.view->recordDetail()->confirmDelete();
    // The profile change may destroy the box, in which case the QPointer turns null. The test
    // accepts either outcome: the box is gone, or its button is pressed and nothing is sent.
    QPointer<QMessageBox> box = s.view->recordDetail()->confirmation();
    s.app.select("other");
    if (box) test::child<QPushButton>(box, "confirmButton")->click();
    // Pending work has to run first; otherwise the check for no requests could pass just because a
    // request had not gone out yet.
    test::drainAsync();
    EXPECT_TRUE(aws.requestsOf("ChangeResourceRecordSets").empty());
}

TEST(HostedZoneListView, ARegionChangeLoadsNothing) {
    RoutedFakeAws aws;
    answerRoute53(aws);
    ZoneScreen s(aws);
    ASSERT_EQ(aws.requestsOf("ListHostedZones").size(), 1u);
    // Route 53 is a global service with one host, so another region would return the same zones.
    // The single request from the first load must stay the only one.
    s.app.app->setSelectedRegion(*AWSRegion::fromRawValue("ap-south-1"));
    test::drainAsync();
    EXPECT_EQ(aws.requestsOf("ListHostedZones").size(), 1u);
    EXPECT_EQ(aws.requestsOf("ListHostedZones")[0].host(), "route53.amazonaws.com");
}

TEST(HostedZoneListView, TheCreateSheetSendsTheTrimmedNameAndShowsTheNewZone) {
    RoutedFakeAws aws;
    answerRoute53(aws);
    ZoneScreen s(aws);
    s.view->openCreateSheet();
    CreateHostedZoneSheet* sheet = s.view->createSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->title(), "Create Hosted Zone");
    // A name of spaces alone counts as empty and keeps the default button disabled.
    sheet->domainNameField()->setText("   ");
    EXPECT_FALSE(sheet->defaultButton()->isEnabled());
    // Spaces and a tab surround the name, so the body check below covers both kinds of whitespace.
    // The comment is spaces only and must leave no Comment element at all.
    sheet->domainNameField()->setText("  new.example \t");
    sheet->commentField()->setText("   ");
    sheet->typePicker()->setCurrentText("Private");
    aws.answer("CreateHostedZone", 201, "<CreateHostedZoneResponse><HostedZone><Id>/hostedzone/Z3</Id></HostedZone>"
                                        "</CreateHostedZoneResponse>");
    // A create is followed by a new read of the zones. This answer replaces the two-zone one
    // before the click, so the third zone can only come from that read.
    aws.answer("ListHostedZones", 200,
               test::zonesXml({kShop, kMail, {"/hostedzone/Z3", "new.example.", 2, "", true}}));
    // The sheet is deleted when it closes, and the QPointer turning null is how the test sees it.
    // The raw pointer must not be used after that.
    QPointer<CreateHostedZoneSheet> guard(sheet);
    sheet->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return guard.isNull(); })) << "the sheet closes after a create";
    const std::string body = aws.requestsOf("CreateHostedZone")[0].body;
    EXPECT_NE(body.find("<Name>new.example</Name>"), std::string::npos) << body;
    EXPECT_EQ(body.find("<Comment>"), std::string::npos) << "a blank comment is no comment";
    EXPECT_NE(body.find("<PrivateZone>true</PrivateZone>"), std::string::npos);
    EXPECT_EQ(s.view->viewModel()->zones().size(), 3u);
}

// The zone was made and only the zone list read after it broke off: the sheet closes all the same,
// so no second press of Create makes a second zone of that name; the list's failure is the banner's.
TEST(HostedZoneListView, TheCreateSheetClosesWhenOnlyTheListReadAfterTheCreateFails) {
    RoutedFakeAws aws;
    answerRoute53(aws);
    ZoneScreen s(aws);
    s.view->openCreateSheet();
    QPointer<CreateHostedZoneSheet> sheet = s.view->createSheet();
    ASSERT_FALSE(sheet.isNull());
    sheet->domainNameField()->setText("new.example");
    aws.answer("CreateHostedZone", 201, "<CreateHostedZoneResponse><HostedZone><Id>/hostedzone/Z3</Id></HostedZone>"
                                        "</CreateHostedZoneResponse>");
    // The route is replaced after the first load, so only the read that follows the create hits
    // the broken connection. Throwing from the handler stands for a request that got no HTTP
    // answer, unlike an error status.
    aws.route("ListHostedZones", [](const test::RecordedRequest&) -> aws::HttpResponse {
        throw aws::TransportError(aws::TransportError::Kind::other, "Connection reset by peer", true);
    });
    sheet->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return sheet.isNull(); })) << "the zone was made: the sheet closes";
    // A second wait is needed because the sheet's closing does not say that the list read has
    // ended, and the message checked below comes from that read.
    ASSERT_TRUE(waitUntil([&] { return !s.view->viewModel()->isPerformingAction(); }));
    EXPECT_EQ(aws.requestsOf("CreateHostedZone").size(), 1u);
    // value_or turns a missing message into an empty string, so the check fails with readable
    // output instead of reading an empty optional.
    EXPECT_TRUE(s.view->viewModel()->errorMessage().value_or("").startsWith("Route 53 ListHostedZones failed: "))
        << s.view->viewModel()->errorMessage().value_or("").toStdString();
    // A failed read leaves the earlier two rows in place; the new zone is not among them, although
    // it was created.
    EXPECT_EQ(s.view->viewModel()->zones().size(), 2u) << "the rows on screen stay";
}

TEST(RecordFormView, TTLAndValidityRules) {
    struct Case {
        const char* ttl;
        std::optional<std::int64_t> value;
    };
    // Leading zeros and a plus sign are accepted, so "0300" and "+300" both give 300. Zero,
    // negatives, surrounding spaces and trailing letters give no value. The last case is above the
    // 64-bit signed maximum of 9223372036854775807 and must also give no value, not a wrapped
    // number.
    for (const Case& c : {Case{"300", 300}, Case{"0300", 300}, Case{"+300", 300}, Case{"", std::nullopt},
                          Case{"0", std::nullopt}, Case{"-5", std::nullopt}, Case{" 300", std::nullopt},
                          Case{"300s", std::nullopt}, Case{"12345678901234567890", std::nullopt}}) {
        SCOPED_TRACE(c.ttl);
        EXPECT_EQ(RecordFormView::parseTTL(c.ttl), c.value);
    }
}

TEST(RecordSetListView, PicksAZoneByNameAndIdAndAddsARecord) {
    RoutedFakeAws aws;
    answerRoute53(aws);
    TestApp app(aws);
    std::unique_ptr<RecordSetListView> view(
        dynamic_cast<RecordSetListView*>(makeScreen(NavigationItem::recordSets, *app.app)));
    ASSERT_NE(view, nullptr);
    view->resize(1200, 700);
    view->show();
    ASSERT_TRUE(waitUntil([&] { return !view->viewModel()->isLoadingZones(); }));
    QComboBox* picker = view->zonePicker();
    QStringList entries;
    for (int i = 0; i < picker->count(); ++i) entries << picker->itemText(i);
    EXPECT_EQ(entries, (QStringList{"Select a zone...", "shop.example. (/hostedzone/Z1SHOP)",
                                    "mail.example. (/hostedzone/Z2MAIL)"}));
    EXPECT_FALSE(view->addRecordButton()->isEnabled());
    EXPECT_TRUE(aws.requestsOf("ListResourceRecordSets").empty()) << "no zone is chosen by itself";

    // Index 0 is the prompt, so index 2 is the mail zone. setCurrentIndex does not emit activated,
    // which QComboBox reserves for a user's choice, so the test emits it by hand.
    picker->setCurrentIndex(2);
    emit picker->activated(2);
    ASSERT_TRUE(waitUntil([&] { return view->viewModel()->records().size() == 3; }));
    EXPECT_TRUE(view->addRecordButton()->isEnabled());

    view->openAddRecordForm();
    RecordFormView* form = view->addRecordForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->title(), "Create Record");
    EXPECT_EQ(form->width(), 400);
    EXPECT_LE(form->height(), 480) << "as high as its rows";
    EXPECT_EQ(form->ttlField()->text(), "300");
    // The TTL is prefilled with 300, but the name and value are still empty, so the form cannot be
    // sent yet.
    EXPECT_FALSE(form->defaultButton()->isEnabled());
    // A lone value row offers no remove button; it appears once there is more than one row, as
    // checked below.
    EXPECT_FALSE(form->removeButton(0)->isVisibleTo(form));
    form->nameField()->setText("  www \t");
    test::firstOf(form->valueFields(), "the value fields")->setText(" 192.0.2.5 ");
    // Two blank rows are added, one empty and one of spaces. They must not disable the button, and
    // the row of spaces must not reach the body.
    form->addValueRow();
    form->addValueRow("   ");
    EXPECT_TRUE(form->removeButton(0)->isVisibleTo(form));
    // The body carries the parsed number, so "+120" goes out as 120.
    form->ttlField()->setText("+120");
    ASSERT_TRUE(form->defaultButton()->isEnabled());
    QPointer<RecordFormView> guard(form);
    form->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return guard.isNull(); }));
    const auto change = aws.requestsOf("ChangeResourceRecordSets").at(0);
    // The zone id already begins with "/hostedzone/", and that prefix must appear just once in the
    // path.
    EXPECT_EQ(change.path(), "/2013-04-01/hostedzone/Z2MAIL/rrset/");
    EXPECT_NE(change.body.find("<Action>CREATE</Action>"), std::string::npos) << "a new record replaces no set";
    EXPECT_EQ(change.body.find("<Action>UPSERT</Action>"), std::string::npos);
    EXPECT_NE(change.body.find("<Name>www</Name>"), std::string::npos);
    EXPECT_NE(change.body.find("<TTL>120</TTL>"), std::string::npos);
    // Values are sent as typed, spaces included, while the name above is trimmed.
    EXPECT_NE(change.body.find("<Value> 192.0.2.5 </Value>"), std::string::npos);
    EXPECT_EQ(change.body.find("<Value>   </Value>"), std::string::npos);
    EXPECT_EQ(view->viewModel()->currentPage(), 1);
}

TEST(RecordSetListView, AFailedSaveKeepsTheFormOpenWithTheMessage) {
    RoutedFakeAws aws;
    answerRoute53(aws);
    // Replaces the success answer that answerRoute53 has just set. The form is expected to show
    // the inner Message text, not the XML.
    aws.answer("ChangeResourceRecordSets", 400,
               "<InvalidChangeBatch><Messages><Message>Bad value</Message></Messages></InvalidChangeBatch>");
    TestApp app(aws);
    RecordSetListView view(*app.app, new RecordSetViewModel);
    view.show();
    ASSERT_TRUE(waitUntil([&] { return !view.viewModel()->isLoadingZones(); }));
    view.viewModel()->setSelectedZoneId(QString::fromStdString(kMail.id));
    ASSERT_TRUE(waitUntil([&] { return view.viewModel()->records().size() == 3; }));
    view.viewModel()->setSelectedId("a.mail.example.-A");
    view.detailView()->openEditForm();
    RecordFormView* form = view.detailView()->editForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->title(), "Edit Record");
    EXPECT_EQ(form->defaultButton()->text(), "Update");
    EXPECT_EQ(form->valueFields().size(), 2u);
    // The edit has to change something: an update with no changes closes the form without a
    // request, so no refusal would ever arrive.
    form->ttlField()->setText("120");
    form->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return form->errorText().has_value(); }));
    EXPECT_EQ(form->errorText(), QString("Bad value"));
    EXPECT_TRUE(form->isVisible());
}

// A new record whose name and type are taken is refused by AWS, not saved over the existing set.
TEST(RecordSetListView, CreatingARecordThatExistsKeepsTheFormOpenWithTheRefusal) {
    RoutedFakeAws aws;
    answerRoute53(aws);
    // One string serves both as the fake's answer and as the expected text, so the form has to
    // show the service's message unaltered.
    const std::string refusal =
        "Tried to create resource record set [name='a.mail.example.', type='A'] but it already exists";
    aws.answer("ChangeResourceRecordSets", 400,
               "<InvalidChangeBatch><Messages><Message>" + refusal + "</Message></Messages></InvalidChangeBatch>");
    TestApp app(aws);
    RecordSetListView view(*app.app, new RecordSetViewModel);
    view.show();
    ASSERT_TRUE(waitUntil([&] { return !view.viewModel()->isLoadingZones(); }));
    view.viewModel()->setSelectedZoneId(QString::fromStdString(kMail.id));
    ASSERT_TRUE(waitUntil([&] { return view.viewModel()->records().size() == 3; }));
    view.openAddRecordForm();
    RecordFormView* form = view.addRecordForm();
    ASSERT_NE(form, nullptr);
    form->nameField()->setText("a.mail.example.");
    test::firstOf(form->valueFields(), "the value fields")->setText("192.0.2.9");
    form->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return form->errorText().has_value(); }));
    EXPECT_EQ(form->errorText(), QString::fromStdString(refusal));
    EXPECT_TRUE(form->isVisible());
    // The fake refuses whatever it is sent, so the body is checked as well. With CREATE, Route 53
    // refuses a name and type already in use; with UPSERT it would overwrite the set.
    const auto change = aws.requestsOf("ChangeResourceRecordSets").at(0);
    EXPECT_NE(change.body.find("<Action>CREATE</Action>"), std::string::npos);
    EXPECT_EQ(change.body.find("<Action>UPSERT</Action>"), std::string::npos);
}

// The sets of the record-set screen's mail zone in the routing tests: an alias and two weighted sets.
DNSRecord aliasSet() {
    // An alias set has neither a TTL nor values of its own; the target stands in their place. The
    // true flag below is what shows up as "health checked".
    DNSRecord set{"mail.example.", "A", std::nullopt, {}};
    set.aliasTarget = DNSAliasTarget{"Z35SXDOTRQ7X7K", "dualstack.lb-1.us-east-1.elb.amazonaws.com.", true};
    return set;
}

// Both weighted sets share name and type, so only the set identifier tells them apart. Tests take
// the id from id() instead of writing it out by name and type.
DNSRecord weightedSet(const std::string& id, std::int64_t weight, const std::string& value) {
    DNSRecord set{"www.mail.example.", "A", 60, {value}};
    set.routing = DNSRouting{.setIdentifier = id, .weight = weight};
    return set;
}

// Always returns true. The result exists so that the call can initialise a member, and so run
// before the members declared after it.
bool answerRouting(RoutedFakeAws& aws) {
    test::routeRoute53(aws);
    aws.answer("ListHostedZones", 200, test::zonesXml({kShop, kMail}));
    aws.answer("ListResourceRecordSets", 200,
               test::recordsXml({aliasSet(), weightedSet("blue", 70, "192.0.2.1"), weightedSet("green", 30, "192.0.2.2")}));
    aws.answer("ChangeResourceRecordSets", 200, test::changeXml());
    return true;
}

// Members are initialised in the order they are declared, whatever the initialiser list says.
// answered comes first so that the fake has its answers before the app and the view start to load;
// moving it down would break that.
struct RoutingScreen {
    explicit RoutingScreen(RoutedFakeAws& aws)
        : answered(answerRouting(aws)), app(aws), view(*app.app, new RecordSetViewModel) {
        view.show();
        EXPECT_TRUE(waitUntil([&] { return !view.viewModel()->isLoadingZones(); }));
        view.viewModel()->setSelectedZoneId(QString::fromStdString(kMail.id));
        EXPECT_TRUE(waitUntil([&] { return view.viewModel()->records().size() == 3; }));
    }
    // The form opens for the selected record, so the selection has to come first. Just the id of
    // the set passed in is used; the form's contents come from the loaded list.
    RecordFormView* edit(const DNSRecord& set) {
        view.viewModel()->setSelectedId(QString::fromStdString(set.id()));
        view.detailView()->openEditForm();
        return view.detailView()->editForm();
    }
    bool answered;
    TestApp app;
    RecordSetListView view;
};

TEST(RecordFormView, AnAliasOpensReadOnlyWithItsTargetAndSendsNothing) {
    RoutedFakeAws aws;
    RoutingScreen s(aws);
    DNSRecordDetailView* detail = s.view.detailView();
    s.view.viewModel()->setSelectedId(QString::fromStdString(aliasSet().id()));
    EXPECT_TRUE(detail->aliasRow()->isVisibleTo(detail));
    EXPECT_EQ(detail->aliasRow()->value(),
              "dualstack.lb-1.us-east-1.elb.amazonaws.com. (zone Z35SXDOTRQ7X7K), health checked");
    EXPECT_FALSE(detail->routingRow()->isVisibleTo(detail));

    RecordFormView* form = s.edit(aliasSet());
    ASSERT_NE(form, nullptr);
    QLabel* target = form->findChild<QLabel*>("aliasTargetLabel");
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->text(), "dualstack.lb-1.us-east-1.elb.amazonaws.com. (zone Z35SXDOTRQ7X7K), health checked");
    ASSERT_NE(form->keptMembersNote(), nullptr);
    EXPECT_TRUE(form->keptMembersNote()->isVisibleTo(form));
    EXPECT_FALSE(form->nameField()->isEnabled());
    EXPECT_FALSE(form->ttlField()->isEnabled());
    // Setting the text in code puts a valid A value into the form, so the button's disabled state
    // comes from the alias and not from a missing value.
    test::firstOf(form->valueFields(), "the value fields")->setText("192.0.2.50");
    EXPECT_FALSE(form->defaultButton()->isEnabled()) << "an alias cannot become a plain A record here";
    // click() on a disabled button does nothing in Qt; the drain and the empty request list
    // confirm it.
    form->defaultButton()->click();
    test::drainAsync();
    EXPECT_TRUE(aws.requestsOf("ChangeResourceRecordSets").empty());
    // Nothing was saved, so the form is still open and is closed by hand.
    form->reject();
}

TEST(RecordFormView, AnEditOfAWeightedSetKeepsItsRoutingAndReplacesOnlyThatSet) {
    RoutedFakeAws aws;
    RoutingScreen s(aws);
    DNSRecordDetailView* detail = s.view.detailView();
    // Green is the second of the two weighted sets, so a lookup by name and type alone would find
    // blue and fail the checks below.
    s.view.viewModel()->setSelectedId(QString::fromStdString(weightedSet("green", 30, "192.0.2.2").id()));
    EXPECT_EQ(detail->routingRow()->value(), "Weighted, set \"green\", weight 30");
    EXPECT_EQ(detail->deleteMessage(*s.view.viewModel()->selectedRecord()),
              "Are you sure you want to delete A record \"www.mail.example.\" (set \"green\")? This action cannot be "
              "undone.");

    RecordFormView* form = s.edit(weightedSet("green", 30, "192.0.2.2"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(test::firstOf(form->valueFields(), "the value fields")->text(), "192.0.2.2")
        << "the green set, not the first of the group";
    QLabel* routing = form->findChild<QLabel*>("routingLabel");
    ASSERT_NE(routing, nullptr);
    EXPECT_EQ(routing->text(), "Weighted, set \"green\", weight 30");
    ASSERT_NE(form->keptMembersNote(), nullptr);
    EXPECT_EQ(form->keptMembersNote()->text(), "The routing settings are kept as they are.");

    form->ttlField()->setText("120");
    test::firstOf(form->valueFields(), "the value fields")->setText("192.0.2.9");
    QPointer<RecordFormView> guard(form);
    form->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return guard.isNull(); }));
    ASSERT_EQ(aws.requestsOf("ChangeResourceRecordSets").size(), 1u);
    const aws::XmlDocument body = aws::XmlDocument::parse(aws.requestsOf("ChangeResourceRecordSets")[0].body);
    const auto changes = aws::members(body.root().child("ChangeBatch"), "Changes");
    ASSERT_EQ(changes.size(), 2u);
    const struct {
        const char* action;
        const char* ttl;
        const char* value;
    } expected[] = {{"DELETE", "60", "192.0.2.2"}, {"CREATE", "120", "192.0.2.9"}};
    // Name, identifier and weight must be the same in both changes; only TTL and value differ. The
    // size check above keeps the indexing in range.
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(expected[i].action);
        EXPECT_EQ(changes[i].childText("Action"), expected[i].action);
        const aws::XmlNode set = changes[i].child("ResourceRecordSet");
        EXPECT_EQ(set.childText("Name"), "www.mail.example.");
        EXPECT_EQ(set.childText("SetIdentifier"), "green");
        EXPECT_EQ(set.childText("Weight"), "30");
        EXPECT_EQ(set.childText("TTL"), expected[i].ttl);
        EXPECT_EQ(aws::members(set, "ResourceRecords").at(0).childText("Value"), expected[i].value);
    }

    // Update with nothing changed closes and sends nothing.
    form = s.edit(weightedSet("blue", 70, "192.0.2.1"));
    ASSERT_NE(form, nullptr);
    // The guard went null when the first form closed, so it is pointed at the new one before the
    // click.
    guard = form;
    form->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return guard.isNull(); }));
    // The one request is still that of the earlier edit.
    EXPECT_EQ(aws.requestsOf("ChangeResourceRecordSets").size(), 1u);
}

}  // namespace
}  // namespace pelko
