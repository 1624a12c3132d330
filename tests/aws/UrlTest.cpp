/*
 * Checks URL parsing, the host header and text rebuilt from a parsed URL, and percent-encoding
 * with its inverse. Most tests walk a table of literal cases and attach the input to a failure, so
 * a broken row names itself. Parsing leaves escapes in path and query untouched; decoding is a
 * separate step, covered by its own table and a round trip.
 */
#include "Pelko/aws/Url.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace pelko::aws;

namespace {

TEST(Url, ParsesAbsoluteUrls) {
    struct Case {
        const char* text;
        const char* scheme;
        const char* host;
        // 0 stands for a URL that names no port, which cannot clash with a written one because
        // parsing refuses ":0".
        int port;
        const char* path;
        const char* query;
    };
    const std::vector<Case> cases{
        {"https://ec2.us-east-1.amazonaws.com", "https", "ec2.us-east-1.amazonaws.com", 0, "/", ""},
        {"HTTP://LocalHost:4566/a/b?x=1&y=2#frag", "http", "localhost", 4566, "/a/b", "x=1&y=2"},
        {"http://127.0.0.1:5000/", "http", "127.0.0.1", 5000, "/", ""},
        {"http://[::1]:8080/p", "http", "[::1]", 8080, "/p", ""},
        {"https://[fe80::1]/", "https", "[fe80::1]", 0, "/", ""},
        {"https://h?x", "https", "h", 0, "/", "x"},
        {"https://bucket.s3.amazonaws.com/my%20key/a%2Fb?versionId=v%2B1", "https", "bucket.s3.amazonaws.com", 0,
         "/my%20key/a%2Fb", "versionId=v%2B1"},
        {"https://h/path?", "https", "h", 0, "/path", ""},
    };
    for (const auto& c : cases) {
        Url url = Url::parse(c.text);
        EXPECT_EQ(url.scheme, c.scheme) << c.text;
        EXPECT_EQ(url.host, c.host) << c.text;
        EXPECT_EQ(url.port, c.port) << c.text;
        EXPECT_EQ(url.path, c.path) << c.text;
        EXPECT_EQ(url.query, c.query) << c.text;
    }
}

TEST(Url, RejectsWhatIsNotAnAbsoluteHttpUrl) {
    // Ports 0 and 65536 sit just outside the accepted range. Brackets must enclose the whole host,
    // and a second colon is refused outside them.
    for (const char* bad : {"", "example.com", "ftp://example.com/", "https://", "https:///path", "https://:443/",
                            "https://host:abc/", "https://host:0/", "https://host:65536/", "https://host:/",
                            "https://user:pw@host/", "https://ho st/", "http://[::1/", "http://[::1]x/",
                            "file:///etc/passwd", "http://23]:062:80/", "http://a:1:80/", "http://a[b]/"}) {
        EXPECT_THROW(Url::parse(bad), std::invalid_argument) << "\"" << bad << "\" was accepted";
    }
}

TEST(Url, HostHeaderOmitsOnlyTheSchemesDefaultPort) {
    struct Case {
        const char* text;
        const char* hostHeader;
        const char* string;
    };
    // The default depends on the scheme: 443 disappears under https but stays under http, and 80
    // the other way round.
    const std::vector<Case> cases{
        {"https://h.example:443/x", "h.example", "https://h.example/x"},
        {"http://h.example:80/x", "h.example", "http://h.example/x"},
        {"http://h.example:443/x", "h.example:443", "http://h.example:443/x"},
        {"https://h.example:80/x", "h.example:80", "https://h.example:80/x"},
        {"http://localhost:4566", "localhost:4566", "http://localhost:4566/"},
        {"https://h.example/a?b=c", "h.example", "https://h.example/a?b=c"},
    };
    for (const auto& c : cases) {
        Url url = Url::parse(c.text);
        EXPECT_EQ(url.hostHeader(), c.hostHeader) << c.text;
        EXPECT_EQ(url.toString(), c.string) << c.text;
    }
}

TEST(Url, UriEncodeKeepsOnlyUnreservedCharacters) {
    struct Case {
        std::string text;
        // False keeps "/" as a separator, so "a/b c/" becomes "a/b%20c/".
        bool encodeSlash;
        std::string expected;
    };
    // Escaping works on bytes, with upper-case hex digits: one three-byte UTF-8 character yields
    // three escapes.
    const std::vector<Case> cases{
        {"AZaz09-_.~", true, "AZaz09-_.~"},
        {"a b", true, "a%20b"},
        {"a/b", true, "a%2Fb"},
        {"a/b c/", false, "a/b%20c/"},
        {"+&=*%?#:@", true, "%2B%26%3D%2A%25%3F%23%3A%40"},
        {"\xE1\x88\xB4", true, "%E1%88%B4"},
        {std::string("\0\xff", 2), true, "%00%FF"},
        {"", true, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(uriEncode(c.text, c.encodeSlash), c.expected) << c.text;
    }
}

TEST(Url, UriDecodeUndoesEscapesAndLeavesTheRest) {
    struct Case {
        const char* text;
        std::string expected;
    };
    // Hex digits of either case decode. A "%" without two hex digits after it stays as written, so
    // malformed input does not throw.
    const std::vector<Case> cases{
        {"%E1%88%B4", "\xE1\x88\xB4"},
        {"a%2fb%2F", "a/b/"},
        {"a+b", "a+b"},  // "+" is a plus sign in URIs, not a space
        {"100%", "100%"},
        {"%4", "%4"},
        {"%zz%4g", "%zz%4g"},
        {"%00x", std::string("\0x", 2)},
        {"plain", "plain"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(uriDecode(c.text), c.expected) << c.text;
    }
    // The bare "%" must itself be escaped as "%25", or decoding could not restore it.
    const std::string tricky = "k=v&x y/ሴ%+";
    EXPECT_EQ(uriDecode(uriEncode(tricky)), tricky);
}

}  // namespace
