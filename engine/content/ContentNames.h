#pragma once
// The names content may use for things that are not scene objects (monster kinds, sounds,
// animation sets, ...), by kind (an engine service). Whoever owns a kind registers how to
// tell a known name; ContentReader::GetName then reports an unknown name with its file and
// JSON path, as a link that names nothing is reported. A kind nobody registered is not
// checked (a test that registers part of the game).
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class Engine;

class ContentNames {
public:
    using Known = std::function<bool(std::string_view name)>;

    /// Registers (or replaces) the test for names of `kind`.
    void Register(const std::string& kind, Known known) { kinds_[kind] = std::move(known); }
    /// False only when `kind` is registered and does not know `name`.
    bool Accepts(const std::string& kind, std::string_view name) const {
        auto it = kinds_.find(kind);
        return it == kinds_.end() || !it->second || it->second(name);
    }

private:
    std::map<std::string, Known, std::less<>> kinds_;
};

/// Registers the kinds the engine knows: "picture" and "sound" (a file or a generator of that
/// name) and "animation set" (a file under content/animations/ or a set added in code).
void RegisterEngineNames(Engine& engine);

}  // namespace engine
