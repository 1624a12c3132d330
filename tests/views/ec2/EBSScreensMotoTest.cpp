// The volume and snapshot screens end to end against moto, in a region of their own: the zones the
// create-volume sheet offers; a gp3 volume with its IOPS and throughput created from "+", tagged,
// attached to an instance from the Attach sheet and deleted; a snapshot taken from the Create
// Snapshot sheet, restored from the snapshot inspector (after which the volume screen opens with
// nothing selected) and deleted.
//
// moto differs from AWS in two places that shape the test. Its DetachVolume needs an InstanceId,
// while the screen sends the VolumeId alone as AWS allows (tested against recorded answers), so
// the volume is detached here through a raw request. Its DescribeSnapshots ignores Owner.1=self
// and also lists the snapshots behind its stock images, so the test looks for its own snapshot
// instead of counting rows, and checks the owner member on the request the screen sent.

#include "Pelko/aws/ProfileClientConfig.h"
#include "Pelko/viewmodels/ec2/SnapshotViewModel.h"
#include "Pelko/viewmodels/ec2/VolumeViewModel.h"
#include "Pelko/views/ec2/AttachVolumeView.h"
#include "Pelko/views/ec2/CreateSnapshotSheet.h"
#include "Pelko/views/ec2/CreateVolumeSheet.h"
#include "Pelko/views/ec2/SnapshotDetailView.h"
#include "Pelko/views/ec2/SnapshotListView.h"
#include "Pelko/views/ec2/VolumeDetailView.h"
#include "Pelko/views/ec2/VolumeListView.h"
#include "Pelko/views/frame/StepperField.h"
#include "support/FakeTransport.h"
#include "views/ec2/EC2ScreenMotoTestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <optional>

namespace pelko {
namespace {

using test::waitUntil;

constexpr int kPatience = 20000;

// The volumes of the list that `before` did not hold.
std::vector<EBSVolume> newVolumes(const std::vector<EBSVolume>& now, const std::vector<EBSVolume>& before) {
    std::vector<EBSVolume> added;
    for (const EBSVolume& v : now) {
        if (std::none_of(before.begin(), before.end(), [&](const EBSVolume& b) { return b.volumeId == v.volumeId; }))
            added.push_back(v);
    }
    return added;
}

void type(StepperField* field, const QString& text) {
    field->lineEdit()->selectAll();
    QTest::keyClicks(field->lineEdit(), text);
}

class EBSScreensMoto : public test::EC2ScreenMotoTest {
protected:
    explicit EBSScreensMoto(std::string region) : EC2ScreenMotoTest(std::move(region)) {}

    // Every request of the test goes to moto through a transport that keeps a copy.
    void SetUp() override {
        EC2ScreenMotoTest::SetUp();
        recorder_ = std::make_shared<test::FakeTransport>([](const test::RecordedRequest& request) {
            return aws::defaultHttpTransport()->send(request, request.options);
        });
        settings_.emplace(aws::ProfileClientSettings{recorder_, {}, {}});
    }
    void TearDown() override {
        test::drainAsync();
        settings_.reset();
    }

    std::vector<test::RecordedRequest> requestsOf(const std::string& action) const {
        std::vector<test::RecordedRequest> found;
        for (const auto& request : recorder_->requests()) {
            if (request.form("Action") == action) found.push_back(request);
        }
        return found;
    }

    // A screen shown and loaded without a failure.
    [[nodiscard]] static bool showAndLoad(QWidget& view, const ListViewModelBase& vm) {
        view.resize(1200, 800);
        view.show();
        return waitUntil([&] { return !vm.isLoading(); }, kPatience) && !vm.errorMessage() && !vm.isAccessDenied();
    }

