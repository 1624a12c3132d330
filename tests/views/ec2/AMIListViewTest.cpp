// The machine-image screen offscreen, against a fake EC2: texts and columns, search versus the
// empty state, sorting and refresh, the inspector and its toggle, deregistering with its
// confirmation, tagging, and pending navigation requests; and the inspector's rows.

#include "Pelko/viewmodels/ec2/AMIViewModel.h"
#include "Pelko/views/ec2/AMIDetailView.h"
#include "Pelko/views/ec2/AMIListView.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/CopyButton.h"
#include "Pelko/views/frame/PlaceholderView.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/StatusBadgeView.h"
#include "Pelko/views/frame/TagEditorView.h"
#include "Pelko/views/frame/TagSection.h"
#include "Pelko/views/shell/ScreenFactory.h"
#include "support/ui/ScreenTestSupport.h"
#include "viewmodels/ec2/AMITestSupport.h"
#include "support/ui/Found.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>

namespace pelko {
namespace {

using test::answerImageActions;
using test::columnTexts;
using test::ImageSpec;
using test::imagesXml;
using test::RoutedFakeAws;
using test::TestApp;
using test::waitUntil;

// Checks the image list and its inspector against a fake EC2 that answers by action name and
// records the requests. The list tests install these images with answerImageActions(), replace
// single answers where needed, build an AMIScreen and call show(), which returns once the first
// load is over. The inspector tests at the end need no list: they hand an AMI straight to a detail
// view on a view model of their own. The images stand in no order of name, id or date, so the
// service's order can be told from a sorted one, and the third has its name only in a tag.
const std::vector<ImageSpec> kImages = {
    {"ami-0c", "web", "available", "x86_64", "Linux/UNIX", {}, {}, "2024-03-01T10:00:00.000Z"},
    {"ami-0a", "Zeta", "pending", "arm64", "Windows", {}, {}, "2023-12-24T08:00:00.000Z"},
    {"ami-0b", "", "deregistered", "x86_64", "Linux/UNIX", {{"Name", "alpha"}}, {}, "2024-01-15T12:30:00.000Z"},
};

// Holds the app and the screen for one test. A null profile gives an app with none selected, and
// requests that must be pending when the screen appears are set on the app before show().
struct AMIScreen {
    explicit AMIScreen(RoutedFakeAws& aws, const char* profile = "work") : app(aws, profile) {}
    // Builds the screen as the screen switch does and waits for its appearance load.
    void show() {
        view.reset(dynamic_cast<AMIListView*>(makeScreen(NavigationItem::amis, *app.app)));
        ASSERT_NE(view, nullptr) << "the amis screen must be the machine-image list";
        view->resize(1200, 700);
        view->show();
        // The flag is also down when no load ever starts, so this returns for an app without a
        // profile too.
        ASSERT_TRUE(waitUntil([&] { return !view->viewModel()->isLoading(); }));
    }
    ListScreenFrame* frame() const { return view->frame(); }
    QTableView* table() const { return view->frame()->tableView(); }
    AMIViewModel* vm() const { return view->viewModel(); }

