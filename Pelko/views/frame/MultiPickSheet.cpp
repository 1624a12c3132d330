/*
 * Keeps a list of ticked keys beside a searchable table and applies an action to them in turn. The
 * ticks live in selected_, not in the table: refreshTable() rebuilds the rows from choices_,
 * selected_ and the search text whenever one of them changes. A click on a checkbox goes through
 * setChecked(), which updates the list, the count, the table and the form's validity. Submitting
 * hands a copy of the keys to applyInTurn(), which moves on only from the callback of the item
 * before.
 */
#include "Pelko/views/frame/MultiPickSheet.h"

#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/Divider.h"
#include "Pelko/views/frame/IconButton.h"
#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace pelko {

// Builds the widgets and connects them. The choices are not requested here: loadChoices() is pure
// virtual and cannot reach the subclass during construction, so showEvent() calls it.
MultiPickSheet::MultiPickSheet(const Texts& texts, QWidget* parent)
    : FormSheet(texts.title, texts.submitTitle, parent),
      texts_(texts),
      search_(new QLineEdit),
      clear_(iconButton(pelkoIcon(QStringLiteral("xmark.circle.fill")), QString())),
      pages_(new QStackedWidget),
      table_(new QTableWidget(0, 2)),
      message_(plainLabel()),
      loading_(new LoadingView(texts.loadingText)),
      count_(plainLabel()) {
    setFixedSize(550, 450);

    // The search row, on a light fill, right under the title.
    auto* searchRow = new QWidget;
    searchRow->setObjectName(QStringLiteral("searchRow"));
    // A plain QWidget does not paint its Window colour unless this is set, so the fill below would
    // stay unseen.
    searchRow->setAutoFillBackground(true);
    QPalette fill = searchRow->palette();
    fill.setColor(QPalette::Window, fill.color(QPalette::AlternateBase));
    searchRow->setPalette(fill);
    auto* row = new QHBoxLayout(searchRow);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(6);
    auto* glass = new QLabel;
    glass->setPixmap(pelkoIcon(QStringLiteral("magnifyingglass")).pixmap(14, 14));
    row->addWidget(glass);
    search_->setObjectName(QStringLiteral("searchField"));
    search_->setPlaceholderText(texts.searchPlaceholder);
    search_->setFrame(false);
    row->addWidget(search_, 1);
    clear_->setObjectName(QStringLiteral("clearSearchButton"));
    clear_->hide();
    row->addWidget(clear_);

    table_->setObjectName(QStringLiteral("choicesTable"));
    table_->setHorizontalHeaderLabels({QString(), texts.columnTitle});
    table_->verticalHeader()->hide();
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    // Stops text editing only; the checkboxes can still be toggled, as that depends on the item
    // flags.
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setShowGrid(false);
    table_->setAlternatingRowColors(true);
    table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    table_->horizontalHeader()->resizeSection(0, 30);
    table_->horizontalHeader()->setStretchLastSection(true);
    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    setSecondaryText(message_);
    pages_->addWidget(loading_);
    pages_->addWidget(table_);
    pages_->addWidget(message_);

    // The sheet's own column: search row, divider, then the choices filling the rest.
    contentLayout()->setContentsMargins(0, 0, 0, 0);
    // Positions 0 and 1 put the row and the divider ahead of anything already in the content
    // layout.
    contentLayout()->insertWidget(0, searchRow);
    contentLayout()->insertWidget(1, horizontalDivider());
    contentLayout()->addWidget(pages_, 1);

    count_->setObjectName(QStringLiteral("selectedCount"));
    setSecondaryText(count_);
    count_->setFont(captionFont());
    count_->hide();
    addButtonRowWidget(count_);

    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
        clear_->setVisible(!text.isEmpty());
        refreshTable();
    });
    // Clearing emits textChanged, so the handler above hides the button and brings back all the
    // rows.
    connect(clear_, &QToolButton::clicked, search_, &QLineEdit::clear);
    connect(table_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // Only column 0 carries a checkbox and the key.
        if (item->column() != 0) return;
        setChecked(item->data(Qt::UserRole).toString(), item->checkState() == Qt::Checked);
    });
    // At least one tick is needed to submit. setChecked() calls revalidate() because this answer
    // depends on selected_.
    setValidator([this] { return !selected_.isEmpty(); });
    connect(this, &FormSheet::submitted, this, &MultiPickSheet::run);
    refreshTable();
}

void MultiPickSheet::setChecked(const QString& key, bool checked) {
    // Leaves early when nothing would change. This also keeps each key in selected_ at most once,
    // so no item is applied twice in a run.
    if (checked == selected_.contains(key)) return;
    if (checked) selected_ << key;
    else selected_.removeAll(key);
    refreshCount();
    refreshTable();
    revalidate();
}

