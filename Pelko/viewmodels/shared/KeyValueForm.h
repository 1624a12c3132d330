#pragma once
// A stored value that holds a JSON object (a secret string, a parameter value) shown and edited as
// key/value rows, by three rules that every value tab and editor shares:
//
//   reading     keyValueRows(text): the members of a top-level object as rows sorted by key in
//               code-point order ("B", "a", "b"), each value as text: a string unescaped, a number
//               in its shortest form, true and false as "1" and "0", null, arrays and objects as
//               compact JSON. Anything else (not JSON, a top-level array or scalar) gives none; an
//               object without members gives an empty list.
//   validation  validateKeyValues(rows): a key empty once trimmed (trimmedText: spaces, tabs and
//               the other Unicode space separators, not line breaks), and trimmed keys that repeat
//               (case-sensitive, canonically equivalent texts equal). Values are never checked.
//   writing     writeKeyValues(rows): one compact object, keys ascending, keys and values as typed
//               (untrimmed), "/" written as "\/". A row whose value text is still the one it was
//               read with is written back as its member's original JSON value, so a number, a flag
//               or a nested object saved untouched keeps its type; an edited or new value becomes
//               a JSON string.
//
// Pure text processing: values never leave the calls.

#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace pelko {

// One row of a value tab's table.
struct KeyValueRow {
    QString key;
    QString value;
    // The member's value as compact JSON, written back while the row's text is unchanged.
    std::string json;

    bool operator==(const KeyValueRow&) const = default;
};

// One row of an editor: its identity in the editor's list (rows with equal keys stay distinct),
// the key and value being edited, and where it came from.
struct EditableKeyValue {
    QString id;
    QString key;
    QString value;
    // For a row read from the stored value: the text it was shown with and its member's JSON.
    std::optional<QString> shownValue;
    std::string originalJson;

    // A row as read, with a new id.
    static EditableKeyValue fromRow(const KeyValueRow& row);
    // An empty new row, with a new id.
    static EditableKeyValue blank();
};

struct KeyValueValidation {
    bool hasRows = false;
    bool hasEmptyKeys = false;
    bool hasDuplicateKeys = false;

    // Whether the rows can be written: at least one, none with an empty or repeated key.
    bool allowsWriting() const { return hasRows && !hasEmptyKeys && !hasDuplicateKeys; }
};

// None when `text` holds no JSON object.
std::optional<std::vector<KeyValueRow>> keyValueRows(const QString& text);

std::vector<EditableKeyValue> editableRows(const std::vector<KeyValueRow>& rows);

KeyValueValidation validateKeyValues(const std::vector<EditableKeyValue>& rows);

// Whether rows can be written: at least one, none with an empty or repeated key.
bool canWriteKeyValues(const std::vector<EditableKeyValue>& rows);

// None when the rows cannot be written (they fail validation, or a value cannot be written as JSON).
std::optional<QString> writeKeyValues(const std::vector<EditableKeyValue>& rows);

}  // namespace pelko
