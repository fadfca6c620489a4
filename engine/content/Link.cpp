/*
 * Turns the text of a link into a reference to an object or component, and notes links as they are
 * copied. Resolve chooses the search by the form of the text, finds an object, then lets pick_
 * choose what to keep of it. The result goes into target_, which object() reads back as a game
 * object. A failed lookup is a returned message, so the caller decides where to report it.
 */
#include "engine/content/Link.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string_view>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/content/LinkCopies.h"

namespace engine {
namespace {

// The first object named `head` (not being destroyed) in `scene`, depth first, with the
// child path `rest` below it when there is one.
GameObject* FindIn(Scene& scene, std::string_view head, std::string_view rest) {
    GameObject* found = nullptr;
    scene.ForEachObject([&](GameObject& o) {
        if (found || o.destroyPending() || o.name() != head) return;
        // When `o` lacks the path `rest`, found stays null and the search goes on to the next
        // object named `head`.
        found = rest.empty() ? &o : o.FindChild(rest);
    });
    return found;
}

}  // namespace

namespace detail {
std::string ShortTypeName(const char* mangled) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && plain ? plain.get() : mangled;
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}
}  // namespace detail

LinkBase::LinkBase(const LinkBase& other)
    : text_(other.text_), target_(other.target_), pick_(other.pick_), wants_(other.wants_) {
    if (Engine::HasCurrent()) Engine::Current().Service<LinkCopies>().Note(*this);
}

GameObject* LinkBase::object() const {
    Object* target = target_.Get();
    if (!target) return nullptr;
    if (auto* object = dynamic_cast<GameObject*>(target)) return object;
    if (auto* component = dynamic_cast<Component*>(target)) return &component->gameObject();
    return nullptr;
}

std::string LinkBase::Resolve(GameObject& owner) {
    // Cleared first, so that a failed lookup leaves no earlier target behind.
    target_.Reset();
    if (text_.empty()) return {};
    GameObject* found = nullptr;
    std::string where;
    if (text_ == ".") {
        found = &owner;
    } else if (text_.front() == '/') {
        const std::string_view path = std::string_view(text_).substr(1);
        const auto slash = path.find('/');
        // "/Hud/BagButton" gives head "Hud" and rest "BagButton"; "/Hud" has no second slash, so
        // head takes it all and rest is empty.
        const std::string_view head = path.substr(0, slash);
        const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // The owner's own scene first: while a scene is built it is not running yet.
        if (Scene* own = owner.scene()) found = FindIn(*own, head, rest);
        for (Scene* scene : Scene::Running())
            if (!found && scene != owner.scene()) found = FindIn(*scene, head, rest);
        where = " in the scene";
    } else {
        found = owner.FindChild(text_);
        where = " below \"" + owner.name() + "\"";
    }
    const std::string shown = text_.front() == '/' ? text_.substr(1) : text_;
    if (!found) return "no object \"" + shown + "\"" + where;
    Object* picked = pick_(*found);
    // wants_ is null for Link<>, but its pick_ returns the object itself, so that case does not
    // get here.
    if (!picked) return "\"" + shown + "\" has no " + wants_;
    target_ = picked;
    return {};
}

}  // namespace engine
