/*
 * Encodes numbers and texts as bytes and decodes them again, with each ByteSource read mirroring a
 * ByteSink write. Values carry no tags, so they must be read in the order and with the types they
 * were written. The first failed read stops the source, and later reads give zeros or empty texts.
 */
#include "engine/replay/RecordCodec.h"

#include <cstring>

namespace engine {

void ByteSink::Varint(std::uint64_t v) {
    // Seven bits go out per byte, low ones first, and the high bit says that more follow: 300
    // becomes 0xAC 0x02.
    while (v >= 0x80) {
        Byte(static_cast<std::uint8_t>(v | 0x80));
        v >>= 7;
    }
    Byte(static_cast<std::uint8_t>(v));
}

void ByteSink::Zigzag(std::int64_t v) {
    // The sign moves to the lowest bit: -3 shifts to -6, and the xor with all ones makes it 5.
    Varint((static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63));
}

void ByteSink::U32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) Byte(static_cast<std::uint8_t>(v >> (8 * i)));
}

void ByteSink::U64(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) Byte(static_cast<std::uint8_t>(v >> (8 * i)));
}

void ByteSink::Float(float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    U32(bits);
}

void ByteSink::Double(double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    U64(bits);
}

void ByteSink::Text(std::string_view text) {
    Varint(text.size());
    out_.append(text);
}

bool ByteSource::Need(std::size_t n) {
    // The subtraction cannot wrap because at_ never passes the size, whereas at_ + n could for a
    // huge length.
    if (ok_ && bytes_.size() - at_ < n) {
        ok_ = false;
        exhausted_ = true;
    }
    return ok_;
}

std::uint8_t ByteSource::Byte() {
    if (!Need(1)) return 0;
    return static_cast<std::uint8_t>(bytes_[at_++]);
}

std::uint64_t ByteSource::Varint() {
    std::uint64_t v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        const std::uint8_t b = Byte();
        if (!ok_) return 0;
        v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
        if (!(b & 0x80)) return v;
    }
    ok_ = false;  // more than ten bytes: not a varint of ours
    return 0;
}

std::int64_t ByteSource::Zigzag() {
    const std::uint64_t v = Varint();
    return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
}

std::uint32_t ByteSource::U32() {
    if (!Need(4)) return 0;
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes_[at_++])) << (8 * i);
    return v;
}

std::uint64_t ByteSource::U64() {
    if (!Need(8)) return 0;
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(bytes_[at_++])) << (8 * i);
    return v;
}

float ByteSource::Float() {
    const std::uint32_t bits = U32();
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

double ByteSource::Double() {
    const std::uint64_t bits = U64();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

std::string ByteSource::Text(std::size_t limit) {
    const std::uint64_t n = Varint();
    // An oversized length fails without setting exhausted_, which tells a bad value from a file
    // cut short.
    if (ok_ && n > limit) ok_ = false;
    if (!ok_ || !Need(static_cast<std::size_t>(n))) return {};
    std::string out(bytes_.substr(at_, static_cast<std::size_t>(n)));
    at_ += static_cast<std::size_t>(n);
    return out;
}

}  // namespace engine
