// The launch form: the request it builds, its validation and its flows offscreen, against a small
// EC2 stand-in behind the fake transport.
#include "Pelko/views/ec2/LaunchInstanceSheet.h"

#include "Pelko/aws/ProfileClientConfig.h"
#include "Pelko/aws/ProfileCredentialsProvider.h"
#include "Pelko/viewmodels/ec2/EC2ViewModel.h"
#include "Pelko/views/frame/FormSheet.h"
#include "Pelko/views/ec2/ModifyInstanceTypeView.h"
#include "support/FakeTransport.h"
#include "support/TempHome.h"
#include "support/ui/ControlTexts.h"
#include "views/frame/FrameTestSupport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <condition_variable>
#include <mutex>

namespace pelko {
namespace {

using test::waitUntil;

// ---------------------------------------------------------------- the request from the form

RunInstancesParams baseParams() {
    // The request expected from a form in which nothing but the image ami-1 was chosen. Optional
    // fields left out here stay unset, so each case below states just its difference from this
    // one.
    RunInstancesParams p;
    p.imageId = "ami-1";
    p.instanceType = "t3.micro";
    p.minCount = 1;
    p.maxCount = 1;
    p.rootVolumeSize = 8;
    p.rootVolumeType = "gp3";
    p.rootVolumeEncrypted = false;
    return p;
}

// Flattens a request to one line, so a single comparison covers its fields and a failure prints
// both sides whole. An unset optional becomes - while a set but empty string becomes "", so
// sending nothing and sending an empty value do not compare equal.
std::string describe(const RunInstancesParams& p) {
    auto opt = [](const auto& v) -> std::string {
        if (!v) return "-";
        // The lambda is instantiated once for each optional type, and std::to_string does not
        // compile for a string or a vector. These branches therefore have to be chosen at compile
        // time.
        if constexpr (std::is_same_v<std::decay_t<decltype(*v)>, std::string>) return "\"" + *v + "\"";
        else if constexpr (std::is_same_v<std::decay_t<decltype(*v)>, bool>) return *v ? "true" : "false";
        else if constexpr (std::is_same_v<std::decay_t<decltype(*v)>, std::vector<std::string>>) {
            // A space follows each element, so sg-1 and sg-2 print as [sg-1 sg-2 ]. A list that is
            // set but empty prints as [] and stays distinct from an unset one.
            std::string out;
            for (const auto& s : *v) out += s + " ";
            return "[" + out + "]";
        } else return std::to_string(*v);
    };
    return "image=" + p.imageId + " type=" + p.instanceType + " key=" + opt(p.keyName) +
           " groups=" + opt(p.securityGroupIds) + " subnet=" + opt(p.subnetId) + " min=" + std::to_string(p.minCount) +
           " max=" + std::to_string(p.maxCount) + " name=" + opt(p.nameTag) + " userData=" + opt(p.userData) +
           " size=" + opt(p.rootVolumeSize) + " volumeType=" + opt(p.rootVolumeType) +
           " encrypted=" + opt(p.rootVolumeEncrypted) + " rootDevice=" + opt(p.rootDeviceName);
}

// Each case changes a fresh form through edit and the base request through expect, then the two
// are compared as text. A case with an empty expect claims that its edit leaves the request as it
// was.
TEST(LaunchInstanceForm, RequestFromTheForm) {
    struct Case {
        std::string name;
        std::function<void(LaunchInstanceViewModel&)> edit;
        std::function<void(RunInstancesParams&)> expect;
    };
    // One case captures this image by reference, so it is declared before the table and lives as
    // long as the cases run.
    AMI ubuntu;
    ubuntu.imageId = "ami-1";
    ubuntu.rootDeviceName = "/dev/sda1";
    const std::vector<Case> cases{
        {"defaults: nothing optional sent", [](auto&) {}, [](auto&) {}},
        {"custom type is trimmed",
         [](auto& f) {
             // The category has to be Custom for the typed text to become the instance type. The
             // spaces in front and the tab behind must not reach the request.
             f.selectCategory("Custom");
             f.setCustomInstanceType("  m7i.xlarge\t");
         },
         [](auto& p) { p.instanceType = "m7i.xlarge"; }},
        {"catalogue type", [](auto& f) { f.selectCategory("Memory Optimized"); },
         [](auto& p) { p.instanceType = "r5.large"; }},
        {"name tag trimmed", [](auto& f) { f.nameTag = "  web 1 "; }, [](auto& p) { p.nameTag = "web 1"; }},
        {"name of spaces only sends none", [](auto& f) { f.nameTag = " \t "; }, [](auto&) {}},
        {"user data keeps its inside, loses its ends",
         [](auto& f) { f.userData = "\n#!/bin/bash\n  echo hi\n\n"; },
         [](auto& p) { p.userData = "#!/bin/bash\n  echo hi"; }},
        {"user data of blank lines sends none", [](auto& f) { f.userData = "\n  \n\t\n"; }, [](auto&) {}},
        {"count sets min and max", [](auto& f) { f.instanceCount = 3; },
         [](auto& p) {
             // The form has one count, so 3 must appear as both the minimum and the maximum.
             p.minCount = 3;
             p.maxCount = 3;
         }},
        {"root volume fields and the image's root device",
         [&ubuntu](auto& f) {
             // Selecting the image again, this time with its details, is what gives the form the
             // root device name. The loop selects it with nullptr, which is why the base request
             // has no root device.
             f.selectAMI("ami-1", &ubuntu);
             f.rootVolumeSize = 30;
             f.rootVolumeType = "io2";
             f.rootVolumeEncrypted = true;
         },
         [](auto& p) {
             p.rootVolumeSize = 30;
             p.rootVolumeType = "io2";
             p.rootVolumeEncrypted = true;
             p.rootDeviceName = "/dev/sda1";
         }},
        {"key, subnet and groups",
         [](auto& f) {
             f.selectedKeyPair = "deploy";
             f.selectedSubnetId = "subnet-1";
             // The groups are ticked in the order sg-2, sg-1 but expected as sg-1, sg-2, so the
             // request does not follow the order of the ticks.
             f.setSecurityGroupTicked("sg-2", true);
             f.setSecurityGroupTicked("sg-1", true);
         },
         [](auto& p) {
             p.keyName = "deploy";
             p.subnetId = "subnet-1";
             p.securityGroupIds = std::vector<std::string>{"sg-1", "sg-2"};
         }},
        {"a VPC alone is not sent and clears subnet and groups",
         [](auto& f) {
             // The subnet and the group are set before the VPC, so that there is something to
             // clear. The expected request is then the plain base one, without subnet, groups or
             // VPC.
             f.selectedSubnetId = "subnet-1";
             f.setSecurityGroupTicked("sg-1", true);
             f.selectVpc("vpc-1");
         },
         [](auto&) {}},
        {"another OS clears the image", [](auto& f) { f.selectOS(AMIOS::ubuntu); },
         [](auto& p) { p.imageId = ""; }},
    };
    for (const Case& c : cases) {
        LaunchInstanceViewModel form;
        // The image is chosen before the edit runs, so the other cases start from a launchable
        // form and the case that changes the operating system has an image to lose.
        form.selectAMI("ami-1", nullptr);
        c.edit(form);
        RunInstancesParams expected = baseParams();
        c.expect(expected);
        EXPECT_EQ(describe(form.params()), describe(expected)) << c.name;
    }
}

// A form is valid when it has an image and an effective instance type, both judged after trimming.
// The custom text counts under Custom alone: an empty one does no harm under Burstable.
TEST(LaunchInstanceForm, Validity) {
    struct Case {
        std::string ami, category, custom;
        bool valid;
    };
    const std::vector<Case> cases{
        {"", "Burstable", "", false},         {"  ", "Burstable", "", false},
        {"ami-1", "Burstable", "", true},     {"ami-1", "Custom", "", false},
        {"ami-1", "Custom", " \t ", false},   {"ami-1", "Custom", " x1.big ", true},
    };
    for (const Case& c : cases) {
        LaunchInstanceViewModel form;
        // The fields are set directly, without selectAMI or selectCategory, so the result depends
        // on these three values and not on what those methods change besides.
        form.amiId = QString::fromStdString(c.ami);
        form.typeSelection.category = c.category;
        form.setCustomInstanceType(QString::fromStdString(c.custom));
        EXPECT_EQ(form.isValid(), c.valid) << "ami \"" << c.ami << "\", " << c.category << ", \"" << c.custom << "\"";
    }
}

TEST(LaunchInstanceForm, LabelsAndSearches) {
    AMI image;
    image.imageId = "ami-9";
    image.architecture = "arm64";
    image.creationDate = "2024-06-02T11:45:09.000Z";
    // With neither a description nor a name the label falls back to the id. The architecture
    // follows in brackets, then the date part of the creation time.
    EXPECT_EQ(LaunchInstanceViewModel::amiLabel(image), "ami-9 [arm64] 2024-06-02");
    image.name = "al2023";
    // A name replaces the id, and in the next steps a description replaces the name.
    EXPECT_EQ(LaunchInstanceViewModel::amiLabel(image), "al2023 [arm64] 2024-06-02");
    image.amiDescription = QString(61, 'd').toStdString();
    // The limit is 60 characters including the dots: 61 letters are cut to 57, and the three dots
    // bring the text back to 60.
    EXPECT_EQ(LaunchInstanceViewModel::amiLabel(image), QString(57, 'd') + "... [arm64] 2024-06-02");
    // Exactly 60 letters still fit, so nothing is cut. Together with the 61 above, this pins the
    // limit from both sides.
    image.amiDescription = QString(60, 'd').toStdString();
    EXPECT_EQ(LaunchInstanceViewModel::amiLabel(image), QString(60, 'd') + " [arm64] 2024-06-02");
    // Characters are what the user sees: an accented letter made of two code points counts once.
    image.amiDescription = QString(QStringLiteral("e\u0301")).repeated(60).toStdString();
    // Sixty such letters are 120 code points. A limit that counted code points or QChars would cut
    // this text, while one that counts visible characters leaves it whole.
    EXPECT_EQ(LaunchInstanceViewModel::amiLabel(image),
              QString(QStringLiteral("e\u0301")).repeated(60) + " [arm64] 2024-06-02");

    // The members are the own-images flag, the owners and the name pattern. For the account's own
    // images the flag is set and the other two stay empty.
    EXPECT_EQ(amiQuery(AMIOS::ubuntu), (AMIQuery{false, {"099720109477"}, "ubuntu/images/hvm-ssd-gp3/*"}));
    EXPECT_EQ(amiQuery(AMIOS::amazonLinux), (AMIQuery{false, {"amazon"}, "al2023-ami-*"}));
    EXPECT_EQ(amiQuery(AMIOS::myAMIs), (AMIQuery{true, {}, ""}));
    // The raw value must match in case as well: Red Hat is found, while red hat gives no value
    // instead of a default.
    EXPECT_EQ(amiosFromRawValue("Red Hat"), AMIOS::redHat);
    EXPECT_EQ(amiosFromRawValue("red hat"), std::nullopt);
}

// ---------------------------------------------------------------- the sheet

constexpr const char* kNs = " xmlns=\"http://ec2.amazonaws.com/doc/2016-11-15/\"";

// Wraps the inner XML in the envelope of an EC2 answer, whose root element is named after the
// action: DescribeVpcs gives DescribeVpcsResponse.
std::string answer(const std::string& action, const std::string& inner) {
    return "<" + action + "Response" + kNs + "><requestId>r</requestId>" + inner + "</" + action + "Response>";
}

// Answers the launch form's requests; RunInstances can be held or made to fail.
class LaunchWorld {
public:
    // The credentials cache is static and outlives a test, so it is cleared here before the new
    // files are written and again in the destructor. The profile name test is the one open()
    // switches to.
    LaunchWorld() {
        aws::ProfileCredentialsProvider::clearCache();
        home.writeAwsFile("credentials", "[test]\naws_access_key_id = AKIDTEST\naws_secret_access_key = secret\n");
        home.writeAwsFile("config", "[profile test]\nregion = us-east-1\n");
        // The handler captures this object, so requests must have ended before it is destroyed;
        // the fixture's TearDown drains them first.
        transport->setHandler([this](const test::RecordedRequest& r) { return handle(r); });
    }
    ~LaunchWorld() {
        // A handler may still be waiting on the condition variable. It has to be let go before the
        // mutex and the variable are destroyed.
        release();
        aws::ProfileCredentialsProvider::clearCache();
    }

