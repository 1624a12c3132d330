// Every sheet, opened as a user opens it (the screen's own button or menu action, on the screen
// the window makes, over a scripted AWS), takes the keyboard focus in its first field that takes
// text, so a name typed at once lands there; through the whole window, a name typed at once and
// Return create the resource with that name. A sheet whose choices load after it opens reaches its
// full height once they are in.

#include "Pelko/app/ContentView.h"
#include "Pelko/models/NavigationItem.h"
#include "Pelko/models/route53/DNSRecord.h"
#include "Pelko/models/route53/HostedZone.h"
#include "Pelko/views/dynamodb/DynamoDBItemListView.h"
#include "Pelko/views/ecs/ECSServiceListView.h"
#include "Pelko/views/frame/FormSheet.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/profiles/SettingsWindow.h"
#include "Pelko/views/route53/RecordSetListView.h"
#include "Pelko/views/shell/ScreenFactory.h"

#include "Pelko/views/s3/S3ObjectTableView.h"
#include "support/ui/EventLoopWaits.h"
#include "support/ui/Route53Answers.h"
#include "support/ui/RoutedFakeAws.h"
#include "support/ui/ScreenTestSupport.h"
#include "viewmodels/dynamodb/DynamoDBItemFakeTable.h"
#include "viewmodels/dynamodb/DynamoDBTestSupport.h"
#include "viewmodels/ec2/AddressKeyTestSupport.h"
#include "viewmodels/ec2/EBSTestSupport.h"
#include "viewmodels/ec2/SecurityGroupTestSupport.h"
#include "viewmodels/ecs/ECSTestSupport.h"
#include "viewmodels/iam/IAMTestSupport.h"
#include "viewmodels/lambda/LambdaTestSupport.h"
#include "viewmodels/rds/RDSTestSupport.h"
#include "viewmodels/secretsmanager/StoredValueTestSupport.h"
#include "views/s3/S3ScreenTestSupport.h"
#include "viewmodels/sns/SNSAnswers.h"
#include "viewmodels/sqs/SQSTestSupport.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace pelko {
namespace {

using test::RoutedFakeAws;
using test::TestApp;
using test::waitUntil;

// Gives the name a screen reader would read for the widget. A null widget or one without an
// accessible interface gives an empty string, so the callers' comparisons report a mismatch
// instead of dereferencing null.
QString nameOf(QWidget* widget) {
    QAccessibleInterface* node = widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    return node ? node->text(QAccessible::Name).trimmed() : QString();
}

// The caption a form row gives `widget` ("" when it stands in no row).
QString rowCaption(QWidget* widget) {
    // A form layout may belong to any ancestor, so the search climbs from the direct parent up to
    // the window. labelForField matches only the widget that was added to the row itself; a field
    // nested in a container inside the row finds no label.
    for (QWidget* parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        for (QFormLayout* form : parent->findChildren<QFormLayout*>()) {
            // The '&' that marks a label's shortcut letter is taken out, so "&Name" compares equal
            // to the expected "Name".
            if (auto* label = qobject_cast<QLabel*>(form->labelForField(widget))) return label->text().remove('&');
        }
    }
    return {};
}

// What the field with the focus holds as text; none for a widget that takes no text.
std::optional<QString> typedText(QWidget* widget) {
    // An empty field that takes text gives an empty string, which still counts as a value; nullopt
    // alone means that typing would go nowhere. A read-only line edit falls through all the
    // branches to nullopt.
    if (auto* line = qobject_cast<QLineEdit*>(widget); line && !line->isReadOnly()) return line->text();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) return plain->toPlainText();
    if (auto* rich = qobject_cast<QTextEdit*>(widget)) return rich->toPlainText();
    // An editable combo box hands the focus of its inner line edit to itself, so the combo is what
    // focusWidget() reports and has to be recognised here. A combo that only offers a list takes
    // no text.
    if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->isEditable()) return combo->currentText();
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget)) {
        // A spin box can stay writable while its inner line edit is read-only, when only the
        // arrows change the value, so both are asked. A missing line edit does not count against
        // the spin box.
        auto* text = spin->findChild<QLineEdit*>();
        if (!spin->isReadOnly() && (!text || !text->isReadOnly())) return spin->text();
    }
    return std::nullopt;
}

// The toolbar button of `screen` with this tool tip.
QToolButton* toolbarButton(QWidget& screen, const QString& toolTip) {
    // Takes the first exact match and checks neither visibility nor enabled state; clickToolbar
    // waits for the latter.
    for (QToolButton* button : screen.findChildren<QToolButton*>()) {
        if (button->toolTip() == toolTip) return button;
    }
    return nullptr;
}

// The sheet open over `window`, once it is.
QDialog* openSheet(QWidget* window) {
    QDialog* found = nullptr;
    // The result of the wait is dropped because `found` already tells it: it is still null when no
    // dialog became visible in time, and the callers assert on that.
    waitUntil([&] {
        for (QDialog* dialog : window->findChildren<QDialog*>()) {
            // There is no break, so the last visible dialog wins. findChildren lists a parent
            // before its children, so when one sheet has opened another as its child, the inner
            // one is returned.
            if (dialog->isVisible()) found = dialog;
        }
        return found != nullptr;
    });
    return found;
}

