// The object table, its dialogs and the two inspectors offscreen, on the S3 buckets screen over a
// fake S3: the path bar, the filter and its placeholders, the footer, the selection bar and bulk
// delete, the row menus, the create-folder popover, drops, downloads, links, the copy sheet, the
// reset on a bucket change, and what each inspector shows.

#include "Pelko/aws/Xml.h"
#include "Pelko/models/s3/S3Preview.h"
#include "Pelko/views/frame/ContentStack.h"
#include "Pelko/views/frame/PlaceholderView.h"
#include "Pelko/views/frame/TableModel.h"
#include "Pelko/views/frame/TagEditorView.h"
#include "Pelko/views/frame/TagSection.h"
#include "Pelko/views/s3/S3BucketDetailView.h"
#include "Pelko/views/s3/S3CopyObjectSheet.h"
#include "Pelko/views/s3/S3ObjectDetailView.h"
#include "Pelko/views/s3/S3ObjectTableView.h"
#include "support/TempHome.h"
#include "support/ui/EventLoopWaits.h"
#include "views/s3/S3ScreenTestSupport.h"
#include "support/ui/ControlTexts.h"
#include "support/ui/Found.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <fstream>

namespace pelko {
namespace {

using test::answerBuckets;
using test::Gate;
using test::RecordedRequest;
using test::S3FakeAws;
using test::S3Screen;
using test::s3ErrorXml;
using test::waitUntil;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Builds the XML body the fake S3 returns for a ListObjectsV2 call. Keys and folder names go in as
// given, with no escaping, so a caller whose names hold "&" or "<" must pass them through
// xmlEscape first; sizes are plain byte counts.
std::string listing(const std::vector<std::string>& folders, const std::vector<std::pair<std::string, int>>& objects,
                    bool truncated = false) {
    std::string xml = std::string("<ListBucketResult><IsTruncated>") + (truncated ? "true" : "false") + "</IsTruncated>";
    // A truncated page carries the token that a request for the following page has to send back;
    // the paging test looks for "NEXT" in the continuation-token parameter.
    if (truncated) xml += "<NextContinuationToken>NEXT</NextContinuationToken>";
    // Objects are written ahead of the folders, so the order of this XML does not by itself give a
    // table with folders first. The objects share one LastModified, which the clipboard test
    // relies on when it reads the date text from one row and expects it on another.
    for (const auto& [key, size] : objects)
        xml += "<Contents><Key>" + key + "</Key><Size>" + std::to_string(size) +
               "</Size><LastModified>2024-05-06T07:08:09.000Z</LastModified><StorageClass>STANDARD</StorageClass></Contents>";
    for (const std::string& folder : folders) xml += "<CommonPrefixes><Prefix>" + folder + "</Prefix></CommonPrefixes>";
    return xml + "</ListBucketResult>";
}

// The screen with "media-files" selected, its root holding the folders photos/ and Photos2/ and
// the objects photo.jpg and "my notes.txt"; deeper folders hold one object each.
struct ObjectScreen {
    // The routes are registered before the screen is shown and the bucket selected, so the first
    // requests already find their answers. The flag is captured by value because the route is
    // still called long after this constructor has returned.
    explicit ObjectScreen(bool truncated = false) {
        answerBuckets(aws);
        aws.route("ListObjectsV2", [truncated](const RecordedRequest& r) {
            // A request without a prefix parameter is treated like one with an empty prefix: both
            // get the root listing.
            const std::string prefix = r.queryParam("prefix").value_or("");
            // Only the root listing can be truncated. Its two objects add up to 1500 + 500 = 2000
            // bytes, the "2 KB" the footer checks expect.
            if (prefix.empty())
                return aws::HttpResponse{200, {}, listing({"photos/", "Photos2/"}, {{"photo.jpg", 1500}, {"my notes.txt", 500}}, truncated)};
            // This folder has no rows, so waitForRows() would time out on it; a test that opens it
            // waits for isLoadingObjects() to end instead.
            if (prefix == "empty/") return aws::HttpResponse{200, {}, listing({}, {})};
            // Keys are full paths from the bucket's root, so the folder name is put in front:
            // "photos/2024/" lists "photos/2024/inside.txt" with 10 bytes. Any prefix works,
            // whether or not a parent listing mentions it.
            return aws::HttpResponse{200, {}, listing({}, {{prefix + "inside.txt", 10}})};
        });
        screen.show();
        screen.vm()->setSelectedBucketName("media-files");
        waitForRows();
    }
    // Holds until a page with at least one entry has loaded. It is a separate void method because
    // a fatal gtest assertion returns from its function and cannot stand in a constructor. On a
    // timeout only this helper is left; the calling test goes on with the failure recorded.
    void waitForRows() { ASSERT_TRUE(waitUntil([&] { return !vm()->isLoadingObjects() && !vm()->objects().empty(); })); }
    S3ViewModel* vm() const { return screen.vm(); }
    S3ObjectTableView* table() const { return screen.view->objectTable(); }
    // The first column's texts in the order the view shows them, after the filter has been
    // applied.
    QStringList names() const { return test::columnTexts(table()->tableView(), 0); }
    QStringList crumbs() const {
        QStringList texts;
        for (QToolButton* b : table()->breadcrumbButtons()) texts << b->text();
        return texts;
    }
    // Replaces the selection with the rows of the given keys; an empty list leaves nothing
    // selected. A row number found through the table's model is used as a row of the view's model,
    // so the keys must be present in the page on show.
    void selectRows(const QStringList& keys) {
        QTableView* view = table()->tableView();
        view->clearSelection();
        for (const QString& key : keys) {
            const int row = table()->model()->rowOfId(key);
            // Select without a clear flag lets the rows of several keys add up, and Rows widens
            // the one index to the whole row, as a click in the table would select it.
            view->selectionModel()->select(view->model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    // Fills a menu that is never shown and reads it back with separators as "-", so a test can
    // compare the entries and their grouping in one list without a popup waiting for input.
    QStringList menuTexts(const QStringList& keys) {
        QMenu menu;
        table()->fillRowMenu(menu, keys);
        QStringList texts;
        for (QAction* action : menu.actions()) texts << (action->isSeparator() ? "-" : action->text());
        return texts;
    }
    // Runs the first entry with exactly this text, on a menu built for one key. The menu is local
    // and gone on return, so work an action starts must not depend on it.
    void triggerMenu(const QString& key, const QString& text) {
        QMenu menu;
        table()->fillRowMenu(menu, {key});
        for (QAction* action : menu.actions()) {
            if (action->text() == text) return action->trigger();
        }
        // Reached only when no entry matched. The failure ends this helper, not the test that
        // called it.
        FAIL() << "no menu item " << text.toStdString();
    }

    // Declared before the screen, which is built on it: members are constructed in this order and
    // destroyed in reverse, so the fake outlives the screen that sends it requests.
    S3FakeAws aws;
    S3Screen screen{aws};
};

// Walks one truncated screen through the root, two nested folders, back up by the path bar, on to
// the next page and into an empty folder. The steps build on each other, because the current
// prefix and the request log carry over from one to the next.
TEST(S3ObjectTableView, PathBarColumnsFooterAndPaging) {
    ObjectScreen s(true);
    EXPECT_THAT(s.names(), ElementsAre("photos/", "Photos2/", "photo.jpg", "my notes.txt")) << "folders first";
    QAbstractItemModel* model = s.table()->tableView()->model();
    QStringList titles;
    for (int c = 0; c < model->columnCount(); ++c) titles << model->headerData(c, Qt::Horizontal).toString();
    EXPECT_THAT(titles, ElementsAre("Name", "Size", "Last Modified", "Storage Class"));
    // Rows 0 and 1 are the folders, so row 2 is photo.jpg. A folder has neither size nor storage
    // class and shows a dash in both columns.
    EXPECT_EQ(model->index(0, 1).data().toString(), "-");
    // Sizes are rounded to whole units: 1500 bytes read "2 KB".
    EXPECT_EQ(model->index(2, 1).data().toString(), "2 KB");
    EXPECT_EQ(model->index(0, 3).data().toString(), "-");
    EXPECT_EQ(model->index(2, 3).data().toString(), "STANDARD");
    EXPECT_FALSE(model->index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
    // The total counts the objects alone: 1500 + 500 = 2000 bytes. Folders are counted but add no
    // size.
    EXPECT_EQ(s.table()->footerText(), "2 folders | 2 objects | 2 KB");

    // At the root there is nowhere to go back to, so the button is hidden and the path bar holds
    // just the root crumb.
    EXPECT_TRUE(s.table()->backButton()->isHidden());
    EXPECT_THAT(s.crumbs(), ElementsAre("/"));
    // activateRows() stands in for the double-click. The object is tried first, while the prefix
    // is still empty, so a wrongly opened "folder" would show in currentPrefix().
    s.table()->activateRows({"photo.jpg"});
    EXPECT_EQ(s.vm()->currentPrefix(), "") << "a double-click on an object does nothing";
    s.table()->activateRows({"photos/"});
    s.waitForRows();
    // openFolder() takes the full prefix from the bucket's root, not a name relative to the folder
    // on show. The crumbs come from its parts: "photos/2024/" gives "/", "photos" and "2024".
    s.vm()->openFolder("photos/2024/");
    s.waitForRows();
    EXPECT_FALSE(s.table()->backButton()->isHidden());
    EXPECT_THAT(s.crumbs(), ElementsAre("/", "photos", "2024"));
    EXPECT_EQ(s.table()->footerText(), "1 object | 10 bytes");
    // Crumb 1 is "photos", the first folder below the root. Its click must ask for the prefix up
    // to and including that part, "photos/", not for the crumb's bare text.
    test::elementAt(s.table()->breadcrumbButtons(), 1, "the breadcrumb buttons")->click();
    s.waitForRows();
    EXPECT_EQ(s.aws.requestsOf("ListObjectsV2").back().queryParam("prefix"), "photos/");
    test::elementAt(s.table()->breadcrumbButtons(), 0, "the breadcrumb buttons")->click();
    s.waitForRows();
    EXPECT_EQ(s.vm()->currentPrefix(), "");

    // Back at the root, the truncated listing brings the page bar into view.
    EXPECT_FALSE(s.table()->pageBar()->isHidden());
    // The fake ignores the token and answers with the same root page, so the rows say nothing
    // about paging here; what counts is that the request carries the token from the previous
    // answer.
    s.table()->nextPageButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isLoadingObjects(); }));
    EXPECT_EQ(s.aws.requestsOf("ListObjectsV2").back().queryParam("continuation-token"), "NEXT");

    // The page stays without rows, so the wait looks at the loading flag alone.
    s.vm()->openFolder("empty/");
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isLoadingObjects(); }));
    // For an empty folder the placeholder takes the table's place in the stack, and the footer
    // goes away rather than showing zero counts.
    EXPECT_EQ(s.table()->mainArea()->currentWidget(), s.table()->placeholder());
    EXPECT_EQ(s.table()->placeholder()->title(), "No Objects");
    EXPECT_EQ(s.table()->placeholder()->description(), "No objects found at this path.");
    EXPECT_TRUE(s.table()->footer()->isHidden());
}

