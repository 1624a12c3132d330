#pragma once
// Splits a command line into words the way a POSIX shell splits them, and nothing more: quotes and
// backslashes are honoured, but no variable, glob, tilde or command substitution is expanded and
// no operator (|, ;, &, >) has any meaning. Used for credential_process command lines, which are
// run directly and never through a shell, and for quoted names in shared-file section headers.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pelko::aws {

class ShellWordsError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Rules:
// - Unquoted space, tab and newline separate words; several in a row count as one separator.
// - A backslash outside quotes keeps the next character literally; backslash-newline is removed.
// - Inside single quotes every character is literal up to the closing quote.
// - Inside double quotes a backslash escapes only $ ` " \ and newline (the latter is removed);
//   before any other character it stays as it is.
// - Quotes join with adjacent text into one word; an empty pair ("" or '') is an empty word.
// Throws ShellWordsError for an unterminated quote or a backslash at the very end. The message
// never repeats the text (a command line may carry a secret).
std::vector<std::string> splitShellWords(std::string_view text);

}  // namespace pelko::aws
