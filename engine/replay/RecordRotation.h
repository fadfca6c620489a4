#pragma once
// What the game keeps of past plays, beside the save: the records of the last few plays
// (each with its log) and the bug reports, each kept within a number and a size. Names
// begin with the UTC time they were made, so their order is their age.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class RecordRotation {
public:
    struct Limits {
        int keep = 5;                         ///< newest ones kept
        std::uintmax_t maxBytes = 64u << 20;  ///< all of them together at most
    };

    /// "20250301-101502": the UTC time now, as names of plays and reports begin.
    static std::string Stamp();
    /// Deletes the oldest records (".qvr" files with the ".log" of the same name) in `folder`
    /// beyond `limits`; `keepAlways` (the play in progress) is never deleted. Returns how
    /// many were deleted.
    static int PruneRecords(const std::filesystem::path& folder, const Limits& limits,
                            const std::filesystem::path& keepAlways = {});
    /// The same for report folders ("report-..." folders in `folder`).
    static int PruneReports(const std::filesystem::path& folder, const Limits& limits);
    /// A new folder for a report of `kind` in `folder`: report-<stamp>-<kind>, with a number
    /// added when that exists. Empty, with `error`, when it cannot be made.
    static std::filesystem::path MakeReportFolder(const std::filesystem::path& folder, std::string_view kind,
                                                  std::string& error);
    /// The name a report of `kind` made now would take (for a crash, prepared in advance).
    static std::string ReportName(std::string_view kind);
    /// Report folders holding the mark of a report not yet announced, oldest first.
    static std::vector<std::filesystem::path> Unannounced(const std::filesystem::path& folder);
};

}  // namespace engine