TEST(S3ObjectTableView, FilterMatchesDisplayNamesOfThePage) {
    ObjectScreen s;
    // The cases pin the matching rule: upper or lower case makes no difference, a match may lie
    // anywhere in the name, a folder's name keeps its trailing slash, and a filter of one space is
    // not trimmed away but finds "my notes.txt". An empty filter shows the whole page.
    struct Case {
        QString filter;
        QStringList shown;
    } cases[] = {
        {"PHOTO", {"photos/", "Photos2/", "photo.jpg"}},
        {"/", {"photos/", "Photos2/"}},
        {" ", {"my notes.txt"}},
        {"", {"photos/", "Photos2/", "photo.jpg", "my notes.txt"}},
    };
    for (const Case& c : cases) {
        s.table()->filterField()->setText(c.filter);
        EXPECT_EQ(s.names(), c.shown) << c.filter.toStdString();
        // The clear button follows the raw text, so it is there for the single space as well.
        EXPECT_EQ(s.table()->clearFilterButton()->isHidden(), c.filter.isEmpty());
    }
    // A filter that hides every row gives a placeholder of its own, which quotes the filter, so
    // that it cannot be mistaken for a folder with no objects.
    s.table()->filterField()->setText("zzz");
    EXPECT_EQ(s.table()->mainArea()->currentWidget(), s.table()->placeholder());
    EXPECT_EQ(s.table()->placeholder()->title(), "No Matching Objects");
    EXPECT_EQ(s.table()->placeholder()->description(), "No objects match \"zzz\".");
    EXPECT_EQ(s.table()->footerText(), "2 folders | 2 objects | 2 KB") << "the footer counts the whole page";
    // Clearing through the button must bring back all four rows, not just empty the field.
    s.table()->clearFilterButton()->click();
    EXPECT_EQ(s.names().size(), 4);
}

// One selected row goes to the view model as the selected object; with two or more there is no
// single object, and the selection bar with its bulk actions takes over. The delete then goes out
// as one DeleteObjects request.
TEST(S3ObjectTableView, SelectionBarAndBulkDelete) {
    ObjectScreen s;
    s.aws.route("DeleteObjects", &test::allDeleted);
    s.selectRows({"photos/"});
    EXPECT_EQ(s.vm()->selectedObjectKey(), "photos/") << "a folder selected alone counts";
    EXPECT_TRUE(s.table()->selectionBar()->isHidden());
    s.selectRows({"photos/", "photo.jpg"});
    EXPECT_FALSE(s.vm()->selectedObjectKey());
    EXPECT_FALSE(s.table()->selectionBar()->isHidden());
    // The label counts rows, so the folder is one of the "2 objects".
    EXPECT_EQ(s.table()->selectionLabel()->text(), "2 objects selected");

    // The click returns while the confirmation is still open, which is what lets the test read the
    // box and press its buttons.
    s.table()->deleteSelectedButton()->click();
    QMessageBox* box = s.table()->openConfirmation();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "Delete 2 Objects?");
    EXPECT_EQ(box->informativeText(), "Are you sure you want to delete 2 selected objects? This action cannot be undone.");
    test::child<QPushButton>(box, "confirmButton")->click();
    // The rows are deselected as soon as the deletion is confirmed, before any request is seen, so
    // the selection does not hold on to keys that are about to vanish.
    EXPECT_TRUE(s.table()->selectedKeys().isEmpty()) << "emptied before the deletion";
    ASSERT_TRUE(waitUntil([&] { return s.aws.requestsOf("DeleteObjects").size() == 1; }));
    const std::string body = s.aws.requestsOf("DeleteObjects")[0].body;
    // The folder is sent under its own key with the trailing slash, next to the object, in the
    // same request.
    EXPECT_THAT(body, HasSubstr("<Key>photos/</Key>"));
    EXPECT_THAT(body, HasSubstr("<Key>photo.jpg</Key>"));
}

