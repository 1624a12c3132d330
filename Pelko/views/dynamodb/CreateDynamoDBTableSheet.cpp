/*
 * Builds the form for a new DynamoDB table and turns its widgets into one create request. Every
 * change of visible parts goes through refreshVisibility(), which shows or hides the optional rows
 * and then has the form checked again. The validator and create() both read the form through
 * params(), so what is checked for conflicting key types is what gets sent. Index cards live
 * twice, as widgets in indexList_ and as entries in indexes_, and addIndex() and removeIndex()
 * must keep the two in step. Nothing typed is stored elsewhere: the widgets are the state.
 */
#include "Pelko/views/dynamodb/CreateDynamoDBTableSheet.h"

#include "Pelko/viewmodels/dynamodb/DynamoDBTableViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/FilledBox.h"
#include "Pelko/views/frame/IconButton.h"
#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/SegmentedControl.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace pelko {

namespace {

// The visible text is for the user, while the item data ("S", "N", "B") is the DynamoDB attribute
// type that params() reads with currentData(). A new picker stands on its first item, so a key
// left alone is a String.
QComboBox* keyTypePicker() {
    auto* picker = new QComboBox;
    picker->addItem(QStringLiteral("String"), QStringLiteral("S"));
    picker->addItem(QStringLiteral("Number"), QStringLiteral("N"));
    picker->addItem(QStringLiteral("Binary"), QStringLiteral("B"));
    picker->setFixedWidth(90);
    return picker;
}

// A key row: caption above a name field, and "Type" above its type menu, 8 apart.
QWidget* keyRow(const QString& title, QLineEdit* name, const QString& placeholder, QComboBox* type) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* nameColumn = new QVBoxLayout;
    nameColumn->setSpacing(4);
    nameColumn->addWidget(captionLabel(title));
    name->setPlaceholderText(placeholder);
    nameColumn->addWidget(name);
    auto* typeColumn = new QVBoxLayout;
    typeColumn->setSpacing(4);
    typeColumn->addWidget(captionLabel(QStringLiteral("Type")));
    typeColumn->addWidget(type);
    layout->addLayout(nameColumn, 1);
    layout->addLayout(typeColumn);
    return row;
}

// None means the part is switched off, which differs from switched on but blank: with `enabled`
// true, "  " gives an empty string, not none. Text left in a hidden field is ignored, so unticking
// a sort key drops it from the request without clearing what was typed.
std::optional<std::string> trimmedOrNone(bool enabled, const QLineEdit* field) {
    if (!enabled) return std::nullopt;
    return utf8(field->text().trimmed());
}

}  // namespace

