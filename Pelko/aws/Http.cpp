#include "Pelko/aws/Http.h"

#include "Pelko/aws/AwsError.h"
#include "Pelko/aws/Text.h"
#include "Pelko/aws/Url.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cstdlib>
#include <initializer_list>

namespace pelko::aws {

std::string findHeader(const HttpHeaders& headers, std::string_view name) {
    for (const auto& [key, value] : headers) {
        if (equalsIgnoreCase(key, name)) return value;
    }
    return {};
}

bool hasHeader(const HttpHeaders& headers, std::string_view name) {
    return std::any_of(headers.begin(), headers.end(),
                       [&](const auto& header) { return equalsIgnoreCase(header.first, name); });
}

void removeHeader(HttpHeaders& headers, std::string_view name) {
    std::erase_if(headers, [&](const auto& header) { return equalsIgnoreCase(header.first, name); });
}

void setHeader(HttpHeaders& headers, std::string name, std::string value) {
    removeHeader(headers, name);
    headers.emplace_back(std::move(name), std::move(value));
}

namespace {

// The first of the variables that is set and not empty, with its name.
std::optional<std::pair<const char*, std::string>> firstSet(
    const std::function<std::optional<std::string>(const char*)>& lookup, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        std::optional<std::string> value = lookup(name);
        if (value && !value->empty()) return std::pair<const char*, std::string>(name, std::move(*value));
    }
    return std::nullopt;
}

// The host of an absolute URL, lower-case, without brackets, port or credentials.
std::string hostOfUrl(std::string_view url) {
    size_t start = url.find("://");
    start = start == std::string_view::npos ? 0 : start + 3;
    std::string_view authority = url.substr(start, url.find_first_of("/?#", start) - start);
    if (size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    if (!authority.empty() && authority.front() == '[') {
        const size_t close = authority.find(']');
        return asciiLower(std::string(authority.substr(1, close == std::string_view::npos ? close : close - 1)));
    }
    return asciiLower(std::string(authority.substr(0, authority.find(':'))));
}

// The characters libcurl refuses in a host name (besides controls); "%" too, which libcurl would
// decode into another name than the one shown.
bool isProxyHostName(std::string_view host) {
    static constexpr std::string_view kRefused = " /:#?!@{}[]\\$'\"^`*<>=;,+&()%";
    return !host.empty() && std::none_of(host.begin(), host.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f || kRefused.find(c) != std::string_view::npos;
    });
}

// A port as libcurl reads one, digits only (leading zeros too), here from 1: libcurl would take an
// empty port for none, and 0 for a port it then fails to connect to.
std::optional<int> proxyPort(std::string_view text) {
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > 65535) return std::nullopt;
    }
    if (value == 0) return std::nullopt;
    return value;
}

enum class ProxyFault {
    none, form, atAfterAuthority, twoAts, noHost, badHost, badPort, blankInCredentials, escapeInCredentials, scheme
};

// "host", "host:port", "[v6]" or "[v6]:port" as libcurl reads them, as "host[:port]" with the port
// written plainly; the fault otherwise.
ProxyFault readHostAndPort(std::string_view text, std::string& hostAndPort) {
    std::string_view host = text, port;
    bool hasPort = false;
    if (!text.empty() && text.front() == '[') {
        const size_t close = text.find(']');
        if (close == std::string_view::npos) return ProxyFault::badHost;
        unsigned char address[16];
        if (::inet_pton(AF_INET6, std::string(text.substr(1, close - 1)).c_str(), address) != 1) return ProxyFault::badHost;
        host = text.substr(0, close + 1);
        if (close + 1 < text.size()) {
            if (text[close + 1] != ':') return ProxyFault::badHost;
            hasPort = true;
            port = text.substr(close + 2);
        }
    } else {
        const size_t colon = text.find(':');
        if (colon != std::string_view::npos) {
            host = text.substr(0, colon);
            hasPort = true;
            port = text.substr(colon + 1);
        }
        if (host.empty()) return ProxyFault::noHost;
        if (!isProxyHostName(host)) return ProxyFault::badHost;
    }
    std::optional<int> number;
    if (hasPort && !(number = proxyPort(port))) return ProxyFault::badPort;
    hostAndPort = std::string(host) + (number ? ":" + std::to_string(*number) : std::string());
    return ProxyFault::none;
}

// The address bytes of an IPv4 or IPv6 literal; empty when the text is a name.
std::string addressBytes(const std::string& host) {
    unsigned char buffer[16];
    if (::inet_pton(AF_INET, host.c_str(), buffer) == 1) return std::string(reinterpret_cast<char*>(buffer), 4);
    if (::inet_pton(AF_INET6, host.c_str(), buffer) == 1) return std::string(reinterpret_cast<char*>(buffer), 16);
    return {};
}

