#include "engine/ui/PointerRouter.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/Dispatch.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiLayout.h"

namespace engine::ui {
namespace {

// Calls `call` on the first active handler H of `target`, if the object is still there.
template <class H, class F>
void Deliver(const Ref<GameObject>& target, UiLayout& layout, F&& call) {
    GameObject* o = target.Get();
    if (!o || !o->activeInHierarchy()) return;
    if (H* h = HandlerOn<H>(*o)) {
        call(*h);
        // A handler may open, close or move anything: lay out afresh before the next event.
        layout.Invalidate();
    }
}

// Calls `call` on every active handler H of `object` (enter and exit reach them all).
template <class H, class F>
void DeliverAll(GameObject& object, UiLayout& layout, F&& call) {
    if (!object.activeInHierarchy()) return;
    std::vector<Ref<Component>> targets;
    for (const auto& c : object.components())
        if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) targets.emplace_back(c.get());
    for (const Ref<Component>& t : targets)
        if (Component* c = t.Get()) {
            call(*dynamic_cast<H*>(c));
            layout.Invalidate();
        }
}

// The object carrying the nearest handler H at or above `hit`.
template <class H>
Ref<GameObject> OwnerOf(GameObject* hit) {
    GameObject* owner = nullptr;
    HandlerUp<H>(hit, &owner);
    return Ref<GameObject>(owner);
}

}  // namespace

PointerEventData PointerRouter::DataOf(const PointerEvent& e, const Press& p) const {
    PointerEventData d;
    d.pointerId = e.id;
    d.position = e.position;
    d.pressPosition = p.pressPosition;
    d.delta = e.position - p.last;
    d.dragging = p.dragging;
    return d;
}

void PointerRouter::Process(Input& input) {
    frameOverUi_ = false;
    for (const PointerEvent& e : input.pointerEvents()) {
        if (e.id == 0) mouseSeen_ = true;
        switch (e.kind) {
            case PointerEvent::Kind::Down:
                if (Down(e)) input.NotePointerTaken();
                break;
            case PointerEvent::Kind::Move: Move(e); break;
            case PointerEvent::Kind::Up: Up(e); break;
        }
    }
    if (mouseSeen_) {
        Hover(input.mousePosition());
        if (input.scrollDelta() != 0.0f) Wheel(input.mousePosition(), input.scrollDelta());
    }
}

bool PointerRouter::Down(const PointerEvent& e) {
    // A press whose release never came (lost focus, missed event) ends before a new one.
    if (presses_.count(e.id)) Up({PointerEvent::Kind::Up, e.id, presses_[e.id].last});
    GameObject* hit = layout_.Raycast(e.position);
    Press p;
    p.pressPosition = p.last = e.position;
    p.overUi = hit != nullptr;
    if (hit) frameOverUi_ = true;
    p.up = OwnerOf<IPointerUpHandler>(hit);
    p.click = OwnerOf<IPointerClickHandler>(hit);
    p.drag = OwnerOf<IDragHandler>(hit);
    Ref<GameObject> down = OwnerOf<IPointerDownHandler>(hit);
    presses_[e.id] = p;

    // Pressing a control focuses it; pressing anything else takes focus away.
    Selectable* s = HandlerUp<Selectable>(hit);
    focus_.PointerSelect(s && s->IsInteractable() ? s : nullptr);

    PointerEventData data = DataOf(e, p);
    Deliver<IPointerDownHandler>(down, layout_, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // Whatever of the interface catches the press takes it: a control (even one that cannot
    // be used now, a disabled button refusing it visibly) or a picture that holds touches (a
    // panel's backdrop, the fade); what takes nothing is a press that falls through to the
    // world.
    return hit != nullptr;
}

void PointerRouter::Move(const PointerEvent& e) {
    auto it = presses_.find(e.id);
    if (it == presses_.end()) return;
    PointerEventData data = DataOf(e, it->second);
    it->second.last = e.position;
    Press p = it->second;  // handlers below may end this press
    if (p.drag && !p.dragging && Vec2::Distance(e.position, p.pressPosition) >= kDragThreshold) {
        p.dragging = true;
        data.dragging = true;
        // The drag belongs to another handler (a list around a button): the button's
        // press ends here without a click.
        if (p.click.Get() != p.drag.Get()) p.eligibleForClick = false;
        if (p.up && p.up.Get() != p.drag.Get()) {
            Deliver<IPointerUpHandler>(p.up, layout_, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            p.up.Reset();
        }
        Deliver<IBeginDragHandler>(p.drag, layout_, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    }
    if (auto again = presses_.find(e.id); again != presses_.end()) again->second = p;
    if (p.dragging) Deliver<IDragHandler>(p.drag, layout_, [&](IDragHandler& h) { h.OnDrag(data); });
}

void PointerRouter::Up(const PointerEvent& e) {
    auto it = presses_.find(e.id);
    if (it == presses_.end()) return;
    Press p = it->second;
    presses_.erase(it);
    PointerEventData data = DataOf(e, p);
    Deliver<IPointerUpHandler>(p.up, layout_, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    if (p.eligibleForClick && p.click) {
        // A click needs the release over the same handler that was pressed.
        GameObject* owner = nullptr;
        HandlerUp<IPointerClickHandler>(layout_.Raycast(e.position), &owner);
        if (owner == p.click.Get())
            Deliver<IPointerClickHandler>(p.click, layout_, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    if (p.dragging) Deliver<IEndDragHandler>(p.drag, layout_, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
}

void PointerRouter::Hover(Vec2 mouse) {
    std::vector<Ref<GameObject>> chain;
    for (GameObject* o = layout_.Raycast(mouse); o; o = o->parent()) chain.emplace_back(o);
    auto contains = [](const std::vector<Ref<GameObject>>& list, GameObject* o) {
        return std::any_of(list.begin(), list.end(), [&](const Ref<GameObject>& r) { return r.Get() == o; });
    };
    PointerEventData data;
    data.position = data.pressPosition = mouse;
    std::vector<Ref<GameObject>> previous;
    previous.swap(hoverChain_);
    hoverChain_ = chain;
    for (const Ref<GameObject>& old : previous)
        if (GameObject* o = old.Get(); o && !contains(chain, o))
            DeliverAll<IPointerExitHandler>(*o, layout_, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    // Entered from the outermost object inwards.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (GameObject* o = it->Get(); o && !contains(previous, o))
            DeliverAll<IPointerEnterHandler>(*o, layout_, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

void PointerRouter::Wheel(Vec2 mouse, float notches) {
    GameObject* owner = nullptr;
    HandlerUp<IScrollHandler>(layout_.Raycast(mouse), &owner);
    PointerEventData data;
    data.position = data.pressPosition = mouse;
    data.scrollDelta = notches;
    Deliver<IScrollHandler>(Ref<GameObject>(owner), layout_, [&](IScrollHandler& h) { h.OnScroll(data); });
}

bool PointerRouter::overUi() const {
    if (frameOverUi_) return true;
    for (const auto& [id, p] : presses_)
        if (p.overUi) return true;
    return false;
}

bool PointerRouter::PointerOverUi(int pointerId) const {
    auto it = presses_.find(pointerId);
    return it != presses_.end() && it->second.overUi;
}

}  // namespace engine::ui