// The input widgets start without a parent and get one when they are added to the layouts under
// `body`. sortKeyRow_ is missing from the initializer list because keyRow() builds it in the body,
// from a field and picker that must exist first; it has to be set before refreshVisibility() runs.
CreateDynamoDBTableSheet::CreateDynamoDBTableSheet(DynamoDBTableViewModel* viewModel, QWidget* parent)
    : FormSheet(QStringLiteral("Create Table"), QStringLiteral("Create"), parent),
      vm_(viewModel),
      tableName_(new QLineEdit),
      partitionKey_(new QLineEdit),
      partitionKeyType_(keyTypePicker()),
      hasSortKey_(new QCheckBox(QStringLiteral("Add Sort Key"))),
      sortKey_(new QLineEdit),
      sortKeyType_(keyTypePicker()),
      billing_(new SegmentedControl({QStringLiteral("On-Demand"), QStringLiteral("Provisioned")})),
      capacityRows_(new QWidget),
      readCapacity_(new QLineEdit(QStringLiteral("5"))),
      writeCapacity_(new QLineEdit(QStringLiteral("5"))),
      addIndex_(new QPushButton(pelkoIcon(QStringLiteral("plus")), QStringLiteral("Add GSI"))),
      noIndexes_(plainLabel(QStringLiteral("No global secondary indexes"))),
      indexList_(new QVBoxLayout) {
    setObjectName(QStringLiteral("createDynamoDBTableSheet"));
    setFixedSize(560, 580);

    // The form scrolls: indexes can make it longer than the sheet.
    auto* scroll = new QScrollArea;
    // Lets the body follow the width of the scroll area and grow in height with its index cards;
    // otherwise it would keep its own size.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setSpacing(12);
    scroll->setWidget(body);
    contentLayout()->addWidget(scroll, 1);

    tableName_->setObjectName(QStringLiteral("tableNameField"));
    auto* nameForm = new QFormLayout;
    nameForm->addRow(QStringLiteral("Table Name"), tableName_);
    column->addLayout(nameForm);

    column->addWidget(sectionHeading(QStringLiteral("Key Schema")));
    partitionKey_->setObjectName(QStringLiteral("partitionKeyField"));
    column->addWidget(keyRow(QStringLiteral("Partition Key"), partitionKey_, QStringLiteral("id"), partitionKeyType_));
    hasSortKey_->setObjectName(QStringLiteral("sortKeyToggle"));
    column->addWidget(hasSortKey_);
    sortKey_->setObjectName(QStringLiteral("sortKeyField"));
    sortKeyRow_ = keyRow(QStringLiteral("Sort Key"), sortKey_, QStringLiteral("timestamp"), sortKeyType_);
    column->addWidget(sortKeyRow_);

    column->addWidget(sectionHeading(QStringLiteral("Billing Mode")));
    billing_->setObjectName(QStringLiteral("billingModePicker"));
    column->addWidget(billing_, 0, Qt::AlignLeft);
    // Both capacity rows sit in one widget, so that a single setVisible() in refreshVisibility()
    // switches them together.
    auto* capacityForm = new QFormLayout(capacityRows_);
    capacityForm->setContentsMargins(0, 0, 0, 0);
    for (QLineEdit* field : {readCapacity_, writeCapacity_}) {
        field->setFixedWidth(80);
        field->setAlignment(Qt::AlignRight);
    }
    readCapacity_->setObjectName(QStringLiteral("readCapacityField"));
    writeCapacity_->setObjectName(QStringLiteral("writeCapacityField"));
    capacityForm->addRow(QStringLiteral("Read Capacity Units"), readCapacity_);
    capacityForm->addRow(QStringLiteral("Write Capacity Units"), writeCapacity_);
    column->addWidget(capacityRows_);

    auto* indexHeading = new QHBoxLayout;
    QLabel* indexTitle = plainLabel(QStringLiteral("Global Secondary Indexes"));
    QFont titleFont = indexTitle->font();
    titleFont.setWeight(QFont::Medium);
    indexTitle->setFont(titleFont);
    indexHeading->addWidget(indexTitle);
    indexHeading->addStretch(1);
    addIndex_->setObjectName(QStringLiteral("addIndexButton"));
    // In a dialog a push button is auto-default, so Return pressed in a text field could add an
    // index instead of submitting the form.
    addIndex_->setAutoDefault(false);
    addIndex_->setFont(captionFont());
    indexHeading->addWidget(addIndex_);
    column->addLayout(indexHeading);
    setSecondaryText(noIndexes_);
    column->addWidget(noIndexes_);
    indexList_->setSpacing(8);
    column->addLayout(indexList_);
    // Takes up the spare height below the cards, so a short form stays packed at the top.
    column->addStretch(1);

    // The inputs the validator's checks depend on. The capacity fields are left out, since a text
    // there that is no whole number does not hold back "Create".
    for (QWidget* input : std::initializer_list<QWidget*>{tableName_, partitionKey_, partitionKeyType_, sortKey_,
                                                           sortKeyType_, hasSortKey_})
        watch(input);
    connect(hasSortKey_, &QCheckBox::toggled, this, &CreateDynamoDBTableSheet::refreshVisibility);
    connect(billing_, &SegmentedControl::currentIndexChanged, this, &CreateDynamoDBTableSheet::refreshVisibility);
    connect(addIndex_, &QPushButton::clicked, this, &CreateDynamoDBTableSheet::addIndex);
    // Runs from the cheapest hint to the user down to the missing names, and stops at the first
    // failure. The conflict check comes first because the later returns would otherwise hide it
    // while the form is incomplete. For example, a table key "id" of type String and an index key
    // "id" of type Number are reported even with no table name typed.
    setValidator([this] {
        // Said as soon as the two keys are typed, whatever else is still missing, in the sheet's
        // error line above its buttons: the two keys may be far apart in the scrolling form.
        const std::optional<std::string> conflict = dynamoDBKeyTypeConflict(params());
        // Set on each run, with none when the keys agree, so the message goes away once the user
        // corrects a type.
        setInputProblem(conflict ? std::optional<QString>(qs(*conflict)) : std::nullopt);
        if (conflict) return false;
        // Trims as params() does, so a name of blanks alone counts as missing and is not sent as
        // an empty string.
        auto filled = [](const QLineEdit* field) { return !field->text().trimmed().isEmpty(); };
        if (!filled(tableName_) || !filled(partitionKey_)) return false;
        if (hasSortKey_->isChecked() && !filled(sortKey_)) return false;
        for (const GSIEntry& entry : indexes_) {
            if (!filled(entry.indexName) || !filled(entry.partitionKeyName)) return false;
            // A blank name has already returned above, so this judges only names that were typed.
            // The card's own label gives the reason; here the result just keeps "Create" off.
            if (dynamoDBIndexNameProblem(utf8(entry.indexName->text().trimmed()))) return false;
            if (entry.hasSortKey->isChecked() && !filled(entry.sortKeyName)) return false;
        }
        return true;
    });
    connect(this, &FormSheet::submitted, this, &CreateDynamoDBTableSheet::create);
    followBusyOf(viewModel);
    // Comes after the widgets are in their layouts, because showing a widget that has no parent
    // would open it as a window of its own. It also gives the form its first check.
    refreshVisibility();
}

