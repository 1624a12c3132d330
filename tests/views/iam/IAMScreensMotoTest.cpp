// The IAM groups, roles and policies screens end to end against moto (shared by the run, so every
// name is unique): a group named with spaces around it, a role from the default trust policy, the
// default policy document refused with AWS's message in the sheet, and a group, a role and a policy
// with dependants deleted in the cascade's order, read off the request log. (moto, unlike AWS, also
// deletes an attached policy or a group with members, so only the log shows the cascade. Its
// ListEntitiesForPolicy reports only roles on ListRoles' first page, which on a shared server need
// not hold the test's role: the policy here is attached to a user and a group; role entities are
// tested against a recorded answer in IAMGroupRolePolicyViewsTest.)

#include "Pelko/aws/AwsClient.h"
#include "Pelko/aws/ProfileClientConfig.h"
#include "Pelko/aws/ServiceInfo.h"
#include "Pelko/aws/Xml.h"
#include "Pelko/models/iam/IAMDocuments.h"
#include "Pelko/viewmodels/app/AppViewModel.h"
#include "Pelko/viewmodels/iam/IAMViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/iam/CreateIAMNameSheet.h"
#include "Pelko/views/iam/CreateIAMPolicySheet.h"
#include "Pelko/views/iam/CreateIAMRoleSheet.h"
#include "Pelko/views/iam/IAMGroupDetailView.h"
#include "Pelko/views/iam/IAMGroupListView.h"
#include "Pelko/views/iam/IAMPolicyDetailView.h"
#include "Pelko/views/iam/IAMPolicyListView.h"
#include "Pelko/views/iam/IAMRoleDetailView.h"
#include "Pelko/views/iam/IAMRoleListView.h"
#include "support/FakeTransport.h"
#include "support/MotoServer.h"
#include "views/frame/FrameTestSupport.h"
#include "support/ui/Found.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrl>

#include <mutex>

namespace pelko {
namespace {

using aws::QueryParams;
using test::waitUntil;

// Passes every request on and keeps each one's Action, in the order sent.
class ActionLog : public aws::HttpTransport {
public:
    // The action is noted before the request goes out, so a call the server refuses is in the log
    // as well. The form body is decoded to find it, and a body without an Action field adds
    // nothing. The lock covers the append and is released before the network call, so requests
    // running side by side do not wait for one another here.
    aws::HttpResponse send(const aws::HttpRequest& request, const aws::HttpOptions& options) override {
        for (const auto& [key, value] : test::decodeForm(request.body)) {
            if (key == "Action") {
                std::lock_guard lock(mutex_);
                actions_.push_back(value);
            }
        }
        return aws::defaultHttpTransport()->send(request, options);
    }
    // Serves as a mark: a test takes the size just before it clicks Delete and hands it to
    // since(), which then leaves out whatever was sent earlier.
    size_t size() const {
        std::lock_guard lock(mutex_);
        return actions_.size();
    }
    // Returns a copy made under the lock, because requests may still be appended from other
    // threads while the caller compares. The start must not lie past the end; the log only grows,
    // so an earlier size() meets this.
    std::vector<std::string> since(size_t start) const {
        std::lock_guard lock(mutex_);
        return {actions_.begin() + static_cast<std::ptrdiff_t>(start), actions_.end()};
    }

private:
    // Mutable because the two const readers lock it too.
    mutable std::mutex mutex_;
    std::vector<std::string> actions_;
};

// A statement with an action, which moto accepts. It is the inline policy of the group and the
// role, and the document that replaces the refused default in the policy test.
const char* kAllowS3 = R"({"Version":"2012-10-17","Statement":[{"Effect":"Allow","Action":"s3:GetObject","Resource":"*"}]})";

class IAMScreensMoto : public test::MotoTest {
protected:
    void SetUp() override {
        MotoTest::SetUp();
        // A fatal assertion inside the base set-up leaves that function only, so without this
        // check the fixture would go on to build an app with no server behind it.
        if (HasFatalFailure()) return;
        log_ = std::make_shared<ActionLog>();
        // The log goes in as the transport before the view model is built, so the app's requests
        // pass through it from the first one on.
        settings_ = std::make_unique<aws::ScopedProfileClientSettings>(aws::ProfileClientSettings{log_, {}, {}});
        AppViewModel::Dependencies deps;
        // An explicit ini file in the temporary directory keeps the run from reading or changing
        // the preferences of whoever runs it.
        deps.preferences = std::make_shared<QSettings>(dir_.filePath("preferences.ini"), QSettings::IniFormat);
        deps.homeDir = home().path();
        deps.openURL = [](const QUrl&) {};
        app_ = std::make_unique<AppViewModel>(deps);
        // The test profile is picked by name rather than position. The assertion after the loop
        // ends the set-up if the app has no profile selected at all.
        for (const AWSProfile& p : app_->profiles())
            if (p.name == kProfile) app_->setSelectedProfile(p);
        ASSERT_TRUE(app_->selectedProfile().has_value());
    }
    void TearDown() override {
        // Taken down in the reverse order of SetUp: the app goes first, then the client settings
        // it was built under, then the base. The members would otherwise live until the fixture's
        // destructor, which runs after the base has been torn down.
        app_.reset();
        settings_.reset();
        MotoTest::TearDown();
    }

