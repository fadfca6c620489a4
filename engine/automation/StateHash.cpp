#include "engine/automation/StateHash.h"

#include <cstdio>
#include <set>
#include <utility>

#include "engine/automation/StateDump.h"

namespace engine {

namespace {

// Removes the member at the dotted `path` ("record.loginTime") when it exists.
void Erase(nlohmann::json& root, const std::string& path) {
    nlohmann::json* node = &root;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = path.find('.', start);
        const std::string key = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (!node->is_object()) return;
        auto it = node->find(key);
        if (it == node->end()) return;
        if (dot == std::string::npos) {
            node->erase(it);
            return;
        }
        node = &*it;
        start = dot + 1;
    }
}

}  // namespace

void StateHash::Install(StateDump& dump, std::vector<std::string> excluded) {
    dump.AddSection(kSection, [&dump, excluded = std::move(excluded)] {
        // Whole sections left out are not even built; the hash itself never is.
        std::set<std::string> skip{kSection};
        for (const std::string& e : excluded)
            if (e.find('.') == std::string::npos) skip.insert(e);
        return nlohmann::json(Of(dump.BuildWithout(skip), excluded));
    });
}

std::string StateHash::Of(nlohmann::json state, const std::vector<std::string>& excluded) {
    Erase(state, kSection);
    for (const std::string& path : excluded) Erase(state, path);
    // Objects keep their keys sorted, so the compact text is canonical.
    return Hex(Fnv1a64(state.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)));
}

std::uint64_t StateHash::Fnv1a64(std::string_view bytes) {
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string StateHash::Hex(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

}  // namespace engine