    // Makes later RunInstances requests wait inside handle() until release() is called, so a test
    // can look at the sheet while a launch is under way. The other actions are answered at once.
    void holdRunInstances() {
        std::lock_guard lock(mutex);
        held = true;
    }
    void release() {
        {
            // The flag changes under the lock that the waiting handler uses for its check, so the
            // wake-up cannot fall between that check and its sleep. The inner block ends the lock
            // before the notification, and the woken thread can take it straight away.
            std::lock_guard lock(mutex);
            held = false;
        }
        cv.notify_all();
    }
    // Returns copies of the recorded requests in their recorded order, so the last element is the
    // newest. Requests from earlier sheets in the same test are included.
    std::vector<test::RecordedRequest> requestsOf(const std::string& action) const {
        std::vector<test::RecordedRequest> out;
        for (auto& r : transport->requests())
            if (r.form("Action") == action) out.push_back(r);
        return out;
    }

    // Chooses a canned answer by the Action form field. The resources are spread over two VPCs,
    // one group and one subnet in each, so narrowing by VPC visibly changes the lists.
    aws::HttpResponse handle(const test::RecordedRequest& r) {
        const std::string action = r.form("Action");
        if (action == "DescribeKeyPairs")
            return {200, {}, answer(action, "<keySet><item><keyName>deploy</keyName></item></keySet>")};
        // The second group name holds an ampersand, written as an entity because this is XML. It
        // reaches the form as R&D db.
        if (action == "DescribeSecurityGroups")
            return {200, {}, answer(action, "<securityGroupInfo>"
                                            "<item><groupId>sg-a</groupId><groupName>web</groupName><vpcId>vpc-a</vpcId></item>"
                                            "<item><groupId>sg-b</groupId><groupName>R&amp;D db</groupName><vpcId>vpc-b</vpcId></item>"
                                            "</securityGroupInfo>")};
        if (action == "DescribeSubnets")
            return {200, {}, answer(action, "<subnetSet>"
                                            "<item><subnetId>subnet-a</subnetId><vpcId>vpc-a</vpcId><availabilityZone>us-east-1a</availabilityZone></item>"
                                            "<item><subnetId>subnet-b</subnetId><vpcId>vpc-b</vpcId><availabilityZone>us-east-1b</availabilityZone></item>"
                                            "</subnetSet>")};
        if (action == "DescribeVpcs")
            return {200, {}, answer(action, "<vpcSet>"
                                            "<item><vpcId>vpc-a</vpcId><cidrBlock>10.0.0.0/16</cidrBlock><tagSet><item><key>Name</key><value>main</value></item></tagSet></item>"
                                            "<item><vpcId>vpc-b</vpcId><cidrBlock>10.1.0.0/16</cidrBlock></item>"
                                            "</vpcSet>")};
        if (action == "DescribeImages") {
            // The owner decides which single image comes back, so a test can tell from the id
            // which search filled the picker.
            const bool own = r.form("Owner.1") == "self";
            const std::string id = own ? "ami-own" : (r.form("Owner.1") == "099720109477" ? "ami-ubuntu" : "ami-al");
            // The Ubuntu image has a root device unlike the others, so a launch request that names
            // /dev/sda1 must have taken it from the chosen image.
            const std::string root = id == "ami-ubuntu" ? "/dev/sda1" : "/dev/xvda";
            return {200, {}, answer(action, "<imagesSet><item><imageId>" + id + "</imageId><name>" + id +
                                                "</name><architecture>x86_64</architecture><creationDate>2024-06-02T11:45:09.000Z"
                                                "</creationDate><rootDeviceName>" + root +
                                                "</rootDeviceName><imageState>available</imageState></item></imagesSet>")};
        }
        if (action == "RunInstances") {
            std::unique_lock lock(mutex);
            // Blocks the thread that carries the request while the launch is held, and passes
            // straight through otherwise. The failure flag is read after the wait, so its value at
            // release time counts.
            cv.wait(lock, [this] { return !held; });
            if (failLaunch)
                return {400, {}, "<Response><Errors><Error><Code>InvalidParameterValue</Code><Message>Invalid instance "
                                 "type</Message></Error></Errors><RequestID>x</RequestID></Response>"};
            return {200, {}, answer(action, "<instancesSet><item><instanceId>i-new</instanceId></item></instancesSet>")};
        }
        // Other actions succeed with an empty answer, so an unexpected request does not fail here;
        // tests that care look at the recorded requests.
        return {200, {}, answer(action, "")};
    }

