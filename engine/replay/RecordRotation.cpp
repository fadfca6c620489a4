/*
 * Names report folders, limits how many records and reports are kept and how many bytes they take,
 * and lists the reports not yet announced. The two prune functions collect candidates by extension
 * or name prefix and share Prune, differing in how an item is deleted. Age is read from the names
 * alone: Stamp gives a fixed-width UTC time, so names built on it sort by time.
 */
#include "engine/replay/RecordRotation.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>

#include <sys/stat.h>

#include "engine/replay/CrashGuard.h"
#include "engine/replay/Recording.h"

namespace engine {
namespace fs = std::filesystem;

namespace record_rotation {

// Sums the regular files below a directory; a single file whose size cannot be read counts as 0.
std::uintmax_t SizeOf(const fs::path& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        std::uintmax_t total = 0;
        for (const auto& entry : fs::recursive_directory_iterator(path, ec))
            if (entry.is_regular_file(ec)) total += entry.file_size(ec);
        return total;
    }
    const std::uintmax_t size = fs::file_size(path, ec);
    return ec ? 0 : size;
}

// Deletes the oldest of `items` (sorted by name, oldest first) beyond the limits.
template <class Remove>
int Prune(std::vector<fs::path> items, const RecordRotation::Limits& limits, const fs::path& keep, Remove remove) {
    std::sort(items.begin(), items.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename().native() < b.filename().native(); });
    std::uintmax_t total = 0;
    std::vector<std::uintmax_t> sizes;
    // Sizes are remembered because a removed item can no longer be measured when the total is
    // lowered.
    for (const fs::path& p : items) total += sizes.emplace_back(SizeOf(p));
    int removed = 0;
    std::size_t count = items.size();
    // With keep 2, maxBytes 100 and sizes 50, 40 and 30, the total is 120: the first item goes,
    // leaving 2 items and 70 bytes, and the loop stops.
    for (std::size_t i = 0; i < items.size(); ++i) {
        // A negative keep counts as 0; cast directly it would become a huge limit.
        const bool tooMany = count > static_cast<std::size_t>(std::max(limits.keep, 0));
        if (!tooMany && total <= limits.maxBytes) break;
        // The protected item still counts toward both limits, so newer ones may go in its place.
        if (!keep.empty() && items[i] == keep) continue;
        remove(items[i]);
        total -= sizes[i];
        --count;
        ++removed;
    }
    return removed;
}

}  // namespace record_rotation

std::string RecordRotation::Stamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    // Same width as a real stamp, in case the time cannot be converted.
    char text[32] = "00000000-000000";
    if (gmtime_r(&now, &utc)) std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

int RecordRotation::PruneRecords(const fs::path& folder, const Limits& limits, const fs::path& keepAlways) {
    std::error_code ec;
    std::vector<fs::path> records;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec) && entry.path().extension() == Recording::kExtension)
            records.push_back(entry.path());
    return record_rotation::Prune(std::move(records), limits, keepAlways, [](const fs::path& p) {
        std::error_code ignored;
        fs::remove(p, ignored);
        // The log shares the record's name and goes with it; its size is not part of the byte
        // total.
        fs::path log = p;
        fs::remove(log.replace_extension(".log"), ignored);
    });
}

int RecordRotation::PruneReports(const fs::path& folder, const Limits& limits) {
    std::error_code ec;
    std::vector<fs::path> reports;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_directory(ec) && entry.path().filename().native().rfind("report-", 0) == 0)
            reports.push_back(entry.path());
    return record_rotation::Prune(std::move(reports), limits, {}, [](const fs::path& p) {
        std::error_code ignored;
        fs::remove_all(p, ignored);
    });
}

std::string RecordRotation::ReportName(std::string_view kind) { return "report-" + Stamp() + "-" + std::string(kind); }

fs::path RecordRotation::MakeReportFolder(const fs::path& folder, std::string_view kind, std::string& error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    ::chmod(folder.c_str(), 0700);
    const std::string base = ReportName(kind);
    // mkdir both tests and claims a name, so two reports of one kind made in the same second get
    // base and base-2. An error other than an existing name ends the tries.
    for (int n = 1; n < 100; ++n) {
        const fs::path candidate = folder / (n == 1 ? base : base + "-" + std::to_string(n));
        if (::mkdir(candidate.c_str(), 0700) == 0) return candidate;
        if (errno != EEXIST) break;
    }
    error = "cannot make a report folder in " + folder.string() + ": " + std::strerror(errno);
    return {};
}

std::vector<fs::path> RecordRotation::Unannounced(const fs::path& folder) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_directory(ec) && fs::exists(entry.path() / CrashGuard::kNewMark, ec)) out.push_back(entry.path());
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace engine