// Types `text` into the window as the keyboard does: to whatever has the focus there.
void typeInto(QWidget* window, const QString& text) {
    // The keys go to the window and not to a chosen widget, so Qt delivers them by focus; that is
    // what lets a wrong focus show up as missing text. toLatin1() turns a character outside
    // Latin-1 into 0, so the text must stay within that range.
    for (QChar c : text) QTest::keyClick(window->windowHandle(), c.toLatin1());
}

// The ASSERT macros return from this helper only, not from the test that called it. After such a
// failure the caller goes on, and its own check for an open sheet stops it.
void clickToolbar(QWidget& screen, const QString& toolTip) {
    QToolButton* button = toolbarButton(screen, toolTip);
    ASSERT_NE(button, nullptr) << "no toolbar button \"" << toolTip.toStdString() << "\"";
    // click() does nothing on a disabled button, so a click sent too early would be lost without a
    // trace. The button itself must already exist on the call, since only its enabled state is
    // waited for.
    ASSERT_TRUE(waitUntil([&] { return button->isEnabled(); })) << toolTip.toStdString() << " stays disabled";
    button->click();
}

// Clicks the first row of the screen's list, as the user selects it.
void selectFirstRow(QWidget& screen) {
    auto* frame = screen.findChild<ListScreenFrame*>();
    ASSERT_NE(frame, nullptr);
    QTableView* table = frame->tableView();
    // Until the model has a row, index(0, 0) is invalid and its visualRect covers no cell, so the
    // click would select nothing.
    ASSERT_TRUE(waitUntil([&] { return table->model()->rowCount() > 0; })) << "no row to select";
    const QRect row = table->visualRect(table->model()->index(0, 0));
    // visualRect gives viewport coordinates, so the click is sent to the viewport; sent to the
    // table itself it would be off by the headers.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, row.center());
    test::drainAsync();
}

// Clicks the visible button with this text or tool tip, else picks the menu entry with this text.
void pressButtonOrAction(QWidget& screen, const QString& text) {
    QAbstractButton* found = nullptr;
    QAction* action = nullptr;
    // Buttons are looked through first on each poll, and actions only when no button matches, so a
    // visible button beats a menu entry of the same text. Texts are compared whole and with case:
    // "Groups" does not match "Add to groups". Where several match, the last one found is used.
    const bool shows = waitUntil([&] {
        for (QAbstractButton* button : screen.findChildren<QAbstractButton*>()) {
            if ((button->text() == text || button->toolTip() == text) && button->isVisible() && button->isEnabled())
                found = button;
        }
        if (found) return true;
        for (QAction* a : screen.findChildren<QAction*>()) {
            // An action is asked only whether it is enabled, since it has no place on the screen
            // while its menu is closed.
            if (a->text() == text && a->isEnabled()) action = a;
        }
        return action != nullptr;
    });
    ASSERT_TRUE(shows) << "no button or menu entry \"" << text.toStdString() << "\"";
    if (found) found->click();
    else action->trigger();
}

// Builds an opening step for the table of cases. The closure keeps the bare pointer, not a copy of
// the text, so the argument must outlive it; the string literals passed here do.
auto onFirstRow(const char* text) {
    return [text](QWidget& screen) {
        selectFirstRow(screen);
        pressButtonOrAction(screen, QString::fromUtf8(text));
    };
}

// A stored value is edited once it shows.
void revealAndEdit(QWidget& screen) {
    // Each press polls until its target can be used, so the time the value takes to load needs no
    // wait of its own between the two presses.
    selectFirstRow(screen);
    pressButtonOrAction(screen, "Reveal Value");
    pressButtonOrAction(screen, "Edit");
}

// One table "orders" with a single item, written in DynamoDB's typed form, where a number also
// travels as a string ({"N": "12"}). pickItemTable looks for this same table name, so the two must
// change together.
void serveItemTable(RoutedFakeAws& aws) {
    test::FakeItemTable table("orders", {nlohmann::json{{"pk", {{"S", "o-1"}}}, {"total", {{"N", "12"}}}}});
    test::serveItemTables(aws, {table});
}

void pickItemTable(QWidget& screen) {
    auto* view = qobject_cast<DynamoDBItemListView*>(&screen);
    ASSERT_NE(view, nullptr);
    // findText gives -1 until the table names have loaded into the picker.
    ASSERT_TRUE(waitUntil([&] { return view->tablePicker()->findText("orders") >= 0; }));
    const int index = view->tablePicker()->findText("orders");
    view->tablePicker()->setCurrentIndex(index);
    // setCurrentIndex emits no activated(), which Qt keeps for a choice made by the user. It is
    // emitted by hand so that whatever listens for that choice runs; pickZone and pickCluster do
    // the same.
    emit view->tablePicker()->activated(index);
}

// One public zone without records. serveOneRecord builds on this and puts a record in.
void serveZone(RoutedFakeAws& aws) {
    test::routeRoute53(aws);
    aws.answer("ListHostedZones", 200, test::zonesXml({HostedZone{.id = "/hostedzone/Z1SHOP", .name = "shop.example.", .recordCount = 0, .comment = "", .isPrivate = false}}));
    aws.answer("ListResourceRecordSets", 200, test::recordsXml({}));
}

void pickZone(QWidget& screen) {
    auto* view = qobject_cast<RecordSetListView*>(&screen);
    ASSERT_NE(view, nullptr);
    // With a single zone served, index 1 is the zone only if another entry stands before it.
    // Waiting for more than one entry therefore waits for the zone itself.
    ASSERT_TRUE(waitUntil([&] { return view->zonePicker()->count() > 1; }));
    view->zonePicker()->setCurrentIndex(1);
    emit view->zonePicker()->activated(1);
}