    template <typename View>
    static void show(View& view, ListViewModelBase* list) {
        view.resize(1200, 800);
        view.show();
        // The limit is generous because a real server answers here, and the shared one may hold
        // what other tests left. A failed load is then reported with its own text instead of as a
        // missing row later.
        ASSERT_TRUE(waitUntil([&] { return !list->isLoading(); }, 30000));
        ASSERT_FALSE(list->errorMessage()) << list->errorMessage()->toStdString();
    }
    // Returns void because the ASSERT macros need it. The null check comes first: the button is
    // looked up inside the box, which exists only if the click before it opened a confirmation.
    static void confirm(QMessageBox* box) {
        ASSERT_NE(box, nullptr);
        test::child<QPushButton>(box, "confirmButton")->click();
    }

    std::shared_ptr<ActionLog> log_;
    std::unique_ptr<aws::ScopedProfileClientSettings> settings_;
    // Declared before the app, so it outlives it: the preferences file lies in this directory.
    QTemporaryDir dir_;
    std::unique_ptr<AppViewModel> app_;
};

TEST_F(IAMScreensMoto, AGroupNamedWithSpacesIsCreatedTrimmedAndDeletedWithItsDependantsInOrder) {
    const std::string name = test::uniqueName("devs");
    const std::string user = test::uniqueName("pelko-member");
    IAMGroupListView view(*app_);
    IAMViewModel* vm = view.viewModel();
    show(view, vm->groups());

    view.openCreateSheet();
    // The pointer turns null when the sheet is deleted, which is what the wait below takes as the
    // sign of success. A plain pointer would dangle there.
    QPointer<CreateIAMGroupSheet> sheet = view.createSheet();
    sheet->nameField()->setText(QString::fromStdString("  " + name + "  "));
    sheet->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !sheet; }, 30000)) << "the sheet closes once the group exists";
    const QString id = vm->groupIdNamed(qs(name));
    ASSERT_FALSE(id.isEmpty()) << "the re-read list holds the trimmed name";

    // The dependants are added behind the view model's back, one of each kind: a member, an
    // attached policy and an inline policy. The app can learn of them only by asking the server.
    auto raw = client(aws::services::iam());
    raw.callQuery("CreateUser", QueryParams{{"UserName", user}});
    raw.callQuery("AddUserToGroup", QueryParams{{"GroupName", name}, {"UserName", user}});
    raw.callQuery("AttachGroupPolicy", QueryParams{{"GroupName", name}, {"PolicyArn", "arn:aws:iam::aws:policy/ReadOnlyAccess"}});
    raw.callQuery("PutGroupPolicy", QueryParams{{"GroupName", name}, {"PolicyName", "inline"}, {"PolicyDocument", kAllowS3}});

    vm->groups()->setSelectedId(id);
    ASSERT_TRUE(waitUntil([&] { return !vm->isLoadingGroupDetail(); }, 30000));
    ASSERT_EQ(vm->groupMembers().size(), 1u);
    EXPECT_EQ(vm->groupMembers()[0].userName, user);
    ASSERT_EQ(vm->groupPolicies().size(), 1u);

    // The mark is taken after the detail load has ended, since the reads of that load would
    // otherwise stand in the compared part of the log.
    const size_t start = log_->size();
    view.detailView()->deleteButton()->click();
    confirm(view.detailView()->confirmation());
    ASSERT_TRUE(waitUntil([&] { return !vm->groups()->isPerformingAction(); }, 30000));
    ASSERT_FALSE(vm->groups()->errorMessage()) << vm->groups()->errorMessage()->toStdString();
    // Three reads, one removal for each thing they found, then the group: seven calls. The
    // comparison is exact, so it also shows that no ListGroups followed the deletion; the row
    // below is gone without a second read of the list.
    EXPECT_EQ(log_->since(start), (std::vector<std::string>{"GetGroup", "ListAttachedGroupPolicies", "ListGroupPolicies",
                                                            "RemoveUserFromGroup", "DetachGroupPolicy", "DeleteGroupPolicy",
                                                            "DeleteGroup"}));
    EXPECT_TRUE(vm->groupIdNamed(qs(name)).isEmpty());
    EXPECT_TRUE(vm->groups()->selectedId().isEmpty());
    // The cascade takes the user out of the group but does not delete the user, and the server is
    // shared, so the test clears it away.
    raw.callQuery("DeleteUser", QueryParams{{"UserName", user}});
}

