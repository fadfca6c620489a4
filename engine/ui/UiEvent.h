#pragma once
// Listeners of an interface event (a button's onClick, a toggle's onValueChanged, ...),
// added and removed at run time by id.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine::ui {

/// A list of callbacks invoked in the order they were added. Listeners belong to the code
/// that added them, so a copied widget (Instantiate) starts with no listeners. A listener
/// may add or remove listeners (itself included) while the event is being invoked: removed
/// ones are not called any more, added ones are called from the next invocation on.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    UiEvent() = default;
    UiEvent(const UiEvent&) {}
    UiEvent& operator=(const UiEvent&) { return *this; }

    /// Adds a listener; returns its id for RemoveListener (ids start at 1 and are never reused).
    int AddListener(Listener listener) {
        int id = nextId_++;
        entries_.push_back({id, std::make_shared<Listener>(std::move(listener))});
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
    int listenerCount() const { return static_cast<int>(entries_.size()); }

    void Invoke(Args... args) {
        // Work on a snapshot so listeners may change the list while it runs.
        std::vector<Entry> snapshot = entries_;
        for (const Entry& e : snapshot) {
            if (!Contains(e.id)) continue;
            (*e.listener)(args...);
        }
    }

private:
    struct Entry {
        int id;
        std::shared_ptr<Listener> listener;
    };
    bool Contains(int id) const {
        for (const Entry& e : entries_)
            if (e.id == id) return true;
        return false;
    }

    std::vector<Entry> entries_;
    int nextId_ = 1;
};

}  // namespace engine::ui
