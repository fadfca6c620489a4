#pragma once
// A behaviour attached to a game object. The engine calls its lifecycle hooks in this
// order: Awake (once, when its object first becomes active), OnEnable, Start (once,
// before its first FixedUpdate or Update), then FixedUpdate / Update / LateUpdate while
// active and enabled; OnDisable when it or its object stops being active; OnDestroy last.
#include <functional>
#include <memory>
#include <string>

#include "engine/Coroutine.h"
#include "engine/Object.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;
class ContentReader;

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

    /// Starts a timed sequence owned by this component. It stops when the object is
    /// deactivated or destroyed, or when stopped by handle.
    CoroutineHandle StartCoroutine(Task task);
    void StopCoroutine(const CoroutineHandle& handle);
    void StopAllCoroutines();
    /// Calls `action` once after `delay` seconds of scaled time.
    CoroutineHandle Invoke(std::function<void()> action, float delay);
    /// Calls `action` after `first` seconds, then every `every` seconds (scaled time).
    CoroutineHandle InvokeRepeating(std::function<void()> action, float first, float every);

private:
    friend class GameObject;
    friend class Engine;
    friend class Scene;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable delivered and OnDisable not yet
    bool destroyPending_ = false;
};

/// Gives a component class its Clone. Use as `class Foo : public ComponentOf<Foo>`, or
/// `ComponentOf<Foo, Base>` to derive from another component.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine

#include "engine/GameObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
}  // namespace engine
