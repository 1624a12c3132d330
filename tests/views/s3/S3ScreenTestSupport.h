#pragma once
// The S3 buckets screen made as the main window makes it, over a fake S3 answering three buckets
// and a listing of one folder and one object.

#include "Pelko/viewmodels/s3/S3ViewModel.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/s3/S3BucketListView.h"
#include "Pelko/views/shell/ScreenFactory.h"
#include "support/ui/ScreenTestSupport.h"
#include "viewmodels/s3/S3TestSupport.h"

#include <gtest/gtest.h>

#include <QTableView>

#include <memory>

namespace pelko::test {

// Three buckets in S3's order; "zeta-archive" has no creation date.
inline const std::string kBuckets =
    "<ListAllMyBucketsResult><Buckets>"
    "<Bucket><Name>media-files</Name><CreationDate>2024-05-06T07:08:09.000Z</CreationDate></Bucket>"
    "<Bucket><Name>zeta-archive</Name></Bucket>"
    "<Bucket><Name>app-logs-2024</Name><CreationDate>2023-01-02T03:04:05.000Z</CreationDate></Bucket>"
    "</Buckets></ListAllMyBucketsResult>";

inline void answerBuckets(S3FakeAws& aws) {
    aws.answer("ListBuckets", 200, kBuckets);
    aws.answer("ListObjectsV2", 200, objectsXml({"photos/"}, {"a.txt"}));
    for (const char* op : {"GetBucketLocation", "GetBucketVersioning", "GetBucketEncryption", "GetPublicAccessBlock",
                           "GetBucketTagging", "GetBucketPolicy", "GetBucketCors", "GetBucketLifecycleConfiguration"}) {
        aws.answer(op, 404, s3ErrorXml("NoSuchConfiguration", "none"));
    }
}

struct S3Screen {
    explicit S3Screen(S3FakeAws& aws, const char* profile = "work") : app(aws, profile) {}
    void show() {
        view.reset(dynamic_cast<S3BucketListView*>(makeScreen(NavigationItem::s3Buckets, *app.app)));
        ASSERT_NE(view, nullptr) << "the S3 buckets screen must be the bucket list";
        view->resize(1200, 700);
        view->show();
        ASSERT_TRUE(waitUntil([&] { return !view->viewModel()->isLoading(); }));
    }
    QTableView* table() const { return view->frame()->tableView(); }
    S3ViewModel* vm() const { return view->viewModel(); }

    TestApp app;
    std::unique_ptr<S3BucketListView> view;
};

}  // namespace pelko::test
