// The machine-image screen end to end against moto: an image made with CreateImage from an
// instance is listed (and none of moto's stock images, which others own), tagged with a value that
// would break a badly encoded request, and deregistered.

#include "Pelko/viewmodels/ec2/AMIViewModel.h"
#include "Pelko/views/ec2/AMIDetailView.h"
#include "Pelko/views/ec2/AMIListView.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/TableModel.h"
#include "Pelko/views/frame/TagEditorView.h"
#include "Pelko/views/frame/TagSection.h"
#include "views/ec2/EC2ScreenMotoTestSupport.h"
#include "support/ui/Found.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace pelko {
namespace {

using test::waitUntil;

class AMIListViewMoto : public test::EC2ScreenMotoTest {
protected:
    AMIListViewMoto() : EC2ScreenMotoTest("af-south-1") {}

    // An instance launched and imaged through a raw client, as another tool would; the image's id.
    std::string createImage(const std::string& name) {
        const std::string instanceId = launchStockInstance().instanceId;
        if (instanceId.empty()) return {};
        auto ec2 = client(aws::services::ec2(), region());
        auto image = ec2.callQuery("CreateImage", {{"InstanceId", instanceId}, {"Name", name}});
        return image.root().childText("imageId");
    }
};

TEST_F(AMIListViewMoto, AnImageMadeFromAnInstanceIsListedTaggedAndDeregistered) {
    const std::string name = test::uniqueName("ami-ui");
    const std::string imageId = createImage(name);
    ASSERT_FALSE(imageId.empty());
    const QString id = QString::fromStdString(imageId);
    auto app = makeApp();
    ASSERT_TRUE(app->selectedProfile().has_value()) << "the moto profile";

    AMIListView view(*app);
    view.resize(1200, 800);
    view.show();
    AMIViewModel* vm = view.viewModel();
    ASSERT_TRUE(waitUntil([&] { return !vm->isLoading(); }, 20000));
    ASSERT_FALSE(vm->errorMessage().has_value()) << vm->errorMessage()->toStdString();
    ASSERT_EQ(vm->amis().size(), 1u) << "only the account's own image, none of moto's stock images";
    EXPECT_EQ(vm->amis()[0].imageId, imageId);
    EXPECT_EQ(vm->amis()[0].displayName(), name);

    // Tag through the inspector; the value comes back from AWS as typed.
    vm->setSelectedId(id);
    TagSection* tags = view.detailView()->tagSection();
    addTag(*tags, "team", "a&Action=DeleteVolume");
    ASSERT_TRUE(waitUntil([&] { return !vm->isPerformingAction() && tags->tags().size() == 1; }, 20000));
    ASSERT_FALSE(vm->errorMessage().has_value()) << vm->errorMessage()->toStdString();
    view.frame()->refreshAction()->trigger();
    ASSERT_TRUE(waitUntil([&] { return !vm->isLoading(); }, 20000));
    ASSERT_NE(vm->itemWithId(id), nullptr);
    EXPECT_EQ(vm->itemWithId(id)->tags, (TagMap{{"team", "a&Action=DeleteVolume"}}));

    // Deregister after the confirmation; a reload no longer lists it.
    view.detailView()->deregisterButton()->click();
    ASSERT_NE(view.detailView()->deregisterConfirmation(), nullptr);
    test::child<QPushButton>(view.detailView()->deregisterConfirmation(), "confirmButton")->click();
    ASSERT_TRUE(waitUntil([&] { return !vm->isPerformingAction() && vm->amis().empty(); }, 20000));
    ASSERT_FALSE(vm->errorMessage().has_value()) << vm->errorMessage()->toStdString();
    EXPECT_FALSE(view.frame()->isInspectorShown());
    view.frame()->refreshAction()->trigger();
    ASSERT_TRUE(waitUntil([&] { return !vm->isLoading(); }, 20000));
    EXPECT_EQ(vm->itemWithId(id), nullptr);
}

}  // namespace
}  // namespace pelko