// Works out each optional part from the current state, not from the signal that came in, so the
// toggles, the billing control, addIndex() and removeIndex() can all share it.
void CreateDynamoDBTableSheet::refreshVisibility() {
    sortKeyRow_->setVisible(hasSortKey_->isChecked());
    // Segment 1 is "Provisioned", by the order of the labels given to the control; params() tests
    // the same number, so a reordering must change both.
    capacityRows_->setVisible(billing_->currentIndex() == 1);
    noIndexes_->setVisible(indexes_.empty());
    for (const GSIEntry& entry : indexes_) entry.sortKeyRow->setVisible(entry.hasSortKey->isChecked());
    // Ticking a sort key or adding a card brings in names that must be filled, and the opposite
    // lifts that demand, so the verdict has to be taken anew.
    revalidate();
}

// Builds one index card and records pointers to its widgets in a GSIEntry. The entry owns nothing:
// the widgets belong to the card and go when it is deleted. A new card has blank names, so
// "Create" stays disabled until they are filled or the card is removed.
void CreateDynamoDBTableSheet::addIndex() {
    GSIEntry entry;
    FilledBox* card = FilledBox::withColumn(8, 8);
    card->column()->setContentsMargins(10, 10, 10, 10);
    entry.card = card;
    auto* titleRow = new QHBoxLayout;
    QLabel* title = plainLabel(QStringLiteral("GSI"));
    QFont font = captionFont();
    font.setWeight(QFont::Medium);
    title->setFont(font);
    titleRow->addWidget(title);
    titleRow->addStretch(1);
    entry.remove = iconButton(pelkoIcon(QStringLiteral("xmark.circle.fill"), systemColor(SystemColor::gray)),
                              QStringLiteral("Remove index"));
    titleRow->addWidget(entry.remove);
    card->column()->addLayout(titleRow);
    entry.indexName = new QLineEdit;
    entry.indexName->setPlaceholderText(QStringLiteral("Index Name"));
    card->column()->addWidget(entry.indexName);
    entry.indexNameProblem = fieldProblemLabel(QStringLiteral("indexNameProblem"));
    card->column()->addWidget(entry.indexNameProblem);
    // A name being typed is judged once there is one; an empty field only keeps "Create" off.
    connect(entry.indexName, &QLineEdit::textChanged, entry.indexNameProblem, [field = entry.indexName,
                                                                              label = entry.indexNameProblem] {
        const QString name = field->text().trimmed();
        const std::optional<std::string> problem =
            name.isEmpty() ? std::nullopt : dynamoDBIndexNameProblem(utf8(name));
        // With no problem the text is emptied and the label hidden, and a hidden widget takes no
        // room in the card's layout.
        label->setText(problem ? qs(*problem) : QString());
        label->setVisible(problem.has_value());
    });
    entry.partitionKeyName = new QLineEdit;
    entry.partitionKeyType = keyTypePicker();
    card->column()->addWidget(keyRow(QStringLiteral("Partition Key"), entry.partitionKeyName, QStringLiteral("key"),
                                     entry.partitionKeyType));
    entry.hasSortKey = new QCheckBox(QStringLiteral("Sort Key"));
    entry.hasSortKey->setFont(captionFont());
    card->column()->addWidget(entry.hasSortKey);
    entry.sortKeyName = new QLineEdit;
    entry.sortKeyType = keyTypePicker();
    entry.sortKeyRow = keyRow(QStringLiteral("Sort Key"), entry.sortKeyName, QStringLiteral("key"), entry.sortKeyType);
    card->column()->addWidget(entry.sortKeyRow);
    auto* projectionRow = new QHBoxLayout;
    projectionRow->addWidget(captionLabel(QStringLiteral("Projection")));
    entry.projection = new QComboBox;
    entry.projection->addItem(QStringLiteral("All"), QStringLiteral("ALL"));
    entry.projection->addItem(QStringLiteral("Keys Only"), QStringLiteral("KEYS_ONLY"));
    entry.projection->addItem(QStringLiteral("Include"), QStringLiteral("INCLUDE"));
    projectionRow->addWidget(entry.projection);
    projectionRow->addStretch(1);
    card->column()->addLayout(projectionRow);

    // A card made later needs the same watching as the fixed fields. The projection is not among
    // them: it always has a choice, and no check in the validator looks at it.
    for (QWidget* input : std::initializer_list<QWidget*>{entry.indexName, entry.partitionKeyName, entry.partitionKeyType,
                                                           entry.sortKeyName, entry.sortKeyType, entry.hasSortKey})
        watch(input);
    connect(entry.hasSortKey, &QCheckBox::toggled, this, &CreateDynamoDBTableSheet::refreshVisibility);
    // Captures the card, not its position, because positions shift: after the first of three cards
    // is removed, the former second is at 0.
    connect(entry.remove, &QToolButton::clicked, this, [this, card] { removeIndex(card); });
    indexList_->addWidget(card);
    // The entry must be in the list before refreshVisibility(), which hides its sort key row and
    // the "No global secondary indexes" text.
    indexes_.push_back(entry);
    refreshVisibility();
}

