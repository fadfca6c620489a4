#pragma once
// Base of everything the engine can destroy (game objects and components), and the
// weak reference that reads empty once its target is gone.
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    /// A copy is a new object: it gets its own identity and is not destroyed with the original.
    Object(const Object& other);
    Object& operator=(const Object& other);

    /// Shared cell that holds this object's address while it lives and null afterwards.
    const std::shared_ptr<Object*>& Handle() const { return handle_; }

private:
    std::shared_ptr<Object*> handle_;
};

/// Weak reference to an engine object. Reads as empty once the target has been destroyed,
/// so a reference kept across a scene change never dangles.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) handle_ = static_cast<const Object*>(target)->Handle();
    }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const {
        if (!handle_ || !*handle_) return nullptr;
        return static_cast<T*>(*handle_);
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() { handle_.reset(); }

private:
    std::shared_ptr<Object*> handle_;
};

}  // namespace engine
