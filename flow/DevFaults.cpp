/*
 * Adds a state-dump setter that ends the process on request, by abort, by a segmentation fault
 * signal or by an uncaught exception.
 */
#include "flow/DevFaults.h"

#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "engine/automation/StateDump.h"

namespace flow {

void AddDevFaults(engine::StateDump& dump) {
    dump.AddSetter("dev.crash", [](const std::string& path, const nlohmann::json& value, std::string& error) {
        const std::string kind = value.is_string() ? value.get<std::string>() : "";
        // Checked before anything is raised: a value that is not a string becomes an empty kind
        // and is refused with it.
        if (path != "dev.crash" || (kind != "abort" && kind != "segv" && kind != "throw")) {
            error = "dev.crash takes abort, segv or throw";
            return false;
        }
        if (kind == "abort") std::abort();
        if (kind == "segv") std::raise(SIGSEGV);
        throw std::runtime_error("a fault forced for a test (set dev.crash throw)");
    });
}

}  // namespace flow
