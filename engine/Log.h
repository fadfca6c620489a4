#pragma once
// The engine's own diagnostics. Silent unless verbose logging is switched on, except
// for warnings, which tests and the smoke run count. A play's log file, when one is set,
// receives every line, info lines included, with the time of day.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);

    /// Verbose mode sends info lines to stderr too; warnings and errors always go there.
    static void SetVerbose(bool verbose);
    static bool Verbose();
    /// Extra receiver of every line (tests count warnings through it). Empty to remove.
    static void SetSink(Sink sink);
    /// Sends every later line also to `file` (appended; made 0600), at most kMaxFileBytes
    /// of it. An empty path stops. False when the file cannot be opened.
    static bool SetFile(const std::filesystem::path& file);
    static constexpr std::uint64_t kMaxFileBytes = 4u << 20;
    /// Number of warnings and errors logged since start (or since ResetCounts).
    static int WarningCount();
    static void ResetCounts();
};

}  // namespace engine
