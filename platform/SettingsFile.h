#pragma once
// The player's settings file: one JSON object in a text file a person can read and edit
// (keys sorted, two-space indents). Reading never fails: a missing file is an empty
// object; a file that cannot be used (not JSON, not an object, too large) is renamed
// aside to `<stem>.damaged-<UTC time>.json` beside it, so nothing of it is lost, and the
// caller gets an empty object with the reason. Writing is atomic: the text goes to a
// temporary file in the same folder, is synced, and replaces the old file by a rename, so
// the file on disk is always either the old one or the new one, whole.
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

class SettingsFile {
public:
    /// Largest file read, in bytes (a settings file is a few kilobytes).
    static constexpr std::uintmax_t kMaxBytes = 256 * 1024;

    struct Loaded {
        /// The settings (an object; empty when there was no usable file).
        nlohmann::json document = nlohmann::json::object();
        /// Set when the file was there but could not be used: why, in one line.
        std::string problem;
        /// Where the unusable file was kept (empty when it stayed where it was).
        std::filesystem::path keptAs;
        /// The file could not be read at all (no permission, ...): it was left alone, and
        /// it should not be written over either.
        bool unreadable = false;
    };

    /// Reads `file` as described above.
    static Loaded Load(const std::filesystem::path& file);
    /// Writes `document` to `file` atomically; the error, or nothing on success.
    static std::optional<std::string> Save(const std::filesystem::path& file, const nlohmann::json& document);
};

}  // namespace platform