    // Confirms the open deletion of the row `id`: it leaves the list at once, and a reload (what
    // `reload` starts) does not bring it back.
    template <typename ViewModel>
    static void confirmDeletion(QMessageBox* box, ViewModel& vm, const QString& id, const std::function<void()>& reload) {
        confirm(box);
        ASSERT_TRUE(waitUntil([&] { return !vm.isPerformingAction(); }, kPatience));
        ASSERT_FALSE(vm.errorMessage().has_value()) << vm.errorMessage()->toStdString();
        EXPECT_EQ(vm.itemWithId(id), nullptr);
        reload();
        ASSERT_TRUE(waitUntil([&] { return !vm.isLoading(); }, kPatience));
        EXPECT_EQ(vm.itemWithId(id), nullptr) << "gone from AWS too";
    }

private:
    std::shared_ptr<test::FakeTransport> recorder_;
    std::optional<aws::ScopedProfileClientSettings> settings_;
};

// ctest runs each test in a process of its own against one moto: each test has a region of its
// own, so neither sees the other's volumes.
class VolumeScreenMoto : public EBSScreensMoto {
protected:
    VolumeScreenMoto() : EBSScreensMoto("eu-south-2") {}
};
class SnapshotScreenMoto : public EBSScreensMoto {
protected:
    SnapshotScreenMoto() : EBSScreensMoto("il-central-1") {}
};

TEST_F(VolumeScreenMoto, AVolumeIsCreatedTaggedAttachedAndDeleted) {
    const auto [instanceId, instanceZone] = launchStockInstance();
    ASSERT_FALSE(instanceId.empty());
    auto app = makeApp();
    VolumeListView view(*app);
    VolumeViewModel* vm = view.viewModel();
    ASSERT_TRUE(showAndLoad(view, *vm)) << vm->errorMessage().value_or("access denied").toStdString();
    const std::vector<EBSVolume> before = vm->volumes();  // the instance's root volume

    // "+": the region's zones, then a gp3 volume with its IOPS and throughput.
    view.openCreateVolume();
    QPointer<CreateVolumeSheet> sheet = view.createVolumeSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !vm->availabilityZones().isLoading(); }, kPatience));
    const QStringList zones = vm->availabilityZones().value();
    EXPECT_EQ(zones, QStringList({"eu-south-2a", "eu-south-2b", "eu-south-2c"}));
    EXPECT_EQ(requestsOf("DescribeAvailabilityZones").size(), 1u);
    sheet->zonePicker()->setCurrentIndex(sheet->zonePicker()->findText(QString::fromStdString(instanceZone)));
    type(sheet->sizeField(), "12");
    type(sheet->iopsField(), "4000");
    type(sheet->throughputField(), "250");
    sheet->encryptedToggle()->setChecked(true);
    ASSERT_TRUE(sheet->defaultButton()->isEnabled());
    sheet->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return sheet.isNull() || !sheet->isVisible(); }, kPatience))
        << sheet->errorText().value_or("").toStdString();
    ASSERT_TRUE(waitUntil([&] { return !vm->isPerformingAction() && !vm->isLoading(); }, kPatience));
    const std::vector<EBSVolume> added = newVolumes(vm->volumes(), before);
    ASSERT_EQ(added.size(), 1u) << "the list reloaded with the new volume";
    const EBSVolume& created = added[0];
    EXPECT_EQ(created.size, 12);
    EXPECT_EQ(created.volumeType, "gp3");
    EXPECT_EQ(created.iops, std::optional<std::int64_t>(4000));
    EXPECT_EQ(created.throughput, std::optional<std::int64_t>(250));
    EXPECT_TRUE(created.encrypted);
    EXPECT_EQ(created.availabilityZone, instanceZone);
    const QString id = QString::fromStdString(created.volumeId);

    // Tag through the inspector; a reload reads the tag back.
    vm->setSelectedId(id);
    TagSection* tags = view.detailView()->tagSection();
    addTag(*tags, "Name", "scratch & logs");
    ASSERT_TRUE(waitUntil([&] { return !vm->isPerformingAction(); }, kPatience));
    ASSERT_FALSE(vm->errorMessage().has_value()) << vm->errorMessage()->toStdString();
    view.reload();
    ASSERT_TRUE(waitUntil([&] { return !vm->isLoading(); }, kPatience));
    ASSERT_NE(vm->itemWithId(id), nullptr);
    EXPECT_EQ(vm->itemWithId(id)->tags, (TagMap{{"Name", "scratch & logs"}}));

    // Attach from the Attach sheet; a reload shows the volume in use by the instance.
    view.detailView()->openAttach();
    QPointer<AttachVolumeView> attach = view.detailView()->attachSheet();
    ASSERT_NE(attach, nullptr);
    attach->instanceField()->setText(QString::fromStdString(instanceId));
    attach->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !vm->isPerformingAction(); }, kPatience));
    ASSERT_FALSE(vm->errorMessage().has_value()) << vm->errorMessage()->toStdString();
    view.reload();
    ASSERT_TRUE(waitUntil([&] { return !vm->isLoading(); }, kPatience));
    const EBSVolume* attached = vm->itemWithId(id);
    ASSERT_NE(attached, nullptr);
    ASSERT_EQ(attached->attachments.size(), 1u);
    EXPECT_EQ(attached->attachments[0].instanceId, instanceId);
    EXPECT_EQ(attached->attachments[0].device, "/dev/sdf");
    EXPECT_TRUE(attached->state.is(EBSVolume::StateCase::inUse));
    EXPECT_FALSE(view.detailView()->deleteAction()->isEnabled()) << "an attached volume cannot be deleted";

    // Detached (moto needs the instance), then deleted from the inspector after the confirmation.
    client(aws::services::ec2(), region())
        .callQuery("DetachVolume", {{"VolumeId", created.volumeId}, {"InstanceId", instanceId}});
    view.reload();
    ASSERT_TRUE(waitUntil([&] { return !vm->isLoading(); }, kPatience));
    ASSERT_NE(vm->itemWithId(id), nullptr);
    EXPECT_TRUE(vm->itemWithId(id)->attachments.empty());
    ASSERT_TRUE(view.detailView()->deleteAction()->isEnabled());
    view.detailView()->confirmDelete();
    confirmDeletion(view.detailView()->confirmation(), *vm, id, [&] { view.reload(); });
}