TEST_F(IAMScreensMoto, ARoleFromTheDefaultTrustPolicyTrustsEC2AndIsDeletedWithItsDependantsInOrder) {
    const std::string name = test::uniqueName("pelko-role");
    const std::string profile = test::uniqueName("pelko-ip");
    IAMRoleListView view(*app_);
    IAMViewModel* vm = view.viewModel();
    show(view, vm->roles());

    view.openCreateSheet();
    QPointer<CreateIAMRoleSheet> sheet = view.createSheet();
    // The editor is checked and then left untouched, so what is submitted is the default document
    // itself.
    EXPECT_EQ(sheet->documentEditor()->toPlainText().toStdString(), std::string(kDefaultTrustPolicyDocument));
    sheet->nameField()->setText(qs(name));
    sheet->defaultButton()->click();
    // Either outcome ends the wait, so a refusal fails at once with the server's text rather than
    // after the full time. The text is read from the sheet only when the next assertion fails,
    // that is, when the sheet still exists.
    ASSERT_TRUE(waitUntil([&] { return !sheet || sheet->errorText().has_value(); }, 30000));
    ASSERT_FALSE(sheet) << sheet->errorText()->toStdString();
    const QString id = vm->roleIdNamed(qs(name));
    ASSERT_FALSE(id.isEmpty());
    vm->roles()->setSelectedId(id);
    ASSERT_TRUE(waitUntil([&] { return !vm->isLoadingRoleDetail(); }, 30000));
    ASSERT_NE(vm->selectedRole(), nullptr);
    EXPECT_EQ(vm->selectedRole()->trustedEntityDescription(), "AWS Service: ec2.amazonaws.com");
    EXPECT_FALSE(vm->selectedRole()->lastUsedDate.has_value());
    // A role's default maximum session is 3600 seconds, which reads as one hour and no minutes.
    EXPECT_EQ(test::found(view.detailView()->propertyRow("Max Session Duration"), "the row \"Max Session Duration\"")
                  ->value(),
              "1h 0m");

    auto raw = client(aws::services::iam());
    raw.callQuery("AttachRolePolicy", QueryParams{{"RoleName", name}, {"PolicyArn", "arn:aws:iam::aws:policy/ReadOnlyAccess"}});
    raw.callQuery("PutRolePolicy", QueryParams{{"RoleName", name}, {"PolicyName", "inline"}, {"PolicyDocument", kAllowS3}});
    raw.callQuery("CreateInstanceProfile", QueryParams{{"InstanceProfileName", profile}});
    raw.callQuery("AddRoleToInstanceProfile", QueryParams{{"InstanceProfileName", profile}, {"RoleName", name}});

    // Set after the four raw calls and the detail load, so that only the deletion is compared. All
    // three lists are read before anything is removed, and the role goes last.
    const size_t start = log_->size();
    view.detailView()->deleteButton()->click();
    confirm(view.detailView()->confirmation());
    ASSERT_TRUE(waitUntil([&] { return !vm->roles()->isPerformingAction(); }, 30000));
    ASSERT_FALSE(vm->roles()->errorMessage()) << vm->roles()->errorMessage()->toStdString();
    EXPECT_EQ(log_->since(start),
              (std::vector<std::string>{"ListInstanceProfilesForRole", "ListAttachedRolePolicies", "ListRolePolicies",
                                        "RemoveRoleFromInstanceProfile", "DetachRolePolicy", "DeleteRolePolicy",
                                        "DeleteRole"}));
    EXPECT_TRUE(vm->roleIdNamed(qs(name)).isEmpty());
    // Removing the role empties the instance profile but leaves it in place.
    raw.callQuery("DeleteInstanceProfile", QueryParams{{"InstanceProfileName", profile}});
}

