// The object browser against moto, through the S3 buckets screen and its view model as the user
// drives them: files uploaded into a folder by a drop, a key with a space and a plus renamed, a
// bulk delete from the selection bar, a bucket of 2,500 keys emptied in three batches, keys a
// bucket policy refuses reported, a byte-identical download, and a transfer of a few hundred
// megabytes each way whose peak memory stays far below its size.

#include "Pelko/aws/ServiceInfo.h"
#include "Pelko/services/S3Service.h"
#include "Pelko/viewmodels/app/AppViewModel.h"
#include "Pelko/viewmodels/s3/S3ViewModel.h"
#include "Pelko/views/frame/TableModel.h"
#include "Pelko/views/s3/S3BucketListView.h"
#include "Pelko/views/s3/S3ObjectTableView.h"
#include "support/MotoServer.h"
#include "support/TempHome.h"
#include "support/ui/EventLoopWaits.h"
#include "support/ui/Found.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QItemSelectionModel>
#include <QMimeData>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QUrl>

#include <fstream>
#include <future>

namespace pelko::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// One time limit shared by the waits in this test file, since each of them depends on a real
// server answering.
constexpr int kPatience = 30000;

// The peak resident memory of this process so far, in bytes (VmHWM).
long long peakResidentBytes() {
    // The kernel writes the line as "VmHWM:   2048 kB". Cutting the six characters of the label
    // leaves a number that stoll reads past the blanks and up to the unit, so this example gives
    // 2048 * 1024 = 2097152 bytes. The mark does not fall when memory is freed, so the difference
    // of two readings shows how far a new peak rose above the old one.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stoll(line.substr(6)) * 1024;
    }
    // Reached when the status file cannot be opened or has no such line. The caller asserts a
    // positive reading, so -1 stops the test instead of producing a meaningless growth.
    return -1;
}

class S3ObjectsMoto : public MotoTest {
protected:
    void SetUp() override {
        MotoTest::SetUp();
        // A fatal assertion in the base SetUp leaves just that function, so this one has to look
        // for the failure itself before it talks to the server.
        if (HasFatalFailure()) return;
        s3 = S3Service().configure(kProfile, "us-east-1");
        bucket = uniqueName("pelko-objects");
        s3->createBucket(bucket, "us-east-1");
    }

    // The view model of the screen, loaded for the moto profile with the test's bucket selected.
    void selectBucket(S3ViewModel& vm) {
        // The order matters: the selection is resolved against the loaded list, so the bucket must
        // exist and the load must be over before its name is set. The last wait covers both the
        // object listing and the lifecycle rules, which leaves neither load running when the test
        // starts its own action.
        vm.load(kProfile, "us-east-1");
        ASSERT_TRUE(waitUntil([&] { return !vm.isLoading(); }, kPatience));
        vm.setSelectedBucketName(QString::fromStdString(bucket));
        ASSERT_NE(vm.selectedBucket(), nullptr);
        ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingObjects() && !vm.lifecycleRules().isLoading(); }, kPatience));
    }
    template <typename Start>
    bool act(Start start) {
        // An empty outcome means the callback has not come yet, which keeps "no answer" apart from
        // "failed". A timeout is recorded as a test failure here and also returned as false, so a
        // caller that expects false still fails if the action hangs.
        std::optional<bool> outcome;
        start([&](AsyncResult<void> r) { outcome = r.ok(); });
        EXPECT_TRUE(waitUntil([&] { return outcome.has_value(); }, kPatience)) << "the action never reported";
        return outcome.value_or(false);
    }
    // Reads the bucket through the fixture's own service, not the view model, so the checks
    // compare against what the server holds and not what the screen believes. S3 lists keys in
    // byte order, which the ElementsAre checks rely on.
    std::vector<std::string> keys() const { return s3->listAllObjects(bucket); }

    std::shared_ptr<const S3Service> s3;
    std::string bucket;
};

