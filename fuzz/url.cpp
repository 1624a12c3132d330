// URL parsing and percent-encoding: a parsed URL prints as text that parses to the same URL, and
// decoding undoes encoding.

#include "Pelko/aws/Url.h"
#include "fuzz/FuzzInput.h"

#include <stdexcept>

using namespace pelko::aws;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const Url url = Url::parse(text);
        const Url again = Url::parse(url.toString());
        pelko::fuzz::require(again.toString() == url.toString() && again.hostHeader() == url.hostHeader(),
                             "a printed URL does not parse back to itself");
        url.hostHeader();
    } catch (const std::invalid_argument&) {
    }
    pelko::fuzz::require(uriDecode(uriEncode(text)) == text, "decoding does not undo encoding");
    pelko::fuzz::require(uriDecode(uriEncode(text, false)) == text, "decoding does not undo path encoding");
    uriDecode(text);
    return 0;
}