// Delete in the object table asks as its own controls do: the row menu's "Delete" for one object,
// "Delete Selected" for several rows; a folder alone, or Backspace, asks nothing.
TEST(S3ObjectTableView, DeleteKeyAsksToDeleteTheSelectedObjects) {
    // An empty title stands for "no confirmation", and then deleted is empty too. Otherwise the
    // number of keys in deleted tells which request is expected: one key means DeleteObject, more
    // mean DeleteObjects.
    struct Case {
        const char* name;
        QStringList selected;
        Qt::Key key;
        QString title;  // empty: no confirmation
        std::vector<std::string> deleted;
    };
    const Case cases[] = {
        {"one object", {"photo.jpg"}, Qt::Key_Delete, "Delete Object?", {"photo.jpg"}},
        {"an object and a folder", {"photos/", "my notes.txt"}, Qt::Key_Delete, "Delete 2 Objects?",
         {"photos/", "my notes.txt"}},
        {"a folder alone", {"photos/"}, Qt::Key_Delete, QString(), {}},
        {"nothing selected", {}, Qt::Key_Delete, QString(), {}},
        {"Backspace", {"photo.jpg"}, Qt::Key_Backspace, QString(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new screen, so that no confirmation, selection or recorded request of
        // an earlier case can satisfy or spoil the checks of the next.
        ObjectScreen s;
        // Both kinds of deletion are answered in every case, so a request of the wrong kind shows
        // up in the counts below instead of as an unanswered call.
        s.aws.answer("DeleteObject", 204, "");
        s.aws.route("DeleteObjects", &test::allDeleted);
        s.selectRows(c.selected);
        QTableView* view = s.table()->tableView();
        view->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(view, c.key);
        QMessageBox* box = s.table()->openConfirmation();
        if (c.title.isEmpty()) {
            EXPECT_EQ(box, nullptr) << "asked " << (box ? box->windowTitle().toStdString() : "");
            // Pending work gets its turn before the request log is read; right after the key
            // press, an empty log would prove little.
            test::drainAsync();
            EXPECT_TRUE(s.aws.requestsOf("DeleteObject").empty());
            EXPECT_TRUE(s.aws.requestsOf("DeleteObjects").empty());
            continue;
        }
        ASSERT_NE(box, nullptr) << "Delete opened no confirmation";
        EXPECT_EQ(box->windowTitle(), c.title);
        EXPECT_TRUE(s.aws.requestsOf("DeleteObject").empty() && s.aws.requestsOf("DeleteObjects").empty())
            << "nothing is deleted before the answer";
        test::child<QPushButton>(box, "confirmButton")->click();
        // A single object is deleted by a request on its own path, for example "/photo.jpg", with
        // no bucket name in front. Several keys travel in the body of one DeleteObjects request.
        if (c.deleted.size() == 1) {
            ASSERT_TRUE(waitUntil([&] { return s.aws.requestsOf("DeleteObject").size() == 1; }));
            EXPECT_EQ(s.aws.requestsOf("DeleteObject")[0].path(), "/" + c.deleted[0]);
        } else {
            ASSERT_TRUE(waitUntil([&] { return s.aws.requestsOf("DeleteObjects").size() == 1; }));
            const std::string body = s.aws.requestsOf("DeleteObjects")[0].body;
            for (const std::string& key : c.deleted) EXPECT_THAT(body, HasSubstr("<Key>" + key + "</Key>"));
        }
    }
}

TEST(S3ObjectTableView, CtrlCCopiesTheSelectedObjectsAsTabSeparatedLinesUnderTheHeader) {
    ObjectScreen s;
    QTableView* view = s.table()->tableView();
    // The date's text is taken from the table rather than written out here. It is read from
    // photo.jpg and serves for "my notes.txt" because listing() gives both the same LastModified.
    const int row = s.table()->model()->rowOfId("photo.jpg");
    const QString modified = view->model()->index(row, 2).data().toString();
    // A dash would mean that the date was not read, and the comparison below would then prove
    // nothing about it.
    ASSERT_NE(modified, "-");
    // Chosen with the object first and the folder second, while the text is expected in table
    // order, with the folder on top.
    s.selectRows({"my notes.txt", "photos/"});
    // A known text is put on the clipboard first, so that leftover content cannot pass for the
    // copy.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    // Cells are copied as displayed, so the folder's missing values come out as dashes and the
    // size as "500 bytes". Every line ends with a newline, the last one included.
    EXPECT_EQ(QApplication::clipboard()->text(), "Name\tSize\tLast Modified\tStorage Class\n"
                                                 "photos/\t-\t-\t-\n"
                                                 "my notes.txt\t500 bytes\t" + modified + "\tSTANDARD\n");
}

// Checks which entries a row offers, then runs the object entries that need no sheet: the two
// links, the download and the single delete. The clipboard and the request log are shared by the
// steps, so their order matters.
TEST(S3ObjectTableView, RowMenusAndTheirActions) {
    ObjectScreen s;
    EXPECT_THAT(s.menuTexts({"photos/"}), ElementsAre("Open Folder"));
    EXPECT_THAT(s.menuTexts({"photo.jpg", "photos/"}),
                ElementsAre("Download", "-", "Copy S3 URI", "Copy Presigned URL", "-", "Duplicate...", "Rename...", "-",
                            "Delete"))
        << "the first key given decides";
    EXPECT_TRUE(s.menuTexts({}).isEmpty()) << "empty table space";

    // The S3 URI holds the key as it is, with the space left in. The presigned link further down
    // needs it percent-encoded as "my%20notes.txt".
    s.triggerMenu("my notes.txt", "Copy S3 URI");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "s3://media-files/my notes.txt");
    s.triggerMenu("my notes.txt", "Copy Presigned URL");
    ASSERT_TRUE(waitUntil([&] { return QGuiApplication::clipboard()->text().startsWith("https://"); }));
    const QString link = QGuiApplication::clipboard()->text();
    // The link is valid for 3600 seconds, one hour.
    EXPECT_TRUE(link.contains("X-Amz-Expires=3600")) << link.toStdString();
    EXPECT_TRUE(link.contains("my%20notes.txt")) << link.toStdString();
    EXPECT_EQ(s.aws.requestsOf("GetObject").size(), 0u) << "a link sends nothing";

    // Download into a temporary folder.
    QTemporaryDir dir;
    QString suggested;
    // The chooser replaces the save dialog, which would otherwise wait for a user. It records the
    // name offered and returns a path with another name, so the test can tell the suggestion from
    // the place the file is really written to. Both captured variables must outlive the download.
    s.table()->setSavePathChooser([&](const QString& name) {
        suggested = name;
        return dir.filePath("saved.txt");
    });
    s.aws.answer("GetObject", 200, "the notes");
    s.triggerMenu("my notes.txt", "Download");
    // The file's existence alone is not enough, since it may be there before all of its content
    // is; the transfer has to be over as well.
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(dir.filePath("saved.txt")) && !s.vm()->isTransferring(); }));
    EXPECT_EQ(suggested, "my notes.txt");
    EXPECT_EQ(test::readFile(dir.filePath("saved.txt").toStdString()), "the notes");

    // Single delete, confirmed with the display name.
    s.vm()->openFolder("photos/");
    s.waitForRows();
    s.aws.answer("DeleteObject", 204, "");
    // The menu gets the full key while the question shows only "inside.txt". The request path
    // below proves that the full key, not the display name, is what gets deleted.
    s.triggerMenu("photos/inside.txt", "Delete");
    QMessageBox* box = s.table()->openConfirmation();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "Delete Object?");
    EXPECT_EQ(box->informativeText(), "Are you sure you want to delete \"inside.txt\"? This action cannot be undone.");
    test::child<QPushButton>(box, "confirmButton")->click();
    ASSERT_TRUE(waitUntil([&] { return s.aws.requestsOf("DeleteObject").size() == 1; }));
    EXPECT_EQ(s.aws.requestsOf("DeleteObject")[0].path(), "/photos/inside.txt");
}

