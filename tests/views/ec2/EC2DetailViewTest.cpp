// The instance inspector: header, properties and price, links to other screens, termination
// protection (load, change, failure, late answers) and tags with their confirmation.
#include "EC2InspectorTestSupport.h"

#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/CopyButton.h"
#include "Pelko/views/ec2/EC2DetailView.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/ResourceLinkButton.h"
#include "Pelko/views/frame/StatusBadgeView.h"
#include "Pelko/views/frame/TagEditorView.h"
#include "Pelko/views/frame/TagSection.h"
#include "support/ui/Found.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>

namespace pelko {
namespace {

using test::InstanceSpec;
using test::RecordedRequest;
using test::waitUntil;

// Fills nearly each field the inspector can display, so a test can compare the view with these
// literals. The public DNS name and the platform stay unset, which is why their rows are expected
// to read "-" even for this instance.
InstanceSpec fullInstance() {
    InstanceSpec spec;
    spec.id = "i-0aaa";
    spec.name = "web-1";
    spec.type = "t3.micro";
    spec.publicIp = "54.1.2.3";
    spec.privateIp = "10.0.0.5";
    spec.vpcId = "vpc-0abc";
    spec.subnetId = "subnet-0def";
    spec.imageId = "ami-0123";
    spec.keyName = "deploy-key";
    // The profile link is expected to show and navigate by the last path segment alone:
    // ".../app/web-profile" becomes "web-profile", without the "app" path.
    spec.instanceProfileArn = "arn:aws:iam::123456789012:instance-profile/app/web-profile";
    spec.launchTime = "2024-05-14T09:21:37.000Z";
    // The order matters: volumeLinks() is read by index, with vol-0root at 0 and vol-0data at 1.
    spec.volumes = {{"/dev/xvda", "vol-0root"}, {"/dev/sdb", "vol-0data"}};
    // Neither sorted nor in one case, so the tag test can tell a real sort from the incoming
    // order. The name set above joins these as a fourth tag with the key "Name".
    spec.tags = {{"b", "2"}, {"a", "1"}, {"C", "3"}};
    return spec;
}

// Adds the view and its lookup helpers to the shared inspector fixture. Tests drive the view
// through the view model, by loading and selecting instances, and read the result back through the
// view's accessors.
class EC2DetailViewTest : public test::EC2InspectorTest {
protected:
    // The view is really shown, because isVisible() stays false for a child of a hidden window and
    // many waits below depend on it. It gets the view model and the app object, so a later
    // select() reaches it without a call on the view itself.
    EC2DetailView* makeView() {
        auto* view = keep(new EC2DetailView(vm_.get(), app_.get()));
        view->resize(360, 900);
        view->show();
        return view;
    }
    // Gives one fixed answer whichever instance is asked about. Tests that need a different value
    // per instance route a function that reads InstanceId instead.
    void answerProtection(std::optional<bool> value) {
        route("DescribeInstanceAttribute", test::terminationProtectionAnswer(value));
    }
    // A missing row yields "<no row>" instead of a null dereference, which keeps it apart from
    // "-", the text of a row that exists but has no value.
    static QString rowValue(EC2DetailView* view, const QString& label) {
        PropertyRow* row = view->propertyRow(label);
        return row ? row->value() : QStringLiteral("<no row>");
    }
    // Searches from the window, not the view, so it finds the box wherever below the window it is
    // parented. Hidden boxes are skipped because one that was already answered may still be in the
    // object tree; the result is null when none is open.
    static QMessageBox* confirmation(QWidget* view) {
        for (QMessageBox* box : view->window()->findChildren<QMessageBox*>("confirmationDialog")) {
            if (box->isVisible()) return box;
        }
        return nullptr;
    }
};

// Selects a named instance and then an unnamed one in the same view, so the second half also shows
// that the title, id line and badge of the first do not linger.
TEST_F(EC2DetailViewTest, HeaderShowsNameIdStateAndCopiesTheId) {
    answerProtection(false);
    InstanceSpec unnamed;
    unnamed.id = "i-0bbb";
    unnamed.state = "stopped";
    loadInstances({fullInstance(), unnamed});
    EC2DetailView* view = makeView();
    // Loading a list selects nothing by itself, so the view starts without an instance although
    // two are available.
    EXPECT_FALSE(view->instance().has_value()) << "nothing selected shows nothing";

    select("i-0aaa");
    EXPECT_EQ(view->titleText(), "web-1");
    // isHidden() tells whether this widget itself was hidden, whatever its ancestors do, while
    // isVisible() also needs each parent to be shown.
    EXPECT_FALSE(view->instanceIdLabel()->isHidden());
    EXPECT_EQ(view->instanceIdLabel()->text(), "i-0aaa");
    EXPECT_EQ(view->statusBadge()->labelText(), "Running");
    EXPECT_EQ(view->copyInstanceIdButton()->toolTip(), "Copy Instance ID");
    view->copyInstanceIdButton()->click();
    EXPECT_EQ(QApplication::clipboard()->text(), "i-0aaa");
    EXPECT_TRUE(view->copyInstanceIdButton()->isShowingCopied());

    select("i-0bbb");
    EXPECT_EQ(view->titleText(), "i-0bbb") << "an instance without a name is titled by its id";
    EXPECT_TRUE(view->instanceIdLabel()->isHidden()) << "the id line then holds only the copy button";
    EXPECT_FALSE(view->copyInstanceIdButton()->isHidden());
    EXPECT_EQ(view->statusBadge()->labelText(), "Stopped");
}

// The full instance is shown before the bare one, so a price tag, block or link left over from the
// first would make the second half fail.
TEST_F(EC2DetailViewTest, PropertiesShowValuesDashesPriceAndOptionalBlocks) {
    answerProtection(false);
    InstanceSpec bare;
    bare.id = "i-0bare";
    bare.type = "x9.unpriced";
    loadInstances({fullInstance(), bare});
    EC2DetailView* view = makeView();

    select("i-0aaa");
    // Dereferencing the optional requires t3.micro to have a price. Both sides of this comparison
    // come from the same price function, so the next check pins the hourly amount as a literal.
    EXPECT_EQ(view->priceTagText(), QString::fromStdString(*EC2Instance::priceText("t3.micro")));
    EXPECT_TRUE(view->priceTagText().startsWith("$0.0104/hr (~$")) << view->priceTagText().toStdString();
    EXPECT_EQ(rowValue(view, "Availability Zone"), "us-east-1a");
    EXPECT_EQ(rowValue(view, "Public IP"), "54.1.2.3");
    EXPECT_EQ(rowValue(view, "Private IP"), "10.0.0.5");
    EXPECT_EQ(rowValue(view, "Public DNS Name"), "-");
    EXPECT_EQ(rowValue(view, "Platform"), "-");
    ASSERT_NE(view->block("Launch Time"), nullptr);
    EXPECT_NE(rowValue(view, "Launch Time"), "-");
    // Needed beside the check above, since "<no row>" also differs from "-". Only the year is
    // compared: the launch is in mid-May, so no time zone can move it into another year, and the
    // exact date format stays free.
    EXPECT_TRUE(rowValue(view, "Launch Time").contains("2024")) << rowValue(view, "Launch Time").toStdString();
    ASSERT_NE(view->block("Volumes"), nullptr);
    // Stops the test here if the count is wrong, because the lines below index into the list.
    ASSERT_EQ(view->volumeLinks().size(), 2);
    EXPECT_EQ(view->volumeLinks()[0]->text(), "vol-0root");
    EXPECT_EQ(view->volumeLinks()[0]->subtitle(), "/dev/xvda");

    // Copy buttons: only copiable rows, and never for "-".
    ASSERT_NE(test::found(view->propertyRow("Public IP"), "the row \"Public IP\"")->copyButton(), nullptr);
    EXPECT_FALSE(test::found(view->propertyRow("Public IP"), "the row \"Public IP\"")->copyButton()->isHidden());
    EXPECT_EQ(test::found(view->propertyRow("Public IP"), "the row \"Public IP\"")->copyButton()->toolTip(),
              "Copy Public IP");
    // A copiable row owns its button even when it has no value and merely hides it. A row that is
    // not copiable has no button at all, so its pointer is null, as the zone shows further down.
    ASSERT_NE(test::found(view->propertyRow("Public DNS Name"), "the row \"Public DNS Name\"")->copyButton(), nullptr);
    EXPECT_TRUE(
        test::found(view->propertyRow("Public DNS Name"), "the row \"Public DNS Name\"")->copyButton()->isHidden())
        << "no copy of \"-\"";
    EXPECT_EQ(test::found(view->propertyRow("Availability Zone"), "the row \"Availability Zone\"")->copyButton(),
              nullptr)
        << "the zone is not copiable";

    select("i-0bare");
    EXPECT_TRUE(view->priceTagText().isEmpty()) << "a type without a price has no price tag";
    EXPECT_EQ(view->block("Launch Time"), nullptr) << "no launch time, no block";
    EXPECT_EQ(view->block("Volumes"), nullptr) << "no mappings, no Volumes block";
    // Unlike Launch Time and Volumes, these five blocks stay when their value is missing and show
    // a dash in place of the link.
    for (const char* label : {"VPC ID", "Subnet ID", "AMI ID", "Key Name", "IAM Instance Profile"}) {
        ASSERT_NE(view->block(label), nullptr) << label;
        EXPECT_EQ(view->link(label), nullptr) << label << ": a missing value has no link";
        // Takes the last label found in the block to be the value. Another label placed behind it
        // would be compared instead, and last() needs at least one label to exist.
        auto* dash = view->block(label)->findChildren<QLabel*>().last();
        EXPECT_EQ(dash->text(), "-") << label;
    }
}

TEST_F(EC2DetailViewTest, LinksRequestNavigationToTheirScreens) {
    answerProtection(false);
    loadInstances({fullInstance()});
    EC2DetailView* view = makeView();
    select("i-0aaa");

    // The identifier serves twice: as the text the link must show and as the resource the
    // navigation request must name.
    struct Case {
        const char* label;
        NavigationItem target;
        const char* identifier;
    };
    const Case cases[] = {
        {"VPC ID", NavigationItem::vpcs, "vpc-0abc"},
        {"Subnet ID", NavigationItem::subnets, "subnet-0def"},
        {"AMI ID", NavigationItem::amis, "ami-0123"},
        {"Key Name", NavigationItem::keyPairs, "deploy-key"},
        {"IAM Instance Profile", NavigationItem::iamRoles, "web-profile"},
    };
    for (const Case& c : cases) {
        // Cleared before each click; otherwise the request left by the previous link would satisfy
        // the has_value() check even if this click did nothing.
        app_->setPendingNavigation(std::nullopt);
        ResourceLinkButton* link = view->link(c.label);
        ASSERT_NE(link, nullptr) << c.label;
        EXPECT_EQ(link->text(), c.identifier) << c.label;
        link->click();
        ASSERT_TRUE(app_->pendingNavigation().has_value()) << c.label;
        EXPECT_EQ(*app_->pendingNavigation(), (NavigationRequest{c.target, c.identifier}))
            << c.label << ": got " << app_->pendingNavigation()->navItem.rawValue() << " "
            << app_->pendingNavigation()->resourceIdentifier;
    }
    // The pending request is not cleared here and still names web-profile from the last case, so
    // equality proves that the volume click replaced it.
    view->volumeLinks()[1]->click();
    EXPECT_EQ(*app_->pendingNavigation(), (NavigationRequest{NavigationItem::volumes, "vol-0data"}));
}

// Walks one view through a protected, a valueless and a terminated instance and counts the
// attribute requests after each step.
TEST_F(EC2DetailViewTest, TerminationProtectionIsLoadedForEachShownInstanceButNotForATerminatedOne) {
    InstanceSpec withoutValue;
    withoutValue.id = "i-0bbb";
    InstanceSpec terminated;
    terminated.id = "i-0ccc";
    terminated.state = "terminated";
    loadInstances({fullInstance(), withoutValue, terminated});
    // Only i-0aaa is answered with true. Any other id gets an answer that lacks the attribute,
    // which is not the same input as an explicit false.
    route("DescribeInstanceAttribute", [](const RecordedRequest& r) {
        return test::ok(test::terminationProtectionAnswer(
            r.form("InstanceId") == "i-0aaa" ? std::optional<bool>(true) : std::nullopt));
    });
    EC2DetailView* view = makeView();

    select("i-0aaa");
    // The switch appears once the value has arrived, so waiting for its visibility also waits for
    // the answer.
    ASSERT_TRUE(waitUntil([&] { return view->terminationSwitch()->isVisible(); }));
    auto requests = requestsFor("DescribeInstanceAttribute");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].form("InstanceId"), "i-0aaa");
    EXPECT_EQ(requests[0].form("Attribute"), "disableApiTermination");
    EXPECT_TRUE(view->terminationSwitch()->isChecked());
    EXPECT_EQ(view->terminationSwitch()->text(), "Enabled");
    EXPECT_TRUE(view->terminationSwitch()->isEnabled());

