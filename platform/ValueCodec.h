#pragma once
// The plain bytes of one stored value before sealing: a type tag, then the payload. Ints and
// floats are kept as their four bytes (little-endian), so a float comes back bit for bit.
#include <optional>
#include <span>
#include <vector>

#include "platform/PreferenceStore.h"

namespace platform {

class ValueCodec {
public:
    /// Tag byte + payload for `value`.
    static std::vector<unsigned char> Encode(const PreferenceValue& value);
    /// The value that Encode made, or empty for an unknown tag or a payload of the wrong size.
    static std::optional<PreferenceValue> Decode(std::span<const unsigned char> bytes);
};

}  // namespace platform