// Qt reads "&" in a button's text as a shortcut marker and may take "<...>" in a label as rich
// text. Folder names are free text, so both must come out literally, on screen and for a screen
// reader.
TEST(S3ObjectTableView, FolderNamesWithAnAmpersandAreDrawnAndHeardAsWrittenOnEveryControl) {
    const std::string outer = "R&D notes/";
    const std::string inner = outer + "qa folder <1> & \"x\"/";
    S3FakeAws aws;
    answerBuckets(aws);
    // The request's prefix is compared with the plain names, while the names put into the XML are
    // escaped, because a raw "&" or "<" would not be well-formed there. The lambda refers to outer
    // and inner, which are declared ahead of the fake and so outlive it.
    aws.route("ListObjectsV2", [&](const RecordedRequest& r) {
        const std::string prefix = r.queryParam("prefix").value_or("");
        if (prefix.empty()) return aws::HttpResponse{200, {}, listing({aws::xmlEscape(outer)}, {})};
        if (prefix == outer) return aws::HttpResponse{200, {}, listing({aws::xmlEscape(inner)}, {})};
        return aws::HttpResponse{200, {}, listing({}, {{aws::xmlEscape(prefix + "R&D.txt"), 10}})};
    });
    S3Screen screen{aws};
    screen.show();
    screen.vm()->setSelectedBucketName("media-files");
    S3ObjectTableView* table = screen.view->objectTable();
    ASSERT_TRUE(waitUntil([&] { return !screen.vm()->isLoadingObjects() && !screen.vm()->objects().empty(); }));
    const QString innerKey = QString::fromStdString(inner);
    table->activateRows({QString::fromStdString(outer)});
    // Waits for the expected key to appear in the table instead of for loading to end, so the step
    // into the next folder cannot start on the rows of the previous one.
    ASSERT_TRUE(waitUntil([&] { return table->model()->rowOfId(innerKey) >= 0; }));
    table->activateRows({innerKey});
    ASSERT_TRUE(waitUntil([&] { return table->model()->rowOfId(innerKey + "R&D.txt") >= 0; }));
    // Selecting the only row makes R&D.txt the selected object, so the rest of the screen has that
    // name to show as well.
    table->tableView()->selectRow(0);
    // Three crumbs are due: the root and the two folders. The check for visibility matters because
    // a crumb that exists but has not been shown yet would not count as a drawn control.
    ASSERT_TRUE(waitUntil([&] {
        const QList<QToolButton*> crumbs = table->breadcrumbButtons();
        return crumbs.size() == 3 && std::all_of(crumbs.begin(), crumbs.end(), [](QToolButton* b) { return b->isVisible(); });
    }));

    // Widget by widget, the path bar's crumbs and whatever else of the screen carries a name.
    for (const auto& [name, crumbs] : {std::pair{QStringLiteral("R&D notes"), 1u},
                                       std::pair{QStringLiteral("qa folder <1> & \"x\""), 1u},
                                       std::pair{QStringLiteral("R&D.txt"), 0u}}) {
        std::vector<std::string> shown;
        EXPECT_EQ(test::controlsNotAsWritten(screen.view.get(), name, &shown), "") << name.toStdString();
        EXPECT_EQ(shown.size(), crumbs) << name.toStdString() << "\n" << ::testing::PrintToString(shown);
    }
    // A crumb still opens its folder.
    table->breadcrumbButtons()[1]->click();
    // Crumb 1 is the outer folder, whose listing holds the inner one. Its reappearance shows that
    // the click used the real key rather than an escaped label text.
    ASSERT_TRUE(waitUntil([&] { return table->model()->rowOfId(innerKey) >= 0; }));
}

TEST(S3ObjectTableView, CopySheetValidityAndSubmission) {
    // Validity is a comparison of exact text plus a check for blank input. With "a/b.txt" as the
    // source, a trailing space or a capital "A" makes a different key and is accepted, while the
    // unchanged key and white space alone are refused.
    struct Case {
        QString destination;
        bool valid;
    } cases[] = {
        {"a/b.txt", false}, {"a/b.txt ", true}, {" \t", false}, {"", false}, {"  a/c.txt", true}, {"A/b.txt", true},
    };
    for (const Case& c : cases) EXPECT_EQ(S3CopyObjectSheet::isValid(c.destination, "a/b.txt"), c.valid) << c.destination.toStdString();

    ObjectScreen s;
    s.triggerMenu("photo.jpg", "Duplicate...");
    S3CopyObjectSheet* sheet = s.table()->copySheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->title(), "Duplicate Object");
    // The field starts with the source key, which is not a valid destination, so the default
    // button stays disabled until the text changes.
    EXPECT_EQ(sheet->destinationField()->text(), "photo.jpg");
    EXPECT_FALSE(sheet->defaultButton()->isEnabled());
    sheet->destinationField()->setText("copy.jpg");
    ASSERT_TRUE(sheet->defaultButton()->isEnabled());

    // A 404 on the look-up means that the destination is free, so the copy goes ahead without a
    // question. The copy itself is then made to fail.
    s.aws.answer("HeadObject", 404, "");
    s.aws.answer("CopyObject", 500, s3ErrorXml("InternalError", "copy refused"));
    sheet->defaultButton()->click();
    // Both conditions are needed: the error text has to be there, and the sheet must be idle again
    // before it can be submitted a second time.
    ASSERT_TRUE(waitUntil([&] { return sheet->errorText().has_value() && !sheet->isBusy(); }));
    EXPECT_TRUE(sheet->isVisible()) << "a failure keeps the sheet open";
    EXPECT_EQ(sheet->errorText(), "copy refused");
    EXPECT_EQ(sheet->destinationField()->text(), "copy.jpg");
    ASSERT_EQ(s.aws.requestsOf("HeadObject").size(), 1u) << "the destination is looked up first";
    EXPECT_EQ(s.aws.requestsOf("HeadObject")[0].path(), "/copy.jpg");

    // The new answer replaces the failing one, and the same sheet is submitted again with its text
    // unchanged.
    s.aws.answer("CopyObject", 200, "<CopyObjectResult/>");
    // A sheet that has done its work may be deleted as well as hidden. The QPointer turns null in
    // that case, so the wait below never touches a dangling pointer.
    QPointer<S3CopyObjectSheet> open = sheet;
    sheet->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return open.isNull() || !open->isVisible(); }));
    // back() picks the second attempt; the refused copy is still the first entry in the log. The
    // request goes to the destination's path, and the source is named in a header as bucket and
    // key.
    EXPECT_EQ(s.aws.requestsOf("CopyObject").back().path(), "/copy.jpg");
    EXPECT_EQ(s.aws.requestsOf("CopyObject").back().header("x-amz-copy-source"), "media-files/photo.jpg");

    // A key with a leading space: unchanged, it is its own destination; the key is sent as typed.
    QString sent;
    // This sheet is built without the table, so the operation it is given can record the key
    // directly. Calling done with no value reports success. The operation writes to sent by
    // reference, so that string must live as long as the sheet can submit.
    auto* spaced = new S3CopyObjectSheet(S3CopyObjectSheet::Kind::rename, " k",
                                         [&](const QString& key, FormSheet::OperationDone done) {
                                             sent = key;
                                             done(std::nullopt);
                                         });
    // Success may close and delete the sheet, so it is tracked by a QPointer and closed at the end
    // only if it is still there.
    QPointer<S3CopyObjectSheet> spacedOpen(spaced);
    spaced->show();
    EXPECT_FALSE(spaced->defaultButton()->isEnabled()) << "\" k\" unchanged would be sent as itself";
    spaced->destinationField()->setText(" k2");
    ASSERT_TRUE(spaced->defaultButton()->isEnabled());
    spaced->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !sent.isEmpty(); }));
    EXPECT_EQ(sent, " k2");
    if (spacedOpen) spacedOpen->reject();

    // Renaming uses the same sheet class with another title and button text.
    s.triggerMenu("photo.jpg", "Rename...");
    ASSERT_NE(s.table()->copySheet(), nullptr);
    EXPECT_EQ(s.table()->copySheet()->title(), "Rename Object");
    EXPECT_EQ(s.table()->copySheet()->defaultButton()->text(), "Rename");
}