void serveOneQueue(RoutedFakeAws& aws) { test::serveSQS(aws, {{"orders", {}}}); }

// Selecting a topic can ask for more than the list, so its subscriptions and tags are answered
// too, both empty. An operation without a scripted answer fails.
void serveOneTopic(RoutedFakeAws& aws) {
    test::serveTopics(aws, {{"orders"}});
    aws.answer("ListSubscriptionsByTopic", 200,
               test::snsAnswer("ListSubscriptionsByTopic", test::subscriptionsXml({})));
    aws.answer("ListTagsForResource", 200, test::snsAnswer("ListTagsForResource", "<Tags/>"));
}

void serveOneFunction(RoutedFakeAws& aws) { test::serveLambda(aws, {{"orders"}}); }

// The user is called "orders", and the group "ops" is there so that the sheet for adding to groups
// has something to list.
void serveOneUser(RoutedFakeAws& aws) {
    test::answerIAM(aws, {{"orders", "AIDAORDERS"}});
    aws.answer("ListGroups", 200, test::iamAnswer("ListGroups", test::groupsXml({"ops"})));
}

void serveOneVolume(RoutedFakeAws& aws) { test::answerVolumeActions(aws, {{.id = "vol-0a"}}); }

// The snapshot screen's case gets one snapshot and an account without volumes.
void serveOneSnapshot(RoutedFakeAws& aws) {
    test::answerSnapshotActions(aws, {{.id = "snap-0a"}});
    test::answerVolumeActions(aws, {});
}

void serveOneGroup(RoutedFakeAws& aws) { test::answerGroupActions(aws, {{.id = "sg-0a", .name = "web"}}); }

void serveOneAddress(RoutedFakeAws& aws) {
    test::answerAddressActions(aws, {{.allocationId = "eipalloc-0a", .publicIP = "203.0.113.7"}},
                               {test::FakeInstance("i-0a", "web")});
}

void serveOneDatabase(RoutedFakeAws& aws) { test::answerInstanceActions(aws, {{.id = "orders-db"}}); }

// The state is a parameter because the menu entries depend on it: EC2 changes the type of a
// stopped instance only, so that case passes "stopped", while the image and Elastic IP cases pass
// "running". The same instance goes into the list, the status and the address answers, so they
// agree with each other.
void serveOneInstance(RoutedFakeAws& aws, const char* state) {
    test::FakeInstance instance("i-0a", "web", state);
    aws.answer("DescribeInstances", 200, test::instancesXml({instance}));
    aws.answer("DescribeInstanceStatus", 200, test::statusXml({instance}));
    test::answerAddressActions(aws, {{.allocationId = "eipalloc-0a", .publicIP = "203.0.113.7"}}, {instance});
}

void serveOneRecord(RoutedFakeAws& aws) {
    serveZone(aws);
    // This has to come after serveZone, which answers the same operation with an empty list; the
    // case needs a row to edit.
    aws.answer("ListResourceRecordSets", 200,
               test::recordsXml({DNSRecord{.name = "www.shop.example.", .type = "A", .ttl = 300, .values = {"203.0.113.7"}}}));
}

// The three answers form a chain: cluster "prod" leads to service "web", and DescribeServices
// gives its desired count of 2. pickCluster looks for "prod" by name.
void serveOneService(RoutedFakeAws& aws) {
    aws.answer("ListClusters", 200, test::clusterArnsJson({"prod"}));
    aws.answer("ListServices", 200, test::serviceArnsJson("prod", {"web"}));
    aws.answer("DescribeServices", 200,
               nlohmann::json{{"services", {{{"serviceName", "web"}, {"status", "ACTIVE"}, {"desiredCount", 2}}}}}.dump());
}

void pickCluster(QWidget& screen) {
    auto* view = qobject_cast<ECSServiceListView*>(&screen);
    ASSERT_NE(view, nullptr);
    QComboBox* picker = view->clusterPicker();
    ASSERT_TRUE(waitUntil([&] { return picker->findText("prod") >= 0; }));
    const int index = picker->findText("prod");
    picker->setCurrentIndex(index);
    emit picker->activated(index);
}

void serveOneTable(RoutedFakeAws& aws) {
    aws.answer("ListTables", 200, test::tableNamesJson({"orders"}));
    test::serveDescribeTable(aws);
    test::serveEmptyTableData(aws);
}

// The group "ops" has no members, so "carol" is still there to be added, and "ReadOnly" is there
// to be attached. Two cases share this: adding a user to the group and attaching policies to it.
void serveOneGroupOfUsers(RoutedFakeAws& aws) {
    test::answerIAM(aws, {{"carol", "AIDAC"}});
    aws.answer("ListGroups", 200, test::iamAnswer("ListGroups", test::groupsXml({"ops"})));
    aws.answer("GetGroup", 200,
               test::iamAnswer("GetGroup", "<Group><GroupName>ops</GroupName><GroupId>AGPAops</GroupId><Path>/</Path>"
                                           "<Arn>arn:aws:iam::123456789012:group/ops</Arn></Group><Users/>"));
    aws.answer("ListPolicies", 200,
               test::iamAnswer("ListPolicies", test::policiesXml({{"ReadOnly", "arn:aws:iam::aws:policy/ReadOnly"}})));
}

