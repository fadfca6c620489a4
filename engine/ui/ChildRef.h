#pragma once
// A widget's reference to a component on its own object or below it (a toggle's checkmark,
// a slider's fill), kept as a path relative to the widget so that a copied widget
// (Instantiate) finds the copy's own child rather than the original's. A widget's parts go
// by convention ("Fill", "Checkmark") and may be missing (the widget then draws its own
// look), so they are looked up when first asked for; a path a content file gives is a Link
// instead, checked when the tree is built like every other link.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/content/ContentReader.h"
#include "engine/content/Link.h"

namespace engine::ui {

template <class T>
class ChildRef {
public:
    ChildRef() = default;
    /// `path`: "" for the widget's own object, "Fill" or "Fill Area/Fill" for a descendant.
    explicit ChildRef(std::string path) : path_(std::move(path)) {}
    ChildRef(const ChildRef& other)
        : path_(other.path_),
          external_(other.external_),
          none_(other.none_),
          given_(other.given_),
          linked_(other.linked_) {}
    ChildRef& operator=(const ChildRef& other) {
        path_ = other.path_;
        external_ = other.external_;
        none_ = other.none_;
        given_ = other.given_;
        linked_ = other.linked_;
        cache_.Reset();
        missingIn_ = nullptr;
        return *this;
    }

    /// Takes the path the content key `key` gives, if any, as a checked link.
    void Read(const ContentReader& r, const std::string& key) {
        if (!r.Has(key)) return;
        SetPath({});
        r.GetLink(key, linked_);
        path_ = linked_.text();
        given_ = true;
    }

    /// Refers by path again (content files use this).
    void SetPath(std::string path) {
        missingIn_ = nullptr;
        given_ = false;
        path_ = std::move(path);
        external_.Reset();
        cache_.Reset();
        none_ = false;
    }
    /// Refers to nothing (a control that should draw its own look).
    void SetNone() {
        missingIn_ = nullptr;
        given_ = false;
        path_.clear();
        external_.Reset();
        cache_.Reset();
        none_ = true;
    }
    /// Refers to `target` directly. A target on `owner` or below it is kept as a path (so
    /// copies follow it); anything else is kept as a weak reference. Null means "none".
    void Set(const GameObject& owner, T* target) {
        missingIn_ = nullptr;
        given_ = false;
        cache_.Reset();
        external_.Reset();
        none_ = target == nullptr;
        if (!target) return;
        std::string relative;
        if (RelativePath(owner, target->gameObject(), relative)) {
            path_ = std::move(relative);
        } else {
            path_.clear();
            external_ = target;
        }
    }

    /// The component referred to, or null when there is none (yet).
    T* Get(const GameObject& owner) const {
        if (none_) return nullptr;
        // Resolved with the tree (a reader outside a build leaves it to the lookup below).
        if (given_)
            if (T* linked = linked_.Get()) return linked;
        if (external_) return external_.Get();
        if (T* cached = cache_.Get()) return cached;
        // A target that is not there stays missing until something changes at or below the
        // owner (an object or component added, moved, renamed or switched); widgets ask every
        // frame, while damage numbers and effects change the scenes on most frames.
        if (missingIn_ == &owner && missingAt_ == owner.treeChanges()) return nullptr;
        const GameObject* object = path_.empty() ? &owner : owner.FindChild(path_);
        T* found = object ? object->GetComponent<T>() : nullptr;
        cache_ = found;
        missingIn_ = found ? nullptr : &owner;
        missingAt_ = owner.treeChanges();
        return found;
    }
    const std::string& path() const { return path_; }

private:
    static bool RelativePath(const GameObject& owner, const GameObject& target, std::string& out) {
        std::string path;
        for (const GameObject* o = &target; o; o = o->parent()) {
            if (o == &owner) {
                out = path;
                return true;
            }
            path = path.empty() ? o->name() : o->name() + "/" + path;
        }
        return false;
    }

    std::string path_;
    Ref<T> external_;
    mutable Ref<T> cache_;
    mutable const GameObject* missingIn_ = nullptr;
    mutable std::uint64_t missingAt_ = 0;
    bool none_ = false;
    bool given_ = false;  // the path came from content: `linked_` holds it
    Link<T> linked_;
};

}  // namespace engine::ui
