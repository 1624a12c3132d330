// The two ECR screens end to end against moto, in a region of their own: a repository created
// through the sheet and force-deleted through the alert; 130 images pushed, picked, listed and one
// deleted through the alert; a digest that is no longer there answered with a failure entry, which
// the banner shows while the images reload.

#include "Pelko/aws/JsonDocument.h"
#include "Pelko/aws/ServiceInfo.h"
#include "Pelko/viewmodels/ecr/ECRImageViewModel.h"
#include "Pelko/viewmodels/ecr/ECRRepositoryViewModel.h"
#include "Pelko/views/ecr/ECRCreateRepositorySheet.h"
#include "Pelko/views/ecr/ECRImageDetailView.h"
#include "Pelko/views/ecr/ECRImageListView.h"
#include "Pelko/views/ecr/ECRRepositoryDetailView.h"
#include "Pelko/views/ecr/ECRRepositoryListView.h"
#include "Pelko/views/frame/ErrorBannerView.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/SystemColors.h"
#include "support/ui/ScreenTestSupport.h"
#include "views/ec2/EC2ScreenMotoTestSupport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>

#include <nlohmann/json.hpp>

namespace pelko {
namespace {

using nlohmann::json;
using test::columnTexts;
using test::waitUntil;

constexpr int kWait = 30000;

// Signals whether the screens cope with a real ECR protocol: each test gives its repository a
// unique name and looks it up by that name, so leftovers of other runs in the region do not
// disturb it.
class ECRScreensMoto : public test::EC2ScreenMotoTest {
protected:
    ECRScreensMoto() : EC2ScreenMotoTest("ap-southeast-3") {}

    aws::AwsClient ecr() const { return client(aws::services::ecr(), region()); }

    // The tag ends both digests in the manifest, padded to 64 characters: "t7" gives 62 times 'e'
    // and then "t7". An image's digest is computed from its manifest, so a manifest of its own for
    // each tag makes 130 pushes 130 images, not one image with 130 tags. A tag must not be longer
    // than 64 characters, or the padding length wraps around.
    void putImage(const std::string& repository, const std::string& tag) const {
        const json manifest = {
            {"schemaVersion", 2},
            {"mediaType", "application/vnd.docker.distribution.manifest.v2+json"},
            {"config", {{"mediaType", "application/vnd.docker.container.image.v1+json"}, {"size", 900},
                        {"digest", "sha256:" + std::string(64 - tag.size(), 'e') + tag}}},
            {"layers", json::array({{{"mediaType", "application/vnd.docker.image.rootfs.diff.tar.gzip"},
                                     {"size", 2048},
                                     {"digest", "sha256:" + std::string(64 - tag.size(), 'f') + tag}}})},
        };
        // The manifest goes out as a string inside the request, not as nested JSON, since the
        // registry takes the digest from its exact text.
        ecr().callJson("PutImage", {{"repositoryName", repository}, {"imageManifest", manifest.dump()}, {"imageTag", tag}});
    }

