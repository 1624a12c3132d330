/*
 * Puts the item browser together: a table picker, a Scan or Query area, a paged table of items, an
 * inspector, and the dialogs for creating, editing and deleting. The view model holds the state.
 * User input is written to it, its change signals lead back to refreshQueryArea() and
 * refreshCreate(), and these redraw the controls from it. The chosen table's description arrives
 * separately from the choice, so key columns, key fields, inspector and Create button all cope
 * with its absence. Edit and delete start from the inspector's signals and act on the item
 * selected at that moment.
 */
#include "Pelko/views/dynamodb/DynamoDBItemListView.h"

#include "Pelko/viewmodels/app/AppViewModel.h"
#include "Pelko/viewmodels/dynamodb/DynamoDBItemViewModel.h"
#include "Pelko/views/dynamodb/DynamoDBItemDetailView.h"
#include "Pelko/views/dynamodb/DynamoDBItemEditorSheet.h"
#include "Pelko/views/frame/BoundedText.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/ConfirmationDialog.h"
#include "Pelko/views/frame/Divider.h"
#include "Pelko/views/frame/FieldNames.h"
#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/ParentPager.h"
#include "Pelko/views/frame/SegmentedControl.h"
#include "Pelko/views/frame/ShownAsWritten.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TableModel.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalBlocker>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace pelko {

namespace {

QLabel* keyCaption() {
    QLabel* label = plainLabel();
    label->setFont(scaledFont(label->font(), 0.8));
    setSecondaryText(label);
    return label;
}

QLineEdit* valueField(const QString& placeholder, int maximumWidth, const QString& name) {
    auto* field = new QLineEdit;
    field->setPlaceholderText(placeholder);
    field->setMaximumWidth(maximumWidth);
    field->setObjectName(name);
    field->setClearButtonEnabled(false);
    return field;
}

// Writes a field's text to the view model as the user types, and shows the model's text otherwise.
void syncField(QLineEdit* field, const QString& text) {
    // QLineEdit::setText() moves the cursor to the end and drops the undo history. Leaving equal
    // text alone keeps both when a refresh comes while the user is typing in the middle of a
    // value.
    if (field->text() != text) field->setText(text);
}

}  // namespace

