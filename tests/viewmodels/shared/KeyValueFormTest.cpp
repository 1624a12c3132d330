// The key/value form of stored JSON values: which texts read as rows and how, when edited rows are
// refused, and what text rows are written back as (an untouched number, flag or nested object
// keeps its JSON type; only an edited or new value becomes a string).

#include "Pelko/viewmodels/shared/KeyValueForm.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace pelko {
namespace {

using Rows = std::vector<std::pair<QString, QString>>;

std::optional<Rows> read(const QString& text) {
    const auto rows = keyValueRows(text);
    if (!rows) return std::nullopt;
    Rows out;
    for (const KeyValueRow& row : *rows) out.emplace_back(row.key, row.value);
    return out;
}

// Editable rows of new keys and values (as typed in the editor).
std::vector<EditableKeyValue> typed(const Rows& rows) {
    std::vector<EditableKeyValue> out;
    for (const auto& [key, value] : rows) {
        EditableKeyValue row = EditableKeyValue::blank();
        row.key = key;
        row.value = value;
        out.push_back(row);
    }
    return out;
}

TEST(KeyValueForm, ReadsOnlyATopLevelObjectIntoRowsInCodePointOrder) {
    const struct {
        QString text;
        std::optional<Rows> rows;
    } cases[] = {
        {"", std::nullopt},
        {"not json", std::nullopt},
        {"[1,2]", std::nullopt},
        {R"("a string")", std::nullopt},
        {"42", std::nullopt},
        {"-", std::nullopt},
        {"[Binary data]", std::nullopt},
        {R"({"a":1,})", std::nullopt},                 // strict: no trailing comma
        {R"({"a":1} // note)", std::nullopt},          // nor comments
        {"{}", Rows{}},
        {R"({"b":"2","a":"1","B":"x"})", Rows{{"B", "x"}, {"a", "1"}, {"b", "2"}}},
        {R"({"n":5,"t":true,"s":"x"})", Rows{{"n", "5"}, {"s", "x"}, {"t", "1"}}},
        {R"({"f":false,"d":2.5,"big":9007199254740993,"z":null})",
         Rows{{"big", "9007199254740993"}, {"d", "2.5"}, {"f", "0"}, {"z", "null"}}},
        {R"({"nested":{"y":[1,"two"]},"esc":"line\nbreak \"q\" \u00e9 \/"})",
         Rows{{"esc", "line\nbreak \"q\" \u00e9 /"}, {"nested", R"({"y":[1,"two"]})"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(read(c.text), c.rows) << c.text.toStdString();
}

TEST(KeyValueForm, RefusesEmptyAndRepeatedKeysOnceTrimmed) {
    const struct {
        Rows rows;
        bool empty;
        bool duplicate;
        bool writable;
    } cases[] = {
        {{}, false, false, false},  // nothing to write
        {{{"a", ""}}, false, false, true},
        {{{"   ", "x"}}, true, false, false},
        {{{"\t\u00a0", "x"}, {" ", "y"}}, true, true, false},  // tab and no-break space trim too
        {{{"a", "1"}, {"a", "2"}}, false, true, false},
        {{{"a", "1"}, {"a ", "2"}}, false, true, false},
        {{{"a", "1"}, {"A", "2"}}, false, false, true},
        {{{"caf\u00e9", "1"}, {"cafe\u0301", "2"}}, false, true, false},  // canonically equivalent
        {{{"a", "   "}}, false, false, true},                             // values are never checked
    };
    for (const auto& c : cases) {
        const auto rows = typed(c.rows);
        const KeyValueValidation v = validateKeyValues(rows);
        EXPECT_EQ(v.hasEmptyKeys, c.empty) << c.rows.size();
        EXPECT_EQ(v.hasDuplicateKeys, c.duplicate) << c.rows.size();
        EXPECT_EQ(canWriteKeyValues(rows), c.writable) << c.rows.size();
        EXPECT_EQ(writeKeyValues(rows).has_value(), c.writable) << c.rows.size();
    }
}

TEST(KeyValueForm, WritesNewRowsAsOneCompactObjectOfStrings) {
    const struct {
        Rows rows;
        QString written;
    } cases[] = {
        {{{"b", "2"}, {"a", "1"}}, R"({"a":"1","b":"2"})"},
        {{{"k", ""}}, R"({"k":""})"},
        {{{" spaced ", "x"}}, R"({" spaced ":"x"})"},  // keys are written as typed
        {{{"v", "say \"hi\"\\ a/b\nnext"}}, R"({"v":"say \"hi\"\\ a\/b\nnext"})"},
        {{{"\u00e9", "\u00fc"}}, "{\"\u00e9\":\"\u00fc\"}"},
    };
    for (const auto& c : cases) EXPECT_EQ(writeKeyValues(typed(c.rows)), c.written) << c.written.toStdString();
}

TEST(KeyValueForm, UntouchedValuesKeepTheirJsonTypeAndEditedOnesBecomeStrings) {
    const QString stored =
        R"({"port":5432,"ssl":true,"off":false,"ratio":2.5,"big":9007199254740993,"none":null,)"
        R"("opts":{"path":"/tmp","n":[1,2]},"user":"app"})";
    auto rows = editableRows(*keyValueRows(stored));

    // Saved untouched: every member as it was ("/" escaped as everywhere in the written text).
    EXPECT_EQ(writeKeyValues(rows),
              R"({"big":9007199254740993,"none":null,"off":false,"opts":{"n":[1,2],"path":"\/tmp"},)"
              R"("port":5432,"ratio":2.5,"ssl":true,"user":"app"})");

    // An edited number is a string now; a value typed back to its old text is untouched again; a
    // renamed member keeps its value's type; a new row is a string.
    for (EditableKeyValue& row : rows) {
        if (row.key == "port") row.value = "5433";
        if (row.key == "ssl") {
            row.value = "0";
            row.value = "1";
        }
        if (row.key == "ratio") row.key = "share";
    }
    EditableKeyValue added = EditableKeyValue::blank();
    added.key = "count";
    added.value = "3";
    rows.push_back(added);
    EXPECT_EQ(writeKeyValues(rows),
              R"({"big":9007199254740993,"count":"3","none":null,"off":false,"opts":{"n":[1,2],"path":"\/tmp"},)"
              R"("port":"5433","share":2.5,"ssl":true,"user":"app"})");
}

TEST(KeyValueForm, EveryRowGetsItsOwnId) {
    const auto rows = editableRows(*keyValueRows(R"({"a":"1","b":"2"})"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_NE(rows[0].id, rows[1].id);
    EXPECT_NE(EditableKeyValue::blank().id, EditableKeyValue::blank().id);
    EXPECT_FALSE(rows[0].id.isEmpty());
}

}  // namespace
}  // namespace pelko