bool addressInRange(const std::string& address, const std::string& network, int bits) {
    if (address.size() != network.size() || bits < 0 || bits > static_cast<int>(address.size()) * 8) return false;
    for (int i = 0; i < bits; ++i) {
        const int byte = i / 8, mask = 0x80 >> (i % 8);
        if ((address[byte] & mask) != (network[byte] & mask)) return false;
    }
    return true;
}

bool excludedFromProxy(const std::string& host, const std::string& noProxy) {
    const std::string address = addressBytes(host);
    size_t pos = 0;
    while (pos < noProxy.size()) {
        const size_t end = std::min(noProxy.find_first_of(", \t", pos), noProxy.size());
        std::string entry = asciiLower(noProxy.substr(pos, end - pos));
        pos = end + 1;
        if (entry.empty()) continue;
        if (entry == "*") return true;
        std::erase_if(entry, [](char c) { return c == '[' || c == ']'; });  // [::1] and [::1]/128
        if (!address.empty()) {
            const size_t slash = entry.find('/');
            const std::string network = addressBytes(entry.substr(0, slash));
            if (network.empty()) continue;
            const int bits = slash == std::string::npos ? static_cast<int>(network.size()) * 8 : std::atoi(entry.c_str() + slash + 1);
            if (addressInRange(address, network, bits)) return true;
            continue;
        }
        while (!entry.empty() && entry.front() == '.') entry.erase(0, 1);
        while (!entry.empty() && entry.back() == '.') entry.pop_back();
        if (entry.empty()) continue;
        std::string name = host;
        while (!name.empty() && name.back() == '.') name.pop_back();
        if (name == entry) return true;
        if (name.size() > entry.size() && name.compare(name.size() - entry.size(), entry.size(), entry) == 0 &&
            name[name.size() - entry.size() - 1] == '.')
            return true;
    }
    return false;
}