    TestApp app;
    // Declared after the app, so it is destroyed before it.
    std::unique_ptr<AMIListView> view;
};

TEST(AMIListView, ShowsItsTextsColumnsAndTheCreationTextAsSent) {
    RoutedFakeAws aws;
    answerImageActions(aws, kImages);
    AMIScreen s(aws);
    s.show();
    EXPECT_EQ(s.view->windowTitle(), "AMIs");
    EXPECT_EQ(s.frame()->searchField()->placeholderText(), "Search AMIs...");
    EXPECT_EQ(s.frame()->refreshButton()->toolTip(), "Refresh AMIs");
    ASSERT_EQ(s.frame()->currentPage(), ListScreenFrame::Page::table);
    QStringList headers;
    for (int c = 0; c < s.table()->model()->columnCount(); ++c)
        headers << s.table()->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers, QStringList({"Name", "Image ID", "State", "Architecture", "Platform", "Type", "Created"}));
    // The third image has no name of its own; "alpha" comes from its Name tag.
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"web", "Zeta", "alpha"})) << "the service's order";
    EXPECT_EQ(columnTexts(s.table(), 2), QStringList({"Available", "Pending", "Deregistered"}));
    EXPECT_EQ(columnTexts(s.table(), 6),
              QStringList({"2024-03-01T10:00:00.000Z", "2023-12-24T08:00:00.000Z", "2024-01-15T12:30:00.000Z"}));
    // Row 2, column 2 is the State cell of the deregistered image. The dot's colour travels under
    // its own role, apart from the cell's text.
    const auto badge = s.table()->model()->index(2, 2).data(BadgeRole).value<CellBadge>();
    EXPECT_EQ(badge.style, CellBadge::Style::dot);
    EXPECT_EQ(badge.color, systemColor(SystemColor::gray)) << "a state without a row of its own is gray";
    EXPECT_EQ(s.table()->model()->index(0, 2).data(BadgeRole).value<CellBadge>().color, systemColor(SystemColor::green));
}

TEST(AMIListView, ASearchWithoutMatchesIsNotTheEmptyRegion) {
    RoutedFakeAws aws;
    answerImageActions(aws, kImages);
    AMIScreen s(aws);
    s.show();
    s.frame()->searchField()->setText("no such image");
    EXPECT_EQ(s.frame()->currentPage(), ListScreenFrame::Page::noResults);
    // Images exist but none match, so the placeholder must not claim that the region has none.
    EXPECT_NE(s.frame()->placeholderView()->title(), "No AMIs");
    s.frame()->searchField()->setText("");
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"web", "Zeta", "alpha"}));

    // The new answer takes effect with the next DescribeImages; the rows already shown stay until
    // the refresh.
    aws.answer("DescribeImages", 200, imagesXml({}));
    s.frame()->refreshAction()->trigger();
    // This wait relies on the refresh raising the loading flag before trigger() returns. Otherwise
    // it would end at once, with the old rows still showing.
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isLoading(); }));
    ASSERT_EQ(s.frame()->currentPage(), ListScreenFrame::Page::empty);
    EXPECT_EQ(s.frame()->placeholderView()->title(), "No AMIs");
    EXPECT_EQ(s.frame()->placeholderView()->description(), "No AMIs found in this region.");
    EXPECT_EQ(s.frame()->placeholderView()->symbolName(), "opticaldisc.fill");
}

TEST(AMIListView, HeaderClicksSortInPlainOrderAndARefreshShowsTheServicesOrderAgain) {
    RoutedFakeAws aws;
    answerImageActions(aws, kImages);
    AMIScreen s(aws);
    s.show();
    // The indicator points to Name ascending from the start, although the rows stand in the
    // service's order with "web" first. That is why the first click on this header turns to
    // descending.
    EXPECT_EQ(s.table()->horizontalHeader()->sortIndicatorSection(), 0);
    EXPECT_EQ(s.table()->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);

    test::clickHeader(s.table(), 0);  // the indicator already shows Name ascending: descending
    test::clickHeader(s.table(), 0);
    // Plain character order puts "Z" before "a", so "Zeta" leads; an order that ignored case would
    // start with "alpha".
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"Zeta", "alpha", "web"})) << "capitals before small letters";
    test::clickHeader(s.table(), 6);
    // Comparing as text is enough, because the year comes first and every part has a fixed width:
    // 2023-12-24, 2024-01-15, 2024-03-01.
    EXPECT_EQ(columnTexts(s.table(), 1), QStringList({"ami-0a", "ami-0b", "ami-0c"})) << "creation texts as texts";
    const QStringList before = columnTexts(s.table(), 1);
    test::clickHeader(s.table(), 2);  // State does not sort
    EXPECT_EQ(columnTexts(s.table(), 1), before);

    s.frame()->refreshAction()->trigger();
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isLoading(); }));
    // A load drops the sorting by Created chosen above, so a header click does not outlast a
    // refresh.
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"web", "Zeta", "alpha"})) << "a load shows the service's order";
}

