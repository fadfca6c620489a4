#include "online/DaytimeReply.h"

namespace online {
namespace {

constexpr std::size_t kDateTimeLength = 17;  // "yy-MM-dd HH:mm:ss"
// Where the pattern wants a separator rather than a digit.
constexpr char kPattern[] = "00-00-00 00:00:00";

// At most 40 characters of `text`, quoted, unprintable bytes as '?'.
std::string Quoted(std::string_view text) {
    constexpr std::size_t kMaxShown = 40;
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size() && i < kMaxShown; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        out += (c >= 0x20 && c < 0x7f) ? static_cast<char>(c) : '?';
    }
    if (text.size() > kMaxShown) out += "...";
    return out + "\"";
}

int TwoDigits(std::string_view text, std::size_t at) { return (text[at] - '0') * 10 + (text[at + 1] - '0'); }

bool MatchesPattern(std::string_view text) {
    if (text.size() < kDateTimeLength) return false;
    for (std::size_t i = 0; i < kDateTimeLength; ++i) {
        const bool isDigit = text[i] >= '0' && text[i] <= '9';
        if (kPattern[i] == '0' ? !isDigit : text[i] != kPattern[i]) return false;
    }
    return true;
}

}  // namespace

int FullYearOf(int twoDigitYear) { return twoDigitYear < 30 ? 2000 + twoDigitYear : 1900 + twoDigitYear; }

DaytimeReading ReadDaytimeReply(std::string_view reply) {
    // The date and time hold a space themselves, so a reply that begins with them (no day
    // number in front) is read from its start rather than after its first space.
    std::size_t start = 0;
    if (!MatchesPattern(reply)) {
        const std::size_t space = reply.find(' ');
        start = space == std::string_view::npos ? 0 : space + 1;
    }
    if (reply.size() - start < kDateTimeLength)
        return {std::nullopt, "reply too short for a date and time: " + Quoted(reply)};
    const std::string_view text = reply.substr(start, kDateTimeLength);
    if (!MatchesPattern(text)) return {std::nullopt, Quoted(text) + " is not a date and time as yy-MM-dd HH:mm:ss"};
    std::optional<core::DateTime> time =
        core::DateTime::FromParts(FullYearOf(TwoDigits(text, 0)), TwoDigits(text, 3), TwoDigits(text, 6),
                                  TwoDigits(text, 9), TwoDigits(text, 12), TwoDigits(text, 15));
    if (!time) return {std::nullopt, Quoted(text) + " is not a valid date and time"};
    return {time, {}};
}

}  // namespace online
