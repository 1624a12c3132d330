/*
 * Draws the inspector page for one DynamoDB table and passes its time-to-live and tag changes to
 * the view model. setTable stores a copy of the table, then rebuild recreates the property, key
 * and index rows, while the refresh methods update the fixed time-to-live, tag and button widgets
 * in place. The view model's two side fetches and its action flag signal the same refresh methods,
 * so these widgets follow its state, not the click that asked for a change. Deletion is handed to
 * a callback and export opens a sheet of its own. With no table the page is hidden and a spinner
 * can take its place.
 */
#include "Pelko/views/dynamodb/DynamoDBTableDetailView.h"

#include "Pelko/viewmodels/dynamodb/DynamoDBTableViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/viewmodels/shared/TextTrimming.h"
#include "Pelko/views/dynamodb/ExportDynamoDBTableSheet.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/ConfirmationDialog.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/Divider.h"
#include "Pelko/views/frame/FilledBox.h"
#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/frame/InspectorContent.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TagSection.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelko {

namespace {

// One index as a card: its name, then its rows, then one row per key element (its type as label).
QWidget* indexCard(const std::string& name, const std::vector<std::pair<QString, QString>>& rows,
                   const std::vector<DynamoDBKeySchemaElement>& keySchema) {
    // The card is created without a parent; the layout the caller adds it to takes it over. A
    // global index passes three rows and a local one passes one, so a global index with two key
    // elements gives a title, three rows and two key rows.
    FilledBox* card = FilledBox::withColumn(8, 8);
    card->column()->setContentsMargins(10, 10, 10, 10);
    QLabel* title = plainLabel(qs(name));
    QFont font = title->font();
    font.setWeight(QFont::Medium);
    title->setFont(font);
    card->column()->addWidget(title);
    for (const auto& [label, value] : rows) card->column()->addWidget(propertyRowBody(label, value));
    for (const DynamoDBKeySchemaElement& key : keySchema)
        card->column()->addWidget(propertyRowBody(qs(key.keyType), qs(key.attributeName)));
    return card;
}

}  // namespace