    select("i-0bbb");
    // Both conditions are needed. The request is counted before its answer is applied, and the
    // loading flag alone could be read before the load has begun.
    ASSERT_TRUE(waitUntil([&] { return requestsFor("DescribeInstanceAttribute").size() == 2 && !vm_->isLoadingTerminationProtection(); }));
    EXPECT_FALSE(view->terminationSwitch()->isChecked()) << "an answer without the attribute reads as off";
    EXPECT_EQ(view->terminationSwitch()->text(), "Disabled");

    select("i-0ccc");
    // Lets pending work run first, so that a request started by mistake would be counted by the
    // next check.
    test::drainAsync();
    EXPECT_EQ(requestsFor("DescribeInstanceAttribute").size(), 2u) << "no request for a terminated instance";
    EXPECT_FALSE(view->terminationSwitch()->isVisible()) << "the other instance's value is not shown";
    EXPECT_FALSE(view->terminationSwitch()->isEnabled());

    // A reload that keeps the same instance selected loads nothing again.
    select("i-0aaa");
    ASSERT_TRUE(waitUntil([&] { return view->terminationSwitch()->isVisible(); }));
    // Read after the switch is visible, so whatever the return to i-0aaa requested is already
    // included. Only a request caused by the reload could raise the count.
    const size_t before = requestsFor("DescribeInstanceAttribute").size();
    loadInstances({fullInstance(), withoutValue, terminated});
    test::drainAsync();
    EXPECT_EQ(requestsFor("DescribeInstanceAttribute").size(), before);
}