// The role has no attached policies, which leaves "ReadOnly" open to be picked. The trust policy
// stands percent-encoded, as IAM sends such documents.
void serveOneRole(RoutedFakeAws& aws) {
    aws.answer("ListRoles", 200,
               test::iamAnswer("ListRoles", "<Roles><member><RoleName>web</RoleName><RoleId>AROAW</RoleId><Path>/</Path>"
                                            "<Arn>arn:aws:iam::123456789012:role/web</Arn><AssumeRolePolicyDocument>%7B%7D"
                                            "</AssumeRolePolicyDocument></member></Roles>"));
    aws.answer("ListAttachedRolePolicies", 200, test::iamAnswer("ListAttachedRolePolicies", test::attachedXml({})));
    aws.answer("ListPolicies", 200,
               test::iamAnswer("ListPolicies", test::policiesXml({{"ReadOnly", "arn:aws:iam::aws:policy/ReadOnly"}})));
}

void serveOneObject(RoutedFakeAws& aws) {
    // S3 names its operation in the method and URL and not in a header or form field, so the fake
    // needs a classifier of its own to match requests to the names used below.
    aws.setClassifier(&test::s3OperationOf);
    aws.answer("ListBuckets", 200, test::kBuckets);
    aws.answer("ListObjectsV2", 200, test::objectsXml({}, {"a.txt"}));
    // A 404 is how S3 reports many bucket settings that were never made, so this bucket reads as
    // one with nothing configured, which differs from the general failure of an operation that has
    // no answer.
    for (const char* op : {"GetBucketLocation", "GetBucketVersioning", "GetBucketEncryption", "GetPublicAccessBlock",
                           "GetBucketTagging", "GetBucketPolicy", "GetBucketCors", "GetBucketLifecycleConfiguration"})
        aws.answer(op, 404, test::s3ErrorXml("NoSuchConfiguration", "none"));
}

// Opens a bucket and picks `text` in the menu of its object "a.txt".
auto onObject(const char* text) {
    return [text](QWidget& screen) {
        selectFirstRow(screen);
        auto* view = qobject_cast<S3BucketListView*>(&screen);
        ASSERT_NE(view, nullptr);
        S3ObjectTableView* objects = view->objectTable();
        ASSERT_TRUE(waitUntil([&] { return objects->tableView()->model()->rowCount() > 0; })) << "no object shows";
        // The menu is filled here and not popped up, because a shown menu would wait for input. It
        // has to live until the action is triggered, since the menu may own it.
        QMenu menu;
        objects->fillRowMenu(menu, {"a.txt"});
        QAction* action = test::menuAction(menu, QString::fromUtf8(text));
        ASSERT_NE(action, nullptr) << "no menu entry " << text;
        action->trigger();
    };
}

// A table to export, and buckets to export it to (S3 named by its own operation names).
void serveTableAndBuckets(RoutedFakeAws& aws) {
    serveOneTable(aws);
    // One fake plays both services. A DynamoDB request carries X-Amz-Target and is named from it;
    // an S3 request has no such header and is named by s3OperationOf. ListTables thus goes the
    // first way and ListBuckets the second.
    aws.setClassifier([](const test::RecordedRequest& r) {
        return r.hasHeader("X-Amz-Target") ? RoutedFakeAws::operationOf(r) : test::s3OperationOf(r);
    });
    aws.answer("ListBuckets", 200, test::kBuckets);
}

// Two sheets are opened in a row: the export sheet from the row, then the chooser from a button
// inside it. The second press finds that button because the search covers the screen's child
// dialogs as well.
void openBucketChooser(QWidget& screen) {
    onFirstRow("Export to S3")(screen);
    pressButtonOrAction(screen, "Browse S3");
}

// The cases fill this struct by position, so the order of the members matters. To set a later
// member the ones before it must be written out: "Create Volume" passes {} for `serve` in order to
// reach `typed` with "12".
struct SheetCase {
    // A label for the failure trace only; it is not compared with the window's title.
    const char* sheet;
    // Not used when `host` is set; the settings cases carry a value here just to fill the place.
    NavigationItem screen;
    // How the user opens it on the screen.
    std::function<void(QWidget& screen)> open;
    // The first field that takes text, by the name a screen reader reads: its caption (its form
    // row's label, the caption above it, else its placeholder), never the sheet's title.
    QString field;
    // What the scripted AWS answers besides failing (none: every call fails).
    std::function<void(RoutedFakeAws&)> serve = {};
    // What the user types at once; none for a sheet without a field that takes text.
    QString typed = QStringLiteral("orders");
    // The window the sheet opens over, when it is no screen (the settings).
    std::function<QWidget*(AppViewModel&)> host = {};
};

// The caller owns the window: the test puts the pointer into its unique_ptr, as it does with a
// screen from makeScreen.
QWidget* settingsWindow(AppViewModel& app) { return new SettingsWindow(app); }

auto byToolbar(const char* toolTip) {
    return [toolTip](QWidget& screen) { clickToolbar(screen, QString::fromUtf8(toolTip)); };
}

