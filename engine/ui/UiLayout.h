#pragma once
// The enabled canvases and, built on demand, every active object under them in draw order
// with its screen rectangle, clip and inherited opacity. Drawing, hit-testing and focus
// navigation all read this one list, so what is hit is exactly what is drawn.
#include <array>
#include <cstdint>
#include <optional>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace engine::ui {

class Canvas;

struct UiNode {
    GameObject* object = nullptr;
    Rect rect;
    /// Clip in effect (intersection of the scrolling lists above), if any.
    std::optional<Rect> clip;
    /// Canvas-group opacity and disabled-control dimming, multiplied into colours.
    Color multiplier = Color::White();
    /// False under a canvas group that lets pointers through.
    bool blocksRaycasts = true;
    /// The closing entry of an object that also draws over its children.
    bool after = false;
    /// UiLayout::Role bits of the object's components, enabled or not.
    std::uint32_t roles = 0;
};

class UiLayout {
public:
    /// What a component can be to the interface. Asking every component of every object
    /// with dynamic casts at each rebuild was most of the cost of a layout, so the answer is
    /// worked out once per component type and kept.
    enum Role : std::uint32_t {
        kCanvasGroup = 1u << 0,
        kClipper = 1u << 1,
        kDrawable = 1u << 2,
        kSelectable = 1u << 3,
        kFocusScope = 1u << 4,
        kCancelHandler = 1u << 5,
    };
    /// The Role bits of `component`'s type.
    std::uint32_t RolesOf(const Component& component);

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    bool empty() const { return canvases_.empty(); }
    /// Rises whenever a canvas is added or removed.
    std::uint64_t canvasChanges() const { return canvasChanges_; }
    /// The latest change noted at or below a canvas's object or on an object above one
    /// (GameObject::treeChanges, selfChanges): with canvasChanges() unchanged, Topmost
    /// answers as before while this stays, whatever changes elsewhere in the scenes.
    std::uint64_t canvasTreeChanges() const;
    /// Root canvases in draw order (sortOrder, then the order they were enabled).
    std::vector<Canvas*> Canvases() const;

    /// The laid-out objects, rebuilt when invalidated.
    const std::vector<UiNode>& Nodes();
    /// Marks the layout stale (after events that may have changed the interface).
    void Invalidate() { dirty_ = true; }

    /// The topmost object in draw order (closing entries aside) having one of the Role
    /// bits `roles` and taken by `accept`, or null. Answered from the laid-out list when it
    /// is current; otherwise by a walk from the top down that skips the rectangles, so that
    /// a frame without interface events does not lay the interface out just to ask this.
    GameObject* Topmost(std::uint32_t roles, bool (*accept)(const GameObject&));

    /// Topmost object under `point` with an active raycast target, or null.
    GameObject* Raycast(Vec2 point);
    /// Index in Nodes() of the topmost object that catches pointers over the whole screen
    /// (an overlay that blocks every touch: a fade, an effect playing, a modal panel's
    /// backdrop), or -1 when there is none. Nothing drawn before it can be touched, so
    /// nothing drawn before it takes keys or gamepad buttons either. Looked for anew at each
    /// call (a picture may start or stop catching pointers at any time).
    int Barrier();

    /// True when `object` is `ancestor` or lies below it.
    static bool IsUnder(const GameObject& object, const GameObject& ancestor);

private:
    struct Entry {
        Ref<Canvas> canvas;
        long sequence = 0;
    };
    void Build();
    void Visit(GameObject& object, const Rect& rect, std::optional<Rect> clip, Color multiplier, bool blocks);
    GameObject* TopmostUnder(GameObject& object, std::uint32_t roles, bool (*accept)(const GameObject&));

    std::vector<Entry> canvases_;
    long nextSequence_ = 0;
    std::uint64_t canvasChanges_ = 0;
    std::vector<UiNode> nodes_;
    bool dirty_ = true;
    // Keyed by the type's identity; a type seen under two addresses only costs one more entry.
    std::unordered_map<const std::type_info*, std::uint32_t> roles_;
    // The answers asked for last, by a few bits of the type's address, in front of roles_.
    struct RecentRoles {
        const std::type_info* type = nullptr;
        std::uint32_t roles = 0;
    };
    std::array<RecentRoles, 64> recentRoles_{};
};

}  // namespace engine::ui