// Holds back the first instance's answer, moves the selection on, and then releases it, which puts
// the answers in the reverse order of the requests.
TEST_F(EC2DetailViewTest, ALateProtectionAnswerForAnEarlierInstanceIsDropped) {
    InstanceSpec other;
    other.id = "i-0bbb";
    loadInstances({fullInstance(), other});
    // The two instances get opposite values, so an answer applied to the wrong one visibly flips
    // the switch.
    route("DescribeInstanceAttribute", [](const RecordedRequest& r) {
        return test::ok(test::terminationProtectionAnswer(r.form("InstanceId") == "i-0aaa"));
    });
    // Set up before the selection, since select() starts the request. Only i-0aaa matches, so the
    // request for i-0bbb passes while the first one waits.
    auto gate = hold([](const RecordedRequest& r) { return r.form("InstanceId") == "i-0aaa"; });
    EC2DetailView* view = makeView();

    select("i-0aaa");
    ASSERT_TRUE(waitUntil([&] { return gate->waiting() == 1; }));
    EXPECT_TRUE(view->terminationSpinner()->isVisible()) << "a spinner while the value loads";
    select("i-0bbb");
    ASSERT_TRUE(waitUntil([&] { return view->terminationSwitch()->isVisible(); }));
    EXPECT_FALSE(view->terminationSwitch()->isChecked());
    gate->open();
    test::drainAsync();
    EXPECT_FALSE(view->terminationSwitch()->isChecked()) << "i-0aaa's late 'true' must not land on i-0bbb";
    EXPECT_EQ(view->terminationSwitch()->text(), "Disabled");
}

