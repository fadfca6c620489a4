#pragma once
// A component's link to another scene object, or to a component on it, written in content
// as text and resolved once, when the tree that holds it has been built:
//
//   "Window/Close"     an object below the component's own object (a child path)
//   "."                the component's own object
//   "/BagButton"       the first object of that name in the running scenes, shown or hidden
//                      (the scene being built first, then the others)
//   "/Hud/BagButton"   a child path below such an object
//   ""                 no link
//
// A text that names nothing is reported with the file and JSON path it was read from
// (see LinkResolver). Instantiate keeps links: a link to an object of the copied tree
// points to that object's copy, any other link keeps its target.
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/Object.h"

namespace engine {

class Component;
class GameObject;

/// The part of a link that does not depend on what it points to.
class LinkBase {
public:
    /// The copy keeps the text and the target; a copy made by Instantiate is noted, so that
    /// the copied tree can point it at its own objects afterwards.
    LinkBase(const LinkBase& other);
    LinkBase& operator=(const LinkBase& other) = default;

    /// The link as written in content ("" when it was set in code or left empty).
    const std::string& text() const { return text_; }
    /// True when there is nothing to look for (no text).
    bool empty() const { return text_.empty(); }
    /// The object the target is or sits on, or null.
    GameObject* object() const;

    /// Looks the text up from `owner` (the object of the component that holds the link) and
    /// keeps what it finds. Returns an empty string when found (or when there is nothing to
    /// find), else what is wrong, for the caller to report.
    std::string Resolve(GameObject& owner);

protected:
    /// Keeps the object (or its component) and returns it, or null when it lacks what the
    /// link wants.
    using Pick = Object* (*)(GameObject& object);

    LinkBase(Pick pick, const char* wants, std::string text) : text_(std::move(text)), pick_(pick), wants_(wants) {}

    std::string text_;
    Ref<Object> target_;

private:
    friend class ContentReader;
    friend class GameObject;

    /// Points a link copied by Instantiate at the copy of its target, when the target was
    /// inside the copied tree.
    void Retarget(Object* copy) { target_ = copy; }

    Pick pick_;
    const char* wants_;  // what the link must find, for messages ("Button"); null for any object
};

/// A link to an object (`Link<>`) or to a component of type T on it (`Link<ui::Button>`).
template <class T = GameObject>
class Link : public LinkBase {
public:
    Link() : LinkBase(&PickTarget, WantName(), "") {}
    /// A link with a default text, used when the content leaves the key out.
    explicit Link(std::string text) : LinkBase(&PickTarget, WantName(), std::move(text)) {}
    Link(const Link&) = default;
    Link& operator=(const Link&) = default;

    /// Points the link at `target` directly (objects made in code).
    Link& operator=(T* target) {
        target_ = static_cast<Object*>(target);
        return *this;
    }

    /// The target, or null when it names nothing or has been destroyed.
    T* Get() const { return static_cast<T*>(target_.Get()); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    static Object* PickTarget(GameObject& object);
    static const char* WantName();
};

}  // namespace engine

#include "engine/GameObject.h"

namespace engine {

template <class T>
Object* Link<T>::PickTarget(GameObject& object) {
    if constexpr (std::is_same_v<T, GameObject>) return &object;
    else return object.GetComponent<T>();
}

namespace detail {
/// The unqualified class name of T, for messages.
std::string ShortTypeName(const char* mangled);
}  // namespace detail

template <class T>
const char* Link<T>::WantName() {
    if constexpr (std::is_same_v<T, GameObject>) {
        return nullptr;
    } else {
        static const std::string name = detail::ShortTypeName(typeid(T).name());
        return name.c_str();
    }
}

}  // namespace engine