TEST_F(S3ObjectsMoto, UploadRenameAndBulkDeleteThroughTheScreen) {
    // Preferences go to a throwaway file, so the test neither reads nor changes the settings of
    // the user running it.
    QTemporaryDir settings;
    AppViewModel::Dependencies deps;
    deps.preferences = std::make_shared<QSettings>(settings.filePath("preferences.ini"), QSettings::IniFormat);
    deps.homeDir = home().path();
    deps.openURL = [](const QUrl&) {};
    AppViewModel app(deps);
    app.setSelectedRegion(*AWSRegion::fromRawValue("us-east-1"));
    for (const AWSProfile& p : app.profiles())
        if (p.name == kProfile) app.setSelectedProfile(p);
    S3BucketListView screen(app);
    screen.resize(1200, 800);
    screen.show();
    S3ViewModel* vm = screen.viewModel();
    // Wait for the first load with nothing selected, so the selection made below is the test's
    // own.
    ASSERT_TRUE(waitUntil([&] { return !vm->isLoading() && vm->selectedBucket() == nullptr && !vm->buckets().empty(); }, kPatience));
    // A zero-byte object whose key ends in a slash serves as the folder. It is written before the
    // bucket is selected, so the first listing already contains it.
    s3->putObject(bucket, "docs/", "");
    vm->setSelectedBucketName(QString::fromStdString(bucket));
    ASSERT_TRUE(waitUntil([&] { return !vm->objects().empty() && !vm->isLoadingObjects(); }, kPatience));
    vm->openFolder("docs/");
    ASSERT_TRUE(waitUntil([&] { return !vm->isLoadingObjects(); }, kPatience));

    // Three files dropped on the table land in docs/.
    QTemporaryDir files;
    QList<QUrl> urls;
    for (const char* name : {"a.txt", "my file+1.txt", "c.txt"}) {
        // The temporary stream is closed at the end of the statement, so the content is on disk
        // before the upload reads it.
        std::ofstream(files.filePath(name).toStdString()) << "content of " << name;
        urls << QUrl::fromLocalFile(files.filePath(name));
    }
    S3ObjectTableView* table = screen.objectTable();
    table->uploadDroppedUrls(urls);
    // This works because the transfer is already marked as running when the drop call returns;
    // otherwise the wait would end at once.
    ASSERT_TRUE(waitUntil([&] { return !vm->isTransferring(); }, kPatience));
    EXPECT_FALSE(vm->errorMessage()) << vm->errorMessage()->toStdString();
    EXPECT_THAT(keys(), ElementsAre("docs/", "docs/a.txt", "docs/c.txt", "docs/my file+1.txt"));
    // The server holds four keys but the folder shows three objects, because the "docs/" marker is
    // not listed inside itself.
    ASSERT_TRUE(waitUntil([&] { return vm->objects().size() == 3 && !vm->isLoadingObjects(); }, kPatience));

    // The special key renamed: copied (its source percent-encoded), then its source deleted.
    EXPECT_TRUE(act([&](auto done) {
        vm->renameObject(QString::fromStdString(bucket), "docs/my file+1.txt", "docs/renamed+2.txt", done);
    }));
    EXPECT_THAT(keys(), ElementsAre("docs/", "docs/a.txt", "docs/c.txt", "docs/renamed+2.txt"));
    EXPECT_EQ(s3->getObject(bucket, "docs/renamed+2.txt"), "content of my file+1.txt");
    // The deletion below looks rows up by key, so the table must have caught up with the rename
    // first.
    ASSERT_TRUE(waitUntil([&] { return !vm->isLoadingObjects() && table->model()->rowCount() == 3; }, kPatience));

    // Two rows selected and deleted from the selection bar.
    QTableView* view = table->tableView();
    view->clearSelection();
    for (const char* key : {"docs/a.txt", "docs/c.txt"}) {
        // Rows are found by key, not by a fixed position. Select without a clear flag adds to the
        // selection, so the second key does not replace the first.
        view->selectionModel()->select(view->model()->index(table->model()->rowOfId(key), 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    table->deleteSelectedButton()->click();
    // The click deletes nothing yet; it opens a confirmation, and the deletion starts with its
    // button.
    ASSERT_NE(table->openConfirmation(), nullptr);
    test::child<QPushButton>(table->openConfirmation(), "confirmButton")->click();
    ASSERT_TRUE(waitUntil([&] { return keys().size() == 2; }, kPatience));
    EXPECT_THAT(keys(), ElementsAre("docs/", "docs/renamed+2.txt"));
}

TEST_F(S3ObjectsMoto, EmptyingTwentyFiveHundredKeysThenRefusedKeysAreReported) {
    std::vector<std::future<void>> writers;
    for (int w = 0; w < 4; ++w) {
        writers.push_back(std::async(std::launch::async, [&, w] {
            // Each writer takes every fourth number from its own start: writer 1 puts 1, 5, 9 and
            // so on up to 2497. That is 625 keys each, 2500 together, with no overlap.
            for (int i = w; i < 2500; i += 4) s3->putObject(bucket, "k/" + std::to_string(i), "");
        }));
    }
    // Waits for each writer and rethrows an exception from its puts, so the emptying does not
    // start on a half-filled bucket.
    for (auto& writer : writers) writer.get();
    S3ViewModel vm;
    selectBucket(vm);
    EXPECT_TRUE(act([&](auto done) { vm.emptyBucket(QString::fromStdString(bucket), done); }));
    EXPECT_THAT(keys(), IsEmpty());
    EXPECT_THAT(vm.prefixHistory(), IsEmpty());

    // A policy that denies deletion: moto refuses each key, and the emptying says so.
    s3->putObject(bucket, "locked/a.txt", "a");
    s3->putObject(bucket, "locked/b.txt", "b");
    aws::RestRequest put;
    put.method = "PUT";
    put.bucket = bucket;
    // An empty value makes this the bucket's policy subresource, so the PUT sets the policy
    // instead of creating a bucket.
    put.query.add("policy", "");
    put.body = R"({"Version":"2012-10-17","Statement":[{"Effect":"Deny","Principal":"*",)"
               R"("Action":"s3:DeleteObject","Resource":"arn:aws:s3:::)" + bucket + R"(/*"}]})";
    client(aws::services::s3()).callRest(put);
    EXPECT_FALSE(act([&](auto done) { vm.emptyBucket(QString::fromStdString(bucket), done); }));
    ASSERT_TRUE(vm.errorMessage());
    EXPECT_THAT(vm.errorMessage()->toStdString(), HasSubstr("locked/a.txt"));
    EXPECT_THAT(vm.errorMessage()->toStdString(), HasSubstr("could not be deleted"));
    // Both refused objects are still there, so the reported failure matches the server's state.
    EXPECT_EQ(keys().size(), 2u);
}

TEST_F(S3ObjectsMoto, ALargeTransferEachWayStreamsInBoundedMemoryAndDownloadsByteIdentical) {
    QTemporaryDir dir;
    const QString source = dir.filePath("large.bin");
    constexpr long long kSize = 256LL * 1024 * 1024;
    {
        // Written in chunks, so the test itself holds little of it.
        std::ofstream out(source.toStdString(), std::ios::binary);
        std::string chunk(1 << 20, '\0');
        for (long long written = 0; written < kSize; written += static_cast<long long>(chunk.size())) {
            // The shifted value is the chunk's number, and i is a multiple of 4096, so it adds
            // nothing to the low byte. In chunk 3 each 4096th byte is therefore 3. The 256 chunks
            // get 256 different values, so a lost, repeated or swapped chunk shows up in the
            // comparison.
            for (std::size_t i = 0; i < chunk.size(); i += 4096) chunk[i] = static_cast<char>((written >> 20) + i);
            out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        }
    }
    S3ViewModel vm;
    selectBucket(vm);
    // Taken after the bucket is loaded, so the cost of setting up the view model is not counted as
    // growth.
    const long long before = peakResidentBytes();
    ASSERT_GT(before, 0);
    EXPECT_TRUE(act([&](auto done) { vm.uploadFiles(QString::fromStdString(bucket), {source}, done); }));
    S3Object object;
    object.key = "large.bin";
    const QString target = dir.filePath("downloaded.bin");
    EXPECT_TRUE(act([&](auto done) { vm.downloadObject(QString::fromStdString(bucket), object, target, done); }));
    const long long growth = peakResidentBytes() - before;
    // The limit is 64 MB for both transfers together. Holding the whole object in memory in either
    // direction would add about 256 MB.
    EXPECT_LT(growth, kSize / 4) << "the peak grew by " << growth / (1024 * 1024) << " MB for a "
                                 << kSize / (1024 * 1024) << " MB object";

    std::ifstream a(source.toStdString(), std::ios::binary), b(target.toStdString(), std::ios::binary);
    std::string left(1 << 20, '\0'), right(1 << 20, '\0');
    long long compared = 0;
    // A short last read sets the fail state but still delivers bytes, so gcount keeps the loop
    // going for them. Here 256 full reads are followed by an empty one that ends it.
    while (a.read(left.data(), static_cast<std::streamsize>(left.size())) || a.gcount() > 0) {
        b.read(right.data(), static_cast<std::streamsize>(right.size()));
        ASSERT_EQ(a.gcount(), b.gcount()) << "at " << compared;
        ASSERT_TRUE(std::equal(left.begin(), left.begin() + a.gcount(), right.begin())) << "differs after " << compared;
        compared += a.gcount();
    }
    EXPECT_EQ(compared, kSize);
    // The loop stops when the source ends, so extra bytes at the end of the download would go
    // unseen without this read.
    EXPECT_FALSE(b.read(right.data(), 1)) << "the download is no longer than the upload";
}

}  // namespace
}  // namespace pelko::test
