// The change-instance-type sheet offscreen: its first selection, its validation, what it asks the
// view model for, and its busy and failure states.
#include "Pelko/views/ec2/ModifyInstanceTypeView.h"

#include "Pelko/viewmodels/ec2/EC2ViewModel.h"
#include "viewmodels/ec2/EC2FakeWorld.h"
#include "views/frame/FrameTestSupport.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace pelko {
namespace {

using test::FakeEC2Environment;
using test::waitUntil;

// The instance as the fake EC2 service holds it. instance() below builds the matching view-side
// value that is handed to the sheet.
test::FakeInstance fake(std::string id, std::string state, std::string type) {
    test::FakeInstance instance;
    instance.id = std::move(id);
    instance.name = "web";
    instance.state = std::move(state);
    instance.type = std::move(type);
    return instance;
}

EC2Instance instance(const std::string& type, EC2InstanceState state, const std::string& name = "web") {
    EC2Instance i;
    // The same id as in loadWith() and in the sleeper, so what the sheet asks for reaches the
    // fake's instance.
    i.instanceId = "i-1";
    i.name = name;
    i.instanceType = type;
    i.state = state;
    return i;
}

class ModifyInstanceTypeViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Drops whatever is scheduled for later, so no delayed work adds requests to the recorded
        // actions.
        vm.setScheduler([](std::chrono::milliseconds, QObject*, std::function<void()>) {});
        // Where the view model would sleep between checks, the instance becomes stopped instead.
        // The next check then sees the wanted state without real waiting.
        vm.setSleeper([this](std::chrono::milliseconds) { env.ec2.setState("i-1", "stopped"); });
    }
    void TearDown() override {
        // A held action must be let go before the drain can complete it. The sheet is deleted
        // before the view model it points to.
        env.ec2.release();
        test::drainAsync();
        delete sheet.data();
    }
    // Puts one t3.micro instance in the given state into the fake and loads it into the view
    // model.
    void loadWith(const std::string& state) {
        env.ec2.setInstances({fake("i-1", state, "t3.micro")});
        bool finished = false;
        vm.load("test", "us-east-1", [&] { finished = true; });
        ASSERT_TRUE(waitUntil([&] { return finished; }));
        // Forgets the requests of the load, so later checks on actions and counts see what the
        // sheet caused and nothing else.
        env.transport->clearRequests();
    }
    void open(const EC2Instance& i) {
        sheet = new ModifyInstanceTypeView(i, &vm);
        sheet->show();
    }
    void chooseCategory(const QString& category) {
        auto* combo = sheet->fields()->categoryCombo();
        combo->setCurrentIndex(combo->findData(category));
    }
    void chooseType(const QString& type) {
        auto* combo = sheet->fields()->typeCombo();
        combo->setCurrentIndex(combo->findData(type));
    }

    // Declared before the view model, and so destroyed after it.
    FakeEC2Environment env;
    EC2ViewModel vm;
    QPointer<ModifyInstanceTypeView> sheet;
};

