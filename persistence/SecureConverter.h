#pragma once
// Masking of sensitive numbers in memory (currencies, level, HP, MP, experience, bag
// room), so that a memory scanner does not find the plain values. One 32-bit code is drawn
// through the run's random generator the first time it is needed and kept for the whole
// run (in an engine service); it is never stored.
#include <cstdint>

namespace persistence {

/// XOR masking with one code; SecureInt and SecureLong are their own inverses.
class SecureConverter {
public:
    /// A converter with a given code (tests; the game uses Run()).
    explicit SecureConverter(std::int32_t code = 0) : xorCode(code) {}

    /// The running engine's converter, its code drawn once per run through core::Random.
    /// With no running engine, a converter with code 0 (no masking).
    static SecureConverter Run();

    /// Masks or unmasks an int32: data XOR code.
    std::int32_t SecureInt(std::int32_t data) const { return data ^ xorCode; }
    /// Masks or unmasks an int64: data XOR the code widened to 64 bits with its sign.
    std::int64_t SecureLong(std::int64_t data) const { return data ^ static_cast<std::int64_t>(xorCode); }

    std::int32_t xorCode = 0;
};

}  // namespace persistence
