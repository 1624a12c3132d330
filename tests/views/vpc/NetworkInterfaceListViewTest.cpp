// The network interface screen offscreen, against a fake EC2: columns with the status labels and
// colours, a navigation request, and the inspector: its optional sections on recorded interfaces
// (IPv6 addresses included), its links to the VPC, subnet, instance and security-group screens, and
// tags added and deleted through it while its buttons wait for every running tag action.

#include "Pelko/viewmodels/vpc/NetworkInterfaceViewModel.h"
#include "Pelko/views/frame/CopyButton.h"
#include "Pelko/views/frame/StatusBadgeView.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TagEditorView.h"
#include "Pelko/views/frame/TagSection.h"
#include "Pelko/views/vpc/NetworkInterfaceDetailView.h"
#include "Pelko/views/vpc/NetworkInterfaceListView.h"
#include "viewmodels/vpc/NetworkTestSupport.h"
#include "views/vpc/NetworkScreenTestSupport.h"
#include "support/ui/Found.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

#include <set>
#include <string>
#include <utility>

namespace pelko {
namespace {

using test::columnTexts;
using test::InterfaceSpec;
using test::RoutedFakeAws;
using test::waitUntil;

using InterfaceScreen = test::NetworkScreen<NetworkInterfaceListView>;

// The list tests run on these specs and the inspector tests on a recorded answer; both select
// through the view model and read the widgets back. The specs' order is the row order until a
// header is clicked, and each leaves out a different field or uses a different status, so the
// expected columns follow directly from them. The tag test goes one step further: it holds back
// the fake's answers to look at the screen while requests are under way, then checks which
// requests were sent.
const std::vector<InterfaceSpec> kInterfaces = {
    {.id = "eni-0c", .status = "in-use", .tags = {{"Name", "web"}}, .instanceId = "i-0web", .attachmentId = "eni-attach-0c"},
    {.id = "eni-0a", .status = "available", .tags = {{"Name", "Zeta"}}, .vpcId = std::nullopt, .interfaceType = std::nullopt},
    {.id = "eni-0b", .status = "associated", .subnetId = std::nullopt},
    {.id = "eni-0d", .status = "detaching"},
    {.id = "eni-0e", .status = "attaching"},
    {.id = "eni-0f", .status = "In-Use"},
};

TEST(NetworkInterfaceListView, ShowsStatusLabelsInTheirColoursAndDashesForWhatIsMissing) {
    RoutedFakeAws aws;
    aws.answer("DescribeNetworkInterfaces", 200, test::networkInterfacesXml(kInterfaces));
    InterfaceScreen s(aws, NavigationItem::networkInterfaces);
    s.show();
    EXPECT_EQ(s.view->windowTitle(), "Network Interfaces");
    EXPECT_EQ(s.view->frame()->searchField()->placeholderText(), "Search network interfaces...");
    EXPECT_EQ(test::headerTexts(s.table()->model()),
              QStringList({"Name", "ENI ID", "Status", "Instance ID", "Subnet ID", "VPC ID", "Type"}));
    EXPECT_EQ(columnTexts(s.table(), 1), QStringList({"eni-0c", "eni-0a", "eni-0b", "eni-0d", "eni-0e", "eni-0f"}));
    // The status is matched exactly: "in-use" reads "In Use", while "In-Use" in the last spec is
    // not recognised and reads "Unknown".
    EXPECT_EQ(columnTexts(s.table(), 2),
              QStringList({"In Use", "Available", "Associated", "Detaching", "Attaching", "Unknown"}));
    EXPECT_EQ(test::badgeColors(s.table()->model(), 2),
              QList<QColor>({systemColor(SystemColor::green), systemColor(SystemColor::orange),
                             systemColor(SystemColor::green), systemColor(SystemColor::yellow),
                             systemColor(SystemColor::blue), systemColor(SystemColor::gray)}));
    // Only eni-0c has an instance. The other five show a dash, and the next check expects exactly
    // those cells to be styled as secondary.
    EXPECT_EQ(columnTexts(s.table(), 3), QStringList({"i-0web", "-", "-", "-", "-", "-"}));
    EXPECT_EQ(test::secondaryCells(s.table()->model(), 3), QList<bool>({false, true, true, true, true, true}));
    // The first three rows are enough for these columns, since they hold both cases: eni-0b lacks
    // the subnet, eni-0a the VPC and the type.
    EXPECT_EQ(columnTexts(s.table(), 4).mid(0, 3), QStringList({"subnet-0a", "subnet-0a", "-"}));
    EXPECT_EQ(columnTexts(s.table(), 5).mid(0, 3), QStringList({"vpc-0a", "-", "vpc-0a"}));
    EXPECT_EQ(columnTexts(s.table(), 6).mid(0, 3), QStringList({"interface", "-", "interface"}));

    test::clickHeader(s.table(), 0);
    // The four interfaces without a name come first. "Zeta" stands before "web" because the
    // comparison respects case, and capital letters precede small ones.
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"-", "-", "-", "-", "Zeta", "web"}));
    const QStringList sorted = columnTexts(s.table(), 1);
    // Name order is the reference here: a click on any of these headers must leave the ids exactly
    // as the name sort put them.
    for (int unsortable : {2, 3, 4, 5, 6}) {
        test::clickHeader(s.table(), unsortable);
        EXPECT_EQ(columnTexts(s.table(), 1), sorted) << "column " << unsortable;
    }

    // A reload that brings the same interfaces changes nothing and notifies nobody.
    QSignalSpy changed(s.vm(), &ListViewModelBase::itemsChanged);
    s.view->frame()->refreshAction()->trigger();
    // This wait is only meaningful if the trigger sets the loading state before it returns;
    // otherwise it would end at once and the count below would prove nothing.
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isLoading(); }));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(columnTexts(s.table(), 1), sorted);
    // The new answer holds only the first interface. Going from six rows to one is a real change,
    // and since the spy counts from before both reloads, the total becomes 1.
    aws.answer("DescribeNetworkInterfaces", 200, test::networkInterfacesXml({kInterfaces[0]}));
    s.view->frame()->refreshAction()->trigger();
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isLoading(); }));
    EXPECT_EQ(changed.count(), 1);
}

