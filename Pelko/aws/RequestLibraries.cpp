#include "Pelko/aws/RequestLibraries.h"

#include "Pelko/aws/Crypto.h"
#include "Pelko/aws/CurlLibrary.h"

namespace pelko::aws {

void openRequestLibraries() {
    try {
        curlLibrary();
    } catch (...) {
        // The first request opens it again and reports what fails.
    }
    try {
        // A digest readies the cryptography library whether it is opened on first use or linked.
        (void)sha256Hex({});
    } catch (...) {
    }
}

bool areRequestLibrariesOpen() {
    return isCurlLibraryLoaded();
}

}  // namespace pelko::aws