TEST(AMIListView, TheInspectorFollowsTheSelectionAndItsToggle) {
    RoutedFakeAws aws;
    answerImageActions(aws, kImages);
    AMIScreen s(aws);
    s.show();
    ListScreenFrame* frame = s.frame();
    EXPECT_FALSE(frame->inspectorToggle()->isEnabled()) << "no row selected";
    s.vm()->setSelectedId("ami-0a");
    EXPECT_TRUE(frame->isInspectorShown());
    ASSERT_TRUE(s.view->detailView()->image().has_value());
    EXPECT_EQ(s.view->detailView()->image()->imageId, "ami-0a");
    frame->inspectorToggle()->click();
    EXPECT_FALSE(frame->isInspectorShown());
    // The toggle hid the inspector for the previous image only; a new selection brings it back
    // without another click on the toggle.
    s.vm()->setSelectedId("ami-0b");
    EXPECT_TRUE(frame->isInspectorShown()) << "selecting a row shows the inspector again";

    // The search hides the selected image: the inspector stays on it.
    frame->searchField()->setText("arm64");
    // "arm64" is the architecture of ami-0a alone, so the selected ami-0b really has left the
    // table here.
    EXPECT_TRUE(frame->isInspectorShown());
    EXPECT_EQ(s.view->detailView()->image()->imageId, "ami-0b");
    s.vm()->clearSelection();
    EXPECT_FALSE(frame->isInspectorShown());
    EXPECT_FALSE(frame->inspectorToggle()->isEnabled());
}

TEST(AMIListView, DeregisteringAsksFirstThenRemovesTheRowAndClosesTheInspector) {
    RoutedFakeAws aws;
    answerImageActions(aws, kImages);
    AMIScreen s(aws);
    s.show();
    s.vm()->setSelectedId("ami-0b");
    AMIDetailView* detail = s.view->detailView();

    // Dismissing sends nothing.
    detail->deregisterButton()->click();
    QMessageBox* box = detail->deregisterConfirmation();
    ASSERT_NE(box, nullptr);
    box->reject();
    // Work still queued has to run first, or a request sent in spite of the dismissal would not be
    // recorded yet.
    test::drainAsync();
    EXPECT_TRUE(aws.requestsOf("DeregisterImage").empty());

    detail->deregisterButton()->click();
    // The confirmation is fetched anew after the second click, since the pointer to the dismissed
    // box must not be used again.
    box = detail->deregisterConfirmation();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "Deregister AMI?");
    EXPECT_EQ(box->informativeText(), "Are you sure you want to deregister alpha? This action cannot be undone.");
    auto* confirm = box->findChild<QPushButton*>("confirmButton");
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->text(), "Deregister");
    confirm->click();
    // Both conditions are needed: the flag by itself is also down before the action starts, and
    // the request by itself says nothing about its answer having been handled.
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isPerformingAction() && !aws.requestsOf("DeregisterImage").empty(); }));
    EXPECT_EQ(aws.requestsOf("DeregisterImage")[0].form("ImageId"), "ami-0b");
    EXPECT_EQ(columnTexts(s.table(), 1), QStringList({"ami-0c", "ami-0a"}));
    EXPECT_FALSE(s.frame()->isInspectorShown());
    // Still only the listing from show(): the row was removed locally, without asking the service
    // again.
    EXPECT_EQ(aws.requestsOf("DescribeImages").size(), 1u);
}