bool isProxyScheme(const std::string& scheme) {
    for (const char* known : {"http", "https", "socks", "socks4", "socks4a", "socks5", "socks5h"})
        if (scheme == known) return true;
    return false;
}

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool isSchemeCharacter(char c) {
    return isAsciiLetter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

std::string proxyRefusal(const char* variable, const std::string& shown, ProxyFault fault) {
    std::string text = "The proxy setting " + std::string(variable) + (shown.empty() ? std::string() : " (" + shown + ")") +
                       " cannot be used: ";
    const char* const cannotTell = ", so where its password ends and its host begins cannot be told";
    switch (fault) {
    case ProxyFault::form: text += "it is not written as scheme://host:port"; break;
    case ProxyFault::atAfterAuthority: text += std::string("an \"@\" follows a \"/\", \"?\" or \"#\"") + cannotTell; break;
    case ProxyFault::twoAts: text += std::string("it holds more than one \"@\"") + cannotTell; break;
    case ProxyFault::noHost: text += "it names no host"; break;
    case ProxyFault::badHost: text += "its host is neither a name nor an address"; break;
    case ProxyFault::badPort: text += "its port is not a number from 1 to 65535"; break;
    case ProxyFault::blankInCredentials: text += "its user name or password holds a space or a control character"; break;
    case ProxyFault::escapeInCredentials:
        text += "its user name or password holds \"%25\" followed by two hex digits, which the HTTP library may decode "
                "a second time";
        break;
    case ProxyFault::scheme: text += "its scheme is none of http, https, socks, socks4, socks4a, socks5 and socks5h"; break;
    case ProxyFault::none: break;
    }
    text += ". Nothing was sent.";
    if (fault != ProxyFault::scheme) {
        text += " In a user name or password, \"/\", \"?\", \"#\", \"@\" and a space are written %2F, %3F, %23, %40 and %20.";
    }
    return text;
}

// The setting read as libcurl reads a proxy URL: [scheme://][user[:password]@]host[:port][/...],
// the credentials up to the "@" before the host, split at their first ":" and percent-decoded.
// A setting libcurl would read otherwise than it was written to be read, or not at all, is refused.
ProxyChoice readProxySetting(const char* variable, const std::string& setting) {
    // A scheme is letters, digits, "+", "-" and "." from a letter, followed by ":/"; without one,
    // the proxy is an HTTP proxy. (libcurl would take a host beginning "ftp." or "imap." for a
    // proxy of that scheme, and fail: it is given the scheme here.)
    std::string scheme = "http";
    std::string_view rest(setting);
    ProxyFault fault = ProxyFault::none;
    size_t schemeEnd = 0;
    while (schemeEnd < rest.size() && isSchemeCharacter(rest[schemeEnd])) ++schemeEnd;
    if (schemeEnd > 0 && isAsciiLetter(rest.front()) && rest.substr(schemeEnd, 2) == ":/") {
        scheme = asciiLower(rest.substr(0, schemeEnd));
        rest.remove_prefix(schemeEnd + 1);
        size_t slashes = 0;
        while (slashes < rest.size() && rest[slashes] == '/') ++slashes;
        if (slashes != 2) fault = ProxyFault::form;
        rest.remove_prefix(slashes);
    }
    // The authority ends at the first "/", "?" or "#". An "@" after it is most likely one of a
    // password holding such a character as it is: libcurl would take a part of the password for
    // the host (and the rest for a path), so the setting is refused rather than read.
    const size_t authorityEnd = std::min(rest.find_first_of("/?#"), rest.size());
    const std::string_view authority = rest.substr(0, authorityEnd);
    const size_t at = authority.find('@');
    if (fault == ProxyFault::none && rest.find('@', authorityEnd) != std::string_view::npos) fault = ProxyFault::atAfterAuthority;
    if (fault == ProxyFault::none && at != std::string_view::npos && authority.find('@', at + 1) != std::string_view::npos)
        fault = ProxyFault::twoAts;
    std::string hostAndPort;
    if (fault == ProxyFault::none)
        fault = readHostAndPort(at == std::string_view::npos ? authority : authority.substr(at + 1), hostAndPort);
    ProxyChoice choice;
    choice.setting = variable;
    if (fault == ProxyFault::none && at != std::string_view::npos) {
        const std::string_view credentials = authority.substr(0, at);
        const size_t colon = credentials.find(':');
        choice.user = uriDecode(credentials.substr(0, colon));
        if (colon != std::string_view::npos) choice.password = uriDecode(credentials.substr(colon + 1));
        // libcurl refuses a blank or control character as it is, and a control character decoded.
        const auto holds = [](std::string_view text, unsigned char below) {
            return std::any_of(text.begin(), text.end(), [below](char c) {
                return static_cast<unsigned char>(c) < below || static_cast<unsigned char>(c) == 0x7f;
            });
        };
        const auto decodedControl = [](std::string_view text) {
            return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
        };
        if (holds(credentials, 0x21) || decodedControl(*choice.user) || decodedControl(choice.password))
            fault = ProxyFault::blankInCredentials;
        // libcurl 7 percent-decodes the credentials given apart once more, later ones may not: only
        // a decoded "%" that starts no escape reads the same either way.
        const auto holdsEscape = [](const std::string& text) {
            const auto hex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); };
            for (size_t i = 0; i + 2 < text.size(); ++i) {
                if (text[i] == '%' && hex(text[i + 1]) && hex(text[i + 2])) return true;
            }
            return false;
        };
        if (fault == ProxyFault::none && (holdsEscape(*choice.user) || holdsEscape(choice.password)))
            fault = ProxyFault::escapeInCredentials;
    }
    if (fault == ProxyFault::none && !isProxyScheme(scheme)) fault = ProxyFault::scheme;
    if (fault == ProxyFault::none) {
        choice.address = scheme + "://" + hostAndPort;
        return choice;
    }
    // A refusal shows the host and port the setting's authority ends with, after its last "@", when
    // they read as such, and nothing of what stands before that "@", where the credentials are; nor a
    // scheme of its own, which may be a user name ("bob:/pw@host"). When an "@" follows a "/", "?" or
    // "#", the host may stand on either side of it (a path's "x@evil:1", or a password's "/"): none
    // is shown.
    std::string shown;
    const size_t lastAt = authority.rfind('@');
    const std::string_view tail = authority.substr(lastAt == std::string_view::npos ? 0 : lastAt + 1);
    const bool hostUnclear = rest.find('@', authorityEnd) != std::string_view::npos;
    if (!hostUnclear && isProxyScheme(scheme) && readHostAndPort(tail, hostAndPort) == ProxyFault::none)
        shown = scheme + "://" + hostAndPort;
    throw AwsClientError(AwsClientError::Kind::configuration, proxyRefusal(variable, shown, fault));
}

}  // namespace

std::optional<ProxyChoice> proxyForUrl(const std::string& url,
                                       const std::function<std::optional<std::string>(const char*)>& lookup) {
    const bool https = url.rfind("https://", 0) == 0 || url.rfind("HTTPS://", 0) == 0;
    auto proxy = https ? firstSet(lookup, {"https_proxy", "HTTPS_PROXY"}) : firstSet(lookup, {"http_proxy", "HTTP_PROXY"});
    if (!proxy) proxy = firstSet(lookup, {"all_proxy", "ALL_PROXY"});
    if (!proxy) return std::nullopt;
    if (const auto noProxy = firstSet(lookup, {"no_proxy", "NO_PROXY"});
        noProxy && excludedFromProxy(hostOfUrl(url), noProxy->second)) {
        return std::nullopt;
    }
    return readProxySetting(proxy->first, proxy->second);
}

}  // namespace pelko::aws
