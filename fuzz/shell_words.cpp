// Shell-word splitting of credential_process command lines: it either splits or refuses, and an
// error never repeats the text it was given.

#include "Pelko/aws/ShellWords.h"
#include "fuzz/FuzzInput.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        for (const std::string& word : pelko::aws::splitShellWords(text)) {
            pelko::fuzz::require(word.size() <= text.size(), "a word is longer than the line");
        }
    } catch (const pelko::aws::ShellWordsError& e) {
        pelko::fuzz::require(text.size() < 8 || std::string(e.what()).find(text) == std::string::npos,
                             "the error repeats the command line");
    }
    return 0;
}