// Builds the parts that stay for the life of the view. The widgets in the initializer list have no
// parent yet and get one when they are added to a layout below, so a new member also has to be
// placed in a layout or it will not belong to this view.
DynamoDBTableDetailView::DynamoDBTableDetailView(AppViewModel& app, DynamoDBTableViewModel* viewModel, QWidget* parent)
    : ResourceInspector(viewModel, parent),
      app_(app),
      vm_(viewModel),
      loading_(new BusyIndicator),
      page_(new QWidget),
      badge_(new CapsuleBadge),
      export_(actionButton(QStringLiteral("square.and.arrow.up"), QStringLiteral("Export to S3"),
                           QStringLiteral("exportButton"))),
      delete_(actionButton(QStringLiteral("trash.fill"), QStringLiteral("Delete Table"), QStringLiteral("deleteButton"))),
      body_(new QWidget),
      ttlSpinner_(new BusyIndicator(14)),
      ttlState_(new QWidget),
      ttlStatus_(plainLabel(QStringLiteral("Enabled"))),
      ttlDisabled_(plainLabel(QStringLiteral("Disabled"))),
      ttlDot_(new QLabel),
      ttlToggle_(new QPushButton),
      ttlAttributeRow_(nullptr),
      ttlAttributeValue_(nullptr),
      ttlInputRow_(new QWidget),
      ttlInput_(new QLineEdit),
      enableTtl_(new QPushButton(QStringLiteral("Enable TTL"))),
      ttlNote_(plainLabel(QStringLiteral("Specify the attribute that stores the expiration timestamp (epoch seconds)."))) {
    setObjectName(QStringLiteral("dynamoDBTableDetailView"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(loading_, 0, Qt::AlignHCenter);
    outer->addWidget(page_);
    loading_->hide();
    QVBoxLayout* column = inspectorColumn(page_);

    // Header: name and status badge (on the page, which a spinner stands in for while loading).
    addResourceHeader(column, title_, nullptr, badge_);
    addActionRow(column, {export_, delete_, busy_});

    // Properties, key schema and indexes: rebuilt for each table.
    host_ = new QVBoxLayout(body_);
    // body_ holds a fixed place in the page for the rebuilt rows. Replacing what is inside host_
    // therefore leaves the header above and the time-to-live and tag sections below untouched,
    // including text being typed there.
    host_->setContentsMargins(0, 0, 0, 0);
    column->addWidget(body_);
    column->addWidget(horizontalDivider());

    // Time to live.
    auto* ttl = new QVBoxLayout;
    ttl->setSpacing(8);
    ttl->addWidget(sectionHeading(QStringLiteral("Time to Live (TTL)")));
    ttl->addWidget(ttlSpinner_, 0, Qt::AlignLeft);
    auto* stateLayout = new QVBoxLayout(ttlState_);
    stateLayout->setContentsMargins(0, 0, 0, 0);
    stateLayout->setSpacing(8);
    auto* statusRow = new QHBoxLayout;
    auto* statusColumn = new QVBoxLayout;
    statusColumn->setSpacing(2);
    statusColumn->addWidget(captionLabel(QStringLiteral("Status")));
    auto* statusLine = new QHBoxLayout;
    statusLine->setSpacing(6);
    // Eight pixels square, to go with the 4px corner radius set in refreshTtl: a radius of half
    // the side turns the label into a round dot.
    ttlDot_->setFixedSize(8, 8);
    statusLine->addWidget(ttlDot_);
    ttlStatus_->setFont(monospacedFont());
    statusLine->addWidget(ttlStatus_);
    ttlDisabled_->setFont(monospacedFont());
    setSecondaryText(ttlDisabled_);
    statusLine->addWidget(ttlDisabled_);
    statusLine->addStretch(1);
    statusColumn->addLayout(statusLine);
    statusRow->addLayout(statusColumn);
    statusRow->addStretch(1);
    ttlToggle_->setObjectName(QStringLiteral("ttlToggleButton"));
    ttlToggle_->setAutoDefault(false);
    ttlToggle_->setFont(captionFont());
    statusRow->addWidget(ttlToggle_);
    stateLayout->addLayout(statusRow);
    auto* attribute = new PropertyRow(QStringLiteral("Attribute"), QString());
    // The row and its value label are both kept, so that refreshTtl can hide the whole row or
    // change only its text without building it again.
    ttlAttributeRow_ = attribute;
    ttlAttributeValue_ = attribute->valueWidget();
    stateLayout->addWidget(attribute);
    auto* inputLayout = new QVBoxLayout(ttlInputRow_);
    inputLayout->setContentsMargins(0, 0, 0, 0);
    auto* inputRow = new QHBoxLayout;
    inputRow->setSpacing(8);
    ttlInput_->setObjectName(QStringLiteral("ttlAttributeField"));
    ttlInput_->setPlaceholderText(QStringLiteral("Attribute name"));
    ttlInput_->setMaximumWidth(160);
    enableTtl_->setObjectName(QStringLiteral("enableTtlButton"));
    enableTtl_->setAutoDefault(false);
    inputRow->addWidget(ttlInput_);
    inputRow->addWidget(enableTtl_);
    inputRow->addStretch(1);
    inputLayout->addLayout(inputRow);
    ttlNote_->setWordWrap(true);
    ttlNote_->setFont(scaledFont(captionFont(), 0.92));
    setSecondaryText(ttlNote_);
    inputLayout->addWidget(ttlNote_);
    stateLayout->addWidget(ttlInputRow_);
    // The attribute input starts closed. The "Enable" toggle opens and closes it, and it is closed
    // again when another table is shown, when time to live is enabled, or when enabling succeeds.
    ttlInputRow_->hide();
    ttl->addWidget(ttlState_);
    column->addLayout(ttl);
    column->addWidget(horizontalDivider());

    column->addWidget(tags_);
    column->addStretch(1);

    connect(export_, &QPushButton::clicked, this, &DynamoDBTableDetailView::openExportSheet);
    // The callback is tested first because calling an empty std::function throws; until
    // setOnDelete has been called, the button does nothing.
    connect(delete_, &QPushButton::clicked, this, [this] {
        if (onDelete_) onDelete_();
    });
    // One button serves both directions. With time to live on, it asks before switching off; with
    // it off, it only shows or hides the input row, and nothing is sent until "Enable TTL" is
    // pressed.
    connect(ttlToggle_, &QPushButton::clicked, this, [this] {
        if (vm_->timeToLive().enabled) confirmDisableTtl();
        else ttlInputRow_->setVisible(!ttlInputRow_->isVisible());
    });
    // textChanged also fires when code clears the field, not only on typing, so "Enable TTL" is
    // disabled again after setTable or a successful enable empties it.
    connect(ttlInput_, &QLineEdit::textChanged, this, &DynamoDBTableDetailView::refreshBusy);
    connect(enableTtl_, &QPushButton::clicked, this, &DynamoDBTableDetailView::enableTtl);
    tags_->setBusyText(QStringLiteral("Updating tags..."));
    // The handlers are set once and read table_ when they run, so they act on the table shown at
    // that moment. With no table they ignore the request.
    tags_->setOnAdd([this](const QString& key, const QString& value) {
        if (table_) vm_->addTag(qs(table_->tableArn), key, value);
    });
    tags_->setOnDelete([this](const QString& key) {
        if (table_) vm_->removeTag(qs(table_->tableArn), key);
    });
    connect(&vm_->ttlFetch(), &SideFetchBase::changed, this, &DynamoDBTableDetailView::refreshTtl);
    connect(&vm_->tagsFetch(), &SideFetchBase::changed, this, &DynamoDBTableDetailView::refreshTags);
    connect(vm_, &ListViewModelBase::isPerformingActionChanged, this, &DynamoDBTableDetailView::refreshBusy);
    // Comes last because it runs rebuild and all the refresh methods, which use the widgets, host_
    // and the view model. It leaves the view in its empty state: page hidden, title blank, export
    // and delete disabled.
    setTable(std::nullopt);
}

// Called both for a new selection and for newer data of the same table. The name decides which it
// is: fresh data for the same table keeps the open input row and its text, while another table, or
// none, closes and clears it so that an attribute typed for one table cannot be applied to the
// next.
void DynamoDBTableDetailView::setTable(const std::optional<DynamoDBTable>& table) {
    const bool sameTable = table && table_ && table->tableName == table_->tableName;
    table_ = table;
    if (!sameTable) {
        ttlInputRow_->hide();
        ttlInput_->clear();
    }
    page_->setVisible(table_.has_value());
    // This can only turn the spinner off or leave it as it is; turning it on is left to
    // setLoading. A table that arrives hides it at once.
    loading_->setVisible(loading_->isVisible() && !table_);
    rebuild();
    refreshTtl();
    refreshTags();
    refreshBusy();
}

// A table already shown wins over loading, so reading its description again does not put a spinner
// above the page.
void DynamoDBTableDetailView::setLoading(bool loading) {
    loading_->setVisible(loading && !table_);
}

// Discards the previous rows and builds new ones from table_, so no row can keep a value from the
// table before. Without a table it stops after clearing the title and hiding the badge, leaving
// the content empty.
void DynamoDBTableDetailView::rebuild() {
    QVBoxLayout* column = replaceInspectorContent(host_, content_);
    column->setContentsMargins(0, 0, 0, 0);
    if (!table_) {
        title_->clear();
        badge_->hide();
        return;
    }
    const DynamoDBTable& t = *table_;
    title_->setText(qs(t.tableName));
    badge_->setText(qs(dynamoDBTableStatusLabel(t.status)));
    badge_->setColor(systemColor(dynamoDBTableStatusColor(t.status)));
    badge_->show();

    QVBoxLayout* properties = addInspectorSection(column, QStringLiteral("Properties"));
    properties->addWidget(propertyRowBody(QStringLiteral("Table Name"), qs(t.tableName)));
    properties->addWidget(new PropertyRow(QStringLiteral("ARN"), qs(t.tableArn), QStringLiteral("ARN")));
    properties->addWidget(propertyRowBody(QStringLiteral("Status"), qs(dynamoDBTableStatusLabel(t.status))));
    properties->addWidget(propertyRowBody(QStringLiteral("Item Count"), QString::number(t.itemCount)));
    properties->addWidget(propertyRowBody(QStringLiteral("Table Size"), qs(t.formattedSize())));
    properties->addWidget(propertyRowBody(QStringLiteral("Billing Mode"), qs(t.billingMode)));
    // Optional values get no row at all when absent, rather than a blank one; propertyValue then
    // finds no such label and returns none.
    if (t.creationDateTime)
        properties->addWidget(propertyRowBody(QStringLiteral("Created"), abbreviatedDateTime(*t.creationDateTime)));
    column->addWidget(horizontalDivider());

    QVBoxLayout* keys = addInspectorSection(column, QStringLiteral("Key Schema"));
    if (const auto pk = t.partitionKeyName()) keys->addWidget(propertyRowBody(QStringLiteral("Partition Key (HASH)"), qs(*pk)));
    if (const auto sk = t.sortKeyName()) keys->addWidget(propertyRowBody(QStringLiteral("Sort Key (RANGE)"), qs(*sk)));

    // The divider belongs to the section and is added inside the test, so a table without global
    // indexes shows neither a heading nor a doubled line.
    if (!t.globalSecondaryIndexes.empty()) {
        column->addWidget(horizontalDivider());
        QVBoxLayout* section = addInspectorSection(column, QStringLiteral("Global Secondary Indexes"));
        for (const DynamoDBGlobalSecondaryIndex& index : t.globalSecondaryIndexes) {
            section->addWidget(indexCard(index.indexName,
                                         {{QStringLiteral("Status"), qs(index.indexStatus)},
                                          {QStringLiteral("Projection"), qs(index.projection)},
                                          {QStringLiteral("Item Count"), QString::number(index.itemCount)}},
                                         index.keySchema));
        }
    }
    if (!t.localSecondaryIndexes.empty()) {
        column->addWidget(horizontalDivider());
        QVBoxLayout* section = addInspectorSection(column, QStringLiteral("Local Secondary Indexes"));
        for (const DynamoDBLocalSecondaryIndex& index : t.localSecondaryIndexes) {
            section->addWidget(indexCard(index.indexName, {{QStringLiteral("Projection"), qs(index.projection)}},
                                         index.keySchema));
        }
    }
}

// Searches only the rebuilt content, so the "Attribute" row of the time-to-live section is not
// found here. Labels can repeat, as "Projection" does with several indexes, and the first matching
// row is the one returned.
std::optional<QString> DynamoDBTableDetailView::propertyValue(const QString& label) const {
    if (!content_) return std::nullopt;
    for (PropertyRow* row : content_->findChildren<PropertyRow*>()) {
        if (row->label() == label) return row->value();
    }
    return std::nullopt;
}

// Shows either the spinner or the state block, never both. Both status labels exist all the time
// and exactly one is left unhidden, which keeps the secondary colour of "Disabled" without
// restyling a shared label.
void DynamoDBTableDetailView::refreshTtl() {
    const bool loading = vm_->isLoadingTTL();
    ttlSpinner_->setVisible(loading);
    ttlState_->setVisible(!loading);
    const auto& ttl = vm_->timeToLive();
    ttlStatus_->setVisible(ttl.enabled);
    ttlDisabled_->setVisible(!ttl.enabled);
    ttlDot_->setVisible(ttl.enabled);
    ttlDot_->setStyleSheet(QStringLiteral("background-color: %1; border-radius: 4px;")
                               .arg(systemColor(SystemColor::green).name()));
    ttlToggle_->setText(ttl.enabled ? QStringLiteral("Disable") : QStringLiteral("Enable"));
    ttlToggle_->setIcon(pelkoIcon(ttl.enabled ? QStringLiteral("clock.badge.xmark") : QStringLiteral("clock.badge.checkmark")));
    // Needs both conditions: an attribute name can be present while time to live is off, and it
    // can be on with no name known. In either case the row stays hidden.
    ttlAttributeRow_->setVisible(ttl.enabled && ttl.attributeName.has_value());
    ttlAttributeValue_->setText(ttl.attributeName ? qs(*ttl.attributeName) : QString());
    // Once time to live is on there is nothing to enter, however the change came about.
    if (ttl.enabled) ttlInputRow_->hide();
}

void DynamoDBTableDetailView::refreshTags() {
    tags_->setLoading(vm_->isLoadingTags());
    tags_->setTags(tagEntries(vm_->tableTags()));
}

// Export and delete need a table and no running action. "Enable TTL" also needs a name that is
// more than spaces: "  " trims to empty and keeps it disabled, while " expiresAt " enables it and
// is sent as "expiresAt".
void DynamoDBTableDetailView::refreshBusy() {
    const bool busy = vm_->isPerformingAction();
    export_->setEnabled(!busy && table_.has_value());
    delete_->setEnabled(!busy && table_.has_value());
    busy_->setVisible(busy);
    ttlToggle_->setEnabled(!busy);
    enableTtl_->setEnabled(!busy && !ttlInput_->text().trimmed().isEmpty());
    tags_->setBusy(busy);
}

void DynamoDBTableDetailView::enableTtl() {
    const QString attribute = ttlInput_->text().trimmed();
    // Repeats the button's conditions because the method is public and can be called without a
    // click.
    if (!table_ || attribute.isEmpty() || vm_->isPerformingAction()) return;
    // The result can arrive after this view is gone or shows another table. The guarded pointer
    // covers the first case and the copied name the second: if "orders" was enabled and "users" is
    // shown by then, the input of "users" is left alone. On failure the row and its text stay,
    // ready for another try.
    QPointer<DynamoDBTableDetailView> self(this);
    const std::string tableName = table_->tableName;
    vm_->updateTimeToLive(qs(tableName), attribute, true, [self, tableName](AsyncResult<void> result) {
        if (!self || !result.ok() || !self->table_ || self->table_->tableName != tableName) return;
        self->ttlInputRow_->hide();
        self->ttlInput_->clear();
    });
}

void DynamoDBTableDetailView::confirmDisableTtl() {
    if (!table_) return;
    const QString tableName = qs(table_->tableName);
    confirm(QStringLiteral("Disable TTL?"),
            QStringLiteral("Are you sure you want to disable Time to Live on this table?"), QStringLiteral("Disable"),
            [this, tableName] {
                // Nothing is known to switch off without the attribute's name.
                const auto& attribute = vm_->timeToLive().attributeName;
                if (!attribute) return;
                vm_->updateTimeToLive(tableName, qs(*attribute), false);
            });
}

ExportDynamoDBTableSheet* DynamoDBTableDetailView::exportSheet() const { return exportSheet_; }
// isVisibleTo asks whether the label would show if this view did, so the answer does not depend on
// the window being on screen, as isVisible would.
QLabel* DynamoDBTableDetailView::ttlStatusLabel() const { return ttlStatus_->isVisibleTo(this) ? ttlStatus_ : ttlDisabled_; }

// The sheet gets the window as parent, not this inspector. exportSheet_ is a QPointer, so
// exportSheet() returns null once the sheet has been destroyed.
void DynamoDBTableDetailView::openExportSheet() {
    if (!table_) return;
    exportSheet_ = new ExportDynamoDBTableSheet(app_, *table_, vm_, window());
    exportSheet_->open();
}

}  // namespace pelko

#include "moc_DynamoDBTableDetailView.cpp"