    test::TempHome home;
    std::shared_ptr<test::FakeTransport> transport = std::make_shared<test::FakeTransport>();
    // Built from the transport, so it must be declared after it. The last argument stands in for
    // sleeping and returns at once, so waits made through it take no time.
    aws::ScopedProfileClientSettings settings{
        aws::ProfileClientSettings{transport, nullptr, [](std::chrono::milliseconds) {}}};
    // Guards held, which the test thread changes while a handler thread waits on it.
    std::mutex mutex;
    std::condition_variable cv;
    bool held = false;
    // Atomic because the test thread sets it while a handler on another thread may read it.
    std::atomic<bool> failLaunch{false};
};

class LaunchInstanceSheetTest : public ::testing::Test {
protected:
    // Opens a new sheet and returns once its choices and its first image search are in. A test may
    // call it again after the earlier sheet is gone.
    void open() {
        vm.switchContext("test", "us-east-1");
        // The callback counts successful launches in the fixture and does not touch the sheet, so
        // it can still run after the sheet is deleted.
        sheet = new LaunchInstanceSheet(&vm, [this] { ++launched; });
        sheet->show();
        ASSERT_TRUE(waitUntil([&] {
            // Both busy flags are also false when no work has begun, so an image in the results is
            // asked for as well.
            return !vm.isLoadingLaunchData() && !vm.isSearchingAMIs() && !vm.searchedAMIs().empty();
        })) << "the choices and the first image search did not arrive";
    }
    void pickFirstImage() {
        // Index 0 is the placeholder, so the one image sits at index 1. The count is checked first
        // because an index past the end would select nothing.
        ASSERT_EQ(sheet->amiPicker()->count(), 2) << "\"— Select —\" and one image";
        sheet->amiPicker()->setCurrentIndex(1);
    }
    QPushButton* launchButton() const { return sheet->defaultButton(); }
    // Decodes the newest RunInstances body into a map, so that a test can look fields up by name.
    // The map is empty when no launch was sent.
    std::map<std::string, std::string> lastRunInstances() const {
        const auto sent = world.requestsOf("RunInstances");
        std::map<std::string, std::string> out;
        if (sent.empty()) return out;
        for (auto& [k, v] : test::decodeForm(sent.back().body)) out[k] = v;
        return out;
    }

