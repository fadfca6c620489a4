#pragma once
// The player's settings: `settings.json` in the data folder, a file a person can read and
// edit, apart from the encrypted save (a new device, a damaged save or a second character
// keep the controls and the window as they were). Each part of the game keeps one section
// of it by name ("display", "bindings", "touchControls"); the sections it does not know
// (the clock's "timeServers") are kept as they are. Changing a section writes the whole
// file at once, atomically (platform::SettingsFile).
//
// A file that cannot be used is kept aside under a new name and the defaults are used;
// the game's information line says so once (`TakeNotice`). An engine service: the
// launcher reads the file before the engine starts (the window's size and place are in
// it) and hands it over with `Install`.
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

namespace persistence {

class Settings {
public:
    /// The file's name in the data folder.
    static constexpr const char* kFileName = "settings.json";

    /// Reads `dataDir`/settings.json (empty `dataDir`: settings kept in memory only).
    static Settings Load(const std::filesystem::path& dataDir);
    /// Makes `settings` the running engine's.
    static void Install(engine::Engine& e, Settings settings);
    /// The running engine's settings.
    static Settings& Current();

    /// The settings as a play record keeps them: every section, and the problem of a file
    /// found unusable (so that a replay tells the player the same). Nothing in them is secret.
    nlohmann::json ForRecord() const;
    /// Settings kept in memory only, as `ForRecord` gave them; defaults for anything else.
    static Settings FromRecord(const nlohmann::json& kept);

    /// Every section, as in the file.
    const nlohmann::json& document() const { return document_; }
    /// The section `name`, or null when the file has none.
    const nlohmann::json& Section(std::string_view name) const;
    /// Replaces the section `name` and writes the file; false (and one log line) when the
    /// file cannot be written (the setting still holds for this run).
    bool Store(std::string_view name, nlohmann::json value);

    /// Why the file found at start-up was not used ("" when it was fine or missing).
    const std::string& problem() const { return problem_; }
    /// The name the unusable file was kept under ("" when none).
    const std::string& keptAs() const { return keptAs_; }
    /// True the first time it is asked after a file was found unusable: the one moment the
    /// player is told.
    bool TakeNotice();
    /// Where the file is ("" when kept in memory).
    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    nlohmann::json document_ = nlohmann::json::object();
    std::string problem_;
    std::string keptAs_;
    bool noticePending_ = false;
    // A file that exists but cannot be read is never written over.
    bool readOnly_ = false;
};

}  // namespace persistence
