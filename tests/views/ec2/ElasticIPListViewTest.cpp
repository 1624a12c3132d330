// The Elastic IP screen offscreen, against a fake EC2: columns, statuses and sorting, the allocate
// confirmation, the inspector's rows, menu and dialogs, the instance link, and the associate sheet.

#include "Pelko/viewmodels/ec2/ElasticIPViewModel.h"
#include "Pelko/views/ec2/AssociateEIPToInstanceSheet.h"
#include "Pelko/views/ec2/ElasticIPDetailView.h"
#include "Pelko/views/ec2/ElasticIPListView.h"
#include "Pelko/views/frame/CopyButton.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/ResourceLinkButton.h"
#include "Pelko/views/frame/StatusBadgeView.h"
#include "Pelko/views/frame/TagSection.h"
#include "Pelko/views/shell/ScreenFactory.h"
#include "support/ui/ScreenTestSupport.h"
#include "viewmodels/ec2/AddressKeyTestSupport.h"
#include "support/ui/Found.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace pelko {
namespace {

using test::AddressSpec;
using test::answerAddressActions;
using test::columnTexts;
using test::FakeInstance;
using test::RoutedFakeAws;
using test::TestApp;
using test::waitUntil;

// Checks the Elastic IP list, its inspector and the associate sheet against a fake AWS that
// records requests, so that a test can compare what is shown with what was sent. A test first
// installs the answers, then shows the screen, which runs the first load, and then acts through
// the view or the view model. These shared addresses cover the three kinds of association: with an
// instance, none, and with a network interface only. They stand in no sorted order, and one has an
// empty Name tag, so sorting and fallback texts can be observed.
const std::vector<AddressSpec> kAddresses = {
    {.allocationId = "eipalloc-0c", .publicIP = "203.0.113.30", .tags = {{"Name", "web"}},
     .associationId = "eipassoc-0c", .instanceId = "i-0web", .privateIP = "10.0.1.5", .networkInterfaceId = "eni-0c"},
    {.allocationId = "eipalloc-0a", .publicIP = "198.51.100.1", .tags = {{"Name", "Zeta"}, {"b", "2"}, {"a", "1"}}},
    {.allocationId = "eipalloc-0b", .publicIP = "203.0.113.2", .tags = {{"Name", ""}}, .associationId = "eipassoc-0b",
     .networkInterfaceId = "eni-0b"},
};

// The answers must be installed on the fake before show(), because showing the screen starts its
// first load.
struct AddressScreen {
    explicit AddressScreen(RoutedFakeAws& aws) : app(aws) {}
    // Kept out of the constructor because the ASSERT macros return from the function they stand
    // in, which a constructor does not allow.
    void show() {
        // The screen comes from the application's factory, so the mapping from navigation item to
        // screen is tested too. The cast yields null when the factory makes another type, and the
        // next line reports that.
        view.reset(dynamic_cast<ElasticIPListView*>(makeScreen(NavigationItem::elasticIPs, *app.app)));
        ASSERT_NE(view, nullptr) << "the Elastic IPs screen must be the Elastic IP list";
        view->resize(1200, 700);
        view->show();
        ASSERT_TRUE(waitUntil([&] { return !view->viewModel()->isLoading(); }));
    }
    QTableView* table() const { return view->frame()->tableView(); }
    ElasticIPViewModel* vm() const { return view->viewModel(); }
    ElasticIPDetailView* detail() const { return view->detailView(); }