const std::vector<SheetCase>& sheetCases() {
    // Built once, on the first call, and then shared by reference. A field that takes numbers gets
    // digits as its typed text, such as "45" for the visibility timeout, because a spin box would
    // refuse the default "orders".
    static const std::vector<SheetCase> cases = {
        {"Launch Instance", NavigationItem::ec2, byToolbar("Launch instance"), "Name (optional)"},
        {"Create Key Pair", NavigationItem::keyPairs, byToolbar("Create key pair"), "Key Name"},
        {"Import Key Pair", NavigationItem::keyPairs, byToolbar("Import key pair"), "Key Name"},
        {"Create Security Group", NavigationItem::securityGroups, byToolbar("Create security group"), "Group Name"},
        {"Create Volume", NavigationItem::volumes, byToolbar("Create volume"), "Size", {}, "12"},
        {"Create Topic", NavigationItem::snsTopics, byToolbar("Create topic"), "Topic Name"},
        {"Create Table", NavigationItem::dynamoDBTables, byToolbar("Create Table"), "Table Name"},
        {"Create Item", NavigationItem::dynamoDBItems,
         [](QWidget& screen) {
             pickItemTable(screen);
             // No wait is needed between the two steps, since clickToolbar itself waits for the
             // button to become enabled.
             clickToolbar(screen, "Create Item");
         },
         "JSON", serveItemTable},
        {"Create Backup", NavigationItem::dynamoDBBackups, byToolbar("Create Backup"), "Table Name"},
        {"Create Queue", NavigationItem::sqsQueues, byToolbar("Create queue"), "Queue Name"},
        {"Create Repository", NavigationItem::ecrRepositories, byToolbar("Create repository"), "Repository Name"},
        {"Create Cache Snapshot", NavigationItem::elastiCacheSnapshots, byToolbar("Create snapshot"), "Snapshot Name"},
        {"Create DB Instance", NavigationItem::databases, byToolbar("Create DB Instance"), "DB Instance Identifier"},
        {"Create Secret", NavigationItem::secretsManagerSecrets, byToolbar("Create secret"), "Secret Name"},
        {"Create Parameter", NavigationItem::ssmParameters, byToolbar("Create parameter"), "Parameter Name"},
        {"Create Role", NavigationItem::iamRoles, byToolbar("Create role"), "Role Name"},
        {"Create Policy", NavigationItem::iamPolicies, byToolbar("Create policy"), "Policy Name"},
        {"Create Group", NavigationItem::iamGroups, byToolbar("Create group"), "Group Name"},
        {"Create User", NavigationItem::iamUsers, byToolbar("Create user"), "User Name"},
        {"Create Bucket", NavigationItem::s3Buckets, byToolbar("Create Bucket"), "Bucket Name"},
        {"Create Hosted Zone", NavigationItem::hostedZones, byToolbar("Create hosted zone"), "Domain Name"},
        {"Edit Item", NavigationItem::dynamoDBItems,
         [](QWidget& screen) {
             pickItemTable(screen);
             // onFirstRow returns a closure, which is called at once. Its wait for a first row
             // also covers the loading of the items of the table just picked.
             onFirstRow("Edit")(screen);
         },
         "JSON", serveItemTable},
        {"Send Message", NavigationItem::sqsQueues, onFirstRow("Send Message"), "Message Body", serveOneQueue},
        {"Edit Queue Attributes", NavigationItem::sqsQueues, onFirstRow("Edit Attributes"), "Visibility Timeout",
         serveOneQueue, "45"},
        {"Publish Message", NavigationItem::snsTopics, onFirstRow("Publish Message"), "Subject (optional)", serveOneTopic},
        {"Create Subscription", NavigationItem::snsTopics, onFirstRow("Subscribe"), "Endpoint", serveOneTopic},
        {"Invoke Function", NavigationItem::lambdaFunctions, onFirstRow("Invoke"), "JSON Payload", serveOneFunction},
        {"Configure Function", NavigationItem::lambdaFunctions, onFirstRow("Configure"), "Memory (MB)",
         serveOneFunction, "256"},
        {"Add to Groups", NavigationItem::iamUsers,
         [](QWidget& screen) {
             selectFirstRow(screen);
             // Only visible buttons match, so the part with the groups is brought up before the
             // button in it is pressed.
             pressButtonOrAction(screen, "Groups");
             pressButtonOrAction(screen, "Add to groups");
         },
         "Search groups...", serveOneUser},
        {"Create Snapshot", NavigationItem::volumes, onFirstRow("Create Snapshot"), "Description (optional)", serveOneVolume},
        {"Attach Volume", NavigationItem::volumes, onFirstRow("Attach"), "Instance ID", serveOneVolume},
        {"Create Volume from Snapshot", NavigationItem::snapshots, onFirstRow("Create Volume"), "Size", serveOneSnapshot,
         "12"},
        {"Add Rule", NavigationItem::securityGroups, onFirstRow("Add rule"), "Source (CIDR)", serveOneGroup},
        {"Associate Elastic IP", NavigationItem::elasticIPs, onFirstRow("Associate"), "Instance", serveOneAddress, ""},
        {"Create DB Snapshot", NavigationItem::databases, onFirstRow("Create Snapshot"), "Snapshot Identifier", serveOneDatabase},
        {"Modify DB Instance", NavigationItem::databases, onFirstRow("Modify"), "Allocated Storage (GB)", serveOneDatabase},
        {"Delete DB Instance", NavigationItem::databases, onFirstRow("Delete"), "Final Snapshot Identifier", serveOneDatabase},
        {"Create Image", NavigationItem::ec2, onFirstRow("Create Image"), "Name",
         [](RoutedFakeAws& aws) { serveOneInstance(aws, "running"); }},
        {"Modify Instance Type", NavigationItem::ec2, onFirstRow("Modify Type"), "Category",
         [](RoutedFakeAws& aws) { serveOneInstance(aws, "stopped"); }, ""},
        {"Associate Elastic IP with an instance", NavigationItem::ec2, onFirstRow("Associate Elastic IP"), "Elastic IP",
         [](RoutedFakeAws& aws) { serveOneInstance(aws, "running"); }, ""},
        {"Edit Secret Value", NavigationItem::secretsManagerSecrets, revealAndEdit, "Key",
         [](RoutedFakeAws& aws) { test::serveSecrets(aws, {{"orders"}}, R"({"team":"web"})"); }},
        {"Edit Parameter Value", NavigationItem::ssmParameters, revealAndEdit, "Key",
         [](RoutedFakeAws& aws) { test::serveParameters(aws, {{"orders"}}, R"({"team":"web"})"); }},
        {"Edit Record", NavigationItem::recordSets,
         [](QWidget& screen) {
             pickZone(screen);
             onFirstRow("Edit")(screen);
         },
         "Name", serveOneRecord},
        {"Restore DB Snapshot", NavigationItem::rdsSnapshots, onFirstRow("Restore"), "New DB Instance Identifier",
         [](RoutedFakeAws& aws) {
             aws.answer("DescribeDBSnapshots", 200, test::dbSnapshotsXml({{.id = "snap-1", .instance = "orders-db"}}));
         }},
        {"Restore Table from Backup", NavigationItem::dynamoDBBackups, onFirstRow("Restore"), "Target Table Name",
         [](RoutedFakeAws& aws) { aws.answer("ListBackups", 200, test::backupsJson({{"nightly", "orders"}})); }},
        {"Export Table", NavigationItem::dynamoDBTables, onFirstRow("Export to S3"), "S3 Bucket", serveOneTable},
        {"Update Desired Count", NavigationItem::ecsServices,
         [](QWidget& screen) {
             pickCluster(screen);
             onFirstRow("Update Desired Count")(screen);
         },
         "Desired Count", serveOneService, ""},
        {"Attach Policies", NavigationItem::iamUsers,
         [](QWidget& screen) {
             selectFirstRow(screen);
             pressButtonOrAction(screen, "Attach policies");
         },
         "Search policies...",
         [](RoutedFakeAws& aws) {
             serveOneUser(aws);
             // Added to the user's answers so that the sheet has a policy to list.
             aws.answer("ListPolicies", 200,
                        test::iamAnswer("ListPolicies", test::policiesXml({{"ReadOnly", "arn:aws:iam::aws:policy/ReadOnly"}})));
         }},
        {"Add User to Group", NavigationItem::iamGroups, onFirstRow("Add user to group"), "Search users...", serveOneGroupOfUsers},
        {"Attach Policies to a Group", NavigationItem::iamGroups,
         [](QWidget& screen) {
             selectFirstRow(screen);
             // "Attached Policies" and "Attach policies" are two different targets, kept apart by
             // the exact comparison: the first shows the part, the second opens the sheet from it.
             pressButtonOrAction(screen, "Attached Policies");
             pressButtonOrAction(screen, "Attach policies");
         },
         "Search policies...", serveOneGroupOfUsers},
        {"Attach Policies to a Role", NavigationItem::iamRoles, onFirstRow("Attach policies"), "Search policies...",
         serveOneRole},
        {"Rename Object", NavigationItem::s3Buckets, onObject("Rename..."), "New key", serveOneObject},
        {"Duplicate Object", NavigationItem::s3Buckets, onObject("Duplicate..."), "New key", serveOneObject},
        {"Select S3 Bucket", NavigationItem::dynamoDBTables, openBucketChooser, "Filter buckets...", serveTableAndBuckets},
        {"Access Key Profile", NavigationItem::ec2, [](QWidget& w) { pressButtonOrAction(w, "Access Key Profile..."); },
         "Profile Name", {}, "orders", settingsWindow},
        {"IAM Identity Center Profile", NavigationItem::ec2,
         [](QWidget& w) { pressButtonOrAction(w, "IAM Identity Center (SSO)..."); }, "Start URL", {}, "orders", settingsWindow},
        {"Create Record", NavigationItem::recordSets,
         [](QWidget& screen) {
             pickZone(screen);
             clickToolbar(screen, "Add DNS Record");
         },
         "Name", serveZone},
    };
    return cases;
}

