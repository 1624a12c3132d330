/*
 * Assembles the topic screen and connects its parts through one view model that it creates and
 * owns. The table, inspector and bottom panel never call each other: a selection or a finished
 * action goes to the view model, whose signals update each part. The success banner works the same
 * way, as its dismiss button only asks for the message to be cleared. The sheet for a new topic is
 * made anew at each opening and closed when the context switches.
 */
#include "Pelko/views/sns/SNSTopicListView.h"

#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/viewmodels/sns/SNSViewModel.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/IconButton.h"
#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/SelectedContext.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TableModel.h"
#include "Pelko/views/sns/SNSSubscriptionsTab.h"
#include "Pelko/views/sns/SNSTopicDetailView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace pelko {

// ---- SNSSuccessBanner

SNSSuccessBanner::SNSSuccessBanner(QWidget* parent)
    : QWidget(parent), message_(new QLabel), dismiss_(new QToolButton) {
    setObjectName(QStringLiteral("successBanner"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 16, 8);
    row->setSpacing(6);
    auto* icon = new QLabel;
    icon->setPixmap(
        pelkoIcon(QStringLiteral("checkmark.circle.fill"), systemColor(SystemColor::green)).pixmap(QSize(14, 14)));
    row->addWidget(icon);
    message_->setObjectName(QStringLiteral("successMessage"));
    // A QLabel otherwise detects rich text by itself. As plain text, a message holding "<b>" shows
    // those three characters.
    message_->setTextFormat(Qt::PlainText);
    QFont font = captionFont();
    font.setWeight(QFont::Medium);
    message_->setFont(font);
    message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The stretch gives the text all spare width and keeps the dismiss button at the right edge.
    row->addWidget(message_, 1);
    dismiss_->setObjectName(QStringLiteral("dismissSuccessButton"));
    dismiss_->setAutoRaise(true);
    dismiss_->setIcon(pelkoIcon(QStringLiteral("xmark"), secondaryTextColor()));
    dismiss_->setIconSize(QSize(10, 10));
    dismiss_->setAccessibleName(QStringLiteral("Dismiss"));
    row->addWidget(dismiss_);
    // A click does not hide the banner; it only emits dismissed(). The screen then clears the view
    // model's message, and the change signal brings the empty value back to setMessage(), which
    // hides it. Hiding it here directly would leave the old message in the view model.
    connect(dismiss_, &QToolButton::clicked, this, &SNSSuccessBanner::dismissed);
    hide();
}

void SNSSuccessBanner::setMessage(const std::optional<QString>& message) {
    message_->setText(message.value_or(QString()));
    // Visibility follows whether there is a value, not whether the text is empty: an empty string
    // still shows the banner, and only std::nullopt hides it.
    setVisible(message.has_value());
}

void SNSSuccessBanner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The colour is chosen at every paint, so a switch between light and dark palettes takes
    // effect with the next repaint.
    QColor green = systemColor(SystemColor::green, isDarkPalette(palette()));
    // A faint tint: 8 percent opacity lets the background show through and keeps the text
    // readable.
    green.setAlphaF(0.08);
    painter.fillRect(rect(), green);
}

// ---- SNSTopicListView

SNSTopicListView::SNSTopicListView(AppViewModel& app, QWidget* parent)
    : QWidget(parent), app_(app), vm_(new SNSViewModel(this)), frame_(new ListScreenFrame(this)) {
    frame_->fillScreen(this, {.title = QStringLiteral("Topics"),
                              .searchPlaceholder = QStringLiteral("Search topics..."),
                              .loadingText = QStringLiteral("Loading topics..."),
                              .refreshToolTip = QStringLiteral("Refresh topics"),
                              .emptySymbol = QStringLiteral("bell.fill"),
                              .emptyTitle = QStringLiteral("No SNS Topics"),
                              .emptyDescription = QStringLiteral("No topics found in this region.")});

    using Column = TableColumn<SNSTopic>;
    // Rows are identified by the view model's own id function, so an id means the same topic in
    // the table and in the view model's selection.
    model_ = new ListTableModel<SNSTopic>(vm_->idOf(), this);
    // The two count columns display text but sort by number. Sorted as text, "10" would come
    // before "9". Column 0 must stay the topic name, because setSort() below refers to it by
    // index.
    model_->setColumns({
        Column::text(QStringLiteral("Topic Name"), [](const SNSTopic& t) { return qs(t.topicName); })
            .sortedByText()
            .medium()
            .widths(150, 220),
        Column::text(QStringLiteral("Subscriptions"),
                     [](const SNSTopic& t) { return QString::number(t.subscriptionsConfirmed); })
            .sortedByNumber([](const SNSTopic& t) { return std::optional<double>(t.subscriptionsConfirmed); })
            .widths(70, 100),
        Column::text(QStringLiteral("Pending"), [](const SNSTopic& t) { return QString::number(t.subscriptionsPending); })
            .sortedByNumber([](const SNSTopic& t) { return std::optional<double>(t.subscriptionsPending); })
            .widths(70, 80),
        Column::text(QStringLiteral("Type"),
                     [](const SNSTopic& t) { return t.isFifo ? QStringLiteral("FIFO") : QStringLiteral("Standard"); })
            .colored([](const SNSTopic& t) { return t.isFifo ? std::optional(SystemColor::orange) : std::nullopt; })
            .toned([](const SNSTopic& t) { return t.isFifo ? CellTone::primary : CellTone::secondary; })
            .widths(70, 80),
        Column::text(QStringLiteral("Owner"), [](const SNSTopic& t) { return qs(t.owner); }).oneLine().widths(90, 130),
    });
    // The header shows Topic Name ascending; a load shows the service's order until the user sorts.
    model_->setSort(0, Qt::AscendingOrder);

    banner_ = new SNSSuccessBanner;
    frame_->addHeaderWidget(banner_);
    connect(banner_, &SNSSuccessBanner::dismissed, vm_, [vm = vm_] { vm->setSuccessMessage(std::nullopt); });
    // Follows the message wherever it was set, be it a publish, a subscribe or the dismissal
    // above.
    connect(vm_, &SNSViewModel::successMessageChanged, banner_, [this] { banner_->setMessage(vm_->successMessage()); });

    detail_ = new SNSTopicDetailView(vm_);
    tab_ = new SNSSubscriptionsTab(vm_);
    frame_->setBottomPanel(tab_);
    frame_->setTopRatio(0.5);
    frame_->addToolbarButton(QStringLiteral("plus"), QStringLiteral("Create topic"), [this] { openCreateSheet(); });
    // A create sheet left open would otherwise stay up after the screen has moved to another
    // context. The pointer is null if no sheet exists or the last one was destroyed.
    connect(vm_, &SNSViewModel::contextSwitched, this, [this] {
        if (createSheet_) createSheet_->close();
    });

    // Passes on the view model, the table model and the inspector with its setter, so all three
    // must have been created before this line.
    frame_->bind(vm_, model_, detail_, &SNSTopicDetailView::setTopic);
    followSelectedContext(app_, *frame_, *vm_);
}

void SNSTopicListView::openCreateSheet() {
    // Replaces a sheet that is still open, so that two create sheets never stand side by side.
    if (createSheet_) createSheet_->close();
    // Every opening starts from empty fields and the type "Standard".
    createSheet_ = new CreateTopicSheet(vm_, window());
    createSheet_->open();
}

}  // namespace pelko

#include "moc_SNSTopicListView.cpp"
