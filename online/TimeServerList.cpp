/*
 * Builds the list of time servers from command-line text, a JSON array or the settings file. All
 * three routes end in AddEntry, which holds the size limit and the entry rules, so they accept the
 * same entries. Reading is all or nothing: one bad entry rejects the whole list. FromText and
 * FromJson hand that failure to the caller, while FromSettings turns it into the default list plus
 * a problem text.
 */
#include "online/TimeServerList.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <system_error>

namespace online {
namespace {

// Checked against the file's size before any of it is read into memory.
constexpr std::uintmax_t kMaxSettingsBytes = 64 * 1024;

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

std::optional<TimeServerList::Entry> EntryOf(std::string_view text, std::string& error) {
    // Compared before parsing, because "local" is also a well-formed host name and would otherwise
    // become a server on port 13. The match is exact, so "Local" is taken as a host.
    if (text == TimeServerList::kLocal) return TimeServerList::Entry{true, {}};
    std::optional<TimeServerAddress> address = TimeServerAddress::Parse(text, error);
    if (!address) return std::nullopt;
    return TimeServerList::Entry{false, std::move(*address)};
}

// Adds one entry, or says why not.
bool AddEntry(TimeServerList& list, std::string_view text, std::string& error) {
    // Tested before the entry is added: with 64 entries held, the 65th is refused.
    if (list.entries.size() >= TimeServerList::kMaxEntries) {
        error = "more than " + std::to_string(TimeServerList::kMaxEntries) + " time servers";
        return false;
    }
    std::optional<TimeServerList::Entry> entry = EntryOf(text, error);
    if (!entry) return false;
    list.entries.push_back(std::move(*entry));
    return true;
}

}  // namespace

TimeServerList TimeServerList::Default() { return TimeServerList{{Entry{true, {}}}}; }

std::optional<TimeServerList> TimeServerList::FromText(std::string_view text, std::string& error) {
    TimeServerList list;
    for (;;) {
        const std::size_t comma = text.find(',');
        // Without a comma, substr takes all that is left. An empty text or a doubled or trailing
        // comma yields an empty entry, which Parse refuses for having no host name, so "a,,b"
        // fails as a whole.
        if (!AddEntry(list, Trimmed(text.substr(0, comma)), error)) return std::nullopt;
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return list;
}

std::optional<TimeServerList> TimeServerList::FromJson(const nlohmann::json& value, std::string& error) {
    if (!value.is_array() || value.empty()) {
        error = "the time servers must be a list of texts such as [\"local\", \"time.example.org:13\"]";
        return std::nullopt;
    }
    TimeServerList list;
    for (const nlohmann::json& item : value) {
        if (!item.is_string()) {
            error = "a time server must be a text, not " + item.dump();
            return std::nullopt;
        }
        // Entries from JSON are not trimmed, unlike those from text: " local" with its space is
        // refused as a host name.
        if (!AddEntry(list, item.get_ref<const std::string&>(), error)) return std::nullopt;
    }
    return list;
}

TimeServerList TimeServerList::FromSettings(const std::filesystem::path& dataDir, std::string& problem) {
    const std::filesystem::path file = dataDir / kSettingsFile;
    const std::string where = file.string() + ": ";
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return Default();
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size > kMaxSettingsBytes) {
        problem = where + (ec ? ec.message() : "larger than 64 KB") + "; the game's own time server is used";
        return Default();
    }
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // With exceptions turned off, broken JSON comes back as a discarded value, which the next test
    // catches together with valid JSON that is not an object.
    const nlohmann::json settings = nlohmann::json::parse(text, nullptr, false);
    if (settings.is_discarded() || !settings.is_object()) {
        problem = where + "not a JSON object; the game's own time server is used";
        return Default();
    }
    const auto it = settings.find(kSettingsKey);
    // A settings file without the key is normal, so no problem is reported.
    if (it == settings.end()) return Default();
    std::string error;
    std::optional<TimeServerList> list = FromJson(*it, error);
    if (!list) {
        problem = where + kSettingsKey + ": " + error + "; the game's own time server is used";
        return Default();
    }
    return std::move(*list);
}

}  // namespace online