    TestApp app;
    // Declared after app so that it is destroyed first: the view is built on the application state
    // and must not outlive it.
    std::unique_ptr<ElasticIPListView> view;
};

TEST(ElasticIPListView, ShowsItsColumnsAndStatusesAndSortsByPlainTextOnly) {
    RoutedFakeAws aws;
    answerAddressActions(aws, kAddresses);
    AddressScreen s(aws);
    // A request for another screen is no business of this one.
    s.app.app->setPendingNavigation(NavigationRequest{NavigationItem::ec2, "i-0web"});
    s.show();
    EXPECT_EQ(s.view->windowTitle(), "Elastic IPs");
    EXPECT_EQ(s.view->frame()->searchField()->placeholderText(), "Search elastic IPs...");
    EXPECT_EQ(s.view->allocateButton()->toolTip(), "Allocate elastic IP");
    EXPECT_TRUE(s.app.app->pendingNavigation().has_value());
    QStringList headers;
    for (int c = 0; c < s.table()->model()->columnCount(); ++c)
        headers << s.table()->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers, QStringList({"Name", "Public IP", "Allocation ID", "Associated Instance", "Private IP", "Status"}));
    EXPECT_EQ(s.table()->horizontalHeader()->sortIndicatorSection(), 1) << "the initial indicator: Public IP";
    EXPECT_EQ(columnTexts(s.table(), 2), QStringList({"eipalloc-0c", "eipalloc-0a", "eipalloc-0b"})) << "service order";
    // The third address does have a Name tag, but an empty one, and that reads "-" like a missing
    // name.
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"web", "Zeta", "-"}));
    EXPECT_EQ(columnTexts(s.table(), 3), QStringList({"i-0web", "-", "-"}));
    EXPECT_EQ(columnTexts(s.table(), 4), QStringList({"10.0.1.5", "-", "-"}));
    // The third address has an association id but no instance, so it is the row that shows which
    // of the two decides the status.
    EXPECT_EQ(columnTexts(s.table(), 5), QStringList({"Associated", "Disassociated", "Associated"}))
        << "associated by the association id, whatever the instance id";

    test::clickHeader(s.table(), 0);
    // The comparison is by character code, not by alphabet: "Z" precedes "w", so Zeta comes before
    // web. A locale-aware or case-insensitive sort would swap them.
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"-", "Zeta", "web"})) << "no name first, capitals first";
    // The allocation ID identifies a row, so this column records the row order after the sort by
    // name: eipalloc-0b, eipalloc-0a, eipalloc-0c. Clicks on the unsortable headers must leave it
    // alone.
    const QStringList before = columnTexts(s.table(), 2);
    for (int unsortable : {3, 4, 5}) {
        test::clickHeader(s.table(), unsortable);
        EXPECT_EQ(columnTexts(s.table(), 2), before) << "column " << unsortable;
    }

    s.vm()->setSearchText("nothing like it");
    EXPECT_EQ(s.view->frame()->currentPage(), ListScreenFrame::Page::noResults);
}

TEST(ElasticIPListView, AllocatesOnlyAfterTheConfirmationAndThenLoadsAgain) {
    RoutedFakeAws aws;
    answerAddressActions(aws, kAddresses);
    AddressScreen s(aws);
    s.show();
    s.view->allocateButton()->click();
    QMessageBox* box = s.view->allocateConfirmation();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "Allocate Elastic IP?");
    EXPECT_EQ(box->informativeText(), "Allocate a new Elastic IP address?");
    EXPECT_EQ(test::child<QPushButton>(box, "confirmButton")->text(), "Allocate");
    box->reject();
    // Lets a request that was wrongly sent show up before the check that there is none.
    test::drainAsync();
    EXPECT_TRUE(aws.requestsOf("AllocateAddress").empty()) << "cancelling allocates nothing";

    s.view->confirmAllocate();
    test::child<QPushButton>(s.view->allocateConfirmation(), "confirmButton")->click();
    // The first DescribeAddresses belongs to show(), the second to the reload after the
    // allocation. Waiting for the second also ensures that the allocation has been answered.
    ASSERT_TRUE(waitUntil([&] { return aws.requestsOf("DescribeAddresses").size() == 2u && !s.vm()->isLoading(); }));
    EXPECT_EQ(aws.requestsOf("AllocateAddress").size(), 1u);

    // A confirmation answered after the profile changed allocates nothing in either account.
    s.view->confirmAllocate();
    // The profile change may close and delete the dialog, and the QPointer turns null if it does.
    // Both outcomes are accepted: a dialog that is gone, or one whose button no longer has any
    // effect.
    QPointer<QMessageBox> stale = s.view->allocateConfirmation();
    s.app.select("other");
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isLoading(); }));
    if (stale) test::child<QPushButton>(stale, "confirmButton")->click();
    test::drainAsync();
    // Still the single allocation confirmed earlier; the stale dialog added none.
    EXPECT_EQ(aws.requestsOf("AllocateAddress").size(), 1u);
}