// Covers three moments: before the click, while the change is held at the gate, and after the
// answer.
TEST_F(EC2DetailViewTest, FlippingTheSwitchSendsTheChangeAndMovesOnlyOnSuccess) {
    answerProtection(true);
    loadInstances({fullInstance()});
    route("ModifyInstanceAttribute", "<ModifyInstanceAttributeResponse xmlns=\"http://ec2.amazonaws.com/doc/2016-11-15/\"><return>true</return></ModifyInstanceAttributeResponse>");
    // Matches by action so that the initial read of the attribute goes through; holding it too
    // would keep the switch from ever appearing.
    auto gate = hold([](const RecordedRequest& r) { return r.form("Action") == "ModifyInstanceAttribute"; });
    EC2DetailView* view = makeView();
    select("i-0aaa");
    ASSERT_TRUE(waitUntil([&] { return view->terminationSwitch()->isVisible(); }));
    ASSERT_TRUE(view->terminationSwitch()->isChecked());

    view->terminationSwitch()->click();
    ASSERT_TRUE(waitUntil([&] { return gate->waiting() == 1; }));
    // A checkable Qt button toggles itself on a click, so the view has to restore the old state
    // for this to hold.
    EXPECT_TRUE(view->terminationSwitch()->isChecked()) << "the switch keeps the old value until AWS agrees";
    EXPECT_FALSE(view->terminationSwitch()->isEnabled()) << "disabled while the change runs";
    EXPECT_FALSE(view->tagSection()->addTagButton()->isEnabled());
    EXPECT_TRUE(view->tagSection()->isBusy()) << "\"Updating tags...\" shows while any instance action runs";
    // Copied into a local because requestsFor() is called afresh here; at(0) throws if nothing was
    // sent. The switch was on, so the value sent is the opposite, "false".
    const RecordedRequest sent = requestsFor("ModifyInstanceAttribute").at(0);
    EXPECT_EQ(test::sentMembers(sent),
              (test::SentMembers{{"InstanceId", "i-0aaa"}, {"DisableApiTermination.Value", "false"}}));
    gate->open();
    ASSERT_TRUE(waitUntil([&] { return !vm_->isPerformingAction(); }));
    EXPECT_FALSE(view->terminationSwitch()->isChecked());
    EXPECT_EQ(view->terminationSwitch()->text(), "Disabled");
    EXPECT_TRUE(view->terminationSwitch()->isEnabled());
    // The one request is the load at selection. The switch therefore got its new value from the
    // accepted change, not from a second read.
    EXPECT_EQ(requestsFor("DescribeInstanceAttribute").size(), 1u) << "the attribute is not read again";
}