TEST(SheetFirstFocus, EverySheetOpensWithTheFocusInItsFirstTextField) {
    for (const SheetCase& c : sheetCases()) {
        SCOPED_TRACE(c.sheet);
        // Each case gets a fresh fake, app and screen, so no answer or selection carries over.
        // They are declared in order of dependence and destroyed in reverse: the screen before the
        // app, the app before the fake.
        RoutedFakeAws aws;
        // The answers are in place before the app and the screen exist, so even the first load
        // finds them.
        if (c.serve) c.serve(aws);
        TestApp app(aws);
        std::unique_ptr<QWidget> screen(c.host ? c.host(*app.app) : makeScreen(c.screen, *app.app));
        ASSERT_NE(screen, nullptr);
        if (!c.host) screen->resize(1300, 800);
        screen->show();
        c.open(*screen);
        // The app may delete the sheet itself when Return closes it. The QPointer then turns null,
        // and the delete at the end of the loop does nothing instead of freeing the sheet twice.
        QPointer<QDialog> sheet = openSheet(screen.get());
        ASSERT_NE(sheet, nullptr) << "no sheet opened";
        // QApplication::focusWidget() is null while no window of the application is active, so the
        // focus can be judged only after this.
        ASSERT_TRUE(QTest::qWaitForWindowActive(sheet, 20000));
        // Its content may come a moment after it shows (choices that load).
        test::drainAsync();
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr) << "nothing has the focus";
        // focusWidget() covers the whole application, so it could just as well be a widget of the
        // screen below.
        EXPECT_TRUE(sheet->isAncestorOf(focused)) << "the focus is outside the sheet";
        if (c.typed.isEmpty()) {
            // A sheet with no field that takes text: its first field (a picker), never a button.
            EXPECT_EQ(qobject_cast<QAbstractButton*>(focused), nullptr) << "the focus is on a button";
            EXPECT_TRUE(nameOf(focused) == c.field || rowCaption(focused) == c.field)
                << "the focus is in \"" << nameOf(focused).toStdString() << "\" (row \"" << rowCaption(focused).toStdString()
                << "\"), not in \"" << c.field.toStdString() << "\"";
            EXPECT_NE(nameOf(focused), sheet->windowTitle()) << "the field is heard by the sheet's title";
            // The sheet is a child of the screen's widgets. Deleting it first takes it out of its
            // parent, so the screen's destructor does not reach it again.
            delete sheet.data();
            continue;
        }
        EXPECT_TRUE(typedText(focused).has_value())
            << "the focus is on a " << focused->metaObject()->className() << " \"" << nameOf(focused).toStdString()
            << "\", which takes no text";
        // As a screen reader hears it: a field captioned only by its placeholder is heard by that
        // placeholder, not by the title of the sheet it stands in.
        EXPECT_EQ(nameOf(focused).toStdString(), c.field.toStdString());
        EXPECT_NE(nameOf(focused), sheet->windowTitle()) << "the field is heard by the sheet's title";
        const QString before = typedText(focused).value_or(QString());
        typeInto(sheet, c.typed);
        // Looks for the typed text within the field and not for equality: a field may open with a
        // value already in it, and a spin box's text includes its prefix and suffix.
        EXPECT_TRUE(typedText(focused).value_or(QString()).contains(c.typed))
            << "typed \"" << c.typed.toStdString() << "\", the field holds \""
            << typedText(focused).value_or(QString()).toStdString() << "\" (before: \"" << before.toStdString() << "\")";
        // Return there submits (when the input is complete) or starts a new line, never cancels.
        bool cancelled = false;
        // The flag is captured by reference and the connection lasts as long as the sheet, which
        // is deleted below while the flag is still in scope.
        QObject::connect(sheet, &QDialog::rejected, [&cancelled] { cancelled = true; });
        // In a QDialog push buttons are auto-default unless told otherwise, so Return in a line
        // edit can press a button that nobody chose as the default, "Cancel" included.
        QTest::keyClick(sheet->windowHandle(), Qt::Key_Return);
        test::drainAsync();
        EXPECT_FALSE(cancelled) << "Return cancelled the sheet";
        delete sheet.data();
        screen.reset();
    }
}

