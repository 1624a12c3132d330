#pragma once
// Shared set-up of the instance screen's tests against moto: the application state on the moto
// profile in the test's own region (one no other moto test of the run uses, so the table holds
// only what the test made), and the screen shown with its polling brought forward.

#include "Pelko/aws/AwsClient.h"
#include "Pelko/aws/ServiceInfo.h"
#include "Pelko/aws/Xml.h"
#include "Pelko/models/AWSRegion.h"
#include "Pelko/viewmodels/app/AppViewModel.h"
#include "Pelko/viewmodels/ec2/EC2ViewModel.h"
#include "Pelko/views/ec2/EC2ListView.h"
#include "support/MotoServer.h"
#include "views/frame/FrameTestSupport.h"

#include <gtest/gtest.h>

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

private:
    std::string region_;
    QTemporaryDir dir_;
};

}  // namespace pelko::test
