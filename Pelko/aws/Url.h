#pragma once
// URL pieces and the percent-encodings AWS uses.

#include <string>
#include <string_view>

namespace pelko::aws {

struct Url {
    std::string scheme;  // "https"
    std::string host;    // "ec2.us-east-1.amazonaws.com"
    int port = 0;        // 0 = the scheme's default
    std::string path;    // encoded, starts with "/"
    std::string query;   // encoded, without "?"

    // Throws std::invalid_argument for text that is not an absolute http(s) URL.
    static Url parse(std::string_view text);
    // host, or host:port when the port is not the scheme's default (the SigV4 Host header).
    std::string hostHeader() const;
    std::string toString() const;
};

// RFC 3986 unreserved characters stay; everything else becomes %XX (upper-case hex).
// With encodeSlash=false a "/" stays as it is (URI paths, S3 keys).
std::string uriEncode(std::string_view text, bool encodeSlash = true);
std::string uriDecode(std::string_view text);
// uriDecode of form-style text, where "+" stands for a space (S3's url encoding-type).
std::string formDecode(std::string_view text);

}  // namespace pelko::aws
