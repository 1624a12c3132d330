#pragma once
// Case-insensitive substring search for the search fields of the list screens, fast enough to run
// over 100,000 rows on every keystroke: the needle is prepared once, and plain-ASCII fields (nearly
// every AWS name and id) are matched without allocating.
//
//   bool MyViewModel::matchesSearch(const Alarm& a, const SearchNeedle& needle) const {
//       return needle.matches(a.alarmName) || needle.matches(a.metricName);
//   }

#include <QByteArray>
#include <QString>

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

    // True when the lower-cased haystack contains the lower-cased needle. An empty needle matches
    // everything.
    bool matches(std::string_view utf8Haystack) const;
    bool matches(const std::string& utf8Haystack) const { return matches(std::string_view(utf8Haystack)); }
    bool matches(const char* utf8Haystack) const { return matches(std::string_view(utf8Haystack)); }
    bool matches(const QString& haystack) const;

private:
    QString lower_;
    QByteArray lowerUtf8_;
    bool asciiOnly_ = true;
};

}  // namespace pelko