// The order matters in three places: the view model exists before any widget that reads it,
// buildQueryArea() runs before the first refresh, and the two refreshes come last because they
// touch the controls without null checks.
DynamoDBItemListView::DynamoDBItemListView(AppViewModel& app, QWidget* parent)
    : QWidget(parent), app_(app), vm_(new DynamoDBItemViewModel(this)), frame_(new ListScreenFrame(this)) {
    frame_->fillScreen(this, {.title = QStringLiteral("Item Browser"),
                              .searchPlaceholder = QStringLiteral("Filter items..."),
                              .loadingText = QStringLiteral("Scanning items..."),
                              .refreshToolTip = QStringLiteral("Refresh"),
                              .emptySymbol = QStringLiteral("doc.text"),
                              .emptyTitle = QStringLiteral("No Items"),
                              .emptyDescription = QStringLiteral("No items found in this table.")});

    tableBar_ = new ParentPickerBar(QStringLiteral("Table:"), QStringLiteral("Table"),
                                    QStringLiteral("Select a table..."));
    tableBar_->setObjectName(QStringLiteral("tableBar"));
    tableBar_->picker()->setObjectName(QStringLiteral("tablePicker"));
    frame_->addHeaderWidget(tableBar_);
    buildQueryArea();
    frame_->addHeaderWidget(queryArea_);

    create_ = frame_->addToolbarButton(QStringLiteral("plus"), QStringLiteral("Create Item"), [this] { openCreateSheet(); });
    create_->setObjectName(QStringLiteral("createItemButton"));

    // The items: the key cells by the chosen table's key names, no sorting (the page keeps the
    // service's order).
    using Column = TableColumn<DynamoDBItem>;
    // Makes a column whose key name is looked up each time a cell is asked for, not when the
    // column is built. A newly described table therefore needs a repaint, not new columns. The
    // cell shows "-" when there is no description, when the table has no such key, or when the
    // item lacks the attribute.
    auto keyColumn = [this](const QString& title, bool partition) {
        auto keyName = [this, partition]() -> std::optional<std::string> {
            const DynamoDBTable* table = vm_->describedTable();
            if (!table) return std::nullopt;
            return partition ? table->partitionKeyName() : table->sortKeyName();
        };
        return Column::text(title,
                            [keyName](const DynamoDBItem& item) {
                                const auto name = keyName();
                                if (!name) return QStringLiteral("-");
                                const aws::AttributeValue* value = item.attributes.find(*name);
                                return value ? qs(dynamoDBDisplayValue(*value)) : QStringLiteral("-");
                            })
            .mono()
            .oneLine()
            .toned([keyName](const DynamoDBItem&) { return keyName() ? CellTone::primary : CellTone::secondary; })
            .widths(120, 180);
    };
    model_ = new ListTableModel<DynamoDBItem>(vm_->idOf(), this);
    model_->setColumns({
        keyColumn(QStringLiteral("Partition Key"), true),
        keyColumn(QStringLiteral("Sort Key"), false),
        // A summary holds whole values (up to 400 KB an item): the cell and its tip take a bounded part.
        Column::text(QStringLiteral("Attributes"),
                     [](const DynamoDBItem& item) { return boundedCellText(qs(item.attributesSummary()), 1); })
            .mono()
            .oneLine()
            .tip([](const DynamoDBItem& item) { return boundedCellText(qs(item.attributesSummary()), 10); })
            .widths(200, 400),
    });

    pageBar_ = new PageBar;
    pageBar_->setObjectName(QStringLiteral("pageBar"));
    frame_->setTableFooterWidget(pageBar_);
    bindPageBar(pageBar_, vm_);

    detail_ = new DynamoDBItemDetailView;
    frame_->setInspectorWidget(detail_);
    // A null item leaves the inspector's content as it was. The description is copied into the
    // optional, so setItem() gets a value or nothing instead of the view model's pointer.
    frame_->bind(vm_, model_, [this](const DynamoDBItem* item) {
        if (item) detail_->setItem(*item, vm_->describedTable() ? std::optional<DynamoDBTable>(*vm_->describedTable())
                                                                 : std::nullopt);
    });

    // The signal names no item, so the selection is looked up at the click; with nothing selected
    // the click does nothing.
    connect(detail_, &DynamoDBItemDetailView::editRequested, this, [this] {
        if (const DynamoDBItem* item = vm_->selectedItem()) openEditSheet(*item);
    });
    connect(detail_, &DynamoDBItemDetailView::deleteRequested, this, [this] {
        if (const DynamoDBItem* item = vm_->selectedItem()) confirmDelete(*item);
    });
    connect(vm_, &ListViewModelBase::isPerformingActionChanged, this,
            [this] { detail_->setPerformingAction(vm_->isPerformingAction()); });
    // Selecting a row opens the inspector again, even after the user hid it.
    connect(vm_, &ListViewModelBase::selectedIdsChanged, this, [this] {
        // An empty selection does not hide the inspector; it just does not open it.
        if (!vm_->selectedId().isEmpty()) frame_->setShowInspector(true);
    });

    // The query area appears by the table's name, but the key fields and the Create button need
    // its description. That is why this handler and the next one refresh the same two things.
    connect(&vm_->parentChoices(), &ParentChoices::chosenChanged, this, [this] {
        refreshQueryArea();
        refreshCreate();
    });
    connect(vm_, &DynamoDBItemViewModel::selectedTableChanged, this, [this] {
        refreshQueryArea();
        refreshCreate();
        // The key cells and the inspector's key blocks follow the description.
        frame_->tableView()->viewport()->update();
        // The selection has not changed here, so the inspector is filled again by hand; otherwise
        // it could go on showing its loading text for the key section.
        if (const DynamoDBItem* item = vm_->selectedItem()) {
            detail_->setItem(*item, vm_->describedTable() ? std::optional<DynamoDBTable>(*vm_->describedTable())
                                                           : std::nullopt);
        }
    });
    connect(vm_, &DynamoDBItemViewModel::queryChanged, this, &DynamoDBItemListView::refreshQueryArea);
    // Run Query is disabled while items load, so its state has to be worked out again at both ends
    // of a load.
    connect(vm_, &ListViewModelBase::isLoadingChanged, this, &DynamoDBItemListView::refreshQueryArea);

    wireParentPicker(app_, *frame_, tableBar_, vm_,
                     {QStringLiteral("tablecells"), QStringLiteral("Select a Table"),
                      QStringLiteral("Choose a DynamoDB table to browse its items.")},
                     // An open editor was for a table of the account or region left behind.
                     {.onContextChange = [this] { closeEditor(); }});
    // The connections above report changes only, so the starting state is drawn once by hand.
    refreshQueryArea();
    refreshCreate();
}