TEST(NetworkInterfaceListView, ARequestFromAnotherScreenSelectsItsInterface) {
    RoutedFakeAws aws;
    aws.answer("DescribeNetworkInterfaces", 200, test::networkInterfacesXml(kInterfaces));
    InterfaceScreen s(aws, NavigationItem::networkInterfaces);
    // The request has to be waiting before show(), since the screen takes it up with its first
    // load.
    s.app.app->setPendingNavigation(NavigationRequest{NavigationItem::networkInterfaces, "eni-0d"});
    s.show();
    EXPECT_EQ(s.vm()->selectedId(), "eni-0d");
    EXPECT_TRUE(s.view->frame()->isInspectorShown());
    // The screen clears the request it has served, so it cannot select the same interface a second
    // time later.
    EXPECT_FALSE(s.request().has_value());
}

// A screen that is already loaded once constructed, so a test can select at once. It uses the
// caller's fake, which must therefore be declared first and outlive it.
struct RecordedInterfaces : InterfaceScreen {
    explicit RecordedInterfaces(RoutedFakeAws& aws) : InterfaceScreen(aws, NavigationItem::networkInterfaces) {
        // The answer is registered before show(), because show() starts the load that asks for it.
        aws.answer("DescribeNetworkInterfaces", 200, test::fixture("ec2/models-DescribeNetworkInterfaces.xml"));
        show();
    }
};

