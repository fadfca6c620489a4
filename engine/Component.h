#pragma once
// A behaviour attached to a game object. The engine calls its lifecycle hooks in this
// order: Awake (once, when its object first becomes active), OnEnable, Start (once,
// before its first FixedUpdate or Update), then FixedUpdate / Update / LateUpdate while
// active and enabled; OnDisable when it or its object stops being active; OnDestroy last.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/Coroutine.h"
#include "engine/Object.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;
class ContentReader;

namespace detail {
/// The identity of a component class made with ComponentOf, and of the ComponentOf class
/// it derives from (null at the top). GetComponent<T> walks this chain instead of asking
/// dynamic_cast, which was a large part of a busy frame.
struct ComponentType {
    const ComponentType* base = nullptr;
};
/// The type of classes that do not come from ComponentOf: no class is ever equal to it.
inline constexpr ComponentType kUntypedComponent{};

template <class B>
constexpr const ComponentType* TypeOfBase() {
    if constexpr (requires { B::kComponentType; }) return &B::kComponentType;
    else return nullptr;
}

/// Bits of the hooks a component class overrides; the engine does not call a hook a
/// class leaves as the empty default (that call would do nothing).
enum Hook : std::uint32_t {
    kHookFixedUpdate = 1u << 0,
    kHookUpdate = 1u << 1,
    kHookLateUpdate = 1u << 2,
    kHookTriggerEnter = 1u << 3,
    kHookTriggerStay = 1u << 4,
    kHookTriggerExit = 1u << 5,
    kHookCollisionEnter = 1u << 6,
    kHookCollisionStay = 1u << 7,
    kHookCollisionExit = 1u << 8,
    kAllHooks = ~0u,
};

/// True when T is itself a ComponentOf class (not a plain subclass of one, nor an interface),
/// so that "is a T" can be answered from the ComponentType chain.
template <class T>
concept TypedComponent = requires {
    typename T::ComponentSelf;
}
&&std::is_same_v<typename T::ComponentSelf, T>;
}  // namespace detail

class Component : public Object {
public:
    Component() = default;
    Component(const Component&) = default;
    Component& operator=(const Component&) = delete;
    ~Component() override;

    /// Deep copy used by Instantiate: copies every field; the engine attaches it afterwards.
    virtual std::unique_ptr<Component> Clone() const = 0;
    /// Reads this component's fields from a content file; unknown keys are reported there.
    virtual void Load(const ContentReader&) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerStay2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionStay2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    /// Enabling or disabling calls OnEnable / OnDisable when the object is active.
    void SetEnabled(bool enabled);
    /// True while the object is active in the hierarchy and this component is enabled.
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    /// True when this component's class is `type` or derives from it (see
    /// detail::ComponentType); used by the lookups by type.
    bool IsA(const detail::ComponentType& type) const {
        for (const detail::ComponentType* t = componentType(); t; t = t->base)
            if (t == &type) return true;
        return false;
    }

    /// Starts a timed sequence owned by this component. It stops when the object is
    /// deactivated or destroyed, or when stopped by handle.
    CoroutineHandle StartCoroutine(Task task);
    void StopCoroutine(const CoroutineHandle& handle);
    void StopAllCoroutines();
    /// Calls `action` once after `delay` seconds of scaled time.
    CoroutineHandle Invoke(std::function<void()> action, float delay);
    /// Calls `action` after `first` seconds, then every `every` seconds (scaled time).
    CoroutineHandle InvokeRepeating(std::function<void()> action, float first, float every);

    /// The detail::Hook bits of the hooks this component's class overrides.
    std::uint32_t hooks() const {
        if (!type_.value) componentType();
        return type_.hooks;
    }

protected:
    /// The ComponentType of the most derived ComponentOf class of this component.
    virtual const detail::ComponentType& DeclaredType() const { return detail::kUntypedComponent; }
    /// The detail::Hook bits its class overrides (all of them when unknown).
    virtual std::uint32_t DeclaredHooks() const { return detail::kAllHooks; }

private:
    friend class GameObject;
    friend class Engine;
    friend class Scene;
    friend class RunningComponents;

    const detail::ComponentType* componentType() const {
        if (!type_.value) {
            type_.hooks = DeclaredHooks();
            type_.value = &DeclaredType();
        }
        return type_.value;
    }
    // Asked once per component; a copy is a new object and asks again.
    struct TypeCache {
        const detail::ComponentType* value = nullptr;
        std::uint32_t hooks = detail::kAllHooks;
        TypeCache() = default;
        TypeCache(const TypeCache&) {}
        TypeCache& operator=(const TypeCache&) { return *this; }
    };
    mutable TypeCache type_;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable delivered and OnDisable not yet
    bool destroyPending_ = false;
    bool listed_ = false;  // may be on the RunningComponents lists
};

namespace detail {
// A hook counts as left alone when naming it on D still names Component's own; anything
// else (an override anywhere in the chain, an overload, a hidden name) counts as overridden.
#define QUORVALE_HOOK_BIT(hook, bit, ...)                                                                 \
    if constexpr (requires { &D::hook; }) {                                                               \
        if constexpr (!std::is_same_v<decltype(&D::hook), void (Component::*)(__VA_ARGS__)>) bits |= bit; \
    } else {                                                                                              \
        bits |= bit;                                                                                      \
    }
template <class D>
constexpr std::uint32_t HooksOf() {
    std::uint32_t bits = 0;
    QUORVALE_HOOK_BIT(FixedUpdate, kHookFixedUpdate)
    QUORVALE_HOOK_BIT(Update, kHookUpdate)
    QUORVALE_HOOK_BIT(LateUpdate, kHookLateUpdate)
    QUORVALE_HOOK_BIT(OnTriggerEnter2D, kHookTriggerEnter, Collider2D&)
    QUORVALE_HOOK_BIT(OnTriggerStay2D, kHookTriggerStay, Collider2D&)
    QUORVALE_HOOK_BIT(OnTriggerExit2D, kHookTriggerExit, Collider2D&)
    QUORVALE_HOOK_BIT(OnCollisionEnter2D, kHookCollisionEnter, const Collision2D&)
    QUORVALE_HOOK_BIT(OnCollisionStay2D, kHookCollisionStay, const Collision2D&)
    QUORVALE_HOOK_BIT(OnCollisionExit2D, kHookCollisionExit, const Collision2D&)
    return bits;
}
#undef QUORVALE_HOOK_BIT
}  // namespace detail

/// Gives a component class its Clone. Use as `class Foo : public ComponentOf<Foo>`, or
/// `ComponentOf<Foo, Base>` to derive from another component.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
public:
    using Base::Base;
    using ComponentSelf = Derived;
    static constexpr detail::ComponentType kComponentType{detail::TypeOfBase<Base>()};
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }

protected:
    const detail::ComponentType& DeclaredType() const override { return kComponentType; }
    std::uint32_t DeclaredHooks() const override {
        // A plain subclass of Derived may override what Derived does not: call it all.
        if (typeid(*this) != typeid(Derived)) return detail::kAllHooks;
        return detail::HooksOf<Derived>();
    }
};

}  // namespace engine

#include "engine/GameObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

inline bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy() && !owner_->destroyPending();
}
}  // namespace engine