// Through the whole window, as the user goes: the screen from the sidebar's choice, the sheet from
// its toolbar button, a name typed at once, Return; the create request carries that name (Return
// presses the default button, never "Cancel") and the sheet closes.
TEST(SheetFirstFocus, ANameTypedAtOnceAndReturnCreateTheResourceThroughTheWindow) {
    struct Case {
        const char* what;
        AWSService service;
        NavigationItem screen;
        const char* button;
        std::function<void(RoutedFakeAws&)> serve;
        std::string operation;
        // Reads the name out of the request as it was sent, because the services differ in form:
        // SQS takes a JSON body, SNS and IAM take form fields.
        std::function<std::string(const test::RecordedRequest&)> sentName;
    };
    const Case cases[] = {
        {"SQS queue", AWSService::sqs, NavigationItem::sqsQueues, "Create queue",
         [](RoutedFakeAws& aws) { test::serveSQS(aws, {}); }, "CreateQueue",
         [](const test::RecordedRequest& r) { return r.json().value("QueueName", std::string()); }},
        {"SNS topic", AWSService::sns, NavigationItem::snsTopics, "Create topic",
         [](RoutedFakeAws& aws) {
             test::serveTopics(aws, {});
             // The create call is answered with the ARN of the very name the test types, so the
             // two must stay the same.
             aws.answer("CreateTopic", 200,
                        test::snsAnswer("CreateTopic", "<TopicArn>" + test::snsTopicArn("orders") + "</TopicArn>"));
         },
         "CreateTopic", [](const test::RecordedRequest& r) { return r.form("Name"); }},
        {"IAM user", AWSService::iam, NavigationItem::iamUsers, "Create user",
         [](RoutedFakeAws& aws) { test::answerIAM(aws, {}); }, "CreateUser",
         [](const test::RecordedRequest& r) { return r.form("UserName"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RoutedFakeAws aws;
        c.serve(aws);
        TestApp app(aws);
        ContentView window(*app.app);
        window.resize(1400, 800);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window, 20000));
        window.chooseService(c.service);
        window.chooseNavItem(c.screen);
        // The detail widget is read only after the window has taken the choice; read earlier, it
        // could still be that of the screen shown before.
        ASSERT_TRUE(waitUntil([&] { return window.selectedNavItem() == std::optional<NavigationItem>(c.screen); }));
        test::drainAsync();
        clickToolbar(*window.detail(), QString::fromUtf8(c.button));
        QPointer<QDialog> sheet = openSheet(&window);
        ASSERT_NE(sheet, nullptr) << "no sheet opened";
        ASSERT_TRUE(QTest::qWaitForWindowActive(sheet, 20000));
        // Nothing is clicked in the sheet first, so a focus set wrongly shows up as a request with
        // a missing or different name.
        typeInto(sheet, "orders");
        QTest::keyClick(sheet->windowHandle(), Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return !aws.requestsOf(c.operation).empty(); }))
            << "no " << c.operation << " was sent; the sheet is " << (sheet ? "still open" : "closed");
        // front() relies on the assertion above, which returns from the test when no such request
        // was recorded.
        EXPECT_EQ(c.sentName(aws.requestsOf(c.operation).front()), "orders");
        // The QPointer turns null when the dialog is destroyed, not when it is hidden, so this
        // holds only if closing the sheet also deletes it.
        EXPECT_TRUE(waitUntil([&] { return !sheet; })) << "the sheet stays open";
        test::drainAsync();
    }
}