    // Members are destroyed in reverse order, so the view model goes before the world whose
    // transport it uses.
    LaunchWorld world;
    EC2ViewModel vm;
    // Becomes null when the sheet deletes itself after closing. That makes the isNull checks
    // possible and turns a later delete into a no-op.
    QPointer<LaunchInstanceSheet> sheet;
    int launched = 0;

    void TearDown() override {
        // A held launch has to be released before the drain, or it could not finish. The sheet is
        // deleted last but still before the view model it points to.
        world.release();
        test::drainAsync();
        delete sheet.data();
    }
};

TEST_F(LaunchInstanceSheetTest, LoadsChoicesSearchesAndValidates) {
    open();
    EXPECT_TRUE(sheet->amiPicker()->isVisibleTo(sheet));
    EXPECT_EQ(sheet->amiPicker()->itemText(0), "\u2014 Select \u2014");
    EXPECT_EQ(sheet->amiPicker()->itemText(1), "ami-al [x86_64] 2024-06-02");
    EXPECT_FALSE(launchButton()->isEnabled()) << "no image chosen yet";

    pickFirstImage();
    EXPECT_TRUE(launchButton()->isEnabled());
    EXPECT_EQ(sheet->form().amiId, "ami-al");

    // Another operating system drops the image and searches again.
    sheet->osPicker()->setCurrentIndex(sheet->osPicker()->findData("Ubuntu"));
    // Checked without waiting: the image must go in the same step as the change of system, so
    // Launch cannot be pressed with the old image during the new search.
    EXPECT_TRUE(sheet->form().amiId.isEmpty());
    EXPECT_FALSE(launchButton()->isEnabled());
    // The count was 2 before the switch too, so it proves little alone. The end of the search and
    // the id ami-ubuntu below show that the list is new.
    ASSERT_TRUE(waitUntil([&] { return !vm.isSearchingAMIs() && sheet->amiPicker()->count() == 2; }));
    EXPECT_EQ(sheet->amiPicker()->itemData(1).toString(), "ami-ubuntu");
    pickFirstImage();
    EXPECT_TRUE(launchButton()->isEnabled());

    // Custom type: blank keeps Launch disabled.
    auto* fields = sheet->typeFields();
    fields->categoryCombo()->setCurrentIndex(fields->categoryCombo()->findData("Custom"));
    EXPECT_TRUE(fields->customEdit()->isVisibleTo(sheet));
    EXPECT_FALSE(fields->typeCombo()->isVisibleTo(sheet));
    EXPECT_FALSE(launchButton()->isEnabled());
    QTest::keyClicks(fields->customEdit(), "   ");
    EXPECT_FALSE(launchButton()->isEnabled());
    // The keys are added after the three spaces already typed. The text is still valid, since the
    // type is judged after trimming.
    QTest::keyClicks(fields->customEdit(), "m7i.xlarge");
    EXPECT_TRUE(launchButton()->isEnabled());

    // Category switch picks the category's first type.
    fields->categoryCombo()->setCurrentIndex(fields->categoryCombo()->findData("Memory Optimized"));
    EXPECT_EQ(sheet->form().instanceType(), "r5.large");
    EXPECT_EQ(fields->typeCombo()->currentText(), "r5.large  " +
                                                      QString::fromStdString(*EC2Instance::hourlyPriceText("r5.large")));
    fields->categoryCombo()->setCurrentIndex(fields->categoryCombo()->findData("Burstable"));
    // The first Burstable type is t2.micro, while a fresh form starts on t3.micro. A switch back
    // to the category therefore does not restore the starting choice.
    EXPECT_EQ(sheet->form().instanceType(), "t2.micro");

    // VPC narrows subnets and groups and clears their choices.
    EXPECT_EQ(sheet->subnetPicker()->count(), 3);
    EXPECT_EQ(sheet->securityGroupBoxes().size(), 2);
    ASSERT_TRUE(waitUntil([&] { return sheet->securityGroupBoxes()[1]->isVisible(); }));
    std::vector<std::string> shown;
    // Qt reads a single ampersand in a check box text as a shortcut mark and does not draw it, so
    // the group name has to be escaped. An empty result means that no control differs from the
    // given text.
    EXPECT_EQ(test::controlsNotAsWritten(sheet, QStringLiteral("R&D db (sg-b)"), &shown), "");
    EXPECT_EQ(shown.size(), 1u) << "the group's box, drawn and heard as the group is named";
    // The subnet and the group chosen here both belong to vpc-b. Switching to vpc-a then takes
    // them out of the lists, and the form must not keep their ids.
    sheet->subnetPicker()->setCurrentIndex(2);
    sheet->securityGroupBoxes()[1]->setChecked(true);
    sheet->vpcPicker()->setCurrentIndex(sheet->vpcPicker()->findData("vpc-a"));
    EXPECT_EQ(sheet->vpcPicker()->currentText(), "main (10.0.0.0/16)");
    EXPECT_TRUE(sheet->form().selectedSubnetId.isEmpty());
    EXPECT_TRUE(sheet->form().selectedSecurityGroupIds.empty());
    ASSERT_EQ(sheet->subnetPicker()->count(), 2);
    EXPECT_EQ(sheet->subnetPicker()->itemText(1), "subnet-a (us-east-1a)");
    ASSERT_EQ(sheet->securityGroupBoxes().size(), 1);
    EXPECT_EQ(sheet->securityGroupBoxes()[0]->text(), "web (sg-a)");
    // Index 0 stands for no VPC, which brings back both subnets beside the empty entry.
    sheet->vpcPicker()->setCurrentIndex(0);
    EXPECT_EQ(sheet->subnetPicker()->count(), 3);
}

TEST_F(LaunchInstanceSheetTest, LaunchSendsTheFormOnceAndCloses) {
    open();
    sheet->osPicker()->setCurrentIndex(sheet->osPicker()->findData("Ubuntu"));
    ASSERT_TRUE(waitUntil([&] { return !vm.isSearchingAMIs() && sheet->amiPicker()->count() == 2; }));
    pickFirstImage();
    QTest::keyClicks(sheet->nameField(), " web ");
    sheet->countField()->setValue(3);
    sheet->keyPairPicker()->setCurrentIndex(sheet->keyPairPicker()->findData("deploy"));
    sheet->securityGroupBoxes()[0]->setChecked(true);
    sheet->rootSizeField()->setValue(30);
    sheet->volumeTypePicker()->setCurrentIndex(sheet->volumeTypePicker()->findData("io2"));
    sheet->encryptedToggle()->setChecked(true);
    // Pasted as a user pastes it: a no-break space and a line separator go out as written.
    QGuiApplication::clipboard()->setText(QStringLiteral("echo\u00A0hi\u2028done\n"));
    sheet->userDataField()->setFocus();
    QTest::keyClick(sheet->userDataField(), Qt::Key_V, Qt::ControlModifier);

    // Held before the click, so the launch cannot finish before its busy state is looked at.
    world.holdRunInstances();
    QTest::mouseClick(launchButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return vm.isPerformingAction(); }));
    EXPECT_FALSE(launchButton()->isEnabled()) << "a running launch blocks a second one";
    // A second click and the Return key are the two ways to press the default button again. Both
    // must do nothing while it is disabled.
    QTest::mouseClick(launchButton(), Qt::LeftButton);
    QTest::keyClick(sheet, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return world.requestsOf("RunInstances").size() == 1; }));
    world.release();
    ASSERT_TRUE(waitUntil([&] { return sheet.isNull() || !sheet->isVisible(); })) << "the sheet closes on success";
    // Requests still on their way are drained before counting, so a late second launch would be
    // seen.
    test::drainAsync();
    EXPECT_EQ(world.requestsOf("RunInstances").size(), 1u) << "one press, one launch";
    EXPECT_EQ(launched, 1);

    auto sent = lastRunInstances();
    // The name has lost its spaces and the type is the untouched default. The pasted text loses
    // its final newline and leaves 15 bytes of UTF-8, which make 20 base64 characters without
    // padding; a no-break space turned into a plain one would change them.
    const std::map<std::string, std::string> expected{
        {"ImageId", "ami-ubuntu"},
        {"InstanceType", "t3.micro"},
        {"KeyName", "deploy"},
        {"SecurityGroupId.1", "sg-a"},
        {"MinCount", "3"},
        {"MaxCount", "3"},
        {"TagSpecification.1.ResourceType", "instance"},
        {"TagSpecification.1.Tag.1.Key", "Name"},
        {"TagSpecification.1.Tag.1.Value", "web"},
        {"UserData", "ZWNob8KgaGnigKhkb25l"},
        {"BlockDeviceMapping.1.DeviceName", "/dev/sda1"},
        {"BlockDeviceMapping.1.Ebs.VolumeSize", "30"},
        {"BlockDeviceMapping.1.Ebs.VolumeType", "io2"},
        {"BlockDeviceMapping.1.Ebs.Encrypted", "true"},
    };
    // Looking up a missing key yields an empty string, which fails against the expected value.
    // Keys that are sent but not listed go unnoticed here, so the subnet's absence is checked
    // separately.
    for (const auto& [key, value] : expected) EXPECT_EQ(sent[key], value) << key;
    EXPECT_EQ(sent.count("SubnetId"), 0u) << "no subnet chosen, none sent";
}

