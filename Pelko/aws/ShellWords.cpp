/*
 * One left-to-right scan builds the list: `word` collects characters, and `inWord` records that a
 * word has begun even if it has none yet. Quoted text is added to the current word and does not
 * end it, so a"b c"d comes out as the one word ab cd.
 */
#include "Pelko/aws/ShellWords.h"

namespace pelko::aws {

namespace {
bool isSeparator(char c) { return c == ' ' || c == '\t' || c == '\n'; }
}  // namespace

std::vector<std::string> splitShellWords(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        char c = text[i];
        if (isSeparator(c)) {
            if (inWord) {
                words.push_back(std::move(word));
                // A moved-from string has an unspecified value, so it is cleared before the next
                // word is built in it.
                word.clear();
                inWord = false;
            }
            ++i;
        } else if (c == '\\') {
            if (i + 1 >= n) throw ShellWordsError("the command line ends with a lone backslash");
            // The removed backslash-newline leaves `inWord` alone: between letters it joins them,
            // and between blanks it makes no empty word.
            if (text[i + 1] != '\n') {
                word += text[i + 1];
                inWord = true;
            }
            i += 2;
        } else if (c == '\'') {
            size_t close = text.find('\'', i + 1);
            if (close == std::string_view::npos) throw ShellWordsError("the command line has an unterminated single quote");
            word.append(text.substr(i + 1, close - i - 1));
            inWord = true;
            i = close + 1;
        } else if (c == '"') {
            // Set before any character is read, so that "" still yields an empty word.
            inWord = true;
            ++i;
            bool closed = false;
            while (i < n) {
                char d = text[i];
                if (d == '"') {
                    closed = true;
                    ++i;
                    break;
                }
                // A backslash that is the last character of the text falls through as a literal,
                // and the loop then ends with `closed` false and throws.
                if (d == '\\' && i + 1 < n) {
                    char e = text[i + 1];
                    if (e == '$' || e == '`' || e == '"' || e == '\\') {
                        word += e;
                        i += 2;
                        continue;
                    }
                    if (e == '\n') {
                        i += 2;
                        continue;
                    }
                }
                word += d;
                ++i;
            }
            if (!closed) throw ShellWordsError("the command line has an unterminated double quote");
        } else {
            word += c;
            inWord = true;
            ++i;
        }
    }
    if (inWord) words.push_back(std::move(word));
    return words;
}

}  // namespace pelko::aws
