#include "persistence/SecureConverter.h"

#include <limits>
#include <optional>

#include "core/Random.h"
#include "engine/Engine.h"

namespace persistence {
namespace {

/// Engine service: the run's masking code, drawn on first use.
struct MaskCode {
    std::optional<std::int32_t> code;
};

}  // namespace

SecureConverter SecureConverter::Run() {
    if (!engine::Engine::HasCurrent()) return SecureConverter(0);
    MaskCode& mask = engine::Engine::Current().Service<MaskCode>();
    if (!mask.code) {
        // Any non-zero code will do; zero would leave the values plain.
        std::int32_t code = 0;
        while (code == 0) {
            code = static_cast<std::int32_t>(
                core::Random::Generator().RangeInclusive(std::int64_t{std::numeric_limits<std::int32_t>::min()},
                                                         std::int64_t{std::numeric_limits<std::int32_t>::max()}));
        }
        mask.code = code;
    }
    return SecureConverter(*mask.code);
}

}  // namespace persistence
