#pragma once
// Case-insensitive substring search for the search fields of the list screens, fast enough to run
// over 100,000 rows on every keystroke: the needle is prepared once, and plain-ASCII fields (nearly
// every AWS name and id) are matched without allocating.
//
//   bool matches = needle.matches(alarm.alarmName) || needle.matches(alarm.metricName);
//
// A list screen names the texts it searches in each row once (SearchFields, through its view
// model's searchRowsBy); its rows' texts are then lower-cased once per list, and a keystroke looks
// for the needle's lower-cased bytes in them (matchesFolded) instead of lower-casing every field
// again.

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace pelko {

class SearchNeedle {
public:
    SearchNeedle() = default;
    // The search text as typed; it is lower-cased but not trimmed (a search of blanks looks for
    // blanks).
    explicit SearchNeedle(const QString& searchText);

    bool isEmpty() const { return lower_.isEmpty(); }
    const QString& lowerText() const { return lower_; }
    // Whether matchesFolded answers as matches does: not for a needle that holds a NUL, the
    // separator of a row's folded fields (it would match across two of them), nor for one with a
    // lone surrogate (which has no UTF-8 of its own).
    bool matchesFoldedTexts() const { return foldable_; }

    // True when the lower-cased haystack contains the lower-cased needle. An empty needle matches
    // everything.
    bool matches(std::string_view utf8Haystack) const;
    bool matches(const std::string& utf8Haystack) const { return matches(std::string_view(utf8Haystack)); }
    bool matches(const char* utf8Haystack) const { return matches(std::string_view(utf8Haystack)); }
    bool matches(const QString& haystack) const;
    // The same for a haystack lower-cased already (appendFolded): a search for the needle's bytes.
    bool matchesFolded(std::string_view foldedHaystack) const;

private:
    QString lower_;
    QByteArray lowerUtf8_;
    bool asciiOnly_ = true;
    bool foldable_ = true;
};

// Appends `text` lower-cased as SearchNeedle lower-cases what it compares (QString::toLower), in
// UTF-8: a needle matches a text exactly when matchesFolded finds it in the folded text.
void appendFolded(std::string& out, std::string_view utf8Text);
void appendFolded(std::string& out, const QString& text);

// The texts of one row that a screen's search looks at, as its view model names them
// (ListViewModel::searchRowsBy): a needle matches the row when it is within one of them.
//
//   searchRowsBy([](const SSMParameter& p, SearchFields& fields) {
//       fields.add(p.name);
//       fields.add(p.description);
//       fields.add(SSMParameter::displayName(p.type));
//   });
//
// The same naming serves twice: written into one folded text per row (each field lower-cased,
// after a NUL), which a list makes once for all its rows, or tested field by field against a
// needle, for a row from elsewhere or a needle that holds a NUL.
class SearchFields {
public:
    // Appends each field, folded and after a NUL, to `folded`.
    explicit SearchFields(std::string& folded) : folded_(&folded) {}
    // Tests each field against `needle` until one matches (found()).
    explicit SearchFields(const SearchNeedle& needle) : needle_(&needle) {}

    void add(std::string_view utf8Text);
    void add(const std::string& utf8Text) { add(std::string_view(utf8Text)); }
    void add(const char* utf8Text) { add(std::string_view(utf8Text)); }
    void add(const QString& text);
    // An optional text (std::optional, InternedText) counts when there is one.
    template <typename Optional>
        requires requires(const Optional& text) {
            text.has_value();
            *text;
        }
    void add(const Optional& text) {
        if (text.has_value()) add(*text);
    }

    // Whether a field tested against the needle matched.
    bool found() const { return found_; }

private:
    // Either way, for a text in UTF-8 or in UTF-16.
    template <typename Text>
    void addField(const Text& text);

    std::string* folded_ = nullptr;
    const SearchNeedle* needle_ = nullptr;
    bool found_ = false;
};

}  // namespace pelko
