/*
 * Sends each message to stderr, an optional sink and an optional file, and counts warnings and
 * errors. The public calls share one state, and Write holds its mutex throughout, so lines from
 * several threads do not mix.
 */
#include "engine/Log.h"

#include <atomic>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace engine {
namespace {
// Part of the engine registry: the log is shared by the whole process.
struct LogState {
    std::mutex mutex;
    bool verbose = false;
    Log::Sink sink;
    // Atomic because WarningCount and ResetCounts use it without the mutex.
    std::atomic<int> warnings{0};
    int file = -1;
    std::uint64_t fileBytes = 0;
};
LogState& State() {
    // Built on first use, so logging also works during static initialisation.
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
    // Called with the mutex held, so a sink must not log or change log settings itself: the mutex
    // is not recursive.
    if (s.sink) s.sink(level, message);
    if (s.file >= 0 && s.fileBytes < Log::kMaxFileBytes) {
        char stamp[32] = "";
        const std::time_t now = std::time(nullptr);
        std::tm utc{};
        if (gmtime_r(&now, &utc)) std::strftime(stamp, sizeof stamp, "%H:%M:%S ", &utc);
        std::string line = stamp;
        line += level == LogLevel::Info ? "" : level == LogLevel::Warning ? "warning: " : "error: ";
        line.append(message);
        line += '\n';
        // The last line that fits says that the rest is left out.
        const bool full = s.fileBytes + line.size() + 64 >= Log::kMaxFileBytes;
        // The 64 spare bytes hold this notice. With 4194200 bytes written, a 40-byte line reaches
        // the limit of 4194304 and is replaced.
        if (full) line = "(the log is full; later lines are left out)\n";
        if (::write(s.file, line.data(), line.size()) > 0) s.fileBytes += line.size();
        // Closes the size check above for good, until SetFile resets the count.
        if (full) s.fileBytes = Log::kMaxFileBytes;
    }
}
}  // namespace

void Log::Info(std::string_view m) { Write(LogLevel::Info, m); }
void Log::Warning(std::string_view m) { Write(LogLevel::Warning, m); }
void Log::Error(std::string_view m) { Write(LogLevel::Error, m); }
void Log::SetVerbose(bool v) {
    std::lock_guard lock(State().mutex);
    State().verbose = v;
}
bool Log::Verbose() {
    std::lock_guard lock(State().mutex);
    return State().verbose;
}
void Log::SetSink(Sink sink) {
    std::lock_guard lock(State().mutex);
    State().sink = std::move(sink);
}
bool Log::SetFile(const std::filesystem::path& file) {
    std::lock_guard lock(State().mutex);
    LogState& s = State();
    if (s.file >= 0) ::close(s.file);
    s.file = -1;
    // Counts bytes written from now on, not what the file already holds.
    s.fileBytes = 0;
    if (file.empty()) return true;
    s.file = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    return s.file >= 0;
}
int Log::WarningCount() { return State().warnings.load(); }
void Log::ResetCounts() { State().warnings = 0; }

}  // namespace engine
