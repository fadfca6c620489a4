#include "engine/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {
// Part of the engine registry: the log is shared by the whole process.
struct LogState {
    std::mutex mutex;
    bool verbose = false;
    Log::Sink sink;
    std::atomic<int> warnings{0};
};
LogState& State() {
    static LogState state;
    return state;
}

void Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (level != LogLevel::Info) ++s.warnings;
    if (level != LogLevel::Info || s.verbose) {
        const char* prefix = level == LogLevel::Info ? "" : level == LogLevel::Warning ? "warning: " : "error: ";
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
    }
    if (s.sink) s.sink(level, message);
}
}  // namespace

void Log::Info(std::string_view m) { Write(LogLevel::Info, m); }
void Log::Warning(std::string_view m) { Write(LogLevel::Warning, m); }
void Log::Error(std::string_view m) { Write(LogLevel::Error, m); }
void Log::SetVerbose(bool v) { std::lock_guard lock(State().mutex); State().verbose = v; }
bool Log::Verbose() { std::lock_guard lock(State().mutex); return State().verbose; }
void Log::SetSink(Sink sink) { std::lock_guard lock(State().mutex); State().sink = std::move(sink); }
int Log::WarningCount() { return State().warnings.load(); }
void Log::ResetCounts() { State().warnings = 0; }

}  // namespace engine
