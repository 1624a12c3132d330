#pragma once
// The order of text columns: the locale's collation, case-insensitive (accents still count),
// digit runs by value ("web-9" before "web-10"); the order of a QCollator with numeric mode on and
// case-insensitive, which sorts with the same ICU collator. A QCollatorSortKey is two allocations
// and is compared through two pointers; keys made here go straight into one buffer per column
// (ByteKeys) and compare mostly as one integer.

#include <QLocale>
#include <QStringView>

#include <mutex>
#include <string>

struct UCollator;

namespace pelko {

class TextCollation {
public:
    // The collation of `locale`. The "C" locale would compare code points, without numeric or
    // case-blind order: en_US stands in for it.
    explicit TextCollation(const QLocale& locale = QLocale());
    ~TextCollation();
    TextCollation(const TextCollation&) = delete;
    TextCollation& operator=(const TextCollation&) = delete;

    // The locale whose collation this is.
    const QLocale& locale() const { return locale_; }

    // Appends the sort key of `text` to `out`: keys in plain byte order are texts in this order,
    // and equal keys are texts that collate equal. Safe on several threads at once.
    void appendKey(QStringView text, std::string& out) const;

private:
    const UCollator* collator() const;

    QLocale locale_;
    // Opened at the first key (a table that is never sorted by text never opens one).
    mutable std::once_flag opened_;
    mutable UCollator* collator_ = nullptr;
};

}  // namespace pelko
