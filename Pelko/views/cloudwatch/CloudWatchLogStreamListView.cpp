/*
 * Builds the log stream screen and the events panel below it around one shared view model. A
 * change of the selected streams makes the screen call loadEvents; the view model's change signals
 * then make the panel take over the shared events and work out its state again. Nothing is passed
 * between table and panel directly, so the view model's selection and events are the state that
 * links them. The screen's constructor makes the view model its child before handing it to the
 * frame, the pager, the picker and the panel.
 */
#include "Pelko/views/cloudwatch/CloudWatchLogStreamListView.h"

#include "Pelko/models/TextLines.h"
#include "Pelko/viewmodels/app/AppViewModel.h"
#include "Pelko/viewmodels/cloudwatch/CloudWatchLogStreamViewModel.h"
#include "Pelko/views/frame/BoundedText.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/CommonColumns.h"
#include "Pelko/views/frame/ContentStack.h"
#include "Pelko/views/cloudwatch/CloudWatchLogStreamDetailView.h"
#include "Pelko/views/cloudwatch/CloudWatchViewSupport.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/ParentPager.h"
#include "Pelko/views/frame/PlaceholderView.h"
#include "Pelko/views/frame/SegmentedControl.h"
#include "Pelko/views/frame/SubTable.h"
#include "Pelko/views/frame/SystemColors.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMenu>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace pelko {

namespace {
// The cut text, the wrapped column and the row height all use this cap. They have to agree: with a
// higher cap in one of them, lines would be clipped or rows would stand partly blank.
constexpr int kMessageLines = 3;
}  // namespace

// ---------------------------------------------------------------------------------------------
// LogEventsTab

LogEventsTab::LogEventsTab(CloudWatchLogStreamViewModel* vm, QWidget* parent)
    : BottomTabPanel(parent),
      vm_(vm),
      loadMore_(new QToolButton),
      model_(new ListTableModel<CloudWatchLogEvent>([](const CloudWatchLogEvent& e) { return QString::number(e.id); }, this)) {
    setObjectName(QStringLiteral("logEventsTab"));
    // One page tab, always the chosen one, over a divider.
    picker()->setObjectName(QStringLiteral("eventsSegment"));
    setHeaderDivider(true);
    loadMore_->setText(QStringLiteral("Load More"));
    loadMore_->setIcon(pelkoIcon(QStringLiteral("arrow.down.circle")));
    loadMore_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    loadMore_->setFont(captionFont());
    loadMore_->setAutoRaise(true);
    loadMore_->setObjectName(QStringLiteral("loadMoreButton"));
    addHeaderWidget(loadMore_);

    using Column = TableColumn<CloudWatchLogEvent>;
    // Both message callbacks start from the full text and cut it separately, so the tip can show
    // more lines than the cell does.
    model_->setColumns({
        optionalDateColumn<CloudWatchLogEvent>(QStringLiteral("Timestamp"), &CloudWatchLogEvent::timestamp,
                                               abbreviatedDateTimeWithSeconds, 140, 180)
            .mono()
            .oneLine(),
        Column::text(QStringLiteral("Message"), [](const CloudWatchLogEvent& e) { return cellText(qs(e.message)); })
            .mono()
            .tip([](const CloudWatchLogEvent& e) { return tipText(qs(e.message)); })
            .wrapped(kMessageLines)
            .widths(300, 500),
    });
    table_ = new SubTable(model_);
    table_->setObjectName(QStringLiteral("eventsTable"));
    table_->setAccessibleName(QStringLiteral("Log Events"));
    // A message shows up to three lines, its row as high as them (a long line wraps); its timestamp
    // stays on one.
    table_->setMultiLineRows(true);
    // The lines were counted as the events were mapped: 100,000 rows are sized without reading a
    // text (the table measures the wrapping of the rows it shows only).
    table_->setRowLines([this](int row) {
        // A positive count is capped, so 7 lines give a height of 3 and 2 lines give 2. A count of
        // zero or less means none is at hand, and the text itself is then counted with the same
        // cap.
        const CloudWatchLogEvent& e = model_->itemAt(row);
        return e.messageLines > 0 ? std::min(kMessageLines, e.messageLines) : textLines(e.message, kMessageLines);
    });
    table_->setFocusPolicy(Qt::StrongFocus);

    const int events = addTab(QStringLiteral("Log Events"), table_);
    // refresh() dereferences stack_, which stays null until this line. The tab therefore has to be
    // added before the first refresh at the end of the constructor.
    stack_ = stack(events);
    setLoadingText(QStringLiteral("Loading log events..."));
    setEmptyState(events, QStringLiteral("doc.text"), QStringLiteral("No Log Events"),
                  QStringLiteral("No log events found for this stream."));

    // A message is copied whole from its context menu (Ctrl+C copies the selected rows as shown).
    table_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(table_, &QTableView::customContextMenuRequested, this, [this](const QPoint& pos) {
        const QModelIndex index = table_->indexAt(pos);
        // A click below the last row gives an invalid index, and there is no item to read for it.
        if (!index.isValid()) return;
        // The text is copied into the action's lambda because the menu stays open after this
        // handler returns. The model may get new items meanwhile, so a row number or a reference
        // to the event could go stale.
        const QString message = qs(model_->itemAt(index.row()).message);
        auto* menu = new QMenu(this);
        // popup() returns at once, so the menu cannot be deleted here and deletes itself on
        // closing instead.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->addAction(QStringLiteral("Copy Message"), this,
                        [message] { QApplication::clipboard()->setText(message); });
        // The position of this signal counts from the viewport of a scroll area, not from the
        // outer widget. Mapping it through the table itself would shift the menu by the height of
        // the header.
        menu->popup(table_->viewport()->mapToGlobal(pos));
    });
    connect(loadMore_, &QToolButton::clicked, this, [this] { vm_->loadMoreEvents(); });
    // The rows go into the model before refresh() can bring the table to the front.
    connect(vm_, &CloudWatchLogStreamViewModel::eventsChanged, this, [this] {
        model_->setItems(vm_->sharedEvents());
        refresh();
    });
    connect(vm_, &CloudWatchLogStreamViewModel::isLoadingEventsChanged, this, &LogEventsTab::refresh);
    connect(vm_, &CloudWatchLogStreamViewModel::hasMoreEventsChanged, this, &LogEventsTab::refresh);
    // The view model may hold events from before these connections were made, so the panel reads
    // its present state once instead of waiting for a signal.
    model_->setItems(vm_->sharedEvents());
    refresh();
}