TEST_F(LaunchInstanceSheetTest, TypedNumbersBeyondTheSteppersAreSentAsTyped) {
    struct Case {
        const char* count;
        const char* size;
    };
    // AWS, not the form, judges these: the stepper ranges are 1 to 10 and 1 to 16384.
    const Case cases[] = {{"25", "20000"}, {"0", "0"}, {"-2", "-5"}, {"5000000000", "1"}};
    // The last count does not fit in 32 bits, so the typed number must pass through the form
    // without being narrowed or clamped.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        open();
        pickFirstImage();
        for (auto [field, text] : {std::pair{sheet->countField(), c.count}, std::pair{sheet->rootSizeField(), c.size}}) {
            // Selecting the old number first makes the typed keys replace it instead of being
            // added to it.
            field->lineEdit()->selectAll();
            QTest::keyClicks(field, text);
        }
        QTest::mouseClick(launchButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return sheet.isNull() || !sheet->isVisible(); }));
        // The world keeps the requests of earlier rounds, so the newest one is the launch of this
        // case.
        auto sent = lastRunInstances();
        EXPECT_EQ(sent["MinCount"], c.count);
        EXPECT_EQ(sent["MaxCount"], c.count);
        EXPECT_EQ(sent["BlockDeviceMapping.1.Ebs.VolumeSize"], c.size);
        test::drainAsync();
        // The next round's open() overwrites the pointer, so a sheet that closed but was not yet
        // deleted has to go now. If it is already gone, the pointer is null and nothing happens.
        delete sheet.data();
    }
}