TEST(AMIListView, AFailedActionShowsItsTextInTheBannerAboveTheTable) {
    RoutedFakeAws aws;
    answerImageActions(aws, kImages);
    // Set after answerImageActions(), so that this failure replaces the good answer for the one
    // action.
    test::failAction(aws, "DeregisterImage", 400, "InvalidAMIID.Unavailable", "The image is in use");
    AMIScreen s(aws);
    s.show();
    s.vm()->setSelectedId("ami-0c");
    s.view->detailView()->confirmDeregister();
    test::child<QPushButton>(s.view->detailView()->deregisterConfirmation(), "confirmButton")->click();
    ASSERT_TRUE(waitUntil([&] { return s.vm()->errorMessage().has_value() && !s.vm()->isPerformingAction(); }));
    EXPECT_EQ(*s.vm()->errorMessage(), "The image is in use");
    // A failed action leaves the loaded rows in place and the image selected, so the user can try
    // again from the same inspector.
    EXPECT_EQ(s.frame()->currentPage(), ListScreenFrame::Page::table);
    EXPECT_TRUE(s.frame()->isInspectorShown());
}

TEST(AMIListView, TagsAddedAndDeletedInTheInspectorShowInTheImage) {
    RoutedFakeAws aws;
    answerImageActions(aws, kImages);
    AMIScreen s(aws);
    s.show();
    s.vm()->setSelectedId("ami-0b");
    TagSection* tags = s.view->detailView()->tagSection();
    tags->addTagButton()->click();
    ASSERT_TRUE(tags->isEditorShown());
    tags->editor()->keyField()->setText("env");
    tags->editor()->valueField()->setText("prod");
    tags->editor()->addButton()->click();
    // The image starts with one tag, Name, so two tags mean that the new one has arrived.
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isPerformingAction() && tags->tags().size() == 2; }));
    // Tags are listed by key in plain character order: the capital of "Name" puts it before "env",
    // which is therefore entry 1.
    EXPECT_EQ(tags->tags()[1], (TagEntry{"env", "prod"}));
    EXPECT_TRUE(tags->isEditorShown()) << "the editor stays open after an addition";

    // This only opens a confirmation; DeleteTags is sent once its button is pressed.
    tags->requestDelete("Name");
    auto* box = tags->findChild<QMessageBox*>();
    ASSERT_NE(box, nullptr);
    test::child<QPushButton>(box, "confirmButton")->click();
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isPerformingAction() && tags->tags().size() == 1; }));
    EXPECT_EQ(aws.requestsOf("DeleteTags")[0].form("Tag.1.Key"), "Name");
    // The name falls back in steps. The image has no name of its own and now no Name tag either,
    // so both the title and the table's first column show the id.
    EXPECT_EQ(s.view->detailView()->titleLabel()->text(), "ami-0b") << "without its Name tag the image shows its id";
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"web", "Zeta", "ami-0b"}));
}

TEST(AMIListView, ANavigationRequestSelectsItsImageAfterTheAppearanceLoadAndIsCleared) {
    struct Case {
        NavigationRequest request;
        QString selected;
        bool cleared;
    };
    // A request for this screen is used up even when its image is unknown or its id is empty; it
    // then simply selects nothing. A request for another screen must stay pending for that screen.
    const Case cases[] = {
        {{NavigationItem::amis, "ami-0a"}, "ami-0a", true},
        {{NavigationItem::amis, "ami-missing"}, "", true},
        {{NavigationItem::amis, ""}, "", true},
        {{NavigationItem::snapshots, "ami-0a"}, "", false},  // another screen's request stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request.resourceIdentifier);
        // Each case gets its own fake, app and screen, so no selection or pending request carries
        // over to the next.
        RoutedFakeAws aws;
        answerImageActions(aws, kImages);
        AMIScreen s(aws);
        // The request has to be pending before show(), because the screen picks it up after the
        // load that comes with its appearance.
        s.app.app->setPendingNavigation(c.request);
        s.show();
        EXPECT_EQ(s.vm()->selectedImageId(), c.selected);
        EXPECT_EQ(s.frame()->isInspectorShown(), !c.selected.isEmpty());
        EXPECT_EQ(s.app.app->pendingNavigation().has_value(), !c.cleared);
    }
}

