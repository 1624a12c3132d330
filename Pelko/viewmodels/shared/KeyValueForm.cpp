#include "Pelko/viewmodels/shared/KeyValueForm.h"

#include "Pelko/models/JsonText.h"
#include "Pelko/viewmodels/shared/TextTrimming.h"

#include <QUuid>

#include <map>
#include <string_view>
#include <unordered_set>
#include <nlohmann/json.hpp>

namespace pelko {

namespace {

using nlohmann::json;

QString newRowId() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

// What a member's value reads as in a row.
QString valueText(const json& value) {
    switch (value.type()) {
        case json::value_t::string: return QString::fromStdString(value.get<std::string>());
        case json::value_t::boolean: return value.get<bool>() ? QStringLiteral("1") : QStringLiteral("0");
        default: return QString::fromStdString(value.dump());
    }
}

// The key two rows are compared by.
QString comparedKey(const QString& key) { return trimmedText(key).normalized(QString::NormalizationForm_C); }

}  // namespace

EditableKeyValue EditableKeyValue::fromRow(const KeyValueRow& row) {
    return {newRowId(), row.key, row.value, row.value, row.json};
}

EditableKeyValue EditableKeyValue::blank() { return {newRowId(), {}, {}, std::nullopt, {}}; }

std::optional<std::vector<KeyValueRow>> keyValueRows(const QString& text) {
    const std::optional<json> document = parseJSONContainer(text.toStdString());
    if (!document || !document->is_object()) return std::nullopt;
    std::vector<KeyValueRow> rows;
    rows.reserve(document->size());
    // nlohmann keeps an object's members in the byte order of their keys, which for UTF-8 is
    // code-point order.
    for (const auto& [key, value] : document->items()) {
        rows.push_back({QString::fromStdString(key), valueText(value), value.dump()});
    }
    return rows;
}

std::vector<EditableKeyValue> editableRows(const std::vector<KeyValueRow>& rows) {
    std::vector<EditableKeyValue> out;
    out.reserve(rows.size());
    for (const KeyValueRow& row : rows) out.push_back(EditableKeyValue::fromRow(row));
    return out;
}

KeyValueValidation validateKeyValues(const std::vector<EditableKeyValue>& rows) {
    KeyValueValidation result;
    result.hasRows = !rows.empty();
    // The standard library's hash of the UTF-16 units, not qHash: Qt's string hash leaves the
    // vector registers' upper halves in use on processors with AES, and every SSE instruction
    // after it runs slowly until something clears them, which made this check of a 5,000-member
    // secret take most of the editor's opening. The keys are kept for the views to point into.
    std::vector<QString> keys;
    keys.reserve(rows.size());
    std::unordered_set<std::u16string_view> seen;
    seen.reserve(rows.size());
    for (const EditableKeyValue& row : rows) {
        const QString& key = keys.emplace_back(comparedKey(row.key));
        if (key.isEmpty()) result.hasEmptyKeys = true;
        const std::u16string_view units(reinterpret_cast<const char16_t*>(key.utf16()), static_cast<std::size_t>(key.size()));
        if (!seen.insert(units).second) result.hasDuplicateKeys = true;
    }
    return result;
}

bool canWriteKeyValues(const std::vector<EditableKeyValue>& rows) { return validateKeyValues(rows).allowsWriting(); }

std::optional<QString> writeKeyValues(const std::vector<EditableKeyValue>& rows) {
    if (!canWriteKeyValues(rows)) return std::nullopt;
    json object = json::object();
    for (const EditableKeyValue& row : rows) {
        const std::string key = row.key.toStdString();
        if (object.contains(key)) return std::nullopt;
        if (row.shownValue && *row.shownValue == row.value && !row.originalJson.empty()) {
            json original = json::parse(row.originalJson, nullptr, /*allow_exceptions=*/false);
            if (original.is_discarded()) return std::nullopt;
            object[key] = std::move(original);
        } else {
            object[key] = row.value.toStdString();
        }
    }
    const std::optional<std::string> written = compactJSON(object);
    if (!written) return std::nullopt;
    return QString::fromStdString(*written);
}

}  // namespace pelko