TEST(ElasticIPDetailView, ShowsTheAddressAndOffersTheActionsItsAssociationAllows) {
    RoutedFakeAws aws;
    std::vector<AddressSpec> addresses = kAddresses;
    // On an interface no instance holds, the instance id may come back empty.
    addresses.push_back({.allocationId = "eipalloc-0d", .publicIP = "203.0.113.4", .associationId = "eipassoc-0d",
                         .instanceId = "", .networkInterfaceId = "eni-0d"});
    answerAddressActions(aws, addresses);
    AddressScreen s(aws);
    s.show();
    ElasticIPDetailView& view = *s.detail();
    // What the inspector must show for one address. The entries of values have to follow the order
    // of the labels in the loop that collects them below, as they are compared as one list.
    struct Case {
        const char* id;
        QString title;
        QString status;
        QColor dot;
        bool associated;
        QString instance;  // "" for none
        QStringList values;  // Public IP, Association ID, Private IP, Network Interface, Domain
    };
    // The cases separate association from instance: eipalloc-0b and eipalloc-0d are associated but
    // have no instance to link to. eipalloc-0d differs in that its instance id is present but
    // empty, which must be treated like an absent one.
    const Case cases[] = {
        {"eipalloc-0c", "web", "Associated", systemColor(SystemColor::green), true, "i-0web",
         {"203.0.113.30", "eipassoc-0c", "10.0.1.5", "eni-0c", "vpc"}},
        {"eipalloc-0a", "Zeta", "Disassociated", systemColor(SystemColor::orange), false, "",
         {"198.51.100.1", "-", "-", "-", "vpc"}},
        // An empty Name tag: the public IP; associated with a network interface only.
        {"eipalloc-0b", "203.0.113.2", "Associated", systemColor(SystemColor::green), true, "",
         {"203.0.113.2", "eipassoc-0b", "-", "eni-0b", "vpc"}},
        // An empty instance id: "-", no link without a text.
        {"eipalloc-0d", "203.0.113.4", "Associated", systemColor(SystemColor::green), true, "",
         {"203.0.113.4", "eipassoc-0d", "-", "eni-0d", "vpc"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The same inspector is reused for every case, so a value left over from the previous
        // address would be noticed.
        s.vm()->setSelectedId(c.id);
        EXPECT_TRUE(s.view->frame()->isInspectorShown());
        EXPECT_EQ(view.titleLabel()->text(), c.title);
        EXPECT_EQ(view.idLabel()->text(), c.id);
        EXPECT_EQ(view.statusBadge()->labelText(), c.status);
        EXPECT_EQ(view.statusBadge()->dotColor(), c.dot);
        QStringList values;
        for (const char* label : {"Public IP", "Association ID", "Private IP", "Network Interface", "Domain"})
            values << test::found(view.propertyRow(label), "the row looked up")->value();
        EXPECT_EQ(values, c.values);
        EXPECT_EQ(test::found(view.propertyRow("Allocation ID"), "the row \"Allocation ID\"")->value(), c.id);
        ASSERT_NE(test::found(view.propertyRow("Allocation ID"), "the row \"Allocation ID\"")->copyButton(), nullptr);
        EXPECT_EQ(test::found(view.propertyRow("Allocation ID"), "the row \"Allocation ID\"")->copyButton()->toolTip(),
                  "Copy Allocation ID");
        // The link and the "no instance" label exclude each other. isVisibleTo asks about
        // visibility relative to the inspector, so hidden parents above it do not affect the
        // answer.
        EXPECT_EQ(view.instanceLink()->isVisibleTo(&view), !c.instance.isEmpty());
        EXPECT_EQ(view.noInstanceLabel()->isVisibleTo(&view), c.instance.isEmpty());
        if (!c.instance.isEmpty()) {
            EXPECT_EQ(view.instanceLink()->text(), c.instance);
        }
        EXPECT_EQ(test::menuTexts(*view.actionsButton()->menu()), QStringList({"Associate", "Disassociate", "-", "Release"}));
        // The actions depend on the association id alone. eipalloc-0b, held only by an interface,
        // can be disassociated, and cannot be released until that is done.
        EXPECT_EQ(view.associateAction()->isEnabled(), !c.associated);
        EXPECT_EQ(view.disassociateAction()->isEnabled(), c.associated);
        EXPECT_EQ(view.releaseAction()->isEnabled(), !c.associated);
    }
    s.vm()->setSelectedId("eipalloc-0a");
    QStringList keys;
    for (const TagEntry& tag : view.tagSection()->tags()) keys << tag.key;
    // The service gives the tags as Name, b, a, so this order is the work of the tag section.
    EXPECT_EQ(keys, QStringList({"Name", "a", "b"}));
}

TEST(ElasticIPDetailView, TheDialogsNameTheAddressAndTheirActionsGoOutOnlyWhenConfirmed) {
    // Built by hand, since the message functions are static and need only the address. Its
    // instance id is first absent, then empty, then set.
    ElasticIP address;
    address.publicIP = "203.0.113.30";
    address.associationId = "eipassoc-0c";
    EXPECT_EQ(ElasticIPDetailView::disassociateMessage(address),
              "Are you sure you want to disassociate 203.0.113.30 from the instance?");
    // An empty id must fall back to "the instance"; otherwise the question would end in "from ?".
    address.instanceId = "";
    EXPECT_EQ(ElasticIPDetailView::disassociateMessage(address),
              "Are you sure you want to disassociate 203.0.113.30 from the instance?");
    address.instanceId = "i-0web";
    EXPECT_EQ(ElasticIPDetailView::disassociateMessage(address),
              "Are you sure you want to disassociate 203.0.113.30 from i-0web?");
    EXPECT_EQ(ElasticIPDetailView::releaseMessage(address),
              "Are you sure you want to release 203.0.113.30? This action cannot be undone.");

    RoutedFakeAws aws;
    answerAddressActions(aws, kAddresses);
    AddressScreen s(aws);
    s.show();
    s.vm()->setSelectedId("eipalloc-0c");
    s.detail()->disassociateAction()->trigger();
    QMessageBox* box = s.detail()->confirmation();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "Disassociate Address?");
    EXPECT_EQ(test::child<QPushButton>(box, "confirmButton")->text(), "Disassociate");
    box->reject();
    test::drainAsync();
    EXPECT_TRUE(aws.requestsOf("DisassociateAddress").empty());
    s.detail()->confirmDisassociate();
    test::child<QPushButton>(s.detail()->confirmation(), "confirmButton")->click();
    // Waits for the request as well as the end of the action, because the flag alone may be down
    // before the action has started.
    ASSERT_TRUE(waitUntil([&] { return !aws.requestsOf("DisassociateAddress").empty() && !s.vm()->isPerformingAction(); }));
    // Disassociating goes by the association id, whereas releasing, further down, goes by the
    // allocation id.
    EXPECT_EQ(aws.requestsOf("DisassociateAddress")[0].form("AssociationId"), "eipassoc-0c");
    EXPECT_EQ(s.detail()->statusBadge()->labelText(), "Associated") << "the old association shows until a load";

    // The only shared address without an association, hence the only one whose Release action is
    // enabled.
    s.vm()->setSelectedId("eipalloc-0a");
    s.detail()->releaseAction()->trigger();
    box = s.detail()->confirmation();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "Release Address?");
    test::child<QPushButton>(box, "confirmButton")->click();
    // Three addresses less the released one. With its item gone the selection has nothing to show,
    // so the inspector must close as well.
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isPerformingAction() && s.vm()->elasticIPs().size() == 2u; }));
    EXPECT_EQ(aws.requestsOf("ReleaseAddress")[0].form("AllocationId"), "eipalloc-0a");
    EXPECT_FALSE(s.view->frame()->isInspectorShown());
}

