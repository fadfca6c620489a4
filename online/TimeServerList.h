#pragma once
// The setting that lists the daytime servers the network clock asks, in order: entries
// "host[:port]", and `local` for the game's own daytime listener, which the game starts on
// loopback. Set as "timeServers" (an array of texts) in settings.json of the data folder, or
// on the command line as one comma-separated text; the command line wins. With nothing set
// the list is `local` alone, so the clock works on a machine with no network.
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "online/TimeServerAddress.h"

namespace online {

struct TimeServerList {
    /// The entry that stands for the game's own listener.
    static constexpr std::string_view kLocal = "local";
    /// The settings file in the data folder, and the key of the list in it.
    static constexpr const char* kSettingsFile = "settings.json";
    static constexpr const char* kSettingsKey = "timeServers";
    /// Most entries a list may hold.
    static constexpr std::size_t kMaxEntries = 64;

    /// One entry: the game's own listener, or a server.
    struct Entry {
        bool local = false;
        TimeServerAddress address;
        bool operator==(const Entry&) const = default;
    };
    std::vector<Entry> entries;
    bool operator==(const TimeServerList&) const = default;

    /// The list when nothing is set: `local` alone.
    static TimeServerList Default();
    /// Reads "local,time.example.org,10.0.0.2:1313" (spaces around entries are ignored).
    static std::optional<TimeServerList> FromText(std::string_view text, std::string& error);
    /// Reads a JSON array of entry texts.
    static std::optional<TimeServerList> FromJson(const nlohmann::json& value, std::string& error);
    /// The list set in `dataDir`/settings.json; Default() when the file or its key is
    /// missing, and also when it cannot be used, with `problem` saying why.
    static TimeServerList FromSettings(const std::filesystem::path& dataDir, std::string& problem);
};

}  // namespace online