// Follows one sheet through Cancel and then Replace. Until the question is answered the
// destination must stay untouched, because a copy onto an existing key overwrites that object.
TEST(S3ObjectTableView, RenamingOntoAnExistingKeyAsksFirstNamingTheKey) {
    ObjectScreen s;
    // A 200 on the look-up means that the destination exists. The answer for DeleteObject is there
    // because a rename also has to remove the source after the copy.
    s.aws.answer("HeadObject", 200, "");
    s.aws.answer("CopyObject", 200, "<CopyObjectResult/>");
    s.aws.answer("DeleteObject", 204, "");
    s.triggerMenu("photo.jpg", "Rename...");
    S3CopyObjectSheet* sheet = s.table()->copySheet();
    ASSERT_NE(sheet, nullptr);
    sheet->destinationField()->setText("my notes.txt");
    sheet->defaultButton()->click();
    // The question can only appear once the look-up has been answered, hence the wait.
    ASSERT_TRUE(waitUntil([&] { return sheet->replaceConfirmation() != nullptr; }));
    QMessageBox* box = sheet->replaceConfirmation();
    EXPECT_EQ(box->windowTitle(), "Replace Object?");
    EXPECT_EQ(box->informativeText(), "An object named \"my notes.txt\" already exists. Replacing it cannot be undone.");
    EXPECT_TRUE(s.aws.requestsOf("CopyObject").empty()) << "nothing is written before the answer";

    test::child<QPushButton>(box, "cancelButton")->click();
    // Cancel ends the attempt like a failure: a message appears and the sheet becomes idle with
    // its text kept, so it can be submitted again.
    ASSERT_TRUE(waitUntil([&] { return sheet->errorText().has_value() && !sheet->isBusy(); }));
    EXPECT_TRUE(sheet->isVisible()) << "Cancel keeps the sheet open";
    EXPECT_EQ(sheet->errorText(), "Not replaced: an object named \"my notes.txt\" exists.");
    EXPECT_TRUE(s.aws.requestsOf("CopyObject").empty());

    QPointer<S3CopyObjectSheet> open = sheet;
    // The second attempt looks the destination up again and asks again; the earlier answer is not
    // remembered. That is why two HeadObject requests are expected further down, but a single
    // CopyObject.
    sheet->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return sheet->replaceConfirmation() != nullptr; }));
    test::child<QPushButton>(sheet->replaceConfirmation(), "confirmButton")->click();
    ASSERT_TRUE(waitUntil([&] { return open.isNull() || !open->isVisible(); }));
    ASSERT_EQ(s.aws.requestsOf("CopyObject").size(), 1u);
    EXPECT_EQ(s.aws.requestsOf("CopyObject")[0].path(), "/my%20notes.txt");
    EXPECT_EQ(s.aws.requestsOf("HeadObject").size(), 2u);

    // A refused look-up writes nothing and says why.
    s.aws.answer("HeadObject", 403, "");
    // The sheet can be gone while the rename is still running, so the next action waits until the
    // view model is free.
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isPerformingAction(); }));
    s.triggerMenu("photo.jpg", "Duplicate...");
    // The variable is pointed at the new sheet; the previous one may already have been deleted.
    sheet = s.table()->copySheet();
    ASSERT_NE(sheet, nullptr);
    sheet->destinationField()->setText("other.jpg");
    sheet->defaultButton()->click();
    // A 403 says neither that the key exists nor that it is free, so no question is asked and no
    // copy is sent. The CopyObject count stays at the 1 left by the rename.
    ASSERT_TRUE(waitUntil([&] { return sheet->errorText().has_value() && !sheet->isBusy(); }));
    EXPECT_TRUE(sheet->errorText().has_value());
    EXPECT_EQ(s.aws.requestsOf("CopyObject").size(), 1u);
    sheet->reject();
}

// Goes through the popover's whole life: how it is announced, a blank name, a name with spaces
// around it, the selection afterwards, and opening and closing by the same button.
TEST(S3ObjectTableView, CreateFolderPopover) {
    ObjectScreen s;
    s.aws.answer("PutObject", 200, "");
    // An object is selected beforehand so that the later check for a cleared selection has
    // something to clear.
    s.selectRows({"photo.jpg"});
    ASSERT_EQ(s.vm()->selectedObjectKey(), "photo.jpg");
    s.table()->createFolderButton()->click();
    ASSERT_TRUE(s.table()->createFolderPopover()->isVisible());
    // A screen reader reaches it: a named dialog among the application's windows.
    QAccessibleInterface* popover = QAccessible::queryAccessibleInterface(s.table()->createFolderPopover());
    ASSERT_NE(popover, nullptr);
    EXPECT_EQ(popover->role(), QAccessible::Dialog);
    EXPECT_EQ(popover->text(QAccessible::Name), "Create Folder");
    QAccessibleInterface* application = QAccessible::queryAccessibleInterface(qApp);
    // Being a child of the accessible application makes the popover a window of its own for a
    // screen reader, although its parent widget is the table.
    EXPECT_GE(application->indexOfChild(popover), 0);
    EXPECT_EQ(s.table()->createFolderPopover()->parentWidget(), s.table());
    EXPECT_TRUE(s.table()->folderNameField()->text().isEmpty());
    // A name made of spaces counts as blank, and both ways to submit it are tried: the button is
    // disabled, and Return must not get past that.
    s.table()->folderNameField()->setText("   ");
    EXPECT_FALSE(s.table()->createFolderConfirmButton()->isEnabled());
    QTest::keyClick(s.table()->folderNameField(), Qt::Key_Return);
    EXPECT_TRUE(s.aws.requestsOf("PutObject").empty()) << "Return does nothing for a blank name";
    // Spaces around the name are trimmed and a slash is added, so " reports " creates the key
    // "reports/". The copy sheet differs here: it sends a key with its leading space as typed.
    s.table()->folderNameField()->setText(" reports ");
    s.table()->createFolderConfirmButton()->click();
    // The popover closes on the click, without waiting for the request to be answered.
    EXPECT_FALSE(s.table()->createFolderPopover()->isVisible());
    ASSERT_TRUE(waitUntil([&] { return s.aws.requestsOf("PutObject").size() == 1; }));
    EXPECT_EQ(s.aws.requestsOf("PutObject")[0].path(), "/reports/");
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isPerformingAction(); }));
    EXPECT_FALSE(s.vm()->selectedObjectKey()) << "a new folder clears the selected object";
    EXPECT_TRUE(s.table()->selectedKeys().isEmpty()) << "and its row";

    // The button has to be usable again before the popover can be opened a second time.
    ASSERT_TRUE(waitUntil([&] { return s.table()->createFolderButton()->isEnabled(); }));
    s.table()->createFolderButton()->click();
    EXPECT_TRUE(s.table()->folderNameField()->text().isEmpty()) << "opens with an empty name each time";
    s.table()->createFolderButton()->click();
    EXPECT_FALSE(s.table()->createFolderPopover()->isVisible()) << "a second click closes it";
}