TEST_F(LaunchInstanceSheetTest, FailedLaunchStaysOpenWithTheErrorAndKeepsTheFields) {
    open();
    pickFirstImage();
    QTest::keyClicks(sheet->nameField(), "web");
    world.failLaunch = true;
    QTest::mouseClick(launchButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return sheet->errorText().has_value(); }));
    // The line shows the Message of the error answer without its Code.
    EXPECT_EQ(*sheet->errorText(), "Invalid instance type");
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->nameField()->text(), "web");
    EXPECT_TRUE(launchButton()->isEnabled()) << "a retry is possible";
    EXPECT_EQ(launched, 0);

    world.failLaunch = false;
    // Holding the retry keeps its outcome away, so an empty error line can come from the press
    // alone and not from the later success.
    world.holdRunInstances();
    QTest::mouseClick(launchButton(), Qt::LeftButton);
    EXPECT_FALSE(sheet->errorText().has_value()) << "a new launch clears the line first";
    world.release();
    ASSERT_TRUE(waitUntil([&] { return sheet.isNull() || !sheet->isVisible(); }));
    // Counts the retry alone; the failed launch did not call back.
    EXPECT_EQ(launched, 1);
}

TEST_F(LaunchInstanceSheetTest, CancelSendsNothingButALaunchUnderWayStillReports) {
    open();
    pickFirstImage();
    QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return sheet.isNull(); })) << "Cancel closes the sheet";
    test::drainAsync();
    // Checked after the drain, so a request sent just before closing would still have been
    // recorded.
    EXPECT_TRUE(world.requestsOf("RunInstances").empty());

    open();
    pickFirstImage();
    world.holdRunInstances();
    QTest::mouseClick(launchButton(), Qt::LeftButton);
    // Waits until the request has reached the world. Without this, Cancel could come before the
    // launch was really under way.
    ASSERT_TRUE(waitUntil([&] { return world.requestsOf("RunInstances").size() == 1; }));
    QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
    // The sheet is destroyed while its launch is still held, so the success below arrives with no
    // sheet left to receive it.
    ASSERT_TRUE(waitUntil([&] { return sheet.isNull(); }));
    world.release();
    ASSERT_TRUE(waitUntil([&] { return launched == 1; })) << "the list still reloads after the launch succeeded";
}

}  // namespace
}  // namespace pelko