    // A template because the two views share only the names of the calls used here. The alert must
    // already be open. A failed ASSERT leaves this function alone; the calling test goes on.
    template <typename View>
    static void confirm(View& view) {
        QMessageBox* box = view.deleteConfirmation();
        ASSERT_NE(box, nullptr);
        test::clickMessageBoxButton(box, "Delete");
        // This covers the delete itself. The image list reloads under a flag of its own, so its
        // test also waits for isLoadingImages() before it counts rows.
        ASSERT_TRUE(waitUntil([&] { return !view.viewModel()->isPerformingAction(); }, kWait));
    }
};

TEST_F(ECRScreensMoto, ARepositoryIsCreatedThroughTheSheetAndForceDeleted) {
    auto app = makeApp();
    ECRRepositoryListView view(*app);
    ASSERT_TRUE(showLoaded(view));
    const QString name = QString::fromStdString(test::uniqueName("repo1"));

    view.openCreateSheet();
    ECRCreateRepositorySheet* sheet = view.createSheet();
    ASSERT_NE(sheet, nullptr);
    sheet->nameField()->setText(name);
    // Picked by the value stored with the entry, so the visible label and the position may change
    // without breaking this line.
    sheet->mutabilityPicker()->setCurrentIndex(sheet->mutabilityPicker()->findData("IMMUTABLE"));
    sheet->scanOnPushBox()->setChecked(false);
    sheet->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return view.viewModel()->itemWithId(name) != nullptr; }, kWait));
    // The new row can be there before the action has ended, so both are waited for; the error is
    // only final after the second wait.
    ASSERT_TRUE(waitUntil([&] { return !view.viewModel()->isPerformingAction(); }, kWait));
    EXPECT_FALSE(view.viewModel()->errorMessage().has_value());

    // The row is found by name, as other repositories may be listed in the region too.
    const int row = columnTexts(view.frame()->tableView(), 0).indexOf(name);
    ASSERT_GE(row, 0);
    const auto badge = [&](int column) {
        return view.frame()->tableView()->model()->index(row, column).data(BadgeRole).value<CellBadge>();
    };
    EXPECT_EQ(badge(2).text, "Immutable");
    EXPECT_EQ(badge(2).color, systemColor(SystemColor::blue));
    EXPECT_EQ(badge(3).text, "Disabled");

    // Force: the image still in it goes too.
    putImage(name.toStdString(), "v1");
    // The inspector's Delete button acts on the selected repository, so the selection has to come
    // first.
    view.viewModel()->setSelectedId(name);
    view.detailView()->deleteButton()->click();
    confirm(view);
    EXPECT_FALSE(view.viewModel()->errorMessage().has_value())
        << view.viewModel()->errorMessage().value_or(QString()).toStdString();
    EXPECT_EQ(view.viewModel()->itemWithId(name), nullptr);
}

TEST_F(ECRScreensMoto, ImagesArePickedListedAndDeletedAndAMissingDigestShowsInTheBanner) {
    const std::string repository = test::uniqueName("pelko-images");
    ecr().callJson("CreateRepository", {{"repositoryName", repository}});
    // Tags t0 to t129 are pushed before the view exists, so its first load of this repository must
    // bring all 130.
    for (int i = 0; i < 130; ++i) putImage(repository, "t" + std::to_string(i));

    auto app = makeApp();
    ECRImageListView view(*app);
    view.resize(1400, 800);
    view.show();
    ASSERT_TRUE(waitUntil([&] { return !view.viewModel()->isLoadingRepositoryNames(); }, kWait));
    const int index = view.repositoryPicker()->findText(QString::fromStdString(repository));
    // Entry 0 is the prompt to select a repository and -1 means not found, so a real repository is
    // above 0.
    ASSERT_GT(index, 0);
    view.repositoryPicker()->setCurrentIndex(index);
    // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex, so
    // the test sends it to act as that user.
    emit view.repositoryPicker()->activated(index);
    ASSERT_TRUE(waitUntil([&] { return view.viewModel()->images().size() == 130; }, kWait));
    EXPECT_EQ(view.frame()->tableView()->model()->rowCount(), 130);

    // Kept as a copy, because the reload after the delete replaces the images it was read from.
    const QString gone = QString::fromStdString(view.viewModel()->images().front().imageDigest);
    view.viewModel()->setSelectedId(gone);
    view.detailView()->deleteButton()->click();
    confirm(view);
    ASSERT_TRUE(waitUntil([&] { return !view.viewModel()->isLoadingImages(); }, kWait));
    EXPECT_EQ(view.viewModel()->images().size(), 129u);
    EXPECT_EQ(view.viewModel()->itemWithId(gone), nullptr);
    EXPECT_FALSE(view.viewModel()->errorMessage().has_value());

    // The same digest again (a second window, a stale row): AWS reports it under failures.
    view.confirmDelete(gone);
    // The action itself succeeds as a request; the refusal is in the answer, so the banner has to
    // be checked after the reload, which must not wipe the message.
    confirm(view);
    ASSERT_TRUE(waitUntil([&] { return !view.viewModel()->isLoadingImages(); }, kWait));
    EXPECT_EQ(view.frame()->errorBanner()->message(), "Requested image not found");
    EXPECT_EQ(view.viewModel()->images().size(), 129u);

    // Force is needed because 129 images are still in the repository.
    ecr().callJson("DeleteRepository", {{"repositoryName", repository}, {"force", true}});
}

}  // namespace
}  // namespace pelko
