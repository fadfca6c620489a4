/*
 * Turns a typed address into one normal form of scheme, host and explicit port, or refuses it with
 * a sentence in `error`. The text is narrowed in steps: scheme, one trailing slash, forbidden
 * characters, host, then port, and the first step that fails ends the parse. A success leaves
 * `base_` non-empty, which is what makes embedded() false.
 */
#include "online/ServicesUrl.h"

#include <charconv>

namespace online {
namespace {

bool HostCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

}  // namespace

std::optional<ServicesUrl> ServicesUrl::Parse(std::string_view text, std::string& error) {
    std::string_view rest;
    bool tls = false;
    if (text.starts_with("http://")) {
        rest = text.substr(7);
    } else if (text.starts_with("https://")) {
        rest = text.substr(8);
        tls = true;
    } else {
        error = "the services address begins with http:// or https://";
        return std::nullopt;
    }
    if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
    if (rest.find_first_of("/?#@") != std::string_view::npos) {
        error = "the services address names a host and port only (no path, query or user)";
        return std::nullopt;
    }
    std::string_view host = rest;
    std::string_view port;
    bool hasPort = false;
    if (rest.starts_with('[')) {
        // An IPv6 address in brackets.
        const std::size_t close = rest.find(']');
        if (close == std::string_view::npos) {
            error = "the services address has an unclosed [";
            return std::nullopt;
        }
        // The brackets stay with the host, which keeps the address's own colons apart from the
        // port's: "[::1]:8080" gives host "[::1]" and port "8080".
        host = rest.substr(0, close + 1);
        const std::string_view after = rest.substr(close + 1);
        if (!after.empty() && after.front() != ':') {
            error = "the services address has text after its host";
            return std::nullopt;
        }
        hasPort = !after.empty();
        if (hasPort) port = after.substr(1);
        if (host.size() < 3 ||
            host.substr(1, host.size() - 2).find_first_not_of("0123456789abcdefABCDEF:.") != std::string_view::npos) {
            error = "the services address has a malformed IPv6 address";
            return std::nullopt;
        }
    } else {
        // Splitting at the last colon leaves an earlier one in the host, where HostCharacter
        // refuses it: "a:b:80" fails on host "a:b".
        const std::size_t colon = rest.rfind(':');
        hasPort = colon != std::string_view::npos;
        if (hasPort) {
            host = rest.substr(0, colon);
            port = rest.substr(colon + 1);
        }
        if (host.empty()) {
            error = "the services address needs a host";
            return std::nullopt;
        }
        for (const char c : host) {
            if (!HostCharacter(c)) {
                error = "the services address's host may hold letters, digits, '-' and '.' only";
                return std::nullopt;
            }
        }
    }
    int number = tls ? 443 : 80;
    if (hasPort) {
        const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), number);
        // The number must use up the whole port text: "80x" stops early, "99999999999" overflows
        // and sets `ec`, and "0" and "65536" miss the range.
        if (port.empty() || ec != std::errc() || end != port.data() + port.size() || number < 1 || number > 65535) {
            error = "the services address's port must be a number from 1 to 65535";
            return std::nullopt;
        }
    } else if (!tls) {
        error = "the services address needs a port (http://HOST:PORT)";
        return std::nullopt;
    }
    ServicesUrl url;
    url.base_ = std::string(tls ? "https://" : "http://") + std::string(host) + ":" + std::to_string(number);
    return url;
}

}  // namespace online