TEST(S3ObjectTableView, TheCreateFolderFieldHasTheKeysAndReturnCreatesOnce) {
    ObjectScreen s;
    s.aws.answer("PutObject", 200, "");
    s.table()->createFolderButton()->click();
    QWidget* popover = s.table()->createFolderPopover();
    ASSERT_TRUE(popover->isVisible());
    // The popover's keyboard focus is the name field: what the window gets once active goes there.
    ASSERT_EQ(popover->focusWidget(), s.table()->folderNameField()) << "typing goes to the name field";
    // The keys go to whatever widget has the popover's focus, not to the name field directly, so
    // the text ends up in the field only if the focus is right.
    QTest::keyClicks(popover->focusWidget(), "drafts");
    EXPECT_EQ(s.table()->folderNameField()->text(), "drafts");
    QTest::keyClick(popover->focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(popover->isVisible());
    // The view model is also idle before the work starts, so the wait asks for a recorded request
    // as well.
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isPerformingAction() && !s.aws.requestsOf("PutObject").empty(); }));
    // Return in a dialog's field can reach both the field and a default button, which would send
    // the request twice; the exact count rules that out.
    ASSERT_EQ(s.aws.requestsOf("PutObject").size(), 1u) << "one folder for one Return";
    EXPECT_EQ(s.aws.requestsOf("PutObject")[0].path(), "/drafts/");
}