TEST_F(IAMScreensMoto, TheDefaultPolicyDocumentIsRefusedAndAPolicyIsDeletedWithItsDependantsInOrder) {
    const std::string name = test::uniqueName("pelko-policy");
    const std::string user = test::uniqueName("pelko-pu");
    const std::string group = test::uniqueName("pelko-pg");
    IAMPolicyListView view(*app_);
    IAMViewModel* vm = view.viewModel();
    show(view, vm->policies());

    view.openCreateSheet();
    QPointer<CreateIAMPolicySheet> sheet = view.createSheet();
    // Only the name is filled in; the document stays the default one, whose statement has no
    // actions.
    sheet->nameField()->setText(qs(name));
    sheet->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !sheet || sheet->errorText().has_value(); }, 30000));
    ASSERT_TRUE(sheet) << "moto refuses a statement without actions";
    EXPECT_EQ(sheet->errorText().value_or(""), "Policy statement must contain actions.");
    sheet->documentEditor()->setPlainText(QString::fromLatin1(kAllowS3));
    // The same sheet is submitted again after the correction. The wait relies on the first
    // refusal's text being cleared when the new attempt starts, as it would otherwise end at once
    // on the old text.
    sheet->defaultButton()->click();
    // Gone (a sheet that was accepted is deleted in a later event than the one that ended its
    // work), or refused with a text.
    ASSERT_TRUE(waitUntil([&] { return !sheet || sheet->errorText().has_value(); }, 30000));
    ASSERT_FALSE(sheet) << sheet->errorText().value_or("").toStdString();
    const QString id = vm->policyIdNamed(qs(name));
    ASSERT_FALSE(id.isEmpty());

    // The attach calls take an ARN, not a name. The unique name finds the right policy among those
    // other tests may have left.
    std::string arn;
    for (const IAMPolicy& policy : vm->policies()->items())
        if (policy.policyName == name) arn = policy.arn;
    auto raw = client(aws::services::iam());
    raw.callQuery("CreateUser", QueryParams{{"UserName", user}});
    raw.callQuery("CreateGroup", QueryParams{{"GroupName", group}});
    raw.callQuery("AttachUserPolicy", QueryParams{{"UserName", user}, {"PolicyArn", arn}});
    raw.callQuery("AttachGroupPolicy", QueryParams{{"GroupName", group}, {"PolicyArn", arn}});
    // The new version becomes the default and the first one stays behind as a non-default version.
    // IAM does not let the default version be deleted on its own, so the cascade below has exactly
    // one DeletePolicyVersion; the default goes with the policy.
    raw.callQuery("CreatePolicyVersion", QueryParams{{"PolicyArn", arn}, {"PolicyDocument", kAllowS3}, {"SetAsDefault", "true"}});
    // The list was read before the attachments and the second version existed, so it is read again
    // before the policy is selected.
    view.frame()->refreshAction()->trigger();
    ASSERT_TRUE(waitUntil([&] { return !vm->policies()->isLoading(); }, 30000));

    vm->policies()->setSelectedId(id);
    ASSERT_TRUE(waitUntil([&] { return !vm->isLoadingPolicyDetail(); }, 30000));
    // The entities are optional, so their presence is asserted before the two lists are read.
    ASSERT_TRUE(vm->policyEntities().has_value());
    EXPECT_EQ(vm->policyEntities()->users, std::vector<std::string>{user});
    EXPECT_EQ(vm->policyEntities()->groups, std::vector<std::string>{group});
    EXPECT_NE(vm->policyDocument().find("s3:GetObject"), std::string::npos);

    const size_t start = log_->size();
    view.detailView()->deleteButton()->click();
    confirm(view.detailView()->confirmation());
    ASSERT_TRUE(waitUntil([&] { return !vm->policies()->isPerformingAction(); }, 30000));
    ASSERT_FALSE(vm->policies()->errorMessage()) << vm->policies()->errorMessage()->toStdString();
    // Two reads, the user and the group detached, the old version deleted, then the policy.
    EXPECT_EQ(log_->since(start),
              (std::vector<std::string>{"ListEntitiesForPolicy", "ListPolicyVersions", "DetachUserPolicy",
                                        "DetachGroupPolicy", "DeletePolicyVersion", "DeletePolicy"}));
    EXPECT_TRUE(vm->policyIdNamed(qs(name)).isEmpty());
    raw.callQuery("DeleteUser", QueryParams{{"UserName", user}});
    raw.callQuery("DeleteGroup", QueryParams{{"GroupName", group}});
}

}  // namespace
}  // namespace pelko