// Finds the entry by its card; a card that is not in the list, such as one already removed, is
// ignored.
void CreateDynamoDBTableSheet::removeIndex(QWidget* card) {
    const auto found = std::find_if(indexes_.begin(), indexes_.end(), [card](const GSIEntry& e) { return e.card == card; });
    if (found == indexes_.end()) return;
    // Erased first, so that the check at the end no longer reads the fields of a card about to be
    // deleted.
    indexes_.erase(found);
    indexList_->removeWidget(card);
    card->hide();
    // The call usually comes from a click on a button inside this card, so deleting it at once
    // would destroy the sender while its signal is still running. Hiding it makes it vanish
    // meanwhile.
    card->deleteLater();
    refreshVisibility();
}

std::optional<std::int64_t> CreateDynamoDBTableSheet::capacityValue(const QString& text) { return wholeNumber(text); }

// Does no checking and may be called on a half-filled form, as the validator does; missing names
// then come out as empty strings.
DynamoDBCreateTableParams CreateDynamoDBTableSheet::params() const {
    DynamoDBCreateTableParams p;
    p.tableName = utf8(tableName_->text().trimmed());
    p.partitionKeyName = utf8(partitionKey_->text().trimmed());
    p.partitionKeyType = utf8(partitionKeyType_->currentData().toString());
    p.sortKeyName = trimmedOrNone(hasSortKey_->isChecked(), sortKey_);
    // Set under the same condition as the name, so a sort key has both a name and a type or
    // neither.
    if (hasSortKey_->isChecked()) p.sortKeyType = utf8(sortKeyType_->currentData().toString());
    const bool provisioned = billing_->currentIndex() == 1;
    p.billingMode = provisioned ? "PROVISIONED" : "PAY_PER_REQUEST";
    // The fields keep their text while hidden, so On-Demand must leave both capacities unset:
    // switching from Provisioned with "5" typed sends no capacity.
    if (provisioned) {
        p.readCapacity = capacityValue(readCapacity_->text());
        p.writeCapacity = capacityValue(writeCapacity_->text());
    }
    for (const GSIEntry& entry : indexes_) {
        DynamoDBCreateTableParams::GSIParams index;
        index.indexName = utf8(entry.indexName->text().trimmed());
        index.partitionKeyName = utf8(entry.partitionKeyName->text().trimmed());
        index.partitionKeyType = utf8(entry.partitionKeyType->currentData().toString());
        index.sortKeyName = trimmedOrNone(entry.hasSortKey->isChecked(), entry.sortKeyName);
        if (entry.hasSortKey->isChecked()) index.sortKeyType = utf8(entry.sortKeyType->currentData().toString());
        index.projectionType = utf8(entry.projection->currentData().toString());
        p.globalSecondaryIndexes.push_back(std::move(index));
    }
    return p;
}

// Does nothing if the view model is already gone. The request is taken once and copied into the
// operation, so later edits to the form cannot alter it.
void CreateDynamoDBTableSheet::create() {
    if (!vm_) return;
    const DynamoDBCreateTableParams request = params();
    runOperation([this, request](OperationDone done) {
        vm_->createTable(request, [done](AsyncResult<void> result) { done(failureText(result)); });
    });
}

}  // namespace pelko

#include "moc_CreateDynamoDBTableSheet.cpp"
