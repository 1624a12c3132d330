// The create-image sheet offscreen: validation, the request it sends, busy and failure states.
#include "Pelko/views/ec2/CreateImageFormView.h"

#include "Pelko/viewmodels/ec2/EC2ViewModel.h"
#include "views/ec2/EC2SheetTestSupport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace pelko {
namespace {

using test::waitUntil;

// Holds one sheet at a time. The tests fill it in through its widgets and judge it by the requests
// recorded in env, by its visibility and by its error text.
class CreateImageFormViewTest : public test::EC2SheetTest {
protected:
    void TearDown() override {
        EC2SheetTest::TearDown();
        // A sheet that a test left open is deleted while vm, which it points to, still exists.
        // After a sheet has deleted itself the pointer is null and this does nothing.
        delete sheet.data();
    }
    void open() {
        // A repeated call overwrites the pointer, and TearDown() deletes just the latest sheet. A
        // test that opens several must see each one close first, as the loop over the request
        // cases does.
        sheet = new CreateImageFormView(target, &vm);
        sheet->show();
    }
    std::vector<std::pair<std::string, std::string>> lastCreateImage() const {
        std::vector<std::pair<std::string, std::string>> out;
        const auto sent = env.requestsOf("CreateImage");
        // With nothing sent the result is empty, so the caller's comparison fails cleanly instead
        // of reading the back of an empty vector.
        if (sent.empty()) return out;
        for (auto& [k, v] : test::decodeForm(sent.back().body))
            if (k != "Action" && k != "Version") out.emplace_back(k, v);
        return out;
    }

    QPointer<CreateImageFormView> sheet;
};

TEST_F(CreateImageFormViewTest, NameEnablesCreate) {
    open();
    EXPECT_TRUE(sheet->noRebootToggle()->isChecked()) << "No Reboot starts on";
    EXPECT_EQ(sheet->noRebootToggle()->toolTip(),
              "If enabled, the instance will not be rebooted before creating the image.");
    // Blank text counts as no name, whether empty, spaces or a tab. " golden " is accepted as
    // typed, without the user having to remove the spaces.
    for (const auto& [text, enabled] : std::vector<std::pair<QString, bool>>{
             {"", false}, {"   ", false}, {"\t", false}, {" golden ", true}}) {
        sheet->nameField()->setText(text);
        EXPECT_EQ(sheet->defaultButton()->isEnabled(), enabled) << "name \"" << text.toStdString() << "\"";
    }
}

TEST_F(CreateImageFormViewTest, RequestCarriesTrimmedValues) {
    struct Case {
        QString name, description;
        bool noReboot;
        std::vector<std::pair<std::string, std::string>> expected;
    };
    // A description that trims to nothing is left out of the request rather than sent empty, while
    // NoReboot is sent for both settings, as "true" or "false".
    const std::vector<Case> cases{
        {"  golden ", "  web tier ", true,
         {{"InstanceId", "i-1"}, {"Name", "golden"}, {"Description", "web tier"}, {"NoReboot", "true"}}},
        {"golden", "   ", false, {{"InstanceId", "i-1"}, {"Name", "golden"}, {"NoReboot", "false"}}},
        {"golden", "", true, {{"InstanceId", "i-1"}, {"Name", "golden"}, {"NoReboot", "true"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString() + " / " + c.description.toStdString());
        open();
        // The keys are typed into whatever the field holds. That gives the exact text here because
        // each case works on a freshly opened sheet.
        QTest::keyClicks(sheet->nameField(), c.name);
        QTest::keyClicks(sheet->descriptionField(), c.description);
        sheet->noRebootToggle()->setChecked(c.noReboot);
        QTest::keyClick(sheet, Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return sheet.isNull() || !sheet->isVisible(); })) << "success closes the sheet";
        auto sent = lastCreateImage();
        // Both sides are sorted, so the order of the parameters is not part of what is checked.
        std::sort(sent.begin(), sent.end());
        auto expected = c.expected;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(sent, expected);
        test::drainAsync();
    }
    // One request per case, three in total, so no case sent its request twice.
    EXPECT_EQ(env.requestsOf("CreateImage").size(), cases.size());
}

TEST_F(CreateImageFormViewTest, BusyBlocksASecondPressAndAFailureStaysOpen) {
    open();
    QTest::keyClicks(sheet->nameField(), "golden");
    // Hold and failure work together: the request first waits, so the busy state can be seen, and
    // release() then lets the error through.
    env.ec2.holdAction("CreateImage");
    env.ec2.failAction("CreateImage", {400, "InvalidAMIName.Duplicate", "AMI name golden is already in use"});
    QTest::mouseClick(sheet->defaultButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return env.ec2.heldWaiting() == 1; }));
    EXPECT_FALSE(sheet->defaultButton()->isEnabled());
    EXPECT_TRUE(sheet->progressLabel()->isVisible());
    EXPECT_EQ(sheet->progressLabel()->text(), "Creating...");
    QTest::mouseClick(sheet->defaultButton(), Qt::LeftButton);
    // Return goes to the sheet and not to the button, so a disabled button alone does not show
    // that this way in is blocked too.
    QTest::keyClick(sheet, Qt::Key_Return);
    env.ec2.release();
    ASSERT_TRUE(waitUntil([&] { return sheet->errorText().has_value(); }));
    EXPECT_EQ(*sheet->errorText(), "AMI name golden is already in use");
    EXPECT_FALSE(vm.errorMessage().has_value()) << "shown once, in the sheet";
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->nameField()->text(), "golden");
    // The end of the busy state must bring the button back, since the name is still valid and the
    // user may press again.
    EXPECT_TRUE(sheet->defaultButton()->isEnabled());
    EXPECT_FALSE(sheet->progressLabel()->isVisible());
    EXPECT_EQ(env.requestsOf("CreateImage").size(), 1u) << "presses while busy send nothing";
}

TEST_F(CreateImageFormViewTest, CancelSendsNothingAndUnnamedInstancesShowTheirId) {
    // Must come before open(), because the sheet is constructed from target.
    target.name.clear();
    open();
    auto* row = qobject_cast<QLabel*>(sheet->formLayout()->itemAt(0, QFormLayout::FieldRole)->widget());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(), "i-1");
    QTest::keyClicks(sheet->nameField(), "golden");
    QTest::keyClick(sheet, Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return sheet.isNull(); }));
    test::drainAsync();
    // Counts requests of every kind, so opening this sheet must not send anything either.
    EXPECT_EQ(env.transport->requestCount(), 0u);
}

}  // namespace
}  // namespace pelko
