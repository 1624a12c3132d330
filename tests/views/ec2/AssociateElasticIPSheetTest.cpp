// The Elastic IP association sheet offscreen: which addresses it offers and how, the request, and
// its busy, failure and cancel states.
#include "Pelko/views/ec2/AssociateElasticIPSheet.h"

#include "Pelko/viewmodels/ec2/EC2ViewModel.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "views/ec2/EC2SheetTestSupport.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace pelko {
namespace {

using test::waitUntil;

// Gives a tag map entry only when a name is passed, so address(..., "") yields a "Name" tag that
// is present but empty, while leaving the argument out yields no tag. The rules test below needs
// both forms.
ElasticIP address(std::string allocation, std::string ip, std::optional<std::string> association,
                  std::optional<std::string> name = std::nullopt) {
    ElasticIP a;
    a.allocationId = std::move(allocation);
    a.publicIP = std::move(ip);
    a.associationId = std::move(association);
    if (name) a.tags["Name"] = *name;
    return a;
}

TEST(AssociateElasticIPRules, OffersFreeAddressesLabelledByName) {
    const std::vector<ElasticIP> loaded{
        address("eipalloc-1", "3.3.3.1", std::nullopt, "web"),
        address("eipalloc-2", "3.3.3.2", "eipassoc-2"),
        address("eipalloc-3", "3.3.3.3", std::nullopt, ""),
        address("eipalloc-4", "3.3.3.4", std::nullopt),
    };
    // The second address has an association and drops out. The ids are compared as a vector, so
    // the test also pins that the remaining addresses keep their loaded order.
    const auto free = AssociateElasticIPSheet::unassociated(loaded);
    std::vector<std::string> ids;
    for (const auto& a : free) ids.push_back(a.allocationId);
    EXPECT_EQ(ids, (std::vector<std::string>{"eipalloc-1", "eipalloc-3", "eipalloc-4"}));
    // The index goes into loaded, not free: loaded[2] is eipalloc-3 with the empty tag, although
    // it comes second among the free addresses.
    EXPECT_EQ(AssociateElasticIPSheet::addressLabel(loaded[0]), "web (3.3.3.1)");
    EXPECT_EQ(AssociateElasticIPSheet::addressLabel(loaded[2]), "3.3.3.3") << "an empty Name tag is no name";
    EXPECT_EQ(AssociateElasticIPSheet::addressLabel(loaded[3]), "3.3.3.4");
}

// Two of the three addresses are free. eipalloc-1 has a name, eipalloc-3 has no tag, and
// eipalloc-2 is taken because it carries an associationId.
std::string addressesXml() {
    return "<DescribeAddressesResponse xmlns=\"http://ec2.amazonaws.com/doc/2016-11-15/\"><requestId>r</requestId>"
           "<addressesSet>"
           "<item><allocationId>eipalloc-1</allocationId><publicIp>3.3.3.1</publicIp><domain>vpc</domain>"
           "<tagSet><item><key>Name</key><value>web</value></item></tagSet></item>"
           "<item><allocationId>eipalloc-2</allocationId><publicIp>3.3.3.2</publicIp><domain>vpc</domain>"
           "<associationId>eipassoc-2</associationId><instanceId>i-9</instanceId></item>"
           "<item><allocationId>eipalloc-3</allocationId><publicIp>3.3.3.3</publicIp><domain>vpc</domain></item>"
           "</addressesSet></DescribeAddressesResponse>";
}

// Tests call open(), drive the widgets as a user would, then read the requests back from env. The
// context, view model and target instance are inherited from the base fixture.
class AssociateElasticIPSheetTest : public test::EC2SheetTest {
protected:
    void TearDown() override {
        EC2SheetTest::TearDown();
        // The sheet holds a pointer to vm, so it is deleted here, before the fixture's members are
        // destroyed. If the sheet already deleted itself on closing, the QPointer is null and the
        // delete does nothing.
        delete sheet.data();
    }
    void open(bool withAddresses = true) {
        // The reply is set up before the context switch and the show, so it is there when the
        // first DescribeAddresses goes out.
        if (withAddresses) env.transport->respond(200, addressesXml());
        vm.switchContext("test", "us-east-1");
        sheet = new AssociateElasticIPSheet(target, &vm, [this] { ++associated; });
        sheet->show();
        // Both conditions are needed: before the request starts, isLoadingElasticIPs() alone could
        // already be false. A failed ASSERT here leaves open() but does not stop the test that
        // called it.
        ASSERT_TRUE(waitUntil([&] { return !env.requestsOf("DescribeAddresses").empty() && !vm.isLoadingElasticIPs(); }));
    }