TEST(AMIListView, WithoutAProfileNothingLoadsAndAPendingRequestIsCleared) {
    RoutedFakeAws aws;
    answerImageActions(aws, kImages);
    AMIScreen s(aws, nullptr);
    s.app.app->setPendingNavigation(NavigationRequest{NavigationItem::amis, "ami-0a"});
    s.show();
    test::drainAsync();
    EXPECT_EQ(aws.transport().requestCount(), 0u);
    EXPECT_EQ(s.frame()->currentPage(), ListScreenFrame::Page::notConfigured);
    // With no load to wait for, the request is still dropped, so it cannot select anything later
    // when a profile is chosen.
    EXPECT_FALSE(s.app.app->pendingNavigation().has_value());
}

TEST(AMIListView, AProfileChangeLoadsAnewAndDropsTheSelection) {
    RoutedFakeAws aws;
    answerImageActions(aws, kImages);
    AMIScreen s(aws);
    s.show();
    s.vm()->setSelectedId("ami-0a");
    test::Gate answer;
    // Installed after the first load, so the gate holds back only the new profile's listing. The
    // answer reuses the id ami-0a: a selection carried over would find an image again and show up
    // below.
    aws.answerAfter("DescribeImages", answer, 200, imagesXml({{"ami-0a", "other account's"}}));
    s.app.select("other");
    // The gate is still closed here, so the old rows must vanish at the change itself and not when
    // the new answer arrives.
    EXPECT_TRUE(s.vm()->amis().empty()) << "nothing of the old profile stays while the new one loads";
    EXPECT_TRUE(s.vm()->selectedImageId().isEmpty());
    answer.open();
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isLoading(); }));
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"other account's"}));
    EXPECT_FALSE(s.frame()->isInspectorShown());
    ASSERT_EQ(aws.requestsOf("DescribeImages").size(), 2u);
    // A signed request names its access key in the Authorization header, which shows that the
    // second listing used the other profile's credentials and not just its label.
    EXPECT_NE(aws.requestsOf("DescribeImages")[1].header("Authorization").find("AKIDOTHER"), std::string::npos);
}

// --- Inspector

TEST(AMIDetailView, ShowsHeaderPropertiesAndTagsInKeyOrder) {
    AMIViewModel vm;
    AMIDetailView view(&vm);
    AMI ami;
    ami.imageId = "ami-0123";
    ami.state = AMI::AMIState::fromApi("deregistered");
    ami.architecture = "arm64";
    ami.platform = "Linux/UNIX";
    ami.imageType = "machine";
    ami.virtualizationType = "hvm";
    ami.rootDeviceType = "ebs";
    ami.rootDeviceName = "/dev/xvda";
    ami.creationDate = "2024-03-01T10:00:00.000Z";
    ami.isPublic = true;
    ami.ownerId = "111122223333";
    ami.tags = {{"b", "2"}, {"A", "1"}, {"a", "3"}};
    view.setImage(ami);

    // The title falls back to the id, while the Name row below shows "-": the row gives the
    // image's own name and nothing in its place.
    EXPECT_EQ(view.titleLabel()->text(), "ami-0123") << "no Name tag, no name: the id";
    EXPECT_EQ(view.idLabel()->text(), "ami-0123");
    EXPECT_EQ(view.stateBadge()->labelText(), "Deregistered");
    EXPECT_EQ(view.stateBadge()->dotColor(), systemColor(SystemColor::gray));
    QStringList rows;
    // The rows are gathered as "label=value" and compared in one go, so a failure prints every
    // value at once instead of stopping at the first difference.
    for (const QString label : {"Name", "Image ID", "Description", "State", "Architecture", "Platform", "Image Type",
                                 "Virtualization", "Root Device Type", "Root Device Name", "Created", "Public",
                                 "Owner ID"}) {
        PropertyRow* row = view.propertyRow(label);
        ASSERT_NE(row, nullptr) << label.toStdString();
        rows << label + "=" + row->value();
    }
    EXPECT_EQ(rows, QStringList({"Name=-", "Image ID=ami-0123", "Description=-", "State=Deregistered",
                                 "Architecture=arm64", "Platform=Linux/UNIX", "Image Type=machine",
                                 "Virtualization=hvm", "Root Device Type=ebs", "Root Device Name=/dev/xvda",
                                 "Created=2024-03-01T10:00:00.000Z", "Public=Yes", "Owner ID=111122223333"}));
    QStringList keys;
    for (const TagEntry& tag : view.tagSection()->tags()) keys << tag.key;
    EXPECT_EQ(keys, QStringList({"A", "a", "b"}));

    ami.isPublic = false;
    ami.name = "builder";
    ami.amiDescription = "the build image";
    // The same view takes the changed image, so values of the first one, such as the dashes and
    // "Yes", must be overwritten in place.
    view.setImage(ami);
    EXPECT_EQ(test::found(view.propertyRow("Public"), "the row \"Public\"")->value(), "No");
    EXPECT_EQ(test::found(view.propertyRow("Name"), "the row \"Name\"")->value(), "builder");
    EXPECT_EQ(test::found(view.propertyRow("Description"), "the row \"Description\"")->value(), "the build image");
    EXPECT_EQ(view.titleLabel()->text(), "builder");
}