TEST(NetworkInterfaceDetailView, ShowsOnlyTheSectionsTheInterfaceHas) {
    RoutedFakeAws aws;
    RecordedInterfaces s(aws);
    s.vm()->setSelectedId("eni-0a1b2c3d4e5f67890");
    NetworkInterfaceDetailView& view = *s.detail();
    EXPECT_EQ(view.titleLabel()->text(), "web-1-eth0");
    EXPECT_EQ(view.idLabel()->text(), "eni-0a1b2c3d4e5f67890");
    EXPECT_EQ(view.copyButton()->toolTip(), "Copy ENI ID");
    EXPECT_EQ(view.copyButton()->value(), "eni-0a1b2c3d4e5f67890");
    EXPECT_EQ(view.statusBadge()->labelText(), "In Use");
    EXPECT_EQ(view.sectionTitles(),
              QStringList({"Properties", "VPC / Subnet", "Attachment", "Security Groups", "IPv6 Addresses", "Tags"}));
    // "VPC ID", "Subnet ID" and "Instance ID" appear without values because these rows hold links,
    // which are checked further down.
    EXPECT_EQ(view.shownProperties(),
              QStringList({"ENI ID=eni-0a1b2c3d4e5f67890", "Description=Primary network interface", "Status=In Use",
                           "Interface Type=interface", "MAC Address=02:1a:80:41:52:9c",
                           "Availability Zone=us-east-1a", "Source/Dest Check=Disabled", "Private IP=10.0.1.25",
                           "Private DNS Name=ip-10-0-1-25.ec2.internal", "VPC ID", "Subnet ID", "Instance ID",
                           "Attachment ID=eni-attach-0123456789abcdef0", "Device Index=0",
                           "Attachment Status=attached"}));
    QStringList addresses;
    for (QLabel* label : view.sectionsWidget()->findChildren<QLabel*>("ipv6Address")) addresses << label->text();
    EXPECT_EQ(addresses, QStringList({"2001:db8:1234:1a00::123", "2001:db8:1234:1a00::456"}))
        << "the recorded entry without an address is left out";
    // The links come in the order of the sections, so indexes 0 to 2 are the VPC, the subnet and
    // the instance, and the groups start at 3.
    const auto groups = view.sectionsWidget()->findChildren<ResourceLinkButton*>();
    ASSERT_EQ(groups.size(), 5);  // VPC, subnet, instance, two groups
    EXPECT_EQ(groups[3]->text(), "web-servers");
    EXPECT_EQ(groups[3]->subtitle(), "sg-0a1b2c3d4e5f67890");
    EXPECT_EQ(groups[4]->text(), "") << "a group without a name shows an empty first line";
    EXPECT_EQ(groups[4]->subtitle(), "sg-0fedcba9876543210");
    EXPECT_EQ(view.tagSection()->tags(), (QList<TagEntry>{{"Name", "web-1-eth0"}}));

    // An attachment without an instance: a dash for it, no link; no groups, no addresses, no tags.
    s.vm()->setSelectedId("eni-0fedcba9876543210");
    // The same inspector now has fewer sections, so those of the previous interface must be gone.
    // "Tags" remains even without tags, because it is also where the first one is added.
    EXPECT_EQ(view.sectionTitles(), QStringList({"Properties", "VPC / Subnet", "Attachment", "Tags"}));
    EXPECT_TRUE(test::linkTexts(view.sectionsWidget()).isEmpty()) << "no VPC, subnet or instance id: dashes";
    const QStringList rows = view.shownProperties();
    EXPECT_TRUE(rows.contains("Description=-"));
    EXPECT_TRUE(rows.contains("Status=Unknown"));
    EXPECT_TRUE(rows.contains("Device Index=-"));
    EXPECT_TRUE(rows.contains("Attachment Status=attaching"));
    EXPECT_TRUE(rows.contains("Source/Dest Check=Enabled"));
    EXPECT_TRUE(view.tagSection()->tags().isEmpty());

    // No attachment at all: no Attachment section.
    s.vm()->setSelectedId("unknown");
    EXPECT_EQ(view.sectionTitles(), QStringList({"Properties", "VPC / Subnet", "Tags"}));
    EXPECT_EQ(view.titleLabel()->text(), "unknown");
}

TEST(NetworkInterfaceDetailView, LinksAskForTheVpcSubnetInstanceAndSecurityGroupScreens) {
    RoutedFakeAws aws;
    RecordedInterfaces s(aws);
    s.vm()->setSelectedId("eni-0a1b2c3d4e5f67890");
    const auto links = s.detail()->sectionsWidget()->findChildren<ResourceLinkButton*>();
    ASSERT_EQ(links.size(), 5);
    const NavigationRequest expected[] = {
        {NavigationItem::vpcs, "vpc-0a1b2c3d4e5f67890"},
        {NavigationItem::subnets, "subnet-0123456789abcdef0"},
        {NavigationItem::ec2, "i-1234567890abcdef0"},
        {NavigationItem::securityGroups, "sg-0a1b2c3d4e5f67890"},
        {NavigationItem::securityGroups, "sg-0fedcba9876543210"},
    };
    for (int i = 0; i < 5; ++i) {
        // Clearing the request before each click makes sure that the one read afterwards comes
        // from this link and was not left by the one before.
        s.app.app->setPendingNavigation(std::nullopt);
        links[i]->click();
        ASSERT_TRUE(s.request().has_value()) << i;
        EXPECT_EQ(*s.request(), expected[i]) << i;
    }
}

