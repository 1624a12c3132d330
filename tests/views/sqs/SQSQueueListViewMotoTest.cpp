// The queue screen end to end against moto: a queue filled by another tool is listed with its
// count, its messages are looked at twice through the "Messages" tab (each look counts, "1x" then
// "2x", and none is taken: the counts stay after Refresh), then the queue is purged and deleted
// through the inspector's "Actions" menu. The region is one no other SQS test of the run uses.

#include "Pelko/models/AWSRegion.h"
#include "Pelko/services/SQSService.h"
#include "Pelko/viewmodels/app/AppViewModel.h"
#include "Pelko/viewmodels/sqs/SQSViewModel.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/StepperField.h"
#include "Pelko/views/frame/SubTable.h"
#include "Pelko/views/sqs/EditQueueAttributesSheet.h"
#include "Pelko/views/sqs/QueueSettingsRows.h"
#include "Pelko/views/sqs/SQSMessagesTab.h"
#include "Pelko/views/sqs/SQSQueueActionButtons.h"
#include "Pelko/views/sqs/SQSQueueDetailView.h"
#include "Pelko/views/sqs/SQSQueueListView.h"
#include "support/MotoServer.h"
#include "support/ui/ScreenTestSupport.h"
#include "support/ui/Found.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QAction>
#include <QPointer>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>

namespace pelko {
namespace {

using test::columnTexts;
using test::waitUntil;

// Runs the queue screen against a live moto server and checks that what its widgets show agrees
// with what the server holds. The fixture builds an AppViewModel on throwaway preferences, while a
// separate SQSService makes the queues the way another tool would. Each test then lets the view
// load, drives it through tabs, menu actions and sheets, and waits on the view model's flags
// before reading a table. The two tests use different regions, because the first compares the
// whole queue list with a single name.
class SQSQueueListViewMoto : public test::MotoTest {
protected:
    static constexpr const char* kRegion = "ca-west-1";

    // Preferences go to an ini file under dir_ and opening a URL does nothing, so a run leaves the
    // user's settings and browser alone. If no profile is named kProfile, none is selected here,
    // which is why the first test asserts a selected profile.
    std::unique_ptr<AppViewModel> makeApp() {
        AppViewModel::Dependencies deps;
        deps.preferences = std::make_shared<QSettings>(dir_.filePath("preferences.ini"), QSettings::IniFormat);
        deps.homeDir = home().path();
        deps.openURL = [](const QUrl&) {};
        auto app = std::make_unique<AppViewModel>(deps);
        app->setSelectedRegion(*AWSRegion::fromRawValue(kRegion));
        for (const AWSProfile& p : app->profiles())
            if (p.name == kProfile) app->setSelectedProfile(p);
        return app;
    }

    // Outlives the app each test holds as a local, so the preferences file is still there when the
    // app goes.
    QTemporaryDir dir_;
};

TEST_F(SQSQueueListViewMoto, MessagesAreLookedAtTwiceWithoutBeingTakenThenTheQueueIsPurgedAndDeleted) {
    // Another tool makes the queue and sends three messages.
    auto sqs = SQSService().configure(kProfile, kRegion);
    const std::string name = test::uniqueName("pelko-ui-queue");
    const std::string url = sqs->createQueue(name, false, {});
    ASSERT_FALSE(url.empty());
    for (const char* body : {"one", "two", "three"}) sqs->sendMessage(url, body, {}, {}, {});

    auto app = makeApp();
    ASSERT_TRUE(app->selectedProfile().has_value()) << "the moto profile";
    SQSQueueListView view(*app);
    view.resize(1300, 800);
    view.show();
    SQSViewModel* vm = view.viewModel();
    // The wait ends as soon as isLoading() is false, so it relies on show() having started the
    // load.
    ASSERT_TRUE(waitUntil([&] { return !vm->isLoading(); }, 30000));
    // The text after << is evaluated only when the assertion fails, so the empty optional is not
    // dereferenced on success.
    ASSERT_FALSE(vm->errorMessage().has_value()) << vm->errorMessage()->toStdString();
    QTableView* table = view.frame()->tableView();
    ASSERT_EQ(columnTexts(table, 0), QStringList{QString::fromStdString(name)});
    EXPECT_EQ(columnTexts(table, 1), QStringList{"3"});

    vm->setSelectedId(QString::fromStdString(url));
    SQSMessagesTab* tab = view.messagesTab();
    // One receive per pass, and all three messages must come back in both. The second pass can
    // only reach "2x" if the first left the messages visible.
    for (const char* count : {"1x", "2x"}) {
        tab->receiveButton()->click();
        ASSERT_TRUE(waitUntil([&] { return !vm->isLoadingMessages(); }, 30000));
        ASSERT_FALSE(vm->errorMessage().has_value()) << vm->errorMessage()->toStdString();
        EXPECT_EQ(columnTexts(tab->table(), 2), (QStringList{count, count, count})) << count;
    }

    vm->reload();
    ASSERT_TRUE(waitUntil([&] { return !vm->isLoading(); }, 30000));
    EXPECT_EQ(columnTexts(table, 1), QStringList{"3"}) << "a look takes nothing";
    // Messages still hidden by a look would be counted here as in flight and be missing from the
    // "3" above.
    EXPECT_EQ(columnTexts(table, 2), QStringList{"0"});

    SQSQueueActionButtons* actions = view.detailView()->actionButtons();
    // trigger() has to return with the confirmation still open, so the box cannot run its own
    // blocking event loop.
    actions->action("Purge")->trigger();
    ASSERT_NE(actions->confirmation(), nullptr);
    test::child<QPushButton>(actions->confirmation(), "confirmButton")->click();
    ASSERT_TRUE(waitUntil([&] { return !vm->isPerformingAction(); }, 30000));
    ASSERT_FALSE(vm->errorMessage().has_value()) << vm->errorMessage()->toStdString();
    tab->receiveButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !vm->isLoadingMessages(); }, 30000));
    EXPECT_TRUE(vm->messages().empty());

    actions->action("Delete Queue")->trigger();
    ASSERT_NE(actions->confirmation(), nullptr);
    test::child<QPushButton>(actions->confirmation(), "confirmButton")->click();
    ASSERT_TRUE(waitUntil([&] { return !vm->isPerformingAction(); }, 30000));
    // The row goes without a reload; the reload below then asks the server itself.
    EXPECT_TRUE(columnTexts(table, 0).isEmpty());
    vm->reload();
    ASSERT_TRUE(waitUntil([&] { return !vm->isLoading(); }, 30000));
    EXPECT_TRUE(vm->queues().empty()) << "gone in moto too";
}

