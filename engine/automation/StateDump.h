#pragma once
// The JSON state dump that scripts read with `expect` and write with `dump`. Each part of
// the game adds a section ("scene", "record", "panels", ...) that is built on request,
// and may add setters for `set PATH VALUE` in development mode.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class StateDump {
public:
    using Section = std::function<nlohmann::json()>;
    /// Applies `value` at `path` (the whole path, section name first); returns false and
    /// fills `error` when the path or value is not accepted.
    using Setter = std::function<bool(const std::string& path, const nlohmann::json& value, std::string& error)>;

    void AddSection(const std::string& name, Section section);
    void RemoveSection(const std::string& name);
    /// Setter for every path that begins with `prefix` (e.g. "record.").
    void AddSetter(const std::string& prefix, Setter setter);

    /// The whole dump, every section built now.
    nlohmann::json Build() const;
    /// The dump without the sections named in `skip` (those are not built at all).
    nlohmann::json BuildWithout(const std::set<std::string>& skip) const;
    bool Set(const std::string& path, const nlohmann::json& value, std::string& error) const;

    /// What the state hash leaves out (StateHash::Install sets it): section names and
    /// dotted paths to members.
    void SetHashExcluded(std::vector<std::string> excluded) { hashExcluded_ = std::move(excluded); }
    const std::vector<std::string>& hashExcluded() const { return hashExcluded_; }

private:
    std::map<std::string, Section> sections_;
    std::map<std::string, Setter> setters_;
    std::vector<std::string> hashExcluded_;
};

/// Reads `path` ("record.hp", "items[0].text", "monsters.length") from a dump. `.length`
/// gives the size of an array, object or text that has no such key.
std::optional<nlohmann::json> LookupPath(const nlohmann::json& root, const std::string& path);
/// Compares as `expect` does: == != on JSON values (numbers by value), < <= > >= on numbers
/// or texts, contains on texts (substring), arrays (element) and objects (key).
bool CompareValues(const nlohmann::json& actual, const std::string& op, const nlohmann::json& expected);

}  // namespace engine