    // Becomes null when Qt destroys the sheet, which is how the tests notice that it has closed
    // and deleted itself.
    QPointer<AssociateElasticIPSheet> sheet;
    // A count rather than a flag, so that a callback run twice would show.
    int associated = 0;
};

TEST_F(AssociateElasticIPSheetTest, LoadsOnShowAndOffersTheFreeAddresses) {
    open();
    auto* picker = sheet->addressPicker();
    EXPECT_TRUE(picker->isVisibleTo(sheet));
    EXPECT_FALSE(sheet->emptyMessage()->isVisibleTo(sheet));
    EXPECT_FALSE(sheet->loadingView()->isVisibleTo(sheet));
    // The placeholder plus the two free addresses. Index 1 is therefore eipalloc-1 and index 2 is
    // eipalloc-3.
    ASSERT_EQ(picker->count(), 3);
    EXPECT_EQ(picker->itemText(0), "\u2014 Select \u2014");
    EXPECT_EQ(picker->itemText(1), "web (3.3.3.1)");
    EXPECT_EQ(picker->itemText(2), "3.3.3.3");
    EXPECT_FALSE(sheet->defaultButton()->isEnabled()) << "nothing chosen";
    picker->setCurrentIndex(2);
    EXPECT_TRUE(sheet->defaultButton()->isEnabled());
    // Going back to the placeholder must withdraw the choice, so the button has to follow changes
    // in both directions.
    picker->setCurrentIndex(0);
    EXPECT_FALSE(sheet->defaultButton()->isEnabled());
}

TEST_F(AssociateElasticIPSheetTest, NoFreeAddressShowsTheMessage) {
    open(false);
    EXPECT_FALSE(sheet->addressPicker()->isVisibleTo(sheet));
    EXPECT_TRUE(sheet->emptyMessage()->isVisibleTo(sheet));
    EXPECT_EQ(sheet->emptyMessage()->text(),
              "No unassociated Elastic IPs available. Allocate one from the Elastic IPs section first.");
    EXPECT_FALSE(sheet->defaultButton()->isEnabled());
}

TEST_F(AssociateElasticIPSheetTest, AssociatesOnceThenCloses) {
    open();
    sheet->addressPicker()->setCurrentIndex(1);
    // The hold comes before Return, so the request stays unanswered while the busy state is
    // checked.
    env.ec2.holdAction("AssociateAddress");
    QTest::keyClick(sheet, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return env.ec2.heldWaiting() == 1; }));
    EXPECT_FALSE(sheet->defaultButton()->isEnabled());
    EXPECT_TRUE(sheet->progressLabel()->isVisible());
    EXPECT_EQ(sheet->progressLabel()->text(), "Associating...");
    // A second press while the first request is in flight. The count of one request further down
    // shows that it had no effect.
    QTest::mouseClick(sheet->defaultButton(), Qt::LeftButton);
    env.ec2.release();
    // Hidden or deleted both count as closed. The null test comes first because the sheet may be
    // gone by the time the condition runs.
    ASSERT_TRUE(waitUntil([&] { return sheet.isNull() || !sheet->isVisible(); }));
    test::drainAsync();
    const auto sent = env.requestsOf("AssociateAddress");
    ASSERT_EQ(sent.size(), 1u);
    std::vector<std::pair<std::string, std::string>> params;
    // Leaves out the two protocol fields and compares the rest as a whole, so an extra, missing or
    // reordered parameter fails the test.
    for (auto& [k, v] : test::decodeForm(sent[0].body))
        if (k != "Action" && k != "Version") params.emplace_back(k, v);
    EXPECT_EQ(params, (std::vector<std::pair<std::string, std::string>>{{"AllocationId", "eipalloc-1"},
                                                                        {"InstanceId", "i-1"}}));
    EXPECT_EQ(associated, 1);
    EXPECT_TRUE(vm.isPolling()) << "the polling picks up the new address";
}

TEST_F(AssociateElasticIPSheetTest, FailureStaysOpenWithTheChoice) {
    open();
    sheet->addressPicker()->setCurrentIndex(2);
    env.ec2.failAction("AssociateAddress", {400, "Resource.AlreadyAssociated", "already associated"});
    QTest::mouseClick(sheet->defaultButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return sheet->errorText().has_value(); }));
    EXPECT_EQ(*sheet->errorText(), "already associated");
    // Index 2 maps to eipalloc-3, not eipalloc-2, because the associated address is not in the
    // picker. The choice must survive the error so that the user can try again.
    EXPECT_EQ(sheet->selectedAllocationId(), "eipalloc-3");
    EXPECT_TRUE(sheet->defaultButton()->isEnabled());
    EXPECT_EQ(associated, 0);
}

TEST_F(AssociateElasticIPSheetTest, CancelSendsNothing) {
    open();
    sheet->addressPicker()->setCurrentIndex(1);
    QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return sheet.isNull(); }));
    // Pending work runs first, as a request sent late would otherwise escape the check that none
    // was sent.
    test::drainAsync();
    EXPECT_TRUE(env.requestsOf("AssociateAddress").empty());
}

}  // namespace
}  // namespace pelko