// An event holds up to 256 KB, often on one line: the cell and its tip lay out only what they show
// (the context menu copies the message whole).
QString LogEventsTab::cellText(const QString& message) {
    // Line separators (U+2028) left in the shortened text become plain newlines; a text without
    // them passes unchanged.
    LabelText shown = labelTextOf(message, kMessageLines);
    shown.text.replace(QChar(QChar::LineSeparator), QLatin1Char('\n'));
    return shown.text;
}

QString LogEventsTab::tipText(const QString& message) { return boundedCellText(message, kTipLines); }

QWidget* LogEventsTab::currentContent() const {
    return stack_->currentWidget();
}

LoadingView* LogEventsTab::loadingView() const {
    return stack_->loadingView();
}

PlaceholderView* LogEventsTab::emptyView() const {
    return stack_->emptyView();
}

// Works everything out from the view model's present state and keeps none of its own, so the
// signals that lead here may come in any order or repeat.
void LogEventsTab::refresh() {
    loadMore_->setVisible(vm_->hasMoreEvents());
    // Disabled during a load, so a second click cannot ask for more events while the first request
    // runs.
    loadMore_->setEnabled(!vm_->isLoadingEvents());
    // While further events load the table stays; a failed load is the screen's banner's to show.
    ContentStack::State state;
    state.empty = vm_->events().empty();
    // Loading counts only with no events at hand. With 50 events present and more on the way, both
    // flags are false and the table stays; with none present and a load running, both are true.
    state.loading = state.empty && vm_->isLoadingEvents();
    stack_->showState(state);
}

// ---------------------------------------------------------------------------------------------
// CloudWatchLogStreamListView