TEST(AMIDetailView, CopiesTheImageIdAndKeepsItsStateAcrossImages) {
    AMIViewModel vm;
    AMIDetailView view(&vm);
    AMI first;
    first.imageId = "ami-first";
    view.setImage(first);
    CopyButton* copy = view.copyImageIdButton();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->toolTip(), "Copy Image ID");
    // Puts a known other text on the clipboard, so that text left there earlier cannot make the
    // check pass.
    QApplication::clipboard()->setText("something else");
    copy->click();
    EXPECT_EQ(QApplication::clipboard()->text(), "ami-first");
    EXPECT_TRUE(copy->isShowingCopied());

    // Another image while the mark runs: the mark runs on, the open editor stays open, and the
    // button now copies the new id.
    view.tagSection()->setEditorShown(true);
    AMI second;
    second.imageId = "ami-second";
    view.setImage(second);
    // The same button object must survive the change of image. A rebuilt one would lose the
    // running mark.
    EXPECT_EQ(view.copyImageIdButton(), copy);
    EXPECT_TRUE(copy->isShowingCopied());
    EXPECT_TRUE(view.tagSection()->isEditorShown());
    copy->click();
    EXPECT_EQ(QApplication::clipboard()->text(), "ami-second");
}

TEST(AMIDetailView, EveryActionWaitsWhileOneRuns) {
    RoutedFakeAws aws;
    test::Gate answer;
    answerImageActions(aws, {{"ami-0a", "web"}});
    // Holds the tagging action open, so the state during an action can be looked at for as long as
    // needed.
    aws.answerAfter("CreateTags", answer, 200, test::ec2Ok("CreateTags"));
    AMIViewModel vm;
    vm.load("work", "eu-west-1");
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoading(); }));
    vm.setSelectedId("ami-0a");
    AMIDetailView view(&vm);
    // There is no list view here to pass the selection on, so the image is handed over by hand.
    view.setImage(*vm.selectedImage());
    view.show();
    EXPECT_TRUE(view.deregisterButton()->isEnabled());
    EXPECT_FALSE(view.actionIndicator()->isVisibleTo(&view));

    // The action starts in the view model and not through the view's own controls, so the view
    // must follow the model's state. No wait comes in between: the controls have to be locked by
    // the time the call returns.
    vm.addTag("ami-0a", "k", "v");
    EXPECT_FALSE(view.deregisterButton()->isEnabled());
    EXPECT_TRUE(view.actionIndicator()->isVisibleTo(&view));
    EXPECT_TRUE(view.tagSection()->isBusy());
    EXPECT_FALSE(view.tagSection()->addTagButton()->isEnabled());
    answer.open();
    ASSERT_TRUE(waitUntil([&] { return !vm.isPerformingAction(); }));
    EXPECT_TRUE(view.deregisterButton()->isEnabled());
    EXPECT_FALSE(view.tagSection()->isBusy());
}

}  // namespace
}  // namespace pelko