QStringList MultiPickSheet::shownKeys() const {
    QStringList keys;
    // Each row has an item in column 0, since refreshTable() fills every row it creates.
    for (int row = 0; row < table_->rowCount(); ++row) keys << table_->item(row, 0)->data(Qt::UserRole).toString();
    return keys;
}

// Replaces the choices as a whole and leaves selected_ alone, so ticks outlast a reload.
void MultiPickSheet::showChoices(std::vector<Choice> choices, bool loading) {
    choices_ = std::move(choices);
    loadingChoices_ = loading;
    refreshTable();
}

void MultiPickSheet::refreshTable() {
    const QString needle = search_->text().toLower();
    // These pointers point into choices_ and are good only for this call, during which choices_
    // does not change.
    std::vector<const Choice*> shown;
    for (const Choice& choice : choices_) {
        // The search is not trimmed: blanks are searched for like any other character.
        if (needle.isEmpty() || choice.label.toLower().contains(needle)) shown.push_back(&choice);
    }
    // Filling rows would otherwise emit itemChanged and come back as if the user had ticked
    // something. The table's model is a separate object, so the view still hears of the new rows.
    const QSignalBlocker blocker(table_);
    table_->setRowCount(static_cast<int>(shown.size()));
    const QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (int row = 0; row < table_->rowCount(); ++row) {
        const Choice& choice = *shown[static_cast<size_t>(row)];
        auto* box = new QTableWidgetItem;
        box->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        // Restores the tick of a row that a search had hidden.
        box->setCheckState(selected_.contains(choice.key) ? Qt::Checked : Qt::Unchecked);
        box->setData(Qt::UserRole, choice.key);
        table_->setItem(row, 0, box);
        auto* name = new QTableWidgetItem(choice.label);
        name->setFlags(Qt::ItemIsEnabled);
        name->setFont(mono);
        table_->setItem(row, 1, name);
    }
    // Loading comes first, even when rows from earlier choices exist. With choices "Admin" and
    // "ReadOnly", the search "adm" leaves one row and shows the table; "xyz" leaves none and shows
    // the no-match text, while an empty search without choices shows noneText.
    if (loadingChoices_) {
        pages_->setCurrentWidget(loading_);
    } else if (!shown.empty()) {
        pages_->setCurrentWidget(table_);
    } else {
        message_->setText(search_->text().isEmpty() ? texts_.noneText : texts_.noMatchText.arg(search_->text()));
        pages_->setCurrentWidget(message_);
    }
}

void MultiPickSheet::refreshCount() {
    count_->setVisible(!selected_.isEmpty());
    count_->setText(QStringLiteral("%1 selected").arg(selected_.size()));
}

void MultiPickSheet::showEvent(QShowEvent* event) {
    FormSheet::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored, and must not start another load.
    if (!event->spontaneous()) loadChoices();
}

namespace {

// Applies `keys` one after another, each once the one before succeeded; `done` hears the first
// failure or, after the last item, success. `isOpen` tells whether the sheet is still there to show
// a failure.
void applyInTurn(const MultiPickSheet::ApplyItem& apply, QStringList keys,
                 const std::function<void(const std::optional<QString>&)>& done, const std::function<bool()>& isOpen) {
    // An empty list means all items went through. For keys a, b, c where b fails, a's callback
    // starts b, b's callback passes the error to done, and c is never tried.
    if (keys.isEmpty()) {
        done(std::nullopt);
        return;
    }
    const QString key = keys.takeFirst();
    // The callback owns copies of all it needs, including the keys still left, because it may run
    // long after this function has returned.
    apply(key, [apply, keys, done, isOpen](const std::optional<QString>& error) {
        if (!error) {
            applyInTurn(apply, keys, done, isOpen);
            return false;
        }
        // Asked before done() runs, so that the answer tells whether the sheet was open when the
        // failure arrived, whatever done() then changes.
        const bool shown = isOpen();
        done(error);
        return shown;
    });
}

}  // namespace

void MultiPickSheet::run() {
    QPointer<MultiPickSheet> self(this);
    // The keys and the action are taken now, so ticks changed during the run do not affect it. The
    // QPointer turns null if the sheet is destroyed, and the run can go on without it.
    runOperation([self, keys = selected_, apply = applyItem()](OperationDone done) {
        applyInTurn(apply, keys, done, [self] { return self && self->isVisible(); });
    });
}

}  // namespace pelko

#include "moc_MultiPickSheet.cpp"