TEST(S3ObjectTableView, ADropUploadsTheFilesAndSkipsTheWebLinkUnderTheTransferCard) {
    ObjectScreen s;
    QTemporaryDir dir;
    // Each file contains its own name, so a request body shows which file was sent. The stream is
    // a temporary and closes at the end of the statement, so the content is on disk before the
    // drop.
    for (const char* name : {"one.txt", "two.txt"}) std::ofstream(dir.filePath(name).toStdString()) << name;
    Gate gate;
    // The gate holds back the answers to the uploads, which keeps the first file in transfer while
    // the card is inspected.
    s.aws.answerAfter("PutObject", gate, 200, "");

    QMimeData data;
    // The web link sits between the two files, so skipping it must not end the list early: two.txt
    // still has to follow.
    data.setUrls({QUrl::fromLocalFile(dir.filePath("one.txt")), QUrl("https://example.com/page"),
                  QUrl::fromLocalFile(dir.filePath("two.txt"))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // sendEvent() delivers the event before it returns, so the drop highlight can be checked on
    // the very next lines.
    QCoreApplication::sendEvent(s.table(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_TRUE(s.table()->isDropTargeted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(s.table(), &drop);
    EXPECT_FALSE(s.table()->isDropTargeted());

    ASSERT_TRUE(s.table()->transferCard()->isVisible());
    // The total counts the files alone, so three dropped links give "of 2".
    EXPECT_EQ(s.table()->transferLabel()->text(), "Uploading 1 of 2: one.txt");
    EXPECT_TRUE(s.table()->transferBar()->isVisible());
    EXPECT_FALSE(s.table()->uploadButton()->isEnabled());
    // Nothing can finish before this; a wait placed ahead of it would time out.
    gate.open();
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isTransferring(); }));
    EXPECT_FALSE(s.table()->transferCard()->isVisible());
    // The files are sent in the order they were dropped, and their names become keys at the root,
    // the folder on show.
    const auto puts = s.aws.requestsOf("PutObject");
    ASSERT_EQ(puts.size(), 2u);
    EXPECT_EQ(puts[0].path(), "/one.txt");
    EXPECT_EQ(puts[1].path(), "/two.txt");

    // The open panel's files go the same way; a cancelled panel sends nothing.
    s.table()->setOpenPathsChooser([] { return QStringList(); });
    // An empty list is what a cancelled panel returns, and it must not start a transfer.
    s.table()->uploadButton()->click();
    EXPECT_FALSE(s.vm()->isTransferring());
    s.table()->setOpenPathsChooser([&] { return QStringList{dir.filePath("two.txt")}; });
    ASSERT_TRUE(waitUntil([&] { return s.table()->uploadButton()->isEnabled(); }));
    s.table()->uploadButton()->click();
    // The third request is the one from the panel; the first two came from the drop.
    ASSERT_TRUE(waitUntil([&] { return s.aws.requestsOf("PutObject").size() == 3 && !s.vm()->isTransferring(); }));
    EXPECT_EQ(s.aws.requestsOf("PutObject")[2].body, "two.txt");

    QMimeData links;
    links.setUrls({QUrl("https://example.com/a")});
    QDragEnterEvent linkEnter(QPoint(10, 10), Qt::CopyAction, &links, Qt::LeftButton, Qt::NoModifier);
    linkEnter.ignore();
    QCoreApplication::sendEvent(s.table(), &linkEnter);
    EXPECT_FALSE(s.table()->isDropTargeted()) << "only file links are taken";
}

// Sets up a filter, a selection and an open question for one bucket, then switches to another. Any
// of them left over would act on keys that belong to the first bucket.
TEST(S3ObjectTableView, ABucketChangeResetsFilterSelectionAndDialogs) {
    ObjectScreen s;
    // The filter keeps both rows that are selected next, so filter and selection are in force
    // together.
    s.table()->filterField()->setText("photo");
    s.selectRows({"photos/", "photo.jpg"});
    s.table()->deleteSelectedButton()->click();
    // The bucket change may delete the box, so it is held by a QPointer and may be null as well as
    // hidden afterwards.
    QPointer<QMessageBox> box = s.table()->openConfirmation();
    ASSERT_FALSE(box.isNull());
    s.vm()->setSelectedBucketName("app-logs-2024");
    // The filter and the selection must be reset by the time the setter returns; only the closing
    // of the box is given time.
    EXPECT_TRUE(s.table()->filterField()->text().isEmpty());
    EXPECT_TRUE(s.table()->selectedKeys().isEmpty());
    ASSERT_TRUE(waitUntil([&] { return box.isNull() || !box->isVisible(); }));
    EXPECT_TRUE(s.aws.requestsOf("DeleteObjects").empty()) << "the other bucket's keys are never sent";
}

// Loads one bucket with an answer for each section of the inspector, then checks the displayed
// texts, the two confirmations and the lock on the controls while a write is running.
TEST(S3BucketDetailView, ShowsWhatTheViewModelLoaded) {
    S3FakeAws aws;
    answerBuckets(aws);
    // An empty LocationConstraint is how S3 reports us-east-1, the region expected below.
    aws.answer("GetBucketLocation", 200, "<LocationConstraint/>");
    aws.answer("GetBucketVersioning", 200, "<VersioningConfiguration><Status>Enabled</Status></VersioningConfiguration>");
    aws.answer("GetPublicAccessBlock", 200,
               "<PublicAccessBlockConfiguration><BlockPublicAcls>true</BlockPublicAcls><IgnorePublicAcls>true</IgnorePublicAcls>"
               "<BlockPublicPolicy>true</BlockPublicPolicy><RestrictPublicBuckets>false</RestrictPublicBuckets></PublicAccessBlockConfiguration>");
    // The tags arrive as b, A, a and are expected as A, a, b. Keys that differ only in case are
    // separate tags, and both must be kept.
    aws.answer("GetBucketTagging", 200,
               "<Tagging><TagSet><Tag><Key>b</Key><Value>2</Value></Tag><Tag><Key>A</Key><Value>1</Value></Tag>"
               "<Tag><Key>a</Key><Value>3</Value></Tag></TagSet></Tagging>");
    // The keys are out of order at both levels, so the checks below can see that the shown policy
    // is sorted inside nested objects too.
    aws.answer("GetBucketPolicy", 200, R"({"b": 1, "a": {"d": 2, "c": 3}})");
    // A maximum age of 0 is a set value and has to be shown as "0", not left out as if it were
    // missing.
    aws.answer("GetBucketCors", 200,
               "<CORSConfiguration><CORSRule><AllowedOrigin>https://x</AllowedOrigin><AllowedMethod>GET</AllowedMethod>"
               "<AllowedMethod>PUT</AllowedMethod><MaxAgeSeconds>0</MaxAgeSeconds></CORSRule></CORSConfiguration>");
    // One day is expected in the singular, "After 1 day".
    aws.answer("GetBucketLifecycleConfiguration", 200,
               "<LifecycleConfiguration><Rule><ID>logs</ID><Status>Disabled</Status><Filter><Prefix>logs/</Prefix></Filter>"
               "<AbortIncompleteMultipartUpload><DaysAfterInitiation>1</DaysAfterInitiation></AbortIncompleteMultipartUpload>"
               "</Rule></LifecycleConfiguration>");
    S3Screen s(aws);
    s.show();
    s.vm()->setSelectedBucketName("media-files");
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->lifecycleRules().value().empty(); }));
    S3BucketDetailView* detail = s.view->bucketDetail();
    // Collects what a user can read in a section. Visibility is judged relative to the section, so
    // rows hidden inside it are left out even if the section itself is not on screen.
    const auto texts = [](QWidget* section) {
        QCoreApplication::processEvents();  // rows added to a shown section show on the next turn
        QStringList out;
        for (QLabel* label : section->findChildren<QLabel*>()) {
            if (label->isVisibleTo(section) && !label->text().isEmpty()) out << label->text();
        }
        return out;
    };
    EXPECT_EQ(detail->titleLabel()->text(), "media-files");
    EXPECT_THAT(texts(detail->propertiesSection()),
                ::testing::IsSupersetOf({QString("Bucket Name"), QString("media-files"), QString("Region"), QString("us-east-1")}));
    EXPECT_THAT(texts(detail->configurationSection()),
                ::testing::IsSupersetOf({QString("Enabled"), QString("None"), QString("Allowed")}));
    QStringList keys;
    for (const TagEntry& tag : detail->tagSection()->tags()) keys << tag.key;
    EXPECT_THAT(keys, ElementsAre("A", "a", "b"));
    auto* policy = detail->policySection()->findChild<QLabel*>("policyText");
    ASSERT_NE(policy, nullptr);
    // Comparing positions checks the order of the keys without tying the test to the indentation
    // of the text.
    EXPECT_LT(policy->text().indexOf("\"a\""), policy->text().indexOf("\"b\""));
    EXPECT_LT(policy->text().indexOf("\"c\""), policy->text().indexOf("\"d\""));
    EXPECT_THAT(texts(detail->corsSection()),
                ::testing::IsSupersetOf({QString("Allowed Origins"), QString("https://x"), QString("GET, PUT"), QString("0")}));
    EXPECT_THAT(texts(detail->lifecycleSection()),
                ::testing::IsSupersetOf({QString("logs"), QString("Disabled"), QString("Prefix: logs/"),
                                         QString("Abort Incomplete Uploads"), QString("After 1 day")}));

    detail->emptyButton()->click();
    // This box opens only after the bucket's versioning has been read again, so it has to be
    // waited for. The box for deleting the bucket is there right after the click.
    ASSERT_TRUE(waitUntil([&] { return detail->confirmation() != nullptr; }));
    EXPECT_EQ(detail->confirmation()->windowTitle(), "Empty Bucket?");
    EXPECT_EQ(detail->confirmation()->informativeText(),
              "Are you sure you want to delete all objects in \"media-files\"? Versioning is enabled on this bucket: "
              "each object gets a delete marker and its earlier versions remain, so the bucket is not empty afterwards.");
    // Each box is rejected before the next step, so that confirmation() afterwards refers to the
    // newly opened one.
    detail->confirmation()->reject();
    detail->deleteButton()->click();
    EXPECT_EQ(detail->confirmation()->windowTitle(), "Delete Bucket?");
    EXPECT_EQ(detail->confirmation()->informativeText(),
              "Are you sure you want to delete bucket \"media-files\"? The bucket must be empty. This action cannot be undone.");
    detail->confirmation()->reject();

    // Adding a tag: the open editor cannot add again while the write runs.
    Gate gate;
    // The gate keeps the write unanswered, so that the state of the controls during it can be
    // checked.
    aws.answerAfter("PutBucketTagging", gate, 204, "");
    detail->tagSection()->addTagButton()->click();
    detail->tagSection()->editor()->keyField()->setText("team");
    detail->tagSection()->editor()->addButton()->click();
    ASSERT_TRUE(waitUntil([&] { return s.vm()->isPerformingAction(); }));
    // A new key is typed so that the add button has something to add; it is then the running write
    // that keeps it disabled.
    detail->tagSection()->editor()->keyField()->setText("other");
    EXPECT_FALSE(detail->tagSection()->editor()->addButton()->isEnabled());
    EXPECT_FALSE(detail->emptyButton()->isEnabled());
    gate.open();
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isPerformingAction(); }));
    EXPECT_THAT(aws.requestsOf("PutBucketTagging")[0].body, HasSubstr("<Key>team</Key>"));
}