TEST_F(ModifyInstanceTypeViewTest, OpensOnTheCurrentTypeWithModifyDisabled) {
    struct Case {
        std::string type;
        QString category, picked, custom;
    };
    // Two types are in the catalogue and open under their category. x9.odd is not, so it opens as
    // Custom with its text filled in, while the list choice stays at t3.micro.
    const std::vector<Case> cases{
        {"t3.micro", "Burstable", "t3.micro", ""},
        {"m7i.xlarge", "General Purpose", "m7i.xlarge", ""},
        {"x9.odd", "Custom", "t3.micro", "x9.odd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        open(instance(c.type, EC2InstanceState::stopped));
        EXPECT_EQ(sheet->instanceTypeCategory(), c.category);
        EXPECT_EQ(sheet->newType(), c.picked);
        EXPECT_EQ(sheet->customInstanceType(), c.custom);
        EXPECT_EQ(sheet->fields()->categoryCombo()->currentText(), c.category);
        // One of the two inputs is shown at a time: the text field for Custom, the list for the
        // other categories.
        const bool custom = c.category == "Custom";
        EXPECT_EQ(sheet->fields()->customEdit()->isVisibleTo(sheet), custom);
        EXPECT_EQ(sheet->fields()->typeCombo()->isVisibleTo(sheet), !custom);
        if (custom) EXPECT_EQ(sheet->fields()->customEdit()->text(), c.custom);
        else EXPECT_EQ(sheet->fields()->typeCombo()->currentData().toString(), c.picked);
        EXPECT_FALSE(sheet->defaultButton()->isEnabled()) << "the current type is no change";
        delete sheet.data();
    }
}

TEST_F(ModifyInstanceTypeViewTest, ValidationFollowsTheEffectiveType) {
    open(instance("x9.odd", EC2InstanceState::stopped));
    auto* field = sheet->fields()->customEdit();
    struct Step {
        QString text;
        bool enabled;
    };
    // The trimmed text is compared with the current type, so x9.odd with spaces around it is still
    // no change. Blank text is no type at all, and m7i.large is a real change.
    const std::vector<Step> steps{{"  x9.odd  ", false}, {"   ", false}, {"", false}, {" m7i.large\t", true}};
    for (const Step& s : steps) {
        // Cleared first because typed keys are added to the text already there. For the empty
        // step, clearing is the whole edit.
        field->clear();
        QTest::keyClicks(field, s.text);
        EXPECT_EQ(sheet->defaultButton()->isEnabled(), s.enabled) << "custom text \"" << s.text.toStdString() << "\"";
    }
    // Leaving Custom makes the category's first type the effective one. It differs from x9.odd, so
    // Modify is enabled at once.
    chooseCategory("Storage Optimized");
    EXPECT_EQ(sheet->newType(), "i3.large");
    EXPECT_EQ(sheet->fields()->typeCombo()->currentText(),
              "i3.large  " + QString::fromStdString(*EC2Instance::hourlyPriceText("i3.large")));
    EXPECT_TRUE(sheet->defaultButton()->isEnabled());
    delete sheet.data();

    open(instance("t3.micro", EC2InstanceState::stopped));
    chooseType("t3.small");
    EXPECT_TRUE(sheet->defaultButton()->isEnabled());
    // Going back to the current type disables Modify again: the comparison is with the instance's
    // type, not with whether something was touched.
    chooseType("t3.micro");
    EXPECT_FALSE(sheet->defaultButton()->isEnabled());
}

TEST_F(ModifyInstanceTypeViewTest, RunningInstanceIsStoppedChangedAndStarted) {
    loadWith("running");
    open(instance("t3.micro", EC2InstanceState::running));
    EXPECT_EQ(sheet->noticeLabel()->text(), "Instance will be stopped, type changed, then restarted.");
    EXPECT_EQ(sheet->progressLabel()->text(), "Stopping, modifying, and restarting...");
    chooseType("t3.large");
    // Holds the last step of the change, so the stop and the type change are done while the sheet
    // still shows its busy state.
    env.ec2.holdAction("StartInstances");
    QTest::keyClick(sheet, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return env.ec2.heldWaiting() == 1; }));
    EXPECT_TRUE(sheet->progressLabel()->isVisible());
    EXPECT_FALSE(sheet->defaultButton()->isEnabled()) << "no second change while one runs";
    QTest::mouseClick(sheet->defaultButton(), Qt::LeftButton);
    env.ec2.release();
    ASSERT_TRUE(waitUntil([&] { return sheet.isNull() || !sheet->isVisible(); })) << "success closes the sheet";
    test::drainAsync();
    // The stop is followed by a single state check, because the sleeper has already set the
    // instance to stopped. The type changes between stop and start, and the click on the disabled
    // button added no second round.
    EXPECT_EQ(env.actions(), (std::vector<std::string>{"StopInstances", "DescribeInstances", "ModifyInstanceAttribute",
                                                   "StartInstances"}));
}

TEST_F(ModifyInstanceTypeViewTest, StoppedInstanceOnlyChangesTypeAndAFailureStaysOpen) {
    loadWith("stopped");
    // The empty name is what makes the first form row fall back to the id.
    open(instance("t3.micro", EC2InstanceState::stopped, ""));
    EXPECT_EQ(sheet->noticeLabel()->text(), "Instance type will be changed.");
    EXPECT_EQ(sheet->progressLabel()->text(), "Modifying instance type...");
    auto* instanceRow = qobject_cast<QLabel*>(sheet->formLayout()->itemAt(0, QFormLayout::FieldRole)->widget());
    ASSERT_NE(instanceRow, nullptr);
    EXPECT_EQ(instanceRow->text(), "i-1") << "an unnamed instance shows its id";

    env.ec2.failAction("ModifyInstanceAttribute", {400, "InvalidInstanceAttributeValue", "Type not supported"});
    chooseType("t3.large");
    QTest::mouseClick(sheet->defaultButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return sheet->errorText().has_value(); }));
    EXPECT_EQ(*sheet->errorText(), "Type not supported");
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_TRUE(sheet->defaultButton()->isEnabled());
    // A stopped instance is neither stopped nor started, so the failed change is the one request
    // sent.
    EXPECT_EQ(env.actions(), (std::vector<std::string>{"ModifyInstanceAttribute"}));

    // The same button is pressed again without choosing the type anew, so the sheet must have kept
    // the choice through the failure.
    env.ec2.clearFailures();
    QTest::mouseClick(sheet->defaultButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return sheet.isNull() || !sheet->isVisible(); }));
}

TEST_F(ModifyInstanceTypeViewTest, CancelSendsNothing) {
    loadWith("stopped");
    open(instance("t3.micro", EC2InstanceState::stopped));
    chooseType("t3.large");
    QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return sheet.isNull(); }));
    test::drainAsync();
    // The count starts from zero because loadWith() cleared it. The drain before it lets a late
    // request show up.
    EXPECT_EQ(env.transport->requestCount(), 0u);
}

}  // namespace
}  // namespace pelko
