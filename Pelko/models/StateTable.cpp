/*
 * Puts texts into capitalised words byte by byte, with ASCII-only helpers that ignore the locale
 * and leave UTF-8 bytes untouched.
 */
#include "Pelko/models/StateTable.h"

namespace pelko {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string capitalizedWords(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    bool wordStart = true;
    for (const char c : text) {
        result.push_back(wordStart ? upper(c) : lower(c));
        // Only blanks start a word, so a letter after "-" is lowered.
        wordStart = isBlank(c);
    }
    return result;
}

}  // namespace pelko
