/*
 * Turns a preference value into a tagged byte string and back. Encode picks the tag from the type
 * the variant holds and Decode picks the type from the tag, so the two must change together.
 * Numbers pass through PutWord and GetWord as one 32-bit word, while a string runs to the end of
 * the bytes with no stored length.
 */
#include "platform/ValueCodec.h"

#include <bit>
#include <cstdint>

namespace platform {

namespace {

enum Tag : unsigned char { kInt = 'i', kFloat = 'f', kString = 's' };

void PutWord(std::vector<unsigned char>& out, std::uint32_t word) {
    // Lowest byte first on any machine: 258 gives 2, 1, 0, 0.
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<unsigned char>(word >> shift));
}

// Reads four bytes without a check, so Decode tests the payload size before calling it.
std::uint32_t GetWord(std::span<const unsigned char> in) {
    std::uint32_t word = 0;
    for (int i = 0; i < 4; ++i) word |= static_cast<std::uint32_t>(in[i]) << (8 * i);
    return word;
}

}  // namespace

std::vector<unsigned char> ValueCodec::Encode(const PreferenceValue& value) {
    std::vector<unsigned char> out;
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        out.push_back(kInt);
        PutWord(out, static_cast<std::uint32_t>(*i));
    } else if (const auto* f = std::get_if<float>(&value)) {
        out.push_back(kFloat);
        PutWord(out, std::bit_cast<std::uint32_t>(*f));
    } else {
        const auto& s = std::get<std::string>(value);
        out.reserve(1 + s.size());
        out.push_back(kString);
        out.insert(out.end(), s.begin(), s.end());
    }
    return out;
}

std::optional<PreferenceValue> ValueCodec::Decode(std::span<const unsigned char> bytes) {
    if (bytes.empty()) return std::nullopt;
    const auto payload = bytes.subspan(1);
    switch (bytes[0]) {
        case kInt:
            if (payload.size() != 4) return std::nullopt;
            return PreferenceValue(static_cast<std::int32_t>(GetWord(payload)));
        case kFloat:
            if (payload.size() != 4) return std::nullopt;
            return PreferenceValue(std::bit_cast<float>(GetWord(payload)));
        // Any length is accepted here, and a lone tag byte gives an empty string.
        case kString: return PreferenceValue(std::string(payload.begin(), payload.end()));
        default: return std::nullopt;
    }
}

}  // namespace platform
