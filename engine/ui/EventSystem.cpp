/*
 * Joins the layout, the focus navigator and the pointer router behind one interface; most methods
 * simply forward to one of them. All three work on the same layout, which is invalidated before
 * input, raycasts and drawing so that they see the current tree. Outside headless mode the first
 * canvas added registers a single renderer overlay, whose callback runs Draw, and removing the
 * last canvas takes it away again.
 */
#include "engine/ui/EventSystem.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UiLayout.h"

namespace engine {
namespace {

// Two absent clips are equal; an absent and a present one differ. Exact comparison is enough,
// since a mismatch only costs an extra pop and push.
bool SameClip(const std::optional<Rect>& a, const std::optional<Rect>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h);
}

}  // namespace

// Declaration order matters: focus is built from layout, and pointers from both, so each must come
// after what it uses.
struct EventSystem::Impl {
    ui::UiLayout layout;
    ui::FocusNavigator focus{layout};
    ui::PointerRouter pointers{layout, focus};
    // Handle of the renderer overlay; negative means none is registered, and 0 counts as a real
    // handle.
    int overlay = -1;
};

EventSystem::EventSystem() : impl_(std::make_unique<Impl>()) {}

// The renderer is gone by now (the engine tears it down first); the overlay was removed
// when the last canvas was disabled.
EventSystem::~EventSystem() = default;

void EventSystem::Process(Input& input) {
    impl_->layout.Invalidate();
    // Pointers go first: the focus pass begins by clearing last frame's used keys and validating
    // the focus, so it takes account of whatever a click has just changed.
    impl_->pointers.Process(input);
    impl_->focus.Process(input);
}

std::optional<Rect> EventSystem::ScreenRectOf(const GameObject& object) const {
    return ui::RectTransform::ScreenRect(object);
}

bool EventSystem::pointerOverUi() const { return impl_->pointers.overUi(); }
bool EventSystem::IsPointerOverUi(int pointerId) const { return impl_->pointers.PointerOverUi(pointerId); }
bool EventSystem::IsOverUi(Vec2 point) { return RaycastAt(point) != nullptr; }

GameObject* EventSystem::RaycastAt(Vec2 point) {
    impl_->layout.Invalidate();
    return impl_->layout.Raycast(point);
}

ui::Selectable* EventSystem::focused() const { return impl_->focus.focused(); }
bool EventSystem::focusVisible() const { return impl_->focus.visible(); }
void EventSystem::SetFocus(ui::Selectable* control, bool visible) { impl_->focus.SetFocus(control, visible); }
bool EventSystem::KeyUsed(Key key) const { return impl_->focus.KeyUsed(key); }
bool EventSystem::GamepadButtonUsed(GamepadButton button) const { return impl_->focus.ButtonUsed(button); }
bool EventSystem::inputBlocked() const { return impl_->focus.blocked(); }
bool EventSystem::textEditing() const { return impl_->focus.editing(); }
bool EventSystem::directionsCaptured() const { return impl_->focus.directionsCaptured(); }
void EventSystem::SetMenuKeys(ui::MenuKeys keys) { impl_->focus.SetMenuKeys(std::move(keys)); }
const ui::MenuKeys& EventSystem::menuKeys() const { return impl_->focus.menuKeys(); }
void EventSystem::SuspendKeys(bool suspended) { impl_->focus.SuspendKeys(suspended); }
bool EventSystem::keysSuspended() const { return impl_->focus.keysSuspended(); }

void EventSystem::AddCanvas(ui::Canvas& canvas) {
    impl_->layout.AddCanvas(canvas);
    Engine& engine = Engine::Current();
    // Headless runs draw nothing; offscreen and window runs draw every canvas in one overlay.
    if (impl_->overlay < 0 && engine.options().mode != EngineMode::Headless)
        impl_->overlay = engine.renderer().AddOverlay(kOverlayOrder, [this](Renderer& r) { Draw(r); });
}

void EventSystem::RemoveCanvas(ui::Canvas& canvas) {
    impl_->layout.RemoveCanvas(canvas);
    // Tested after the removal above, so the last canvas finds the layout empty. Resetting the
    // handle lets a later AddCanvas register a new overlay.
    if (impl_->layout.empty() && impl_->overlay >= 0) {
        Engine::Current().renderer().RemoveOverlay(impl_->overlay);
        impl_->overlay = -1;
    }
}

void EventSystem::Draw(Renderer& renderer) {
    impl_->layout.Invalidate();
    const std::vector<ui::UiNode>& nodes = impl_->layout.Nodes();
    ui::DrawContext context;
    context.time = Engine::Current().clock().unscaledTime;
    std::optional<Rect> clip;
    for (const ui::UiNode& n : nodes) {
        // At most one clip is pushed at a time, and only changes touch the renderer. For nodes
        // clipped none, A, A, B, none this pushes A, keeps it, pops A and pushes B, then pops B.
        if (!SameClip(clip, n.clip)) {
            if (clip) renderer.PopClip();
            if (n.clip) renderer.PushClip(*n.clip);
            clip = n.clip;
        }
        context.multiplier = n.multiplier;
        // Skips invisible nodes only after the clip is brought up to date, so the tracked clip
        // still matches the renderer's.
        if (n.multiplier.a <= 0.0f) continue;
        const auto& components = n.object->components();
        if (n.after) {
            for (const auto& c : components)
                if (auto* d = dynamic_cast<ui::IUiDrawable*>(c.get());
                    d && c->isActiveAndEnabled() && d->drawsAfterChildren())
                    d->DrawUiAfterChildren(renderer, n.rect, context);
            // An after-children entry must not fall through to the ordinary passes below.
            continue;
        }
        // Graphics first, then the controls' own decorations over them.
        for (const auto& c : components)
            if (auto* g = dynamic_cast<ui::Graphic*>(c.get()); g && c->isActiveAndEnabled())
                g->DrawUi(renderer, n.rect, context);
        // Graphics are excluded here because one that is also an IUiDrawable would otherwise be
        // drawn twice.
        for (const auto& c : components)
            if (auto* d = dynamic_cast<ui::IUiDrawable*>(c.get());
                d && !dynamic_cast<ui::Graphic*>(c.get()) && c->isActiveAndEnabled())
                d->DrawUi(renderer, n.rect, context);
    }
    // The last node may leave its clip pushed; popping it keeps the renderer balanced and the
    // focus ring, drawn last over every canvas, uncut.
    if (clip) renderer.PopClip();
    if (ui::Selectable* f = focused(); f && focusVisible())
        if (std::optional<Rect> r = ScreenRectOf(f->gameObject())) ui::Theme::FocusRing(renderer, *r);
}

}  // namespace engine
