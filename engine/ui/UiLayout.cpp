/*
 * Flattens the registered canvases into one list of nodes in draw order and answers hit tests by
 * scanning it from the end, where the topmost objects are. Build starts at each root canvas, and
 * Visit descends depth first, handing rectangle, clip, colour multiplier and pointer blocking down
 * to the children. The list is lazy: changes set dirty_, and Nodes rebuilds at the next request.
 * Topmost uses the list only while it is current and otherwise walks the objects in the matching
 * reverse order.
 */
#include "engine/ui/UiLayout.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UiElement.h"

namespace engine::ui {
namespace {

// What a disabled control does to its label and icons.
constexpr Color kDisabledContent{0.62f, 0.62f, 0.62f, 0.8f};

// True when `outer` covers `inner` (to half a pixel: stretched layouts add up in floats).
bool Covers(const Rect& outer, const Rect& inner) {
    // A rectangle 1919.6 wide still covers a screen 1920 wide from the same left edge, since
    // 1919.6 + 0.5 reaches 1920.
    constexpr float kPixel = 0.5f;
    return outer.x <= inner.x + kPixel && outer.y <= inner.y + kPixel &&
           outer.x + outer.w + kPixel >= inner.x + inner.w && outer.y + outer.h + kPixel >= inner.y + inner.h;
}

// Rectangles that do not meet give zero size, never a negative one: spans 0..10 and 20..30 yield
// x0 = 20, x1 = 10 and a width of 0.
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

// Adding a listed canvas again changes nothing, so it keeps its place. One that was removed and
// comes back gets a higher sequence and is drawn over others of equal sortOrder.
void UiLayout::AddCanvas(Canvas& canvas) {
    for (const Entry& e : canvases_)
        if (e.canvas.Get() == &canvas) return;
    canvases_.push_back({Ref<Canvas>(&canvas), nextSequence_++});
    ++canvasChanges_;
    dirty_ = true;
}

void UiLayout::RemoveCanvas(Canvas& canvas) {
    // Entries whose canvas has been destroyed are swept out in the same pass.
    canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(),
                                   [&](const Entry& e) { return !e.canvas || e.canvas.Get() == &canvas; }),
                    canvases_.end());
    ++canvasChanges_;
    dirty_ = true;
}

std::uint64_t UiLayout::canvasTreeChanges() const {
    std::uint64_t latest = 0;
    for (const Entry& e : canvases_) {
        const Canvas* canvas = e.canvas.Get();
        if (!canvas) continue;
        const GameObject& object = canvas->gameObject();
        latest = std::max(latest, object.treeChanges());
        // Ancestors count only with their own changes; taking their tree changes would let
        // unrelated sibling branches raise the result.
        for (const GameObject* p = object.parent(); p; p = p->parent()) latest = std::max(latest, p->selfChanges());
    }
    return latest;
}

std::vector<Canvas*> UiLayout::Canvases() const {
    std::vector<const Entry*> live;
    for (const Entry& e : canvases_)
        if (Canvas* c = e.canvas.Get(); c && c->isActiveAndEnabled() && c->isRootCanvas()) live.push_back(&e);
    // The sequence breaks ties, so canvases of equal sortOrder keep a fixed order from call to
    // call.
    std::stable_sort(live.begin(), live.end(), [](const Entry* a, const Entry* b) {
        if (a->canvas->sortOrder != b->canvas->sortOrder) return a->canvas->sortOrder < b->canvas->sortOrder;
        return a->sequence < b->sequence;
    });
    std::vector<Canvas*> out;
    for (const Entry* e : live) out.push_back(e->canvas.Get());
    return out;
}

std::uint32_t UiLayout::RolesOf(const Component& component) {
    const std::type_info* type = &typeid(component);
    // The lowest four address bits are dropped because alignment makes them vary little. Address
    // 0x1230 gives 0x123 = 291, and 291 % 64 selects slot 35. Types sharing a slot merely
    // overwrite each other there; roles_ still holds both answers.
    RecentRoles& recent = recentRoles_[(reinterpret_cast<std::uintptr_t>(type) >> 4) % recentRoles_.size()];
    if (recent.type == type) return recent.roles;
    auto found = roles_.find(type);
    if (found != roles_.end()) {
        recent = {type, found->second};
        return found->second;
    }
    // These casts depend on the dynamic type alone, so one instance answers for its whole type.
    // Enabled state must stay out of the bits, as it differs between instances.
    std::uint32_t roles = 0;
    if (dynamic_cast<const CanvasGroup*>(&component)) roles |= kCanvasGroup;
    if (dynamic_cast<const IClipper*>(&component)) roles |= kClipper;
    if (dynamic_cast<const IUiDrawable*>(&component)) roles |= kDrawable;
    if (dynamic_cast<const Selectable*>(&component)) roles |= kSelectable;
    if (dynamic_cast<const FocusScope*>(&component)) roles |= kFocusScope;
    if (dynamic_cast<const ICancelHandler*>(&component)) roles |= kCancelHandler;
    roles_.emplace(type, roles);
    recent = {type, roles};
    return roles;
}

// The reference is to the member list itself, so nodes and indices taken from it hold only until
// the next rebuild.
const std::vector<UiNode>& UiLayout::Nodes() {
    if (dirty_) Build();
    return nodes_;
}

void UiLayout::Build() {
    nodes_.clear();
    for (Canvas* canvas : Canvases())
        Visit(canvas->gameObject(), RectTransform::ScreenBounds(), std::nullopt, Color::White(), true);
    dirty_ = false;
}

