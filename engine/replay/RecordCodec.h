#pragma once
// The bytes of a play record: unsigned and zigzag varints (LEB128), little-endian floats and
// doubles by their bit patterns (so a replay sees exactly the value recorded), and texts
// with their length in front. `ByteSink` appends to a text; `ByteSource` reads back with a
// check on every step, because a record is a file from outside and may be cut short or
// edited: a read past the end or a length beyond what is left fails, it never crashes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class ByteSink {
public:
    explicit ByteSink(std::string& out) : out_(out) {}

    void Byte(std::uint8_t b) { out_.push_back(static_cast<char>(b)); }
    void Varint(std::uint64_t v);
    /// Signed values near zero in few bytes: 0, -1, 1, -2, ... as 0, 1, 2, 3, ...
    void Zigzag(std::int64_t v);
    void U32(std::uint32_t v);
    void U64(std::uint64_t v);
    void Float(float v);
    void Double(double v);
    /// The length as a varint, then the bytes.
    void Text(std::string_view text);

private:
    std::string& out_;
};

class ByteSource {
public:
    explicit ByteSource(std::string_view bytes) : bytes_(bytes) {}

    /// Bytes read so far (the offset of the next one).
    std::size_t offset() const { return at_; }
    bool atEnd() const { return at_ >= bytes_.size(); }
    /// False once a read has failed; every later read fails too.
    bool ok() const { return ok_; }
    /// A read failed because the bytes ran out (rather than on a bad value).
    bool exhausted() const { return exhausted_; }

    std::uint8_t Byte();
    std::uint64_t Varint();
    std::int64_t Zigzag();
    std::uint32_t U32();
    std::uint64_t U64();
    float Float();
    double Double();
    /// A text of at most `limit` bytes.
    std::string Text(std::size_t limit);

private:
    bool Need(std::size_t n);

    std::string_view bytes_;
    std::size_t at_ = 0;
    bool ok_ = true;
    bool exhausted_ = false;
};

}  // namespace engine