// A sheet whose choices load after it opens: while they load and once they are in, it is as high
// as it asked to be (or as its screen allows, when that is less), its fields shown in full.
TEST(SheetFirstFocus, ASheetWhoseChoicesLoadReachesItsFullHeightOnceTheyAreIn) {
    struct Case {
        const char* sheet;
        NavigationItem screen;
        std::function<void(QWidget& screen)> open;
        std::function<void(RoutedFakeAws&)> serve;
        std::string gatedOperation;  // the choices' answer waits for the test
        // The size the sheet is expected to request. The width is compared as it stands, the
        // height after capping it to the screen.
        QSize asked;
        // Checked with inherits(), so a subclass counts as well.
        const char* content;  // the class of the part that shows the choices
        std::string gatedAnswer = {};  // empty: a failure
    };
    // The first two cases leave the gated answer empty, so their choices end in a failure and the
    // form must still show at full height. The other two get a real list.
    const Case cases[] = {
        {"Launch Instance", NavigationItem::ec2, byToolbar("Launch instance"), {}, "DescribeVpcs", {500, 760}, "QScrollArea"},
        {"Create DB Instance", NavigationItem::databases, byToolbar("Create DB Instance"), {}, "DescribeDBSubnetGroups",
         {500, 720}, "QScrollArea"},
        {"Add to Groups", NavigationItem::iamUsers,
         [](QWidget& screen) {
             selectFirstRow(screen);
             pressButtonOrAction(screen, "Groups");
             pressButtonOrAction(screen, "Add to groups");
         },
         [](RoutedFakeAws& aws) { test::answerIAM(aws, {{"orders", "AIDAORDERS"}}); }, "ListGroups", {550, 450}, "QTableWidget",
         test::iamAnswer("ListGroups", test::groupsXml({"ops"}))},
        {"Select S3 Bucket", NavigationItem::dynamoDBTables, openBucketChooser, serveTableAndBuckets, "ListBuckets",
         {500, 450}, "QListWidget", test::kBuckets},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet);
        RoutedFakeAws aws;
        if (c.serve) c.serve(aws);
        test::Gate gate;
        // Set after `serve`, because serveTableAndBuckets already answers ListBuckets at once and
        // this case needs that answer held back. An empty answer becomes a 500, any other a 200.
        aws.answerAfter(c.gatedOperation, gate, c.gatedAnswer.empty() ? 500 : 200, c.gatedAnswer);
        TestApp app(aws);
        std::unique_ptr<QWidget> screen(makeScreen(c.screen, *app.app));
        ASSERT_NE(screen, nullptr);
        screen->resize(1300, 800);
        screen->show();
        c.open(*screen);
        QPointer<QDialog> sheet = openSheet(screen.get());
        ASSERT_NE(sheet, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(sheet, 20000));
        // A sheet that asks for 760 on a screen with 1040 free is expected at 760; with only 700
        // free it is expected at 700.
        const int full = std::min(c.asked.height(), sheet->screen()->availableGeometry().height());
        // Once the request is recorded and the gate is still shut, the sheet is surely in its
        // loading state, so the first height is not measured on a sheet that has already filled.
        ASSERT_TRUE(waitUntil([&] { return !aws.requestsOf(c.gatedOperation).empty(); }));
        // Qt posts layout changes as events. Delivering them now, for every receiver, makes the
        // height below the settled one and not that from before the last change.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        EXPECT_EQ(sheet->height(), full) << "while the choices load";
        gate.open();
        // The choices are in once the part that lists them shows and no placeholder or spinner of
        // theirs does.
        ASSERT_TRUE(waitUntil([&] {
            bool listed = false;
            for (QWidget* widget : sheet->findChildren<QWidget*>()) {
                const QString kind = QString::fromLatin1(widget->metaObject()->className());
                // className() includes the namespace, so only the end of the name is compared. One
                // visible spinner anywhere in the sheet rejects this poll, even when the list has
                // been seen already.
                if ((kind.endsWith("LoadingView") || kind.endsWith("BusyIndicator")) && widget->isVisible()) return false;
                if (widget->inherits(c.content) && widget->isVisible()) listed = true;
            }
            return listed;
        })) << "the choices never showed";
        // Swapping the loading view for the choices posts new layout requests, so they are
        // delivered again before the second measurement.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        EXPECT_EQ(sheet->width(), c.asked.width());
        EXPECT_EQ(sheet->height(), full) << "once the choices are in";
        delete sheet.data();
        test::drainAsync();
    }
}

}  // namespace
}  // namespace pelko
