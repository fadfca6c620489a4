/*
 * Turns the written form of a server into host and port, and back. Parse splits the text into a
 * host and a rest, by the closing bracket for IPv6 or by the single colon otherwise, and then
 * reads the port from the rest in one place for both forms. Checks cover spelling alone: no name
 * is looked up here.
 */
#include "online/TimeServerAddress.h"

namespace online {
namespace {

constexpr std::size_t kMaxHostLength = 253;

bool IsHostNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_';
}

bool IsIpv6Char(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == ':' || c == '.';
}

std::optional<std::uint16_t> PortOf(std::string_view text) {
    // Five digits at most keep the value at or below 99999, so the sum cannot overflow before the
    // range test. Leading zeros pass: "00013" is 13.
    if (text.empty() || text.size() > 5) return std::nullopt;
    unsigned value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value < 1 || value > 65535) return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

}  // namespace

std::optional<TimeServerAddress> TimeServerAddress::Parse(std::string_view text, std::string& error) {
    // At most 80 characters of the input are quoted, so a very long entry cannot flood the
    // message.
    const std::string shown = "time server \"" + std::string(text.substr(0, 80)) + "\"";
    TimeServerAddress out;
    std::string_view rest;
    if (!text.empty() && text.front() == '[') {
        const std::size_t close = text.find(']');
        if (close == std::string_view::npos) {
            error = shown + ": an IPv6 address needs its closing ]";
            return std::nullopt;
        }
        out.host = std::string(text.substr(1, close - 1));
        for (char c : out.host)
            if (!IsIpv6Char(c)) out.host.clear();
        if (out.host.empty()) {
            error = shown + ": not an IPv6 address inside [ ]";
            return std::nullopt;
        }
        rest = text.substr(close + 1);
        if (!rest.empty() && rest.front() != ':') {
            error = shown + ": only :port may follow the ]";
            return std::nullopt;
        }
    } else {
        const std::size_t colon = text.find(':');
        // A second colon means an IPv6 address without brackets, where the port could not be told
        // from the last group.
        if (colon != std::string_view::npos && text.find(':', colon + 1) != std::string_view::npos) {
            error = shown + ": write an IPv6 address in brackets, as [::1]:13";
            return std::nullopt;
        }
        out.host = std::string(text.substr(0, colon));
        rest = colon == std::string_view::npos ? std::string_view() : text.substr(colon);
        if (out.host.empty()) {
            error = shown + ": no host name";
            return std::nullopt;
        }
        if (out.host.size() > kMaxHostLength) {
            error = shown + ": host name longer than 253 characters";
            return std::nullopt;
        }
        for (char c : out.host)
            if (!IsHostNameChar(c)) {
                error = shown + ": a host name holds only letters, digits, '-', '.' and '_'";
                return std::nullopt;
            }
    }
    if (!rest.empty()) {
        const std::optional<std::uint16_t> port = PortOf(rest.substr(1));
        if (!port) {
            error = shown + ": the port must be a number from 1 to 65535";
            return std::nullopt;
        }
        out.port = *port;
    }
    return out;
}

std::string TimeServerAddress::ToString() const {
    // A colon in the host can only be read back inside brackets, so they are put on again for
    // Parse.
    const std::string shown = host.find(':') != std::string::npos ? "[" + host + "]" : host;
    return port == kDaytimePort ? shown : shown + ":" + std::to_string(port);
}

}  // namespace online