TEST_F(SnapshotScreenMoto, ASnapshotIsTakenRestoredAndDeleted) {
    auto app = makeApp();
    const std::string zone = region() + "b";
    auto raw = client(aws::services::ec2(), region());
    const std::string volumeId =
        raw.callQuery("CreateVolume", {{"AvailabilityZone", zone}, {"Size", "30"}, {"VolumeType", "gp2"}})
            .root()
            .childText("volumeId");
    ASSERT_FALSE(volumeId.empty());

    // The snapshot, from the volume inspector's Create Snapshot sheet.
    {
        VolumeListView volumes(*app);
        ASSERT_TRUE(showAndLoad(volumes, *volumes.viewModel()));
        volumes.viewModel()->setSelectedId(QString::fromStdString(volumeId));
        volumes.detailView()->openCreateSnapshot();
        QPointer<CreateSnapshotSheet> sheet = volumes.detailView()->createSnapshotSheet();
        ASSERT_NE(sheet, nullptr);
        sheet->descriptionField()->setText("  pelko nightly ");
        sheet->defaultButton()->click();
        ASSERT_TRUE(waitUntil([&] { return sheet.isNull() || !sheet->isVisible(); }, kPatience))
            << sheet->errorText().value_or("").toStdString();
    }

    // The snapshot screen lists it (among moto's stock snapshots, which it lists despite the owner
    // the request names).
    SnapshotListView snapshots(*app);
    SnapshotViewModel* vm = snapshots.viewModel();
    ASSERT_TRUE(showAndLoad(snapshots, *vm)) << vm->errorMessage().value_or("access denied").toStdString();
    const auto described = requestsOf("DescribeSnapshots");
    ASSERT_FALSE(described.empty());
    EXPECT_EQ(described.back().form("Owner.1"), "self");
    const auto own = std::find_if(vm->snapshots().begin(), vm->snapshots().end(),
                                  [&](const EBSSnapshot& s) { return s.volumeId == volumeId; });
    ASSERT_NE(own, vm->snapshots().end()) << "the snapshot of the test's volume is listed";
    const EBSSnapshot snapshot = *own;
    EXPECT_EQ(snapshot.snapshotDescription, "pelko nightly");
    EXPECT_EQ(snapshot.volumeSize, 30);
    const QString snapshotId = QString::fromStdString(snapshot.snapshotId);

    // Restored from the inspector's Create Volume: the sheet starts at the snapshot's size; a size
    // below it is not sent, so AWS takes the snapshot's. The volume screen is asked for with nothing
    // to select.
    vm->setSelectedId(snapshotId);
    snapshots.detailView()->createVolumeButton()->click();
    QPointer<CreateVolumeSheet> sheet = snapshots.detailView()->createVolumeSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(waitUntil([&] { return sheet->zonePicker()->count() == 4; }, kPatience));
    EXPECT_EQ(sheet->sizeField()->value(), 30);
    sheet->zonePicker()->setCurrentIndex(sheet->zonePicker()->findText(QString::fromStdString(region() + "c")));
    sheet->typePicker()->setCurrentIndex(sheet->typePicker()->findText("gp2"));
    type(sheet->sizeField(), "20");
    sheet->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return sheet.isNull() || !sheet->isVisible(); }, kPatience))
        << sheet->errorText().value_or("").toStdString();
    EXPECT_FALSE(requestsOf("CreateVolume").back().formParam("Size").has_value());
    EXPECT_EQ(app->pendingNavigation(), (NavigationRequest{NavigationItem::volumes, ""}));
    {
        VolumeListView volumes(*app);
        ASSERT_TRUE(showAndLoad(volumes, *volumes.viewModel()));
        EXPECT_FALSE(app->pendingNavigation().has_value()) << "the volume screen consumed the request";
        EXPECT_TRUE(volumes.viewModel()->selectedId().isEmpty());
        const auto& listed = volumes.viewModel()->volumes();
        const auto restored = std::find_if(listed.begin(), listed.end(), [&](const EBSVolume& v) {
            return v.snapshotId == std::optional<std::string>(snapshot.snapshotId);
        });
        ASSERT_NE(restored, listed.end()) << "the restored volume is listed";
        EXPECT_EQ(restored->size, 30) << "the snapshot's size";
        EXPECT_EQ(restored->availabilityZone, region() + "c");
        EXPECT_EQ(restored->volumeType, "gp2");
    }

    // Deleted after the confirmation, here and in AWS.
    snapshots.detailView()->confirmDelete();
    confirmDeletion(snapshots.detailView()->deleteConfirmation(), *vm, snapshotId, [&] { snapshots.reload(); });
}

}  // namespace
}  // namespace pelko
