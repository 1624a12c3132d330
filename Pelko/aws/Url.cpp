/*
 * Splits an http or https URL into scheme, host, port, path and query, puts it together again, and
 * does percent-encoding and decoding. `Url::parse` throws `std::invalid_argument` through `fail`
 * at the first problem it meets. It stores path and query as written, without decoding, so callers
 * decide when to use `uriDecode` or `uriEncode`. The signer relies on `hostHeader` for the host it
 * signs and on `uriEncode` for the canonical path.
 */
#include "Pelko/aws/Url.h"

#include "Pelko/aws/Text.h"

#include <algorithm>
#include <stdexcept>

namespace pelko::aws {

namespace {

int defaultPort(const std::string& scheme) { return scheme == "https" ? 443 : 80; }

bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '~';
}

int hexValue(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

[[noreturn]] void fail(const std::string& why) { throw std::invalid_argument("Not a valid http(s) URL: " + why); }

}  // namespace

Url Url::parse(std::string_view text) {
    Url url;
    size_t schemeEnd = text.find("://");
    if (schemeEnd == std::string_view::npos) fail("no scheme");
    url.scheme = asciiLower(text.substr(0, schemeEnd));
    if (url.scheme != "http" && url.scheme != "https") fail("the scheme must be http or https");

    std::string_view rest = text.substr(schemeEnd + 3);
    size_t authorityEnd = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, authorityEnd);
    std::string_view tail = authorityEnd == std::string_view::npos ? std::string_view{} : rest.substr(authorityEnd);

    if (authority.find('@') != std::string_view::npos) fail("user information is not supported");
    for (unsigned char c : authority) {
        // Bytes from 0x7f up are refused as well, so a host with non-ASCII letters has to arrive
        // in its ASCII form.
        if (c <= 0x20 || c >= 0x7f) fail("the host contains a space or control character");
    }

    std::string_view host = authority;
    std::string_view port;
    if (!authority.empty() && authority.front() == '[') {
        size_t close = authority.find(']');
        if (close == std::string_view::npos) fail("unterminated IPv6 address");
        // The brackets stay part of the host, which lets `hostHeader` append a port without
        // ambiguity, as in "[::1]:8080".
        host = authority.substr(0, close + 1);
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') fail("unexpected text after the IPv6 address");
            port = after.substr(1);
            if (port.empty()) fail("empty port");
        }
    } else {
        size_t colon = authority.rfind(':');
        if (colon != std::string_view::npos) {
            host = authority.substr(0, colon);
            port = authority.substr(colon + 1);
            if (port.empty()) fail("empty port");
        }
        // Brackets and colons belong to IPv6 addresses only; "a]:1:80" has no host that prints and
        // reads back as itself.
        if (host.find_first_of(":[]") != std::string_view::npos) fail("the host contains a colon or bracket");
    }
    if (host.empty() || host == "[]") fail("no host");
    url.host = asciiLower(host);

    if (!port.empty()) {
        // Five digits are at most 99999, so the sum below cannot overflow an int. Leading zeros
        // count towards the limit: "00080" is port 80, "000080" is refused.
        if (port.size() > 5) fail("port out of range");
        int value = 0;
        for (char c : port) {
            if (c < '0' || c > '9') fail("the port is not a number");
            value = value * 10 + (c - '0');
        }
        // Zero is refused because `hostHeader` takes a port of 0 to mean that none was given.
        if (value < 1 || value > 65535) fail("port out of range");
        url.port = value;
    }

    // Drop a fragment; it never reaches the server.
    size_t hash = tail.find('#');
    // The fragment goes before the query is looked for, since a "?" inside it starts no query:
    // "/a#b?c" has the path "/a" and no query.
    if (hash != std::string_view::npos) tail = tail.substr(0, hash);
    size_t question = tail.find('?');
    std::string_view path = tail.substr(0, question);
    url.path = path.empty() ? "/" : std::string(path);
    if (question != std::string_view::npos) url.query = std::string(tail.substr(question + 1));
    return url;
}

std::string Url::hostHeader() const {
    if (port == 0 || port == defaultPort(scheme)) return host;
    return host + ":" + std::to_string(port);
}

std::string Url::toString() const {
    std::string out = scheme + "://" + hostHeader() + (path.empty() ? "/" : path);
    if (!query.empty()) out += "?" + query;
    return out;
}

std::string uriEncode(std::string_view text, bool encodeSlash) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3 / 2);
    // The byte has to be unsigned: a negative char shifted right would index outside `digits`. The
    // byte 0xE9 becomes "%E9".
    for (unsigned char c : text) {
        if (isUnreserved(c) || (c == '/' && !encodeSlash)) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(digits[c >> 4]);
            out.push_back(digits[c & 0x0f]);
        }
    }
    return out;
}

std::string uriDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Both hex digits have to lie inside the text, so a trailing "%4" is copied as it is.
        if (text[i] == '%' && i + 2 < text.size()) {
            int hi = hexValue(static_cast<unsigned char>(text[i + 1]));
            int lo = hexValue(static_cast<unsigned char>(text[i + 2]));
            if (hi >= 0 && lo >= 0) {
                out.push_back(static_cast<char>(hi * 16 + lo));
                i += 2;
                continue;
            }
        }
        // A "%" that does not start an escape stays as it is; "+" is not a space in URIs.
        out.push_back(text[i]);
    }
    return out;
}

std::string formDecode(std::string_view text) {
    std::string spaced(text);
    // Plus signs are replaced before decoding so that an escaped plus survives: "a+b%2Bc" becomes
    // "a b+c". In the reverse order the decoded plus would turn into a space too.
    std::replace(spaced.begin(), spaced.end(), '+', ' ');
    return uriDecode(spaced);
}

}  // namespace pelko::aws