TEST(ElasticIPDetailView, TheInstanceLinkAsksForTheInstanceScreen) {
    RoutedFakeAws aws;
    answerAddressActions(aws, kAddresses);
    AddressScreen s(aws);
    s.show();
    s.vm()->setSelectedId("eipalloc-0c");
    // The click only leaves a pending request in the application state, naming the target screen
    // and the instance. Nothing here opens the instance screen, so the request can be checked as
    // it was left.
    s.detail()->instanceLink()->click();
    ASSERT_TRUE(s.app.app->pendingNavigation().has_value());
    EXPECT_EQ(s.app.app->pendingNavigation()->navItem, NavigationItem::ec2);
    EXPECT_EQ(s.app.app->pendingNavigation()->resourceIdentifier, "i-0web");
}

TEST(AssociateEIPToInstanceSheet, OffersRunningInstancesAndAssociatesTheChosenOne) {
    EC2Instance named;
    named.instanceId = "i-0abc";
    named.name = "web-1";
    EC2Instance unnamed;
    // No name is set, so the label is the bare id without parentheses.
    unnamed.instanceId = "i-0def";
    EXPECT_EQ(AssociateEIPToInstanceSheet::instanceLabel(named), "web-1 (i-0abc)");
    EXPECT_EQ(AssociateEIPToInstanceSheet::instanceLabel(unnamed), "i-0def");

    RoutedFakeAws aws;
    answerAddressActions(aws, kAddresses,
                         {FakeInstance("i-0abc", "web-1"), FakeInstance("i-0off", "db", "stopped"),
                          FakeInstance("i-0def")});
    // Comes after answerAddressActions so that this failure is the answer in force for
    // AssociateAddress. The test replaces it with a success later on.
    test::failAction(aws, "AssociateAddress", 400, "InvalidInstanceID", "The instance is not in a VPC");
    AddressScreen s(aws);
    s.show();
    s.vm()->setSelectedId("eipalloc-0a");
    s.detail()->associateAction()->trigger();
    QPointer<AssociateEIPToInstanceSheet> sheet = s.detail()->associateSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->title(), "Associate Elastic IP Address");
    // Checked before the instances have loaded: the button must stay off both during the load and
    // afterwards while the placeholder is chosen.
    EXPECT_FALSE(sheet->defaultButton()->isEnabled()) << "nothing chosen yet";
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isLoadingInstances(); }));
    EXPECT_EQ(sheet->addressLabel()->text(), "198.51.100.1");
    QStringList labels;
    for (int i = 0; i < sheet->instancePicker()->count(); ++i) labels << sheet->instancePicker()->itemText(i);
    // Entry 0 is the placeholder, and the stopped instance i-0off is left out. The rest keep the
    // order of the answer, so index 2 chosen below is i-0def.
    EXPECT_EQ(labels, QStringList({"\u2014 Select \u2014", "web-1 (i-0abc)", "i-0def"}));
    EXPECT_FALSE(sheet->defaultButton()->isEnabled());

    sheet->instancePicker()->setCurrentIndex(2);
    EXPECT_TRUE(sheet->defaultButton()->isEnabled());
    // Return must act like a click on the default button; the retry below uses the click, so both
    // ways are covered.
    QTest::keyClick(sheet, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return sheet->errorText().has_value(); }));
    EXPECT_EQ(*sheet->errorText(), "The instance is not in a VPC");
    EXPECT_EQ(sheet->selectedInstanceId(), "i-0def") << "the choice stays";
    // The one load is that of show(). The sheet stays open after the failure so that the user can
    // try again.
    EXPECT_EQ(aws.requestsOf("DescribeAddresses").size(), 1u) << "a failure loads nothing";

    aws.answer("AssociateAddress", 200, test::ec2Ok("AssociateAddress"));
    sheet->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return sheet.isNull() || !sheet->isVisible(); })) << "success closes the sheet";
    const auto sent = aws.requestsOf("AssociateAddress");
    // The failed attempt is recorded too, so the retry is the second entry, at index 1.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].form("AllocationId"), "eipalloc-0a");
    EXPECT_EQ(sent[1].form("InstanceId"), "i-0def");
    EXPECT_EQ(aws.requestsOf("DescribeAddresses").size(), 2u) << "the association shows after a load";
}

