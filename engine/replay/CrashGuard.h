#pragma once
// Keeps a bug report when the game dies: on a fatal signal (segmentation fault, bus error,
// arithmetic fault, illegal instruction, abort) and on an exception nothing caught. Only
// what was prepared beforehand is written, with async-signal-safe calls alone: the record's
// gathered entries and an end entry naming the signal and the frame, a copy (a hard link
// where the file system allows) of the record and of the play's log, the state dump of the
// last checkpoint, the report's text and the mark that the next start announces. Then the
// handler the process had before runs, so a debugger, a core dump or the sanitizers still
// see the crash. The prepared state is the process's one such place: a signal handler can
// reach nothing else.
#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

class RecordFile;

class CrashGuard {
public:
    struct Plan {
        /// The live record and the files a report copies.
        RecordFile* record = nullptr;
        std::filesystem::path log;
        /// The report's folder, made only when a crash happens.
        std::filesystem::path folder;
        /// The report's text, up to where the crash is described.
        std::string text;
        /// The clock's frame count, read when the crash happens.
        const std::uint64_t* frame = nullptr;
    };

    /// Installs the handlers (once per process) and prepares for `plan`; false when a path
    /// of it is too long to prepare (nothing is then armed).
    static bool Arm(Plan plan);
    /// Stops preparing: a later crash keeps no report.
    static void Disarm();
    /// The state dump a crash report keeps, replacing the one before, with the line that
    /// says when it was taken. Frame thread only.
    static void SetDump(std::string text, std::string when);
    /// Keeps the crash report now, with `reason` as what happened (the terminate handler,
    /// and tests). Returns false when there is no plan or a report was already made.
    static bool KeepNow(const char* reason) noexcept;
    /// Name of the file in a report folder that marks it as not yet announced.
    static constexpr const char* kNewMark = "new";
};

}  // namespace engine
