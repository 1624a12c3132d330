// The instance screen end to end against moto: instances launched behind its back appear in the
// table, and a batch stop and a terminate change their state on screen through the polling.

#include "Pelko/aws/ServiceInfo.h"
#include "Pelko/aws/Xml.h"
#include "Pelko/models/AWSRegion.h"
#include "Pelko/viewmodels/AppViewModel.h"
#include "Pelko/viewmodels/EC2ViewModel.h"
#include "Pelko/views/EC2ListView.h"
#include "Pelko/views/ListScreenFrame.h"
#include "Pelko/views/TableModel.h"
#include "support/MotoServer.h"
#include "views/FrameTestSupport.h"

#include <gtest/gtest.h>

#include <QItemSelectionModel>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

namespace pelko {
namespace {

using test::waitUntil;

// A region no other moto test of the run uses, so the table holds only what this test launched.
constexpr const char* kRegion = "ap-southeast-3";

// Launches instances past the app, builds an app bound to moto, and reads states from the table
// model. The tests compare what the table shows with what was done to the instances.
class EC2ListViewMoto : public test::MotoTest {
protected:
    // RunInstances through a raw client, as another tool would launch them; their ids in order.
    std::vector<std::string> launch(int count, const std::string& name) {
        auto ec2 = client(aws::services::ec2(), kRegion);
        auto images = ec2.callQuery("DescribeImages", {{"Owner.1", "137112412989"},
                                                       {"Filter.1.Name", "name"},
                                                       {"Filter.1.Value.1", "al2022-ami-*"}});
        // RunInstances needs an image id that moto knows, so the first non-empty one from the
        // reply is taken instead of a fixed id.
        std::string imageId;
        for (const auto& item : images.root().child("imagesSet").children("item")) {
            imageId = item.childText("imageId");
            if (!imageId.empty()) break;
        }
        // ADD_FAILURE records the failure but does not leave the function. The empty list returned
        // here then stops the test at its check for two ids.
        if (imageId.empty()) {
            ADD_FAILURE() << "moto offers no al2022 image";
            return {};
        }
        // Equal minimum and maximum make the launch all or nothing: a count of 2 asks for exactly
        // two instances, not for up to two.
        auto reply = ec2.callQuery("RunInstances", {{"ImageId", imageId},
                                                    {"InstanceType", "t3.micro"},
                                                    {"MinCount", std::to_string(count)},
                                                    {"MaxCount", std::to_string(count)},
                                                    {"TagSpecification.1.ResourceType", "instance"},
                                                    {"TagSpecification.1.Tag.1.Key", "Name"},
                                                    {"TagSpecification.1.Tag.1.Value", name}});
        std::vector<std::string> ids;
        for (const auto& item : reply.root().child("instancesSet").children("item"))
            ids.push_back(item.childText("instanceId"));
        return ids;
    }

    std::unique_ptr<AppViewModel> makeApp() {
        AppViewModel::Dependencies deps;
        // Preferences go to a file in the temporary directory, so a run neither reads nor changes
        // the settings of the person running it.
        deps.preferences = std::make_shared<QSettings>(dir_.filePath("preferences.ini"), QSettings::IniFormat);
        deps.homeDir = home().path();
        deps.openURL = [](const QUrl&) {};
        auto app = std::make_unique<AppViewModel>(deps);
        app->setSelectedRegion(*AWSRegion::fromRawValue(kRegion));
        // If no profile has the expected name, nothing is selected here and no error is raised.
        // The test checks selectedProfile itself before it goes on.
        for (const AWSProfile& p : app->profiles())
            if (p.name == kProfile) app->setSelectedProfile(p);
        return app;
    }

    // Reads column 3, the state, by instance id and not by a fixed row, so it holds when a refresh
    // reorders the table. An id without a row gives an empty string, which equals no state name,
    // so a wait simply continues.
    static QString stateOnScreen(EC2ListView& view, const std::string& id) {
        auto* model = view.tableModel();
        const int row = model->rowOfId(QString::fromStdString(id));
        return row < 0 ? QString() : model->data(model->index(row, 3)).toString();
    }

    // As a fixture member it outlives the app and the view, which are locals of the test body, so
    // the preferences file stays available while they use it.
    QTemporaryDir dir_;
};

TEST_F(EC2ListViewMoto, LaunchedInstancesAppearAndStopAndTerminateShowOnScreen) {
    const auto ids = launch(2, test::uniqueName("ec2ui"));
    ASSERT_EQ(ids.size(), 2u);
    auto app = makeApp();
    ASSERT_TRUE(app->selectedProfile().has_value()) << "the moto profile";

    EC2ListView view(*app);
    // The polling refreshes at once instead of after 5 seconds.
    view.viewModel()->setScheduler([](std::chrono::milliseconds, QObject* context, std::function<void()> fire) {
        QTimer::singleShot(10, context, std::move(fire));
    });
    view.resize(1200, 800);
    view.show();
    ASSERT_TRUE(waitUntil([&] { return view.hasAppeared(); }, 20000));
    ASSERT_FALSE(view.viewModel()->errorMessage().has_value()) << view.viewModel()->errorMessage()->toStdString();
    for (const auto& id : ids) EXPECT_EQ(stateOnScreen(view, id), "Running") << id;

    // Batch stop through the bar and its confirmation.
    QTableView* table = view.frame()->tableView();
    table->clearSelection();
    // Select without Clear adds each row to the selection, so both instances end up selected. With
    // ClearAndSelect only the last one would remain.
    for (const auto& id : ids)
        table->selectionModel()->select(view.tableModel()->index(view.tableModel()->rowOfId(QString::fromStdString(id)), 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ASSERT_TRUE(view.stopSelectedButton()->isEnabled());
    view.stopSelectedButton()->click();
    ASSERT_NE(view.batchConfirmation(), nullptr);
    // The button is found by its text, which carries the count. Had only one row been selected, no
    // button would match, nothing would be stopped and the wait below would time out.
    for (QAbstractButton* b : view.batchConfirmation()->buttons())
        if (b->text() == "Stop 2 Instances") b->click();
    ASSERT_TRUE(waitUntil([&] { return stateOnScreen(view, ids[0]) == "Stopped" && stateOnScreen(view, ids[1]) == "Stopped"; },
                          20000))
        << "states on screen: " << stateOnScreen(view, ids[0]).toStdString() << ", "
        << stateOnScreen(view, ids[1]).toStdString() << "; error: "
        << view.viewModel()->errorMessage().value_or(QString()).toStdString();

    // Terminate one of them.
    bool done = false;
    // The callback writes to a local by reference, so the test waits for it before going on. It
    // reports only that the request was answered; the state on screen follows later through
    // polling, hence the second wait.
    view.viewModel()->terminateInstance(QString::fromStdString(ids[1]), [&](AsyncResult<void> r) {
        EXPECT_TRUE(r.ok());
        done = true;
    });
    ASSERT_TRUE(waitUntil([&] { return done; }, 20000));
    ASSERT_TRUE(waitUntil([&] { return stateOnScreen(view, ids[1]) == "Terminated"; }, 20000))
        << "state on screen: " << stateOnScreen(view, ids[1]).toStdString();
    // The other instance keeps its state, so the termination reached only the id it was given.
    EXPECT_EQ(stateOnScreen(view, ids[0]), "Stopped");
    ASSERT_TRUE(waitUntil([&] { return !view.viewModel()->isPolling(); }, 20000)) << "polling ends once all settled";
}

}  // namespace
}  // namespace pelko