// Adds the object before its children, so a later node lies on top of an earlier one. The
// inherited state is passed by value, which keeps one branch from affecting its siblings.
void UiLayout::Visit(GameObject& object, const Rect& rect, std::optional<Rect> clip, Color multiplier, bool blocks) {
    std::optional<Rect> childClip = clip;
    bool dimChildren = false;
    bool after = false;
    std::uint32_t roles = 0;
    for (const auto& c : object.components()) {
        Component* component = c.get();
        const std::uint32_t own = RolesOf(*component);
        // Collected before the enabled test, because UiNode::roles includes disabled components.
        roles |= own;
        if (!c->enabled() || own == 0) continue;
        if (own & kCanvasGroup) {
            auto* group = static_cast<CanvasGroup*>(component);
            // A group applies to its own object as well as everything below.
            multiplier.a *= std::clamp(group->alpha, 0.0f, 1.0f);
            // Once a group lets pointers through, no group further down can block them again.
            blocks = blocks && group->blocksRaycasts;
        }
        // Narrows the children's clip only; the object's own node keeps the clip it inherited.
        // Nested clippers intersect, so a child never shows outside an outer one.
        if (own & kClipper) {
            if (std::optional<Rect> area = dynamic_cast<IClipper*>(component)->ChildClip(rect))
                childClip = childClip ? Intersect(*childClip, *area) : *area;
        }
        if ((own & kDrawable) && dynamic_cast<IUiDrawable*>(component)->drawsAfterChildren()) after = true;
        if ((own & kSelectable) && !static_cast<Selectable*>(component)->IsInteractable()) dimChildren = true;
    }
    nodes_.push_back({&object, rect, clip, multiplier, blocks, false, roles});
    // Dimming starts below the disabled control, whose own node keeps the undimmed multiplier.
    Color childMultiplier = dimChildren ? Theme::Multiply(multiplier, kDisabledContent) : multiplier;
    for (std::size_t i = 0; i < object.children().size(); ++i) {
        GameObject& child = *object.children()[i];
        // Skipping the child drops its whole subtree. TopmostUnder applies the same test and must
        // stay in step with this one.
        if (!child.activeSelf() || child.destroyPending()) continue;
        const RectTransform* rt = child.GetComponent<RectTransform>();
        Visit(child, rt ? rt->ComputeRect(rect) : rect, childClip, childMultiplier, blocks);
    }
    // The closing entry comes after all descendants, so it is drawn over them. Lookups skip it, as
    // the object already has its opening entry.
    if (after) nodes_.push_back({&object, rect, clip, multiplier, blocks, true, roles});
}

GameObject* UiLayout::Topmost(std::uint32_t roles, bool (*accept)(const GameObject&)) {
    if (!dirty_) {
        for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it)
            if (!it->after && (it->roles & roles) && accept(*it->object)) return it->object;
        return nullptr;
    }
    // The same objects as Build visits, in exactly the reverse order.
    std::vector<Canvas*> canvases = Canvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (GameObject* found = TopmostUnder((*it)->gameObject(), roles, accept)) return found;
    return nullptr;
}

// Tests children last to first and the object itself after them. For a parent A with children B
// and C, Visit lists A, B, C and this tries C, B, A.
GameObject* UiLayout::TopmostUnder(GameObject& object, std::uint32_t roles, bool (*accept)(const GameObject&)) {
    const auto& children = object.children();
    for (std::size_t i = children.size(); i-- > 0;) {
        GameObject& child = *children[i];
        if (!child.activeSelf() || child.destroyPending()) continue;
        if (GameObject* found = TopmostUnder(child, roles, accept)) return found;
    }
    std::uint32_t own = 0;
    for (const auto& c : object.components()) own |= RolesOf(*c);
    if ((own & roles) && accept(object)) return &object;
    return nullptr;
}

GameObject* UiLayout::Raycast(Vec2 point) {
    const std::vector<UiNode>& nodes = Nodes();
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        const UiNode& n = *it;
        if (n.after || !n.blocksRaycasts || !n.rect.Contains(point)) continue;
        // An object scrolled out of its list cannot be hit, even where its full rectangle contains
        // the point.
        if (n.clip && !n.clip->Contains(point)) continue;
        for (const auto& c : n.object->components()) {
            auto* target = dynamic_cast<IRaycastTarget*>(c.get());
            if (target && c->isActiveAndEnabled() && target->IsRaycastTarget()) return n.object;
        }
    }
    return nullptr;
}

// With -1 for no barrier, a caller can test index >= Barrier() and every node passes. The clip
// must cover the screen too, or touches outside it would still reach what lies below.
int UiLayout::Barrier() {
    const std::vector<UiNode>& nodes = Nodes();
    const Rect screen = RectTransform::ScreenBounds();
    for (std::size_t i = nodes.size(); i-- > 0;) {
        const UiNode& n = nodes[i];
        if (n.after || !n.blocksRaycasts || !Covers(n.rect, screen) || (n.clip && !Covers(*n.clip, screen))) continue;
        for (const auto& c : n.object->components()) {
            auto* target = dynamic_cast<IRaycastTarget*>(c.get());
            if (target && c->isActiveAndEnabled() && target->IsRaycastTarget()) return static_cast<int>(i);
        }
    }
    return -1;
}

bool UiLayout::IsUnder(const GameObject& object, const GameObject& ancestor) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (o == &ancestor) return true;
    return false;
}

}  // namespace engine::ui
