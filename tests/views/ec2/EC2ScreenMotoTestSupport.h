#pragma once
// Shared set-up of the EC2 screens' tests against moto: the application state on the moto profile
// in the test's own region (one no other moto test of the run uses, so the table holds only what
// the test made), the instance screen shown with its polling brought forward, an instance launched
// as another tool would, and the user's confirmation and tag entry.

#include "Pelko/aws/AwsClient.h"
#include "Pelko/aws/ServiceInfo.h"
#include "Pelko/aws/Xml.h"
#include "Pelko/models/AWSRegion.h"
#include "Pelko/viewmodels/app/AppViewModel.h"
#include "Pelko/viewmodels/ec2/EC2ViewModel.h"
#include "Pelko/views/ec2/EC2ListView.h"
#include "Pelko/views/frame/TagEditorView.h"
#include "Pelko/views/frame/TagSection.h"
#include "support/MotoServer.h"
#include "views/frame/FrameTestSupport.h"
#include "support/ui/Found.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pelko::test {

class EC2ScreenMotoTest : public MotoTest {
protected:
    explicit EC2ScreenMotoTest(std::string region) : region_(std::move(region)) {}

    const std::string& region() const { return region_; }

    // The application state over the temporary HOME with the moto profile and the region selected.
    std::unique_ptr<AppViewModel> makeApp() {
        AppViewModel::Dependencies deps;
        deps.preferences = std::make_shared<QSettings>(dir_.filePath("preferences.ini"), QSettings::IniFormat);
        deps.homeDir = home().path();
        deps.openURL = [](const QUrl&) {};
        auto app = std::make_unique<AppViewModel>(deps);
        app->setSelectedRegion(*AWSRegion::fromRawValue(region_));
        for (const AWSProfile& p : app->profiles())
            if (p.name == kProfile) app->setSelectedProfile(p);
        return app;
    }

    // Shows a list screen and waits for its first load; false when it failed.
    template <typename View>
    [[nodiscard]] static bool showLoaded(View& view) {
        view.resize(1400, 800);
        view.show();
        return reloaded(view);
    }
    // Waits for the load running now; false when it failed.
    template <typename View>
    [[nodiscard]] static bool reloaded(View& view) {
        if (!waitUntil([&] { return !view.viewModel()->isLoading(); }, 30000)) return false;
        const auto& error = view.viewModel()->errorMessage();
        EXPECT_FALSE(error.has_value()) << error.value_or(QString()).toStdString();
        return !error.has_value() && !view.viewModel()->isAccessDenied();
    }

    // Shows the screen with the polling refreshing at once instead of after 5 seconds; false when
    // it did not appear.
    [[nodiscard]] static bool showScreen(EC2ListView& view) {
        view.viewModel()->setScheduler([](std::chrono::milliseconds, QObject* context, std::function<void()> fire) {
            QTimer::singleShot(10, context, std::move(fire));
        });
        view.resize(1200, 800);
        view.show();
        return waitUntil([&] { return view.hasAppeared(); }, 20000);
    }

    // The first image DescribeImages with these parameters lists in the region; "" when none.
    std::string firstImage(const aws::QueryParams& params) const {
        auto images = client(aws::services::ec2(), region_).callQuery("DescribeImages", params);
        for (const auto& item : images.root().child("imagesSet").children("item")) {
            const std::string imageId = item.childText("imageId");
            if (!imageId.empty()) return imageId;
        }
        return {};
    }

    struct LaunchedInstance {
        std::string instanceId;
        std::string availabilityZone;
    };
    // One t3.micro of moto's Amazon Linux image, launched through a raw client as another tool
    // would; empty (and the test failed) when moto offers no such image.
    LaunchedInstance launchStockInstance() const {
        const std::string image = firstImage(
            {{"Owner.1", "137112412989"}, {"Filter.1.Name", "name"}, {"Filter.1.Value.1", "al2022-ami-*"}});
        if (image.empty()) {
            ADD_FAILURE() << "moto offers no al2022 image";
            return {};
        }
        auto launched = client(aws::services::ec2(), region_).callQuery(
            "RunInstances", {{"ImageId", image}, {"InstanceType", "t3.micro"}, {"MinCount", "1"}, {"MaxCount", "1"}});
        const aws::XmlNode item = launched.root().child("instancesSet").child("item");
        return {item.childText("instanceId"), item.child("placement").childText("availabilityZone")};
    }

    // Presses the confirmation's action button.
    static void confirm(QMessageBox* box) {
        ASSERT_NE(box, nullptr) << "no confirmation is open";
        test::child<QPushButton>(box, "confirmButton")->click();
    }

    // Adds a tag through an inspector's tag section, as the user does.
    static void addTag(TagSection& tags, const QString& key, const QString& value) {
        if (!tags.isEditorShown()) tags.addTagButton()->click();
        tags.editor()->keyField()->setText(key);
        tags.editor()->valueField()->setText(value);
        tags.editor()->addButton()->click();
    }

private:
    std::string region_;
    QTemporaryDir dir_;
};

}  // namespace pelko::test