CloudWatchLogStreamListView::CloudWatchLogStreamListView(AppViewModel& app, CloudWatchLogStreamViewModel* vm,
                                                         QWidget* parent)
    : QWidget(parent), app_(app), vm_(vm), frame_(new ListScreenFrame(this)) {
    // As a child of the screen the view model is deleted with it, so a caller must neither delete
    // it nor give it to a second screen.
    vm_->setParent(this);
    frame_->fillScreen(this, {.title = QStringLiteral("Log Streams"),
                              .searchPlaceholder = QStringLiteral("Filter streams..."),
                              .loadingText = QStringLiteral("Loading streams..."),
                              .refreshToolTip = QStringLiteral("Refresh"),
                              .emptySymbol = QStringLiteral("text.line.last.and.arrowtriangle.forward"),
                              .emptyTitle = QStringLiteral("No Streams"),
                              .emptyDescription = QStringLiteral("No log streams found in this log group.")});

    groupBar_ = new ParentPickerBar(QStringLiteral("Log Group:"), QStringLiteral("Log Group"),
                                    QStringLiteral("Select a log group..."));
    groupBar_->setObjectName(QStringLiteral("logGroupBar"));
    groupBar_->picker()->setObjectName(QStringLiteral("logGroupPicker"));

    // The streams.
    using Column = TableColumn<CloudWatchLogStream>;
    // The table names its rows by the view model's own id function, so row ids and the view
    // model's selected ids can be compared directly.
    model_ = new ListTableModel<CloudWatchLogStream>(vm_->idOf(), this);
    model_->setColumns({
        Column::text(QStringLiteral("Stream Name"), [](const CloudWatchLogStream& s) { return qs(s.logStreamName); })
            .medium()
            .widths(200, 350),
        optionalDateColumn<CloudWatchLogStream>(QStringLiteral("Last Event"), &CloudWatchLogStream::lastEventTimestamp,
                                                relativeDateText, 100, 140),
        optionalDateColumn<CloudWatchLogStream>(QStringLiteral("Created"), &CloudWatchLogStream::creationTime,
                                                longDateText, 90, 130),
    });

    // The pager under the table.
    pageBar_ = new PageBar;
    pageBar_->setObjectName(QStringLiteral("pageBar"));
    frame_->setTableFooterWidget(pageBar_);
    bindPageBar(pageBar_, vm_);

    detail_ = new CloudWatchLogStreamDetailView;
    frame_->setInspectorWidget(detail_);
    events_ = new LogEventsTab(vm_);
    frame_->setBottomPanel(events_);
    frame_->setTopRatio(0.5);
    // A null stream leaves the inspector's last stream in place; the inspector is filled again
    // with the next stream that comes.
    frame_->bind(vm_, model_, [this](const CloudWatchLogStream* stream) {
        if (stream) detail_->setStream(*stream);
    });
    wireParentPicker(app_, *frame_, groupBar_, vm_,
                     {QStringLiteral("doc.text"), QStringLiteral("Select a Log Group"),
                      QStringLiteral("Choose a log group to view its streams.")});
    // loadEvents() gets no stream: the view model goes by its own selection, which has already
    // changed when this signal arrives.
    connect(vm_, &ListViewModelBase::selectedIdsChanged, this, [this] { vm_->loadEvents(); });

    // "Last Event" counts the time since the event; keep it current.
    auto* clock = new QTimer(this);
    clock->setInterval(30 * 1000);
    // A repaint is enough and no reload is needed. The items have not changed, so no model signal
    // would make the table ask for the relative times again.
    connect(clock, &QTimer::timeout, this, [this] { frame_->tableView()->viewport()->update(); });
    clock->start();
}

QComboBox* CloudWatchLogStreamListView::groupPicker() const {
    return groupBar_->picker();
}

BusyIndicator* CloudWatchLogStreamListView::groupSpinner() const {
    return groupBar_->spinner();
}

QToolButton* CloudWatchLogStreamListView::previousPageButton() const {
    return pageBar_->previousButton();
}

QToolButton* CloudWatchLogStreamListView::nextPageButton() const {
    return pageBar_->nextButton();
}

QLabel* CloudWatchLogStreamListView::pageLabel() const {
    return pageBar_->pageLabel();
}

}  // namespace pelko

#include "moc_CloudWatchLogStreamListView.cpp"