// Starts from off, so the refused change would have turned protection on.
TEST_F(EC2DetailViewTest, AFailedChangeKeepsTheOldValueAndShowsTheError) {
    answerProtection(false);
    loadInstances({fullInstance()});
    route("ModifyInstanceAttribute",
          [](const RecordedRequest&) { return test::ec2Error("OperationNotPermitted", "Protection is locked"); });
    EC2DetailView* view = makeView();
    select("i-0aaa");
    ASSERT_TRUE(waitUntil([&] { return view->terminationSwitch()->isVisible(); }));

    view->terminationSwitch()->click();
    // Waiting for the request alone would be too early: the switch and the message are settled
    // only when the action has ended.
    ASSERT_TRUE(waitUntil([&] { return requestsFor("ModifyInstanceAttribute").size() == 1 && !vm_->isPerformingAction(); }));
    EXPECT_FALSE(view->terminationSwitch()->isChecked()) << "after a failure the switch keeps its value";
    EXPECT_EQ(view->terminationSwitch()->text(), "Disabled");
    ASSERT_TRUE(vm_->errorMessage().has_value());
    // The user sees the message part of the AWS error, without the code OperationNotPermitted.
    EXPECT_EQ(*vm_->errorMessage(), "Protection is locked");
}

// Runs addition, a cancelled deletion and a confirmed deletion on one instance, so each step
// builds on the tags left by the one before.
TEST_F(EC2DetailViewTest, TagsAreSortedAddedAndDeletedAfterConfirmation) {
    answerProtection(false);
    loadInstances({fullInstance()});
    // One body answers both actions. Its root element is a plain R, so success may not depend on
    // the name of the response element.
    const std::string empty = "<R xmlns=\"http://ec2.amazonaws.com/doc/2016-11-15/\"><return>true</return></R>";
    route("CreateTags", empty);
    route("DeleteTags", empty);
    EC2DetailView* view = makeView();
    select("i-0aaa");
    TagSection* tags = view->tagSection();

    QStringList keys;
    for (const TagEntry& tag : tags->tags()) keys << tag.key;
    // Ordered by character code: C is 67, N is 78, a is 97 and b is 98. An order that ignores case
    // would give a, b, C, Name.
    EXPECT_EQ(keys, QStringList({"C", "Name", "a", "b"})) << "plain string order, upper case first";

    tags->addTagButton()->click();
    ASSERT_TRUE(tags->isEditorShown());
    tags->editor()->keyField()->setText("env");
    tags->editor()->valueField()->setText("prod");
    tags->editor()->addButton()->click();
    ASSERT_TRUE(waitUntil([&] { return requestsFor("CreateTags").size() == 1 && !vm_->isPerformingAction(); }));
    EXPECT_EQ(test::sentMembers(requestsFor("CreateTags")[0]),
              (test::SentMembers{{"ResourceId.1", "i-0aaa"}, {"Tag.1.Key", "env"}, {"Tag.1.Value", "prod"}}));
    // No reload happens in between, so the tag can only have come from updating the instance
    // already in memory.
    EXPECT_NE(tags->deleteButtonFor("env"), nullptr) << "the loaded instance shows the new tag";
    EXPECT_TRUE(tags->isEditorShown()) << "the editor stays open after an addition";

    // Dismissing the confirmation deletes nothing.
    test::found(tags->deleteButtonFor("a"), "the delete button of the tag \"a\"")->click();
    // click() has returned while the box is still open, so the dialog must be shown without
    // blocking. A nested exec() would keep the test from getting here.
    QMessageBox* box = confirmation(view);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "Delete Tag?");
    EXPECT_EQ(box->informativeText(), "Are you sure you want to delete the tag \"a\"?");
    test::child<QPushButton>(box, "cancelButton")->click();
    test::drainAsync();
    EXPECT_TRUE(requestsFor("DeleteTags").empty());

    test::found(tags->deleteButtonFor("a"), "the delete button of the tag \"a\"")->click();
    // Looked up again because the cancelled box is no longer the visible one.
    box = confirmation(view);
    ASSERT_NE(box, nullptr);
    test::child<QPushButton>(box, "confirmButton")->click();
    ASSERT_TRUE(waitUntil([&] { return requestsFor("DeleteTags").size() == 1 && !vm_->isPerformingAction(); }));
    // The key goes without a value. EC2 deletes a tag named by key alone whatever its value; with
    // a value, it deletes only on a match.
    EXPECT_EQ(test::sentMembers(requestsFor("DeleteTags")[0]),
              (test::SentMembers{{"ResourceId.1", "i-0aaa"}, {"Tag.1.Key", "a"}}));
    EXPECT_EQ(tags->deleteButtonFor("a"), nullptr) << "the deleted tag is gone from the loaded instance";
}

