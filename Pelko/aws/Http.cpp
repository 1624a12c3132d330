#include "Pelko/aws/Http.h"

#include "Pelko/aws/Text.h"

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

std::optional<std::string> firstSet(const std::function<std::optional<std::string>(const char*)>& lookup,
                                    std::initializer_list<const char*> names) {
    for (const char* name : names) {
        std::optional<std::string> value = lookup(name);
        if (value && !value->empty()) return value;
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

// "host", "host:port" or "[v6]:port", with a port of digits only.
bool isHostAndPort(std::string_view authority) {
    size_t portFrom = std::string_view::npos;
    if (!authority.empty() && authority.front() == '[') {
        const size_t close = authority.find(']');
        if (close == std::string_view::npos) return false;
        if (close + 1 < authority.size() && authority[close + 1] != ':') return false;
        portFrom = close + 1 < authority.size() ? close + 2 : std::string_view::npos;
    } else if (const size_t colon = authority.rfind(':'); colon != std::string_view::npos) {
        if (colon == 0) return false;
        portFrom = colon + 1;
    } else if (authority.empty()) {
        return false;
    }
    if (portFrom == std::string_view::npos) return true;
    const std::string_view port = authority.substr(portFrom);
    return std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; });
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

}  // namespace

std::optional<ProxyChoice> proxyForUrl(const std::string& url,
                                       const std::function<std::optional<std::string>(const char*)>& lookup) {
    const bool https = url.rfind("https://", 0) == 0 || url.rfind("HTTPS://", 0) == 0;
    std::optional<std::string> proxy = https ? firstSet(lookup, {"https_proxy", "HTTPS_PROXY"})
                                             : firstSet(lookup, {"http_proxy", "HTTP_PROXY"});
    if (!proxy) proxy = firstSet(lookup, {"all_proxy", "ALL_PROXY"});
    if (!proxy) return std::nullopt;
    if (const auto noProxy = firstSet(lookup, {"no_proxy", "NO_PROXY"}); noProxy && excludedFromProxy(hostOfUrl(url), *noProxy)) {
        return std::nullopt;
    }
    ProxyChoice choice;
    choice.url = *proxy;
    // A proxy set without a scheme is an HTTP proxy, as libcurl takes it.
    const size_t schemeEnd = proxy->find("://");
    const std::string scheme = schemeEnd == std::string::npos ? std::string("http") : asciiLower(proxy->substr(0, schemeEnd));
    std::string_view rest(*proxy);
    rest.remove_prefix(schemeEnd == std::string::npos ? 0 : schemeEnd + 3);
    // As libcurl reads the setting: the authority ends at the first "/", "?" or "#", and credentials
    // in it at its last "@" (an "@" of the path is the path's).
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    // A password holding "/", "?" or "#" as it is leaves a part of it where the port belongs, and
    // libcurl refuses the setting: the text names the host after the last "@", never a part of the
    // password.
    if (!isHostAndPort(authority)) {
        if (size_t at = rest.rfind('@'); at != std::string_view::npos) rest.remove_prefix(at + 1);
        authority = rest.substr(0, rest.find_first_of("/?#"));
    }
    choice.display = scheme + "://" + std::string(authority);
    return choice;
}

}  // namespace pelko::aws
