#pragma once
// A text written as a JSON string, for what other programs read byte for byte: the key the AWS
// CLI names its assumed-role cache files by (Python's json.dumps of the call's arguments), and the
// exported instance list.
//
//   jsonString("caf\xc3\xa9 /x")                              // "café /x"
//   jsonString("caf\xc3\xa9 /x", {.asciiOnly = true})         // "caf\u00e9 /x"
//   jsonString("caf\xc3\xa9 /x", {.escapeSlashes = true})     // "café \/x"

#include <optional>
#include <string>
#include <string_view>

namespace pelko::aws {

// What a writer may choose in a JSON string.
struct JsonStringForm {
    // DEL and every code point past ASCII as \uXXXX (a surrogate pair past U+FFFF), as Python's
    // json.dumps writes by default; otherwise they stand as the UTF-8 they are.
    bool asciiOnly = false;
    // "/" as "\/".
    bool escapeSlashes = false;
};

// `text` in quotes: the quote, the backslash and every control character escaped (\b \f \n \r \t,
// the others as \u00XX in lower-case hex), plus what `form` asks for. None when `text` is not
// UTF-8 (an overlong form, a surrogate, a code point past U+10FFFF or a broken sequence).
std::optional<std::string> jsonString(std::string_view text, JsonStringForm form = {});

// Every "/" of a written JSON value as "\/" (only a string can hold one).
std::string escapeJsonSlashes(std::string written);

}  // namespace pelko::aws
