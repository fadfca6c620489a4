// Fuzz target: the automation script parser must turn any text into a script or a list of
// named errors, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/automation/Script.h"
#include "engine/automation/StateDump.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    engine::ScriptParse parsed = engine::ParseScript(text, "fuzz.txt", true);
    if (parsed.script) {
        // Paths and values of expectations go through the dump's path reader too.
        nlohmann::json dump = {{"record", {{"lv", 1}}}, {"items", nlohmann::json::array({{{"text", "0,"}}})}};
        for (const auto& c : parsed.script->commands)
            if (auto v = engine::LookupPath(dump, c.target))
                engine::CompareValues(*v, c.op.empty() ? "==" : c.op, c.value);
    }
    return 0;
}
