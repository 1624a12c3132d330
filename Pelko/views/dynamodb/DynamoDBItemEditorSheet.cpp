/*
 * Lets the user write an item as JSON and passes the parsed result to the item view model. The
 * constructor fills the editor with text from the view model's editorText(), at once for small
 * items and through runAsync for large ones, with loading_ blocking the save in between. save()
 * parses the text back with itemFromEditorText(), stops at a draft error, and otherwise starts a
 * create or an edit inside runOperation. Whether editingItem_ holds a value decides between the
 * two throughout.
 */
#include "Pelko/views/dynamodb/DynamoDBItemEditorSheet.h"

#include "Pelko/viewmodels/dynamodb/DynamoDBItemViewModel.h"
#include "Pelko/viewmodels/shared/Async.h"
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

namespace {

// The bytes of the item's texts, counted until `limit` is passed: how long its JSON will be.
size_t textBytes(const aws::AttributeValue& value, size_t limit);
// Each nested value gets what is left of the limit: with 65536 allowed and 60000 counted, it gets
// 5536. The element that crosses the limit may overshoot it, so the result serves to compare with
// the limit and is not an exact size.
size_t textBytes(const aws::AttributeMap& map, size_t limit) {
    size_t total = 0;
    for (const auto& [name, value] : map) {
        total += name.size() + textBytes(value, limit - std::min(total, limit));
        if (total > limit) break;
    }
    return total;
}
size_t textBytes(const aws::AttributeValue& value, size_t limit) {
    using Type = aws::AttributeValue::Type;
    switch (value.type()) {
    case Type::S:
    case Type::N:
    case Type::B:
        // Binary content weighs double: three bytes add 6, whereas three bytes of text add 3.
        return value.text().size() * (value.type() == Type::B ? 2 : 1);
    case Type::SS:
    case Type::NS:
    case Type::BS: {
        size_t total = 0;
        for (const std::string& text : value.strings()) total += text.size() * (value.type() == Type::BS ? 2 : 1);
        return total;
    }
    case Type::M:
        return textBytes(value.map(), limit);
    case Type::L: {
        size_t total = 0;
        for (const aws::AttributeValue& element : value.list()) {
            total += textBytes(element, limit - std::min(total, limit));
            if (total > limit) break;
        }
        return total;
    }
    // Types without text add nothing themselves, but inside a map their names are still counted.
    default:
        return 0;
    }
}

}  // namespace

// The titles read `editingItem` before it is moved into the member, because a base class is
// initialized ahead of the members.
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
    contentLayout()->addWidget(json_, 1);
    // The comparison is strict: 65536 bytes of text are still written out right here, 65537 go to
    // the worker.
    if (editingItem_ && textBytes(editingItem_->attributes, kOffThreadBytes) > kOffThreadBytes) {
        // Writing out an item of hundreds of kilobytes would hold the window: it is done on a
        // worker, the editor read-only and the sheet unable to save until the text is in.
        json_->setReadOnly(true);
        loading_ = true;
        // The worker's function captures copies of the table and the item, so it does not reach
        // into the sheet's members while the UI thread uses them.
        runAsync(
            this, [table = table_, item = *editingItem_] { return DynamoDBItemViewModel::editorText(table, &item); },
            [this](AsyncResult<QString> result) {
                loading_ = false;
                json_->setReadOnly(false);
                if (result.ok()) json_->setLargeText(result.value());
                else setErrorText(FormSheet::failureText(AsyncResult<void>::failure(result.error())));
                // The validator reads loading_, so it has to be asked again after the flag is
                // cleared. The signal that follows is sent after a failure too.
                revalidate();
                emit editorTextLoaded();
            });
    } else {
        json_->setLargeText(DynamoDBItemViewModel::editorText(table_, editingItem_ ? &*editingItem_ : nullptr));
    }

    setValidator([this] { return !loading_ && !json_->largeText().trimmed().isEmpty(); });
    watch(json_);
    // The message of a failed save belongs to the text it was about.
    connect(json_, &QPlainTextEdit::textChanged, this, [this] { setErrorText(std::nullopt); });
    followBusyOf(vm_);
    connect(this, &FormSheet::submitted, this, &DynamoDBItemEditorSheet::save);
}

// A draft that does not parse or breaks a check ends here with its message; nothing is sent and
// the text stays in the editor.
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
        // An edit hands over the item as it was opened along with the new one; a create has just
        // the new one.
        if (editingItem_) vm_->saveItem(*editingItem_, item, outcome);
        else vm_->createItem(item, outcome);
    });
}

}  // namespace pelko

#include "moc_DynamoDBItemEditorSheet.cpp"
