/*
 * Assembles the queue screen: a table of queues, an inspector beside it and a messages panel
 * below, all fed by one view model that this widget owns. The frame reports the selected row to
 * showSelected(), which passes it on to the inspector and the messages tab. A change of account or
 * region reaches the screen through the view model's context signal, on which the create sheet is
 * closed. The parts are built before they are bound, since the selection callback uses them.
 */
#include "Pelko/views/sqs/SQSQueueListView.h"

#include "Pelko/viewmodels/app/AppViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/viewmodels/sqs/SQSViewModel.h"
#include "Pelko/views/frame/BottomTabPanel.h"
#include "Pelko/views/frame/CommonColumns.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/SelectedContext.h"
#include "Pelko/views/frame/TableModel.h"
#include "Pelko/views/sqs/CreateQueueSheet.h"
#include "Pelko/views/sqs/SQSMessagesTab.h"
#include "Pelko/views/sqs/SQSQueueDetailView.h"

namespace pelko {

SQSQueueListView::SQSQueueListView(AppViewModel& app, QWidget* parent)
    : QWidget(parent),
      app_(app),
      vm_(new SQSViewModel(this)),
      frame_(new ListScreenFrame(this)),
      panel_(new BottomTabPanel) {
    frame_->fillScreen(this, {.title = QStringLiteral("Queues"),
                              .searchPlaceholder = QStringLiteral("Search queues..."),
                              .loadingText = QStringLiteral("Loading queues..."),
                              .refreshToolTip = QStringLiteral("Refresh queues"),
                              .emptySymbol = QStringLiteral("tray.full.fill"),
                              .emptyTitle = QStringLiteral("No SQS Queues"),
                              .emptyDescription = QStringLiteral("No queues found in this region.")});
    frame_->addToolbarButton(QStringLiteral("plus"), QStringLiteral("Create queue"), [this] { openCreateSheet(); });

    using Column = TableColumn<SQSQueue>;
    // Makes the three count columns from a pointer to the member each one shows. Sorting uses the
    // number and not the text, so 9 comes before 10; as text, "10" would come first. The
    // conversion to double is exact up to 2 to the power of 53.
    const auto count = [](const QString& title, std::int64_t SQSQueue::*member, int minimum, int ideal) {
        return Column::text(title, [member](const SQSQueue& q) { return QString::number(q.*member); })
            .sortedByNumber([member](const SQSQueue& q) { return std::optional<double>(double(q.*member)); })
            .widths(minimum, ideal);
    };
    // Rows are identified by the view model's own id function, so the table and the view model's
    // selection agree on which queue is meant.
    model_ = new ListTableModel<SQSQueue>(vm_->idOf(), this);
    model_->setColumns({
        // Names sort in plain code-unit order.
        Column::text(QStringLiteral("Queue Name"), [](const SQSQueue& q) { return qs(q.queueName); })
            .sortedByPlainText([](const SQSQueue& q) -> const std::string& { return q.queueName; })
            .medium()
            .widths(150, 220),
        count(QStringLiteral("Messages"), &SQSQueue::approximateMessageCount, 70, 90),
        count(QStringLiteral("In Flight"), &SQSQueue::approximateMessagesNotVisible, 70, 90),
        count(QStringLiteral("Delayed"), &SQSQueue::approximateMessagesDelayed, 70, 80),
        Column::text(QStringLiteral("Type"),
                     [](const SQSQueue& q) { return q.isFifo ? QStringLiteral("FIFO") : QStringLiteral("Standard"); })
            .colored([](const SQSQueue& q) -> std::optional<SystemColor> {
                // Only FIFO queues get a colour of their own; for the others no colour is given
                // and the secondary tone below applies.
                if (q.isFifo) return SystemColor::orange;
                return std::nullopt;
            })
            .toned([](const SQSQueue& q) { return q.isFifo ? CellTone::primary : CellTone::secondary; })
            .widths(70, 80),
        Column::text(QStringLiteral("Visibility Timeout"),
                     [](const SQSQueue& q) { return QStringLiteral("%1s").arg(q.visibilityTimeout); })
            .sortedByNumber([](const SQSQueue& q) { return std::optional<double>(double(q.visibilityTimeout)); })
            .widths(80, 110),
        optionalDateColumn<SQSQueue>(QStringLiteral("Created"), &SQSQueue::createdTimestamp, abbreviatedDate, 90, 130)
            .oneLine(),
    });
    // The header shows Queue Name ascending; a load shows the service's order until the user sorts.
    model_->setSort(0, Qt::AscendingOrder);

    detail_ = new SQSQueueDetailView(vm_);
    frame_->setInspectorWidget(detail_);

    // The tab adds itself to the panel in its constructor, so there is no separate call to add it
    // here.
    messages_ = new SQSMessagesTab(vm_, panel_);
    frame_->setBottomPanel(panel_);
    frame_->setTopRatio(0.5);

    // Must come after detail_ and messages_ are set, because the callback dereferences both.
    frame_->bind(vm_, model_, [this](const SQSQueue* queue) { showSelected(queue); });
    // A queue chosen while the inspector was hidden shows it again.
    connect(vm_, &ListViewModelBase::selectedIdsChanged, this, [this] {
        // A cleared selection leaves the inspector as it is, shown or hidden; only choosing a
        // queue brings it back.
        if (!vm_->selectedId().isEmpty()) frame_->setShowInspector(true);
    });
    // What was open for the old account closes with it.
    connect(vm_, &SQSViewModel::contextChanged, this, [this] {
        if (createSheet_) createSheet_->reject();
    });
    // Comes last, so that a context passed on from the app meets a finished screen with its
    // signals connected.
    followSelectedContext(app_, *frame_, *vm_);
}

// The two parts treat a null queue differently. The inspector keeps showing the last queue, with
// its tags switched off by its own selection check. The messages tab gets an empty URL and no
// count, which disables its button, hides the note and rejects a question still open for the
// earlier queue.
void SQSQueueListView::showSelected(const SQSQueue* queue) {
    if (queue) detail_->setQueue(*queue);
    messages_->setQueueUrl(queue ? qs(queue->queueUrl) : QString(),
                           queue ? queue->maxReceiveCount() : std::nullopt);
}

// Defined here because converting the guarded pointer needs the complete sheet class, which the
// header need not include.
CreateQueueSheet* SQSQueueListView::createSheet() const { return createSheet_; }

void SQSQueueListView::openCreateSheet() {
    // Closes an earlier sheet before its pointer is replaced, so the context handler above can
    // still reach the one that is open.
    if (createSheet_) createSheet_->close();
    createSheet_ = new CreateQueueSheet(vm_, window());
    createSheet_->open();
}

}  // namespace pelko

#include "moc_SQSQueueListView.cpp"
