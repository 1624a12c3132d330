#include "Pelko/views/dynamodb/DynamoDBItemEditorSheet.h"

#include "Pelko/viewmodels/dynamodb/DynamoDBItemViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/BoundedText.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace pelko {

DynamoDBItemEditorSheet::DynamoDBItemEditorSheet(DynamoDBItemViewModel* viewModel, const DynamoDBTable& table,
                                                 std::optional<DynamoDBItem> editingItem, QWidget* parent)
    : FormSheet(editingItem ? QStringLiteral("Edit Item") : QStringLiteral("Create Item"),
                editingItem ? QStringLiteral("Save") : QStringLiteral("Create"), parent),
      vm_(viewModel),
      table_(table),
      editingItem_(std::move(editingItem)),
      json_(new LargeTextEditor),
      tableLabel_(plainLabel(qs(table.tableName))) {
    setObjectName(QStringLiteral("dynamoDBItemEditorSheet"));
    setFixedSize(560, 520);
    setSecondaryText(tableLabel_);
    tableLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    formLayout()->addRow(QStringLiteral("Table"), tableLabel_);
    contentLayout()->addWidget(sectionHeading(QStringLiteral("JSON")));
    json_->setObjectName(QStringLiteral("jsonEditor"));
    json_->setFont(monospacedFont());
    json_->setMinimumHeight(240);
    json_->setTabChangesFocus(false);
    json_->setLargeText(DynamoDBItemViewModel::editorText(table_, editingItem_ ? &*editingItem_ : nullptr));
    contentLayout()->addWidget(json_, 1);

    setValidator([this] { return !json_->largeText().trimmed().isEmpty(); });
    watch(json_);
    // The message of a failed save belongs to the text it was about.
    connect(json_, &QPlainTextEdit::textChanged, this, [this] { setErrorText(std::nullopt); });
    followBusyOf(vm_);
    connect(this, &FormSheet::submitted, this, &DynamoDBItemEditorSheet::save);
}

void DynamoDBItemEditorSheet::save() {
    setErrorText(std::nullopt);
    DynamoDBItemViewModel::ItemDraft draft = DynamoDBItemViewModel::itemFromEditorText(
        json_->largeText(), table_, editingItem_ ? &*editingItem_ : nullptr);
    if (draft.error) {
        setErrorText(draft.error);
        return;
    }
    runOperation([this, item = std::move(draft.item)](OperationDone done) {
        auto outcome = [done](AsyncResult<void> result) { done(FormSheet::failureText(result)); };
        if (editingItem_) vm_->saveItem(*editingItem_, item, outcome);
        else vm_->createItem(item, outcome);
    });
}

}  // namespace pelko