TEST(AssociateEIPToInstanceSheet, WithoutRunningInstancesSaysSoAndEscapeSendsNothing) {
    RoutedFakeAws aws;
    // The service does return an instance, but a stopped one, so the sheet must judge by what
    // remains after filtering and not by whether the answer was empty.
    answerAddressActions(aws, kAddresses, {FakeInstance("i-0off", "db", "stopped")});
    AddressScreen s(aws);
    s.show();
    s.vm()->setSelectedId("eipalloc-0a");
    s.detail()->openAssociate();
    QPointer<AssociateEIPToInstanceSheet> sheet = s.detail()->associateSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isLoadingInstances(); }));
    EXPECT_TRUE(sheet->emptyMessage()->isVisibleTo(sheet));
    EXPECT_EQ(sheet->emptyMessage()->text(), "No running instances available.");
    // The message takes the picker's place, while the address stays visible and the default button
    // stays off.
    EXPECT_FALSE(sheet->instancePicker()->isVisibleTo(sheet));
    EXPECT_TRUE(sheet->addressLabel()->isVisibleTo(sheet));
    EXPECT_FALSE(sheet->defaultButton()->isEnabled());
    QTest::keyClick(sheet, Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return sheet.isNull() || !sheet->isVisible(); }));
    EXPECT_TRUE(aws.requestsOf("AssociateAddress").empty());
    // Only the load of show() is counted: leaving the sheet with Escape must not cause a reload
    // either.
    EXPECT_EQ(aws.requestsOf("DescribeAddresses").size(), 1u);
}

}  // namespace
}  // namespace pelko