TEST_F(EC2DetailViewTest, AFailedTagAdditionLeavesTheTagsAndShowsTheError) {
    answerProtection(false);
    loadInstances({fullInstance()});
    route("CreateTags", [](const RecordedRequest&) { return test::ec2Error("TagLimitExceeded", "Too many tags"); });
    EC2DetailView* view = makeView();
    select("i-0aaa");
    TagSection* tags = view->tagSection();
    tags->addTagButton()->click();
    // The value field stays empty, and the request is still sent: a key is enough for an addition.
    tags->editor()->keyField()->setText("env");
    tags->editor()->addButton()->click();
    ASSERT_TRUE(waitUntil([&] { return requestsFor("CreateTags").size() == 1 && !vm_->isPerformingAction(); }));
    // The tag is added to the loaded instance only after success, so a refused one leaves no row
    // to delete.
    EXPECT_EQ(tags->deleteButtonFor("env"), nullptr);
    ASSERT_TRUE(vm_->errorMessage().has_value());
    EXPECT_EQ(*vm_->errorMessage(), "Too many tags");
}

TEST_F(EC2DetailViewTest, ATerminatedInstanceOffersNoTagChanges) {
    // Only the state differs from the full instance, so the tags are there and their buttons
    // exist. They must be disabled, not absent.
    InstanceSpec terminated = fullInstance();
    terminated.state = "terminated";
    loadInstances({terminated});
    EC2DetailView* view = makeView();
    select("i-0aaa");
    TagSection* tags = view->tagSection();
    EXPECT_FALSE(tags->addTagButton()->isEnabled());
    ASSERT_NE(tags->deleteButtonFor("a"), nullptr);
    EXPECT_FALSE(tags->deleteButtonFor("a")->isEnabled());
    EXPECT_FALSE(tags->isBusy()) << "no \"Updating tags...\" without an action";
}

// Needs no selection: the slot for action buttons works while the view shows no instance.
TEST_F(EC2DetailViewTest, ActionButtonsArePlacedAndReplaced) {
    loadInstances({fullInstance()});
    answerProtection(false);
    EC2DetailView* view = makeView();
    auto* first = new QPushButton("first");
    view->setActionButtons(first);
    EXPECT_EQ(view->actionButtons(), first);
    EXPECT_EQ(first->parentWidget() != nullptr, true);
    // A QPointer becomes null when its object is destroyed, so it can be tested afterwards where
    // the raw pointer would dangle.
    QPointer<QPushButton> firstGuard(first);
    view->setActionButtons(new QPushButton("second"));
    // deleteLater() only posts an event, and a plain processEvents() does not deliver it. Sending
    // the DeferredDelete events explicitly carries out the deletion now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(firstGuard.isNull()) << "the replaced buttons are deleted";
}

}  // namespace
}  // namespace pelko
