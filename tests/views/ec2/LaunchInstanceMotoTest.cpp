// The launch form end to end against moto: from the instance screen's Launch button, through the
// image search of the account's own images, to the new instance in the table, with its root
// volume on the image's own root device.

#include "Pelko/views/ec2/LaunchInstanceSheet.h"
#include "Pelko/views/ec2/ModifyInstanceTypeView.h"
#include "Pelko/views/frame/TableModel.h"
#include "views/ec2/EC2ScreenMotoTestSupport.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

namespace pelko {
namespace {

using test::waitUntil;

class LaunchInstanceMoto : public test::EC2ScreenMotoTest {
protected:
    LaunchInstanceMoto() : EC2ScreenMotoTest("ap-northeast-3") {}

    // An image of the account's own, made from a seed instance as another tool would; its id and
    // root device name.
    std::pair<std::string, std::string> ownImage(const std::string& name) {
        auto ec2 = client(aws::services::ec2(), region());
        const std::string seedImage = firstImage({{"Owner.1", "099720109477"}});
        if (seedImage.empty()) {
            ADD_FAILURE() << "moto offers no public image to start from";
            return {};
        }
        auto run = ec2.callQuery("RunInstances",
                                 {{"ImageId", seedImage}, {"InstanceType", "t3.micro"}, {"MinCount", "1"}, {"MaxCount", "1"}});
        const std::string seed = run.root().child("instancesSet").child("item").childText("instanceId");
        auto created = ec2.callQuery("CreateImage", {{"InstanceId", seed}, {"Name", name}, {"NoReboot", "true"}});
        const std::string imageId = created.root().childText("imageId");
        auto own = ec2.callQuery("DescribeImages", {{"ImageId.1", imageId}});
        const std::string root = own.root().child("imagesSet").child("item").childText("rootDeviceName");
        return {imageId, root};
    }
};

TEST_F(LaunchInstanceMoto, LaunchedInstanceAppearsInTheTable) {
    const auto [imageId, rootDevice] = ownImage(test::uniqueName("pelko-image"));
    ASSERT_FALSE(imageId.empty());
    auto app = makeApp();
    ASSERT_TRUE(app->selectedProfile().has_value()) << "the moto profile";

    EC2ListView view(*app);
    ASSERT_TRUE(showScreen(view));
    const int rowsBefore = view.tableModel()->rowCount();

    view.launchButton()->click();
    QPointer<LaunchInstanceSheet> sheet = view.findChild<LaunchInstanceSheet*>();
    ASSERT_NE(sheet, nullptr) << "the Launch button opens the form";
    ASSERT_TRUE(waitUntil([&] { return !view.viewModel()->isLoadingLaunchData() && !view.viewModel()->isSearchingAMIs(); },
                          20000));

    sheet->osPicker()->setCurrentIndex(sheet->osPicker()->findData("My AMIs"));
    const QString wanted = QString::fromStdString(imageId);
    ASSERT_TRUE(waitUntil([&] { return !view.viewModel()->isSearchingAMIs() && sheet->amiPicker()->findData(wanted) > 0; },
                          20000))
        << "the own image is offered";
    sheet->amiPicker()->setCurrentIndex(sheet->amiPicker()->findData(wanted));
    const std::string name = test::uniqueName("pelko-launch");
    QTest::keyClicks(sheet->nameField(), QString::fromStdString(name));
    auto* category = sheet->typeFields()->categoryCombo();
    category->setCurrentIndex(category->findData("Custom"));
    QTest::keyClicks(sheet->typeFields()->customEdit(), "  t3.small ");
    sheet->rootSizeField()->setValue(20);
    ASSERT_TRUE(sheet->defaultButton()->isEnabled());
    QTest::mouseClick(sheet->defaultButton(), Qt::LeftButton);

    ASSERT_TRUE(waitUntil([&] { return sheet.isNull() || !sheet->isVisible(); }, 20000))
        << "the sheet closes after the launch; its error line: "
        << (sheet && sheet->errorText() ? sheet->errorText()->toStdString() : std::string("(none)"));
    std::optional<EC2Instance> launched;
    ASSERT_TRUE(waitUntil(
        [&] {
            for (const EC2Instance& i : view.viewModel()->instances())
                if (i.name == name) launched = i;
            return launched.has_value() && view.tableModel()->rowCount() == rowsBefore + 1;
        },
        20000))
        << "the new instance is in the table";
    const int row = view.tableModel()->rowOfId(QString::fromStdString(launched->instanceId));
    ASSERT_GE(row, 0);
    EXPECT_EQ(view.tableModel()->data(view.tableModel()->index(row, 0)).toString().toStdString(), name);
    EXPECT_EQ(launched->instanceType, "t3.small");
    EXPECT_EQ(launched->imageId.value_or(""), imageId);
    // One volume, on the image's root device: a mapping for another device name would have added a
    // second, empty volume and left the root disk as it was.
    std::vector<std::string> devices;
    for (const auto& mapping : launched->blockDeviceMappings) devices.push_back(mapping.deviceName);
    EXPECT_EQ(devices, std::vector<std::string>{rootDevice});
}

}  // namespace
}  // namespace pelko
