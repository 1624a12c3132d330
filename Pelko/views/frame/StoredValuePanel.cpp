/*
 * Shows a stored value that stays hidden until it is revealed, as a key and value table when it
 * splits into rows and as plain text otherwise. The buttons act on the source, and the panel
 * redraws from signals: a changed value or selection leads through refresh() to showValue(), and
 * the action flag leads to refreshBusy(). rows_, shownText_ and showing_ record what the widgets
 * hold now, so that it can be wiped on hiding. Editing opens a sheet on rows_, and saveOutcome()
 * brings the result back to it.
 */
#include "Pelko/views/frame/StoredValuePanel.h"

#include "Pelko/viewmodels/shared/ListViewModelBase.h"
#include "Pelko/viewmodels/shared/RevealedValue.h"
#include "Pelko/views/frame/BoundedText.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/CopyButton.h"
#include "Pelko/views/frame/Divider.h"
#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/frame/KeyValueEditorSheet.h"
#include "Pelko/views/frame/SubTable.h"
#include "Pelko/views/frame/TableModel.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace pelko {

namespace {

QPushButton* smallButton(const QString& symbol, const QString& title) {
    auto* button = new QPushButton(pelkoIcon(symbol), title);
    // In a dialog, Enter could otherwise press an auto-default button, such as Reveal Value.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

// value_ points at the object that source hands out by reference, so the view model and the source
// must stay valid as long as the panel reacts to signals. The child widgets are made without a
// parent here and get one when they enter a layout, a stack or the tab.
StoredValuePanel::StoredValuePanel(ListViewModelBase* viewModel, StoredValueSource* source,
                                   const StoredValueTexts& texts, QWidget* parent)
    : BottomTabPanel(parent),
      vm_(viewModel),
      source_(source),
      value_(&source->revealedValue()),
      editorTitle_(texts.editorTitle),
      pages_(new QStackedWidget),
      hiddenPage_(new QWidget),
      revealedPage_(new QWidget),
      reveal_(smallButton(QStringLiteral("eye"), QStringLiteral("Reveal Value"))),
      lock_(new QLabel),
      valuePages_(new QStackedWidget),
      rowsModel_(new ListTableModel<KeyValueRow>([](const KeyValueRow& row) { return row.key; }, this)),
      table_(new SubTable(rowsModel_)),
      plainText_(new BoundedTextView),
      copy_(new CopyButton(QStringLiteral("value"))),
      hide_(smallButton(QStringLiteral("eye.slash"), QStringLiteral("Hide"))),
      edit_(smallButton(QStringLiteral("pencil"), QStringLiteral("Edit"))),
      busy_(new BusyIndicator(14)) {
    // Hidden: the reveal button alone, centred.
    auto* hiddenColumn = new QVBoxLayout(hiddenPage_);
    auto* revealRow = new QHBoxLayout;
    revealRow->setSpacing(4);
    revealRow->addStretch(1);
    lock_->setPixmap(pelkoIcon(QStringLiteral("lock.fill")).pixmap(QSize(14, 14)));
    lock_->setObjectName(QStringLiteral("revealLock"));
    lock_->hide();
    revealRow->addWidget(lock_);
    reveal_->setObjectName(QStringLiteral("revealButton"));
    revealRow->addWidget(reveal_);
    revealRow->addStretch(1);
    hiddenColumn->addStretch(1);
    hiddenColumn->addLayout(revealRow);
    hiddenColumn->addStretch(1);

    // Revealed: the value (table or text), a divider, the action bar.
    using Column = TableColumn<KeyValueRow>;
    // The value cells carry a copy button, drawn by the table (a value of thousands of members
    // shows at once).
    rowsModel_->setColumns({
        Column::text(texts.keyTitle, [](const KeyValueRow& row) { return row.key; })
            .mono()
            .oneLine()
            .tip([](const KeyValueRow& row) { return row.key; })
            .widths(120, 200),
        Column::text(texts.valueTitle, [](const KeyValueRow& row) { return row.value; })
            .mono()
            .oneLine()
            .tip([](const KeyValueRow& row) { return row.value; })
            .widths(150, 300),
    });
    table_->applyColumnWidths();
    // A secret's members copy with the password-manager hint, like the whole value.
    table_->setCellControls(1, [this](int row) { return copyCell(rowsModel_->itemAt(row).value, secret_); });
    plainText_->setFont(monospacedFont());
    plainText_->setObjectName(QStringLiteral("valueText"));
    valuePages_->addWidget(table_);
    valuePages_->addWidget(plainText_);

    copy_->setLabels(QStringLiteral("Copy"), QStringLiteral("Copied"));
    // Asks for the value when it is needed, so the button need not be told of a new one; a hidden
    // value gives an empty string.
    copy_->setValueProvider([this] { return value_->value().value_or(QString()); });
    hide_->setObjectName(QStringLiteral("hideButton"));
    edit_->setObjectName(QStringLiteral("editButton"));
    busy_->hide();
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(8, 6, 8, 6);
    bar->setSpacing(8);
    bar->addWidget(copy_);
    bar->addWidget(hide_);
    bar->addWidget(edit_);
    bar->addWidget(busy_);
    bar->addStretch(1);
    auto* revealedColumn = new QVBoxLayout(revealedPage_);
    revealedColumn->setContentsMargins(0, 0, 0, 0);
    revealedColumn->setSpacing(0);
    revealedColumn->addWidget(valuePages_, 1);
    revealedColumn->addWidget(horizontalDivider());
    revealedColumn->addLayout(bar);

    pages_->addWidget(hiddenPage_);
    pages_->addWidget(revealedPage_);
    // This is tab 0, the index that refresh() and isShowingRevealed() use.
    addTab(texts.tabTitle, pages_);
    setLoadingText(texts.loadingText);

    connect(reveal_, &QPushButton::clicked, this, [this] { source_->revealSelectedValue(); });
    connect(hide_, &QPushButton::clicked, this, [this] { source_->hideValue(); });
    connect(edit_, &QPushButton::clicked, this, &StoredValuePanel::openEditor);
    connect(value_, &RevealedValue::changed, this, &StoredValuePanel::refresh);
    connect(vm_, &ListViewModelBase::selectedIdsChanged, this, &StoredValuePanel::refresh);
    connect(vm_, &ListViewModelBase::isPerformingActionChanged, this, &StoredValuePanel::refreshBusy);
    // The signals tell of later changes, so the present state is read once, after the widgets
    // exist.
    refresh();
    refreshBusy();
}

StoredValuePanel::~StoredValuePanel() = default;

void StoredValuePanel::setRevealLocked(bool locked) { lock_->setVisible(locked); }

void StoredValuePanel::setValueSecret(bool secret) {
    secret_ = secret;
    copy_->setSecret(secret);
}

bool StoredValuePanel::isShowingRevealed() const {
    // The tab's own stack can show something other than its content, such as the loading state, so
    // both levels are checked.
    return stack(0)->page() == ContentStack::Page::content && pages_->currentWidget() == revealedPage_;
}

// Also runs on a change of selection, when the value may be the same as before, so showValue() has
// to bear repeated calls.
void StoredValuePanel::refresh() {
    setState(0, {.loading = value_->isLoading()});
    showValue(value_->value());
}

void StoredValuePanel::showValue(const std::optional<QString>& value) {
    if (!value) {
        pages_->setCurrentWidget(hiddenPage_);
        if (showing_) {
            // Nothing of the hidden value stays behind in the widgets.
            rows_.reset();
            rowsModel_->setItems(std::vector<KeyValueRow>{});
            clearText();
            showing_ = false;
        }
        // An open editor still holds rows of the value that is now hidden, so it is closed without
        // saving.
        if (editor_) editor_->reject();
        return;
    }
    // Unset when the value does not split into key and value rows; then the text page is used and
    // the Edit button is hidden.
    rows_ = keyValueRows(*value);
    if (rows_) {
        rowsModel_->setItems(*rows_);
        clearText();
        valuePages_->setCurrentWidget(table_);
    } else {
        // The table is emptied too, or the rows of an earlier value would remain on the page
        // behind.
        rowsModel_->setItems(std::vector<KeyValueRow>{});
        // Skips showing the same text twice. The null test is needed because in Qt a null string
        // equals an empty one: with nothing shown yet, an empty value would otherwise count as
        // already shown.
        if (shownText_.isNull() || shownText_ != *value) {
            shownText_ = *value;
            plainText_->showText(shownText_);
        }
        valuePages_->setCurrentWidget(plainText_);
    }
    edit_->setVisible(rows_.has_value());
    showing_ = true;
    pages_->setCurrentWidget(revealedPage_);
}

void StoredValuePanel::clearText() {
    if (shownText_.isNull()) return;
    // A null string, not merely an empty one, marks that no text is shown; showValue() tests for
    // it.
    shownText_ = QString();
    plainText_->showText(QString());
}

void StoredValuePanel::refreshBusy() {
    const bool busy = vm_->isPerformingAction();
    // openEditor() checks the same flag again, so an edit does not start during another action.
    edit_->setEnabled(!busy);
    busy_->setVisible(busy);
}

// Wraps done for one save. The panel is held by a QPointer because it may be destroyed while the
// save runs; done is still called then.
std::function<void(AsyncResult<void>)> StoredValuePanel::saveOutcome(FormSheet::OperationDone done) {
    return [self = QPointer<StoredValuePanel>(this), done = std::move(done)](AsyncResult<void> result) {
        // The view model has already put the newer value in place (and refreshed the rows shown).
        if (self && self->editor_ && changedStoredValue(result.error())) {
            // When the stored value changed in the meantime, the sheet stays open and takes over
            // the newer rows. A newer value without rows cannot be edited there, so the sheet
            // closes.
            if (self->rows_) {
                self->editor_->replaceRows(editableRows(*self->rows_));
            } else {
                self->editor_->reject();
            }
        }
        // Comes last, so the failure text arrives once the sheet's rows are up to date.
        if (done) done(FormSheet::failureText(result));
    };
}

void StoredValuePanel::openEditor() {
    // A hidden or plain-text value has no rows to edit, and a second sheet or a running action
    // also stops here.
    if (!rows_ || editor_ || vm_->isPerformingAction()) return;
    // Fetched once on opening and kept by the sheet, so its saves go through this same function
    // even if the selection changes later; an empty one opens nothing.
    Save save = saveForSelected();
    if (!save) return;
    editor_ = new KeyValueEditorSheet(editorTitle_, editableRows(*rows_), window());
    editor_->setOnSave([this, save = std::move(save)](const QString& text, FormSheet::OperationDone done) {
        save(text, saveOutcome(std::move(done)));
    });
    editor_->open();
}

}  // namespace pelko

#include "moc_StoredValuePanel.cpp"
