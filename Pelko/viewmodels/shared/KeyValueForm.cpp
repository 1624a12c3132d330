#include "Pelko/viewmodels/shared/KeyValueForm.h"

#include "Pelko/models/JsonText.h"
#include "Pelko/viewmodels/shared/TextTrimming.h"

#include <QSet>
#include <QUuid>

#include <map>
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
    QSet<QString> seen;
    for (const EditableKeyValue& row : rows) {
        const QString key = comparedKey(row.key);
        if (key.isEmpty()) result.hasEmptyKeys = true;
        if (seen.contains(key)) result.hasDuplicateKeys = true;
        seen.insert(key);
    }
    return result;
}

bool canWriteKeyValues(const std::vector<EditableKeyValue>& rows) {
    const KeyValueValidation validation = validateKeyValues(rows);
    return !rows.empty() && !validation.hasEmptyKeys && !validation.hasDuplicateKeys;
}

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
