/*
 * Keeps named builders and setters for a JSON state, and reads and compares values in a dump made
 * from them. Building calls the registered sections at that moment, so nothing is cached between
 * dumps. A write goes to one setter chosen by path prefix, while LookupPath and CompareValues work
 * on finished JSON and need no StateDump.
 */
#include "engine/automation/StateDump.h"

#include <charconv>

namespace engine {

using nlohmann::json;

// Adding a name again replaces its builder.
void StateDump::AddSection(const std::string& name, Section section) { sections_[name] = std::move(section); }

void StateDump::RemoveSection(const std::string& name) { sections_.erase(name); }

void StateDump::AddSetter(const std::string& prefix, Setter setter) { setters_[prefix] = std::move(setter); }

json StateDump::Build() const { return BuildWithout({}); }

json StateDump::BuildWithout(const std::set<std::string>& skip) const {
    json out = json::object();
    for (const auto& [name, build] : sections_)
        if (!skip.count(name)) out[name] = build();
    return out;
}

bool StateDump::Set(const std::string& path, const json& value, std::string& error) const {
    const Setter* best = nullptr;
    std::size_t bestLength = 0;
    for (const auto& [prefix, setter] : setters_) {
        // The longest matching prefix wins: for "record.hp", a setter for "record.hp" (9) beats
        // one for "record." (7). The `>=` lets an empty prefix, of length 0, serve as a catch-all.
        if (path.compare(0, prefix.size(), prefix) == 0 && prefix.size() >= bestLength) {
            best = &setter;
            bestLength = prefix.size();
        }
    }
    if (!best) {
        error = "nothing can be set at " + path;
        return false;
    }
    return (*best)(path, value, error);
}

// Walks one key or index per turn. "items[0].text" takes "items", then element 0, skips the dot
// and takes "text". An empty path gives the whole root.
std::optional<json> LookupPath(const json& root, const std::string& path) {
    const json* node = &root;
    std::size_t i = 0;
    while (i < path.size()) {
        if (path[i] == '.') {
            ++i;
            continue;
        }
        if (path[i] == '[') {
            auto close = path.find(']', i);
            if (close == std::string::npos) return std::nullopt;
            std::string index = path.substr(i + 1, close - i - 1);
            i = close + 1;
            if (index.empty()) continue;  // "monsters[]" names the list itself
            std::size_t n = 0;
            auto [p, ec] = std::from_chars(index.data(), index.data() + index.size(), n);
            // Checking `p` refuses trailing characters, so "[1x]" finds nothing rather than
            // element 1; a minus sign fails too, as `n` is unsigned.
            if (ec != std::errc() || p != index.data() + index.size() || !node->is_array() || n >= node->size())
                return std::nullopt;
            node = &(*node)[n];
            continue;
        }
        auto end = path.find_first_of(".[", i);
        std::string key = path.substr(i, end == std::string::npos ? std::string::npos : end - i);
        i = end == std::string::npos ? path.size() : end;
        // A real member called "length" is found here first, so it hides the computed size.
        if (node->is_object() && node->contains(key)) {
            node = &(*node)[key];
        } else if (key == "length" && (node->is_array() || node->is_object() || node->is_string())) {
            // A size has nothing inside it, so "monsters.length.x" finds nothing.
            if (i < path.size()) return std::nullopt;
            return json(node->is_string() ? node->get<std::string>().size() : node->size());
        } else {
            return std::nullopt;
        }
    }
    return *node;
}

bool CompareValues(const json& actual, const std::string& op, const json& expected) {
    if (op == "==") return actual == expected;
    if (op == "!=") return actual != expected;
    if (op == "contains") {
        if (actual.is_string() && expected.is_string())
            return actual.get<std::string>().find(expected.get<std::string>()) != std::string::npos;
        if (actual.is_array()) {
            for (const auto& e : actual)
                if (e == expected) return true;
            return false;
        }
        if (actual.is_object() && expected.is_string()) return actual.contains(expected.get<std::string>());
        return false;
    }
    bool numbers = actual.is_number() && expected.is_number();
    bool texts = actual.is_string() && expected.is_string();
    // Ordering a number against a text is false in both directions, so a failed `<` doesn't imply
    // `>=`.
    if (!numbers && !texts) return false;
    // Numbers are compared as doubles, texts by their bytes: "10" < "9" holds for texts.
    if (op == "<") return numbers ? actual.get<double>() < expected.get<double>() : actual < expected;
    if (op == "<=") return numbers ? actual.get<double>() <= expected.get<double>() : actual <= expected;
    if (op == ">") return numbers ? actual.get<double>() > expected.get<double>() : actual > expected;
    if (op == ">=") return numbers ? actual.get<double>() >= expected.get<double>() : actual >= expected;
    return false;
}

}  // namespace engine