// "Edit Attributes" on queues of sizes the field cannot show as they are (1 MiB, AWS's default
// and maximum, and 1,500 bytes): a save of the visibility timeout alone leaves the size alone.
TEST_F(SQSQueueListViewMoto, AnAttributeSaveLeavesTheSizeNobodyTouchedAsItWas) {
    const char* region = "eu-south-2";
    auto sqs = SQSService().configure(kProfile, region);
    // 1500 bytes is 1 KB and 476 bytes over, so writing back a size in whole KB would turn it into
    // 1024.
    const struct {
        const char* size;
        std::string url;
    } queues[] = {{"1048576", sqs->createQueue(test::uniqueName("pelko-big"), false, {{"MaximumMessageSize", "1048576"}})},
                  {"1500", sqs->createQueue(test::uniqueName("pelko-odd"), false, {{"MaximumMessageSize", "1500"}})}};
    auto app = makeApp();
    // Replaces kRegion before the view exists, so the first load already lists this region.
    app->setSelectedRegion(*AWSRegion::fromRawValue(region));
    SQSQueueListView view(*app);
    view.show();
    SQSViewModel* vm = view.viewModel();
    ASSERT_TRUE(waitUntil([&] { return !vm->isLoading(); }, 30000));
    for (const auto& q : queues) {
        SCOPED_TRACE(q.size);
        ASSERT_FALSE(q.url.empty());
        vm->setSelectedId(QString::fromStdString(q.url));
        SQSQueueActionButtons* actions = view.detailView()->actionButtons();
        actions->action("Edit Attributes")->trigger();
        // Closing may delete the sheet, so the wait below accepts a null pointer as well as a
        // hidden sheet.
        QPointer<EditQueueAttributesSheet> sheet = actions->editAttributesSheet();
        ASSERT_NE(sheet, nullptr);
        sheet->settings()->visibilityTimeoutField()->setValue(75);
        sheet->defaultButton()->click();
        ASSERT_TRUE(waitUntil([&] { return !sheet || !sheet->isVisible(); }, 30000));
        ASSERT_FALSE(vm->errorMessage().has_value()) << vm->errorMessage()->toStdString();
    }
    vm->reload();
    ASSERT_TRUE(waitUntil([&] { return !vm->isLoading(); }, 30000));
    for (const auto& q : queues) {
        SCOPED_TRACE(q.size);
        const auto it = std::find_if(vm->queues().begin(), vm->queues().end(),
                                     [&](const SQSQueue& listed) { return listed.queueUrl == q.url; });
        ASSERT_NE(it, vm->queues().end());
        EXPECT_EQ(it->visibilityTimeout, 75);
        EXPECT_EQ(std::to_string(it->maximumMessageSize), q.size);
        sqs->deleteQueue(q.url);
    }
}

}  // namespace
}  // namespace pelko