TEST(NetworkInterfaceDetailView, TagsAreAddedAndDeletedWhileTheButtonsWaitForTheRunningActions) {
    RoutedFakeAws aws;
    RecordedInterfaces s(aws);
    test::Gate gate;
    // CreateTags is answered only once the gate opens. Until then every addition stays under way,
    // which keeps the busy state in place for the checks below.
    aws.answerAfter("CreateTags", gate, 200, test::ec2Ok("CreateTags"));
    aws.answer("DeleteTags", 200, test::ec2Ok("DeleteTags"));
    s.vm()->setSelectedId("eni-0fedcba9876543210");
    TagSection* tags = s.detail()->tagSection();
    // Finds the placeholder by its text. isVisibleTo asks whether it would show if the section
    // itself were shown, so the result does not depend on the section or its parents being
    // visible.
    auto noTagsShown = [tags] {
        for (QLabel* label : tags->findChildren<QLabel*>())
            if (label->text() == "No tags") return label->isVisibleTo(tags);
        return false;
    };
    EXPECT_TRUE(tags->tags().isEmpty());
    EXPECT_TRUE(noTagsShown());

    tags->addTagButton()->click();
    EXPECT_FALSE(noTagsShown()) << "the open editor takes its place";
    // The spaces around the key are there to be trimmed, and the value holds both separators of a
    // form body, which must arrive as part of the value.
    tags->editor()->keyField()->setText(" team ");
    tags->editor()->valueField()->setText("a&b=c");
    tags->editor()->addButton()->click();
    // The editor is refilled while the first request is still held back, so the first tag's texts
    // must already have been taken when its button was clicked.
    tags->editor()->keyField()->setText("owner");
    tags->editor()->valueField()->setText("me");
    EXPECT_TRUE(s.vm()->isPerformingAction());
    EXPECT_TRUE(tags->isBusy());
    EXPECT_FALSE(tags->addTagButton()->isEnabled());
    // Each tag is a request of its own: the next addition need not wait for the running one.
    EXPECT_TRUE(tags->editor()->addButton()->isEnabled());
    tags->editor()->addButton()->click();
    // Both requests arrive while the gate is shut, so the second cannot have waited for the first
    // one's answer.
    ASSERT_TRUE(waitUntil([&] { return aws.requestsOf("CreateTags").size() == 2; }));
    gate.open();
    // The view model counts as performing until both additions are done, not just the first to
    // finish.
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isPerformingAction() && tags->tags().size() == 2; }));
    EXPECT_FALSE(tags->isBusy());
    // Tags are shown in key order: "owner" comes before "team" although it was added second.
    EXPECT_EQ(tags->tags(), (QList<TagEntry>{{"owner", "me"}, {"team", "a&b=c"}}));
    EXPECT_TRUE(tags->isEditorShown()) << "the editor stays open after an addition";
    // The two requests run side by side: either may have been sent first.
    std::set<std::pair<std::string, std::string>> sent;
    // A set ignores the order of arrival but still catches a wrong or missing tag.
    for (const auto& request : aws.requestsOf("CreateTags")) sent.emplace(request.form("Tag.1.Key"), request.form("Tag.1.Value"));
    EXPECT_EQ(sent, (std::set<std::pair<std::string, std::string>>{{"owner", "me"}, {"team", "a&b=c"}}))
        << "the key trimmed by the editor";

    // The selection moves on and back: the editor is the inspector's, not the interface's.
    s.vm()->setSelectedId("eni-0a1b2c3d4e5f67890");
    EXPECT_TRUE(tags->isEditorShown());
    s.vm()->setSelectedId("eni-0fedcba9876543210");

    tags->requestDelete("team");
    auto* box = tags->findChild<QMessageBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "Delete Tag?");
    // Rejecting the box is the cancel path: nothing may be sent for it.
    box->reject();
    // Pending work gets its chance to run first; without this, a delete request still on its way
    // would go unnoticed by the next check.
    test::drainAsync();
    EXPECT_TRUE(aws.requestsOf("DeleteTags").empty()) << "cancelling keeps the tag";
    tags->requestDelete("team");
    test::child<QPushButton>(test::child<QMessageBox>(tags), "confirmButton")->click();
    // "owner" is the tag that remains, so the size to wait for is 1, not 0.
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isPerformingAction() && tags->tags().size() == 1; }));
    EXPECT_EQ(aws.requestsOf("DeleteTags")[0].form("Tag.1.Key"), "team");
    // The single request is the load made by show(). The two additions and the deletion reached
    // the section without asking for the list again.
    EXPECT_EQ(aws.requestsOf("DescribeNetworkInterfaces").size(), 1u) << "no reload";
}

}  // namespace
}  // namespace pelko
