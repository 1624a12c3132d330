#include "Pelko/viewmodels/shared/WebAddress.h"

#include <gtest/gtest.h>

namespace pelko {
namespace {

TEST(WebAddress, OnlyHttpAndHttpsAddressesWithAHostAreOpened) {
    const struct {
        const char* text;
        bool opened;
    } cases[] = {
        {"https://device.sso.us-east-1.amazonaws.com/?user_code=ABCD-EFGH", true},
        {"http://127.0.0.1:8080/verify", true},
        {"HTTPS://Example.com/path", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"ftp://example.com/file", false},
        {"example.com/verify", false},
        {"https://", false},
        {"https://exa mple.com/", false},
        {"", false},
    };
    for (const auto& c : cases) {
        const auto url = webAddress(QString::fromUtf8(c.text));
        EXPECT_EQ(url.has_value(), c.opened) << c.text;
        if (url) {
            EXPECT_TRUE(isWebAddress(*url)) << c.text;
        }
    }
}

TEST(WebAddress, TheShownPartLeavesOutWhatMayBeACredential) {
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"https://logs.example.com/build.txt?X-Amz-Signature=abc&X-Amz-Security-Token=tok", "logs.example.com/build.txt"},
        {"https://bob:S3CRET@logs.example.com:8443/a/b.txt#frag", "logs.example.com/a/b.txt"},
        {"https://logs.example.com", "logs.example.com"},
        // Still encoded: a decoded path could spell a query or a line break.
        {"https://logs.example.com/a%3Fb%0A.txt", "logs.example.com/a%3Fb%0A.txt"},
    };
    for (const auto& c : cases) {
        const auto url = webAddress(QString::fromUtf8(c.text));
        ASSERT_TRUE(url.has_value()) << c.text;
        EXPECT_EQ(shownWebAddress(*url), QString::fromUtf8(c.shown)) << c.text;
    }
}

}  // namespace
}  // namespace pelko
