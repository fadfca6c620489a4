#pragma once
// Listeners of an interface event (a button's onClick, a toggle's onValueChanged, ...),
// each belonging to the component that added it.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine::ui {

/// A list of callbacks invoked in the order they were added. Every listener belongs to a
/// component, its owner: once the owner is destroyed the listener is dropped, so a listener
/// may capture its owner's `this` and nobody has to remove it by hand. A copied widget
/// (Instantiate) starts with no listeners. A listener may add or remove listeners (itself
/// included) while the event is being invoked: removed ones are not called any more, added
/// ones are called from the next invocation on.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    UiEvent() = default;
    UiEvent(const UiEvent&) {}
    UiEvent& operator=(const UiEvent&) { return *this; }

    /// Adds a listener that lives as long as `owner`; returns its id for RemoveListener (ids
    /// start at 1 and are never reused), for an owner that stops listening before it goes.
    int AddListener(const Component& owner, Listener listener) {
        DropOrphans();
        int id = nextId_++;
        entries_.push_back({id, Ref<const Component>(&owner), std::make_shared<Listener>(std::move(listener))});
        return id;
    }
    /// Removes the listener with this id (no effect for an unknown id).
    void RemoveListener(int id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->id == id) {
                entries_.erase(it);
                return;
            }
    }
    void RemoveAllListeners() { entries_.clear(); }
    /// Listeners whose owners still live.
    int listenerCount() const {
        int n = 0;
        for (const Entry& e : entries_) n += e.live() ? 1 : 0;
        return n;
    }

    void Invoke(Args... args) {
        DropOrphans();
        // Work on a snapshot so listeners may change the list while it runs.
        std::vector<Entry> snapshot = entries_;
        for (const Entry& e : snapshot) {
            // Removed, or its owner destroyed by an earlier listener.
            if (!e.live() || !Contains(e.id)) continue;
            (*e.listener)(args...);
        }
    }

private:
    struct Entry {
        int id;
        Ref<const Component> owner;
        std::shared_ptr<Listener> listener;
        bool live() const { return static_cast<bool>(owner); }
    };
    void DropOrphans() {
        std::erase_if(entries_, [](const Entry& e) { return !e.live(); });
    }
    bool Contains(int id) const {
        for (const Entry& e : entries_)
            if (e.id == id) return true;
        return false;
    }

    std::vector<Entry> entries_;
    int nextId_ = 1;
};

}  // namespace engine::ui