// Creates the controls once, with fixed placeholder captions; what is visible, enabled and filled
// in is left to refreshQueryArea(). Starting values are set before the connections at the end, so
// that setting them does not write to the view model.
void DynamoDBItemListView::buildQueryArea() {
    queryArea_ = new QWidget;
    queryArea_->setObjectName(QStringLiteral("queryArea"));
    auto* outer = new QVBoxLayout(queryArea_);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(12, 8, 12, 8);
    column->setSpacing(8);

    auto* modeRow = new QHBoxLayout;
    mode_ = new SegmentedControl({QStringLiteral("Scan"), QStringLiteral("Query")});
    mode_->setObjectName(QStringLiteral("modePicker"));
    mode_->setFixedWidth(160);
    // Index 0 is Scan and 1 is Query; the connection below and refreshQueryArea() both rely on
    // this order.
    mode_->setCurrentIndex(0);
    modeRow->addWidget(mode_);
    modeRow->addStretch(1);
    runQuery_ = new QToolButton;
    runQuery_->setObjectName(QStringLiteral("runQueryButton"));
    runQuery_->setText(QStringLiteral("Run Query"));
    runQuery_->setIcon(pelkoIcon(QStringLiteral("magnifyingglass")));
    runQuery_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    runQuery_->setFont(captionFont());
    modeRow->addWidget(runQuery_);
    column->addLayout(modeRow);

    // The row and the two key groups are widgets and not bare layouts, because a widget can be
    // hidden as a whole, taking its caption and fields along.
    queryRow_ = new QWidget;
    auto* row = new QHBoxLayout(queryRow_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    partitionGroup_ = new QWidget;
    auto* partition = new QVBoxLayout(partitionGroup_);
    partition->setContentsMargins(0, 0, 0, 0);
    partition->setSpacing(2);
    partitionCaption_ = keyCaption();
    partitionValue_ = valueField(QStringLiteral("Value"), 200, QStringLiteral("partitionValueField"));
    partition->addWidget(partitionCaption_);
    partition->addWidget(partitionValue_);
    // The key fields are named by their captions, which follow the chosen table's keys.
    partitionCaption_->setText(QStringLiteral("Partition Key"));
    partitionCaption_->setBuddy(partitionValue_);
    row->addWidget(partitionGroup_, 0, Qt::AlignTop);

    sortGroup_ = new QWidget;
    auto* sort = new QVBoxLayout(sortGroup_);
    sort->setContentsMargins(0, 0, 0, 0);
    sort->setSpacing(2);
    sortCaption_ = keyCaption();
    sort->addWidget(sortCaption_);
    auto* sortRow = new QHBoxLayout;
    sortRow->setSpacing(4);
    condition_ = new QComboBox;
    condition_->setObjectName(QStringLiteral("conditionPicker"));
    // Filled before currentTextChanged is connected: adding the first entry selects it, and that
    // must not reach the view model as the user's choice.
    condition_->addItems(vm_->offeredSortKeyConditions());
    condition_->setFixedWidth(110);
    sortRow->addWidget(condition_);
    sortValue_ = valueField(QStringLiteral("Value"), 140, QStringLiteral("sortValueField"));
    sortRow->addWidget(sortValue_);
    sortCaption_->setText(QStringLiteral("Sort Key"));
    sortCaption_->setBuddy(sortValue_);
    and_ = captionLabel(QStringLiteral("and"));
    setSecondaryText(and_);
    sortRow->addWidget(and_);
    sortValue2_ = valueField(QStringLiteral("Value 2"), 140, QStringLiteral("sortValue2Field"));
    sortRow->addWidget(sortValue2_);
    sort->addLayout(sortRow);
    labelPicker(condition_, QStringLiteral("Condition"));
    row->addWidget(sortGroup_, 0, Qt::AlignTop);
    row->addStretch(1);
    column->addWidget(queryRow_);

    // The divider sits outside the inner widget so that its margins do not shorten the line.
    outer->addWidget(horizontalDivider());
    outer->addWidget(inner);

    // The controls hold nothing of their own: every edit goes to the view model.
    connect(mode_, &SegmentedControl::currentIndexChanged, this, [this](int index) { vm_->setQueryMode(index == 1); });
    connect(runQuery_, &QToolButton::clicked, this, [this] { vm_->runQuery(); });
    // textEdited is sent for the user's typing but not for setText(), so the values that
    // syncField() writes do not come back as edits.
    connect(partitionValue_, &QLineEdit::textEdited, this, [this](const QString& text) { vm_->setQueryPartitionKeyValue(text); });
    connect(sortValue_, &QLineEdit::textEdited, this, [this](const QString& text) { vm_->setQuerySortKeyValue(text); });
    connect(sortValue2_, &QLineEdit::textEdited, this, [this](const QString& text) { vm_->setQuerySortKeyValue2(text); });
    // This signal is sent for changes made in code as well, which is why refreshQueryArea() blocks
    // the picker's signals whenever it changes it.
    connect(condition_, &QComboBox::currentTextChanged, this, [this](const QString& text) { vm_->setQuerySortKeyCondition(text); });
}

// Copies the view model's state into the controls, never the other way round. It can run at any
// time and as often as needed, since text fields and picker are left alone when they already
// match.
void DynamoDBItemListView::refreshQueryArea() {
    const bool chosen = !vm_->selectedTableName().isEmpty();
    queryArea_->setVisible(chosen);
    const bool query = vm_->queryMode();
    mode_->setCurrentIndex(query ? 1 : 0);
    runQuery_->setVisible(query);
    // A query that is complete still has to wait until the running load has ended.
    runQuery_->setEnabled(vm_->canRunQuery() && !vm_->isLoadingItems());
    queryRow_->setVisible(query);
    const DynamoDBTable* table = vm_->describedTable();
    // Without a description both names are empty and both key groups stay hidden; a table with a
    // partition key alone hides just the sort group.
    const auto partitionName = table ? table->partitionKeyName() : std::nullopt;
    const auto sortName = table ? table->sortKeyName() : std::nullopt;
    partitionGroup_->setVisible(partitionName.has_value());
    // The captions are their fields' buddies: a key named with "&" is shown as written.
    if (partitionName)
        partitionCaption_->setText(QStringLiteral("Partition Key (") + shownAsWritten(qs(*partitionName)) + QLatin1Char(')'));
    sortGroup_->setVisible(sortName.has_value());
    if (sortName) sortCaption_->setText(QStringLiteral("Sort Key (") + shownAsWritten(qs(*sortName)) + QLatin1Char(')'));
    syncField(partitionValue_, vm_->queryPartitionKeyValue());
    syncField(sortValue_, vm_->querySortKeyValue());
    syncField(sortValue2_, vm_->querySortKeyValue2());
    // The comparisons the chosen table's sort key takes (no begins_with on a number).
    const QStringList offered = vm_->offeredSortKeyConditions();
    QStringList shown;
    for (int i = 0; i < condition_->count(); ++i) shown << condition_->itemText(i);
    // The list is rebuilt only when the offered conditions differ, so an ordinary refresh leaves
    // the picker's entries untouched.
    if (shown != offered) {
        // clear() and addItems() both change the current text. Unblocked, they would write first
        // an empty condition and then the first entry over the one held in the view model.
        const QSignalBlocker quiet(condition_);
        condition_->clear();
        condition_->addItems(offered);
    }
    // Comes after the list is replaced, since the rebuilt picker stands on its first entry. If the
    // view model holds "between" and the list offers it, the picker is moved there.
    if (condition_->currentText() != vm_->querySortKeyCondition()) {
        const QSignalBlocker quiet(condition_);
        condition_->setCurrentText(vm_->querySortKeyCondition());
    }
    // The second value is an upper bound that no other comparison has, so it appears with its
    // "and" for this condition alone.
    const bool between = vm_->querySortKeyCondition() == QLatin1String("between");
    and_->setVisible(between);
    sortValue2_->setVisible(between);
    frame_->setLoadingText(query ? QStringLiteral("Querying items...") : QStringLiteral("Scanning items..."));
}

// The editor needs the table's key names, so a chosen table is not enough: the button waits for
// the description.
void DynamoDBItemListView::refreshCreate() {
    create_->setEnabled(vm_->describedTable() != nullptr);
}

QComboBox* DynamoDBItemListView::tablePicker() const {
    return tableBar_->picker();
}

BusyIndicator* DynamoDBItemListView::tableSpinner() const {
    return tableBar_->spinner();
}

DynamoDBItemEditorSheet* DynamoDBItemListView::editorSheet() const {
    return editor_;
}

QMessageBox* DynamoDBItemListView::deleteConfirmation() const {
    return confirmation_;
}

// Rejecting the sheet drops the text typed into it without saving.
void DynamoDBItemListView::closeEditor() {
    if (editor_) editor_->reject();
}

// The description is checked again although the button is disabled without one, because this
// method can also be called directly. The sheet keeps its own copy of the table, so a later change
// of description does not affect the open editor.
void DynamoDBItemListView::openCreateSheet() {
    const DynamoDBTable* table = vm_->describedTable();
    if (!table) return;
    editor_ = new DynamoDBItemEditorSheet(vm_, *table, std::nullopt, window());
    editor_->open();
}

// The sheet's optional parameter takes a copy of the item, so the editor keeps what was opened
// even if the list reloads or the selection moves. open() returns at once and does not wait for
// the user.
void DynamoDBItemListView::openEditSheet(const DynamoDBItem& item) {
    const DynamoDBTable* table = vm_->describedTable();
    if (!table) return;
    editor_ = new DynamoDBItemEditorSheet(vm_, *table, item, window());
    editor_->open();
}

QString DynamoDBItemListView::deleteMessage() {
    return QStringLiteral("Are you sure you want to delete this item? This action cannot be undone.");
}

// The question is answered later, when the caller's reference may no longer be valid, so the item
// is captured by value. The item deleted is the one selected when Delete was pressed, even if the
// selection has moved since.
void DynamoDBItemListView::confirmDelete(const DynamoDBItem& item) {
    confirmation_ = confirmAction(this, QStringLiteral("Delete Item"), deleteMessage(), QStringLiteral("Delete"),
                                  vm_->whileContextUnchanged([this, item] { vm_->deleteItem(item); }));
}

}  // namespace pelko

#include "moc_DynamoDBItemListView.cpp"