// The "Empty Bucket?" confirmation reads the bucket's versioning anew and says what emptying does to
// it: for a versioned bucket (Enabled or Suspended) that every object gets a delete marker and its
// earlier versions remain; for one never versioned, that it cannot be undone; and when the
// versioning cannot be read, both.
TEST(S3BucketDetailView, TheEmptyConfirmationSaysWhetherEarlierVersionsRemain) {
    struct Case {
        const char* name;
        int status;
        std::string answer;
        QString text;
    };
    // The answers carry the namespace of the S3 schema, so the status must be found in a document
    // whose elements have one.
    const std::string xmlns = "xmlns=\"http://s3.amazonaws.com/doc/2006-03-01/\"";
    const QString ask = "Are you sure you want to delete all objects in \"media-files\"? ";
    // A bucket that was never versioned answers with no Status element at all, which is a
    // successful read and differs from the refused one. Only the refused read may lead to the text
    // that names both outcomes.
    const Case cases[] = {
        {"Enabled", 200, "<VersioningConfiguration " + xmlns + "><Status>Enabled</Status></VersioningConfiguration>",
         ask + "Versioning is enabled on this bucket: each object gets a delete marker and its earlier versions "
               "remain, so the bucket is not empty afterwards."},
        {"Suspended", 200, "<VersioningConfiguration " + xmlns + "><Status>Suspended</Status></VersioningConfiguration>",
         ask + "Versioning is suspended on this bucket: each object gets a delete marker and the versions kept "
               "while it was enabled remain, so the bucket is not empty afterwards."},
        {"never versioned", 200, "<VersioningConfiguration " + xmlns + "/>", ask + "This action cannot be undone."},
        {"refused", 403, s3ErrorXml("AccessDenied", "Access Denied"),
         ask + "Its versioning could not be read: if it is versioned, each object gets a delete marker and its "
               "earlier versions remain; if not, this action cannot be undone."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        S3FakeAws aws;
        answerBuckets(aws);
        aws.answer("GetBucketVersioning", c.status, c.answer);
        S3Screen s(aws);
        s.show();
        s.vm()->setSelectedBucketName("media-files");
        // The properties are expected in the refused case too: failing to read the versioning must
        // not keep them from loading.
        ASSERT_TRUE(waitUntil([&] { return s.vm()->bucketProperties().value().has_value(); }));
        S3BucketDetailView* detail = s.view->bucketDetail();
        // Loading the bucket may already have read the versioning, so the count is taken before
        // the click and one more read is expected after it.
        const std::size_t reads = aws.requestsOf("GetBucketVersioning").size();
        detail->emptyButton()->click();
        ASSERT_TRUE(waitUntil([&] { return detail->confirmation() != nullptr; }));
        EXPECT_EQ(aws.requestsOf("GetBucketVersioning").size(), reads + 1) << "read anew";
        EXPECT_EQ(detail->confirmation()->windowTitle(), "Empty Bucket?");
        EXPECT_EQ(detail->confirmation()->informativeText(), c.text);
        detail->confirmation()->reject();
        // Opening and rejecting the question must not have deleted anything.
        EXPECT_TRUE(aws.requestsOf("DeleteObjects").empty());
    }
}

// Selects objects one after another and reads the inspector after each. The order matters for the
// GetObject count, which adds up over the selections.
TEST(S3ObjectDetailView, PropertiesTagsVersionsAndPreviews) {
    S3FakeAws aws;
    answerBuckets(aws);
    // The sizes here are what the preview has to go by before fetching: big.txt with 5000001 bytes
    // is refused, while line.txt with 4000000 is still fetched.
    aws.answer("ListObjectsV2", 200,
               listing({"docs/"}, {{"data.json", 20}, {"notes.txt", 11}, {"bad.png", 3}, {"big.txt", 5000001},
                                   {"line.txt", 4000000}, {"deep.json", 200000}}));
    // Paths not listed get the three bytes "not", which is no image, so bad.png fails to decode.
    aws.route("GetObject", [](const RecordedRequest& r) {
        if (r.path() == "/data.json") return aws::HttpResponse{200, {}, R"({"z": 1, "a": 2})"};
        if (r.path() == "/line.txt") return aws::HttpResponse{200, {}, std::string(4000000, 'x')};
        if (r.path() == "/deep.json")
            return aws::HttpResponse{200, {}, std::string(100000, '[') + std::string(100000, ']')};
        if (r.path() == "/notes.txt") return aws::HttpResponse{200, {}, "one\r\ntwo"};
        return aws::HttpResponse{200, {}, "not"};
    });
    aws.answer("GetObjectTagging", 200, "<Tagging><TagSet><Tag><Key>k</Key><Value>v</Value></Tag></TagSet></Tagging>");
    aws.route("HeadObject", [](const RecordedRequest&) {
        return aws::HttpResponse{200, {{"Content-Type", "application/json"}}, ""};
    });
    aws.answer("ListObjectVersions", 200,
               "<ListVersionsResult><Version><Key>data.json</Key><VersionId>v1</VersionId><IsLatest>true</IsLatest>"
               "<Size>20</Size></Version></ListVersionsResult>");
    S3Screen s(aws);
    s.show();
    s.vm()->setSelectedBucketName("media-files");
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->objects().empty(); }));
    S3ObjectDetailView* detail = s.view->objectDetail();
    // Selects a key and waits for all four loads of the inspector to end, so that the checks never
    // see the previous object's data. The assertion leaves only the lambda.
    const auto select = [&](const char* key) {
        s.vm()->setSelectedObjectKey(QString(key));
        ASSERT_TRUE(waitUntil([&] {
            return !s.vm()->objectPreview().isLoading() && !s.vm()->objectTags().isLoading() &&
                   !s.vm()->objectContentType().isLoading() && !s.vm()->objectVersions().isLoading();
        }));
    };
    // Returns the preview's text if there is one, else the note shown in its place, else a marker
    // that makes a failure readable. The return type is written out because the branches yield a
    // QString and a string literal.
    const auto previewText = [&]() -> QString {
        if (auto* text = detail->previewSection()->findChild<QLabel*>("previewText")) return text->text();
        if (auto* note = detail->previewSection()->findChild<QLabel*>("previewNote")) return note->text();
        return "(nothing)";
    };

    select("data.json");
    EXPECT_EQ(s.view->currentInspector(), detail);
    EXPECT_EQ(detail->titleLabel()->text(), "data.json");
    // JSON is laid out anew with two spaces of indent and sorted keys, so "a" comes before "z"
    // although the body has them the other way round.
    EXPECT_EQ(previewText(), "{\n  \"a\": 2,\n  \"z\": 1\n}");
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->objectContentType().isLoading(); }));
    QStringList texts;
    for (QLabel* label : detail->propertiesSection()->findChildren<QLabel*>()) texts << label->text();
    // The size comes from the listing: the body served for data.json is only 16 characters long,
    // yet "20 bytes" is expected.
    EXPECT_THAT(texts, ::testing::IsSupersetOf({QString("Content-Type"), QString("application/json"), QString("20 bytes")}));
    EXPECT_EQ(detail->tagSection()->tags().size(), 1);
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->objectVersions().value().empty(); }));
    QStringList versionTexts;
    for (QLabel* label : detail->versionsSection()->findChildren<QLabel*>()) versionTexts << label->text();
    EXPECT_TRUE(versionTexts.contains("v1"));

    select("notes.txt");
    // CR and LF each end a line, which leaves an empty line between the two words.
    EXPECT_EQ(previewText(), "one\n\ntwo") << "CR LF ends two lines";
    select("bad.png");
    EXPECT_EQ(previewText(), "Unable to load image");
    select("big.txt");
    EXPECT_EQ(previewText(), "File too large to preview");
    // Three fetches are data.json, notes.txt and bad.png; big.txt was turned down on its listed
    // size.
    EXPECT_TRUE(aws.requestsOf("GetObject").size() == 3u) << "the large object is not fetched";
    // Hostile content shows what a label can lay out at once: the start of its raw text.
    const QString cut = QString(qsizetype(kTextPreviewByteLimit), QChar('x')) + QChar(0x2026);
    // The body is plain ASCII, so the byte limit equals the number of characters kept. The
    // ellipsis comes on top of the limit and marks the cut.
    select("line.txt");
    EXPECT_EQ(previewText(), cut) << "a line of 4 MB";
    // The body is 100,000 opening and as many closing brackets, the 200000 bytes of the listing.
    // It is shown raw, not laid out as JSON, so the text on show is opening brackets alone.
    select("deep.json");
    EXPECT_EQ(previewText(), QString(qsizetype(kTextPreviewByteLimit), QChar('[')) + QChar(0x2026))
        << "JSON nested 100,000 deep";

    // A folder can be selected as well; its title keeps the slash, and the section for tags is not
    // shown for it.
    select("docs/");
    EXPECT_EQ(detail->titleLabel()->text(), "docs/");
    EXPECT_TRUE(detail->tagSection()->isHidden() || !detail->tagSection()->isVisibleTo(detail));

    // With no object selected, the inspector falls back to the bucket that is still selected.
    s.vm()->setSelectedObjectKey(std::nullopt);
    EXPECT_EQ(s.view->currentInspector(), s.view->bucketDetail()) << "clearing the object brings the bucket back";
}

}  // namespace
}  // namespace pelko
