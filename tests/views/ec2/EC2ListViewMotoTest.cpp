// The instance screen end to end against moto: instances launched behind its back appear in the
// table, and a batch stop and a terminate change their state on screen through the polling.

#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/TableModel.h"
#include "views/ec2/EC2ScreenMotoTestSupport.h"

#include <gtest/gtest.h>

#include <QItemSelectionModel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>

namespace pelko {
namespace {

using test::waitUntil;

class EC2ListViewMoto : public test::EC2ScreenMotoTest {
protected:
    EC2ListViewMoto() : EC2ScreenMotoTest("ap-southeast-3") {}

    // RunInstances through a raw client, as another tool would launch them; their ids in order.
    std::vector<std::string> launch(int count, const std::string& name) {
        // ASSERT cannot be used in a function that returns a value, so a missing image is recorded
        // with ADD_FAILURE and an empty list is returned. The caller's check of the size then ends
        // the test.
        const std::string imageId = firstImage(
            {{"Owner.1", "137112412989"}, {"Filter.1.Name", "name"}, {"Filter.1.Value.1", "al2022-ami-*"}});
        if (imageId.empty()) {
            ADD_FAILURE() << "moto offers no al2022 image";
            return {};
        }
        auto reply = client(aws::services::ec2(), region()).callQuery("RunInstances", {{"ImageId", imageId},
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

    // Reads the State column (3) of the instance's row. An instance that is not in the table gives
    // an empty string, so conditions that wait for a state simply stay false until the row is
    // there.
    static QString stateOnScreen(EC2ListView& view, const std::string& id) {
        auto* model = view.tableModel();
        const int row = model->rowOfId(QString::fromStdString(id));
        return row < 0 ? QString() : model->data(model->index(row, 3)).toString();
    }
};

TEST_F(EC2ListViewMoto, LaunchedInstancesAppearAndStopAndTerminateShowOnScreen) {
    const auto ids = launch(2, test::uniqueName("ec2ui"));
    ASSERT_EQ(ids.size(), 2u);
    auto app = makeApp();
    ASSERT_TRUE(app->selectedProfile().has_value()) << "the moto profile";

    EC2ListView view(*app);
    ASSERT_TRUE(showScreen(view));
    ASSERT_FALSE(view.viewModel()->errorMessage().has_value()) << view.viewModel()->errorMessage()->toStdString();
    for (const auto& id : ids) EXPECT_EQ(stateOnScreen(view, id), "Running") << id;

    // Batch stop through the bar and its confirmation.
    QTableView* table = view.frame()->tableView();
    // The later selects add to the selection. A row left over from before would raise the count,
    // and the confirmation's button would no longer read "Stop 2 Instances".
    table->clearSelection();
    for (const auto& id : ids)
        table->selectionModel()->select(view.tableModel()->index(view.tableModel()->rowOfId(QString::fromStdString(id)), 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ASSERT_TRUE(view.stopSelectedButton()->isEnabled());
    view.stopSelectedButton()->click();
    // The click returns while the confirmation is still open, which is what lets the test press
    // its button next.
    ASSERT_NE(view.batchConfirmation(), nullptr);
    // If no button has this exact text, nothing is clicked, no stop is sent, and the wait below
    // reports the states it found.
    for (QAbstractButton* b : view.batchConfirmation()->buttons())
        if (b->text() == "Stop 2 Instances") b->click();
    // Both states are read from the table afresh at each probe. Nothing here calls for a refresh,
    // so the change has to arrive through the screen's own polling, hence the generous limit.
    ASSERT_TRUE(waitUntil([&] { return stateOnScreen(view, ids[0]) == "Stopped" && stateOnScreen(view, ids[1]) == "Stopped"; },
                          20000))
        << "states on screen: " << stateOnScreen(view, ids[0]).toStdString() << ", "
        << stateOnScreen(view, ids[1]).toStdString() << "; error: "
        << view.viewModel()->errorMessage().value_or(QString()).toStdString();

    // Terminate one of them.
    bool done = false;
    // The callback writes to a local variable, so the test has to wait for it before that variable
    // goes out of scope.
    view.viewModel()->terminateInstance(QString::fromStdString(ids[1]), [&](AsyncResult<void> r) {
        EXPECT_TRUE(r.ok());
        done = true;
    });
    ASSERT_TRUE(waitUntil([&] { return done; }, 20000));
    // A second wait is needed because the callback only reports the end of the request; the new
    // state reaches the table separately.
    ASSERT_TRUE(waitUntil([&] { return stateOnScreen(view, ids[1]) == "Terminated"; }, 20000))
        << "state on screen: " << stateOnScreen(view, ids[1]).toStdString();
    // The instance that was not terminated must keep the state the batch stop gave it.
    EXPECT_EQ(stateOnScreen(view, ids[0]), "Stopped");
    ASSERT_TRUE(waitUntil([&] { return !view.viewModel()->isPolling(); }, 20000)) << "polling ends once all settled";
}

}  // namespace
}  // namespace pelko
