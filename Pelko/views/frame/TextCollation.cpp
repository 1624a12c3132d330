#include "Pelko/views/frame/TextCollation.h"

#include <unicode/ucol.h>

#include <QString>

namespace pelko {

TextCollation::TextCollation(const QLocale& locale)
    : locale_(locale.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates) : locale) {}

TextCollation::~TextCollation() {
    if (collator_) ucol_close(collator_);
}

const UCollator* TextCollation::collator() const {
    std::call_once(opened_, [this] {
        // The attributes QCollator sets for numeric mode and Qt::CaseInsensitive: secondary
        // strength (case ignored, accents not), numeric digit runs, normalization, punctuation
        // not ignored. ICU falls back to the root collation for a locale it does not know.
        const QByteArray name = locale_.bcp47Name().replace(QLatin1Char('-'), QLatin1Char('_')).toLatin1();
        UErrorCode status = U_ZERO_ERROR;
        UCollator* collator = ucol_open(name.constData(), &status);
        if (U_FAILURE(status)) {
            if (collator) ucol_close(collator);
            return;
        }
        const std::pair<UColAttribute, UColAttributeValue> attributes[] = {
            {UCOL_NORMALIZATION_MODE, UCOL_ON},
            {UCOL_STRENGTH, UCOL_SECONDARY},
            {UCOL_NUMERIC_COLLATION, UCOL_ON},
            {UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE},
        };
        for (const auto& [attribute, value] : attributes) {
            status = U_ZERO_ERROR;
            ucol_setAttribute(collator, attribute, value, &status);
        }
        collator_ = collator;
    });
    return collator_;
}

void TextCollation::appendKey(QStringView text, std::string& out) const {
    const UCollator* c = collator();
    if (!c) {
        // Without ICU data: code point order, case-insensitive.
        out.append(text.toString().toCaseFolded().toStdString());
        return;
    }
    const size_t at = out.size();
    // Room for most keys at the first try: a few bytes per character.
    auto room = static_cast<int32_t>(16 + text.size() + text.size() / 2);
    out.resize(at + static_cast<size_t>(room));
    auto* chars = reinterpret_cast<const UChar*>(text.utf16());
    const auto length = static_cast<int32_t>(text.size());
    int32_t size = ucol_getSortKey(c, chars, length, reinterpret_cast<uint8_t*>(out.data() + at), room);
    if (size > room) {
        out.resize(at + static_cast<size_t>(size));
        room = size;
        size = ucol_getSortKey(c, chars, length, reinterpret_cast<uint8_t*>(out.data() + at), room);
    }
    // The key without its terminating zero, the only zero byte in it.
    out.resize(at + static_cast<size_t>(size > 0 ? size - 1 : 0));
}

}  // namespace pelko
