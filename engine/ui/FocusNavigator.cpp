#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dispatch.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiLayout.h"

namespace engine::ui {
namespace {

bool IsPanel(const GameObject& o) {
    if (const FocusScope* f = o.GetComponent<FocusScope>(); f && f->isActiveAndEnabled()) return true;
    return HandlerOn<ICancelHandler>(o) != nullptr;
}

Vec2 Unit(MoveDirection d) {
    switch (d) {
        case MoveDirection::Left: return {-1, 0};
        case MoveDirection::Right: return {1, 0};
        case MoveDirection::Up: return {0, -1};  // y points down on the screen
        case MoveDirection::Down: return {0, 1};
    }
    return {};
}

}  // namespace

Selectable* FocusNavigator::focused() const { return focused_.Get(); }

bool FocusNavigator::visible() const { return visible_ && focused_; }

bool FocusNavigator::Taken(Key key) const {
    auto i = static_cast<std::size_t>(key);
    return i < used_.size() && used_[i];
}

bool FocusNavigator::TakenButton(GamepadButton b) const {
    auto i = static_cast<std::size_t>(b);
    return i < buttonsUsed_.size() && buttonsUsed_[i];
}

bool FocusNavigator::blocked() const { return layout_.Barrier() >= 0; }
bool FocusNavigator::KeyUsed(Key key) const { return Taken(key) || blocked(); }
bool FocusNavigator::ButtonUsed(GamepadButton b) const { return TakenButton(b) || blocked(); }

std::size_t FocusNavigator::Floor() const {
    const int barrier = layout_.Barrier();
    return barrier < 0 ? 0 : static_cast<std::size_t>(barrier);
}

bool FocusNavigator::Reachable(const GameObject& object) const {
    const int barrier = layout_.Barrier();
    if (barrier < 0) return true;
    const std::vector<UiNode>& nodes = layout_.Nodes();
    for (std::size_t i = static_cast<std::size_t>(barrier); i < nodes.size(); ++i)
        if (nodes[i].object == &object) return true;
    return false;
}

GameObject* FocusNavigator::Scope() {
    // Which panel is topmost changes only when objects or components come, go, move or are
    // switched on or off at or below a canvas or above one (all noted by the scenes), or
    // when a canvas comes or goes; the walk over the interface is not repeated every frame
    // of play, nor for each damage number or effect in the world.
    const std::uint64_t treeChanges = layout_.canvasTreeChanges();
    if (!scopeKnown_ || treeChanges != scopeTreeChanges_ || layout_.canvasChanges() != scopeCanvasChanges_) {
        scope_ = layout_.Topmost(UiLayout::kFocusScope | UiLayout::kCancelHandler, &IsPanel);
        scopeTreeChanges_ = treeChanges;
        scopeCanvasChanges_ = layout_.canvasChanges();
        scopeKnown_ = true;
    }
    return scope_.Get();
}

std::vector<Selectable*> FocusNavigator::Candidates(GameObject* scope) {
    std::vector<Selectable*> out;
    const std::vector<UiNode>& nodes = layout_.Nodes();
    for (std::size_t i = Floor(); i < nodes.size(); ++i) {
        const UiNode& n = nodes[i];
        if (n.after || (scope && !UiLayout::IsUnder(*n.object, *scope))) continue;
        Selectable* s = HandlerOn<Selectable>(*n.object);
        if (s && s->IsInteractable() && s->navigation == Selectable::Navigation::Automatic) out.push_back(s);
    }
    return out;
}

void FocusNavigator::SetFocus(Selectable* target, bool visible) {
    visible_ = visible;
    Selectable* old = focused_.Get();
    if (old == target) return;
    focused_ = target;
    if (old) old->OnBlur();
    // The old control's blur may have changed the interface (an input field's end of edit).
    layout_.Invalidate();
    if (target && focused_.Get() == target) {
        target->OnFocus();
        layout_.Invalidate();
    }
    if (target && visible) {
        // Bring the control into view inside any scrolling list around it.
        if (std::optional<Rect> r = RectTransform::ScreenRect(target->gameObject())) {
            for (GameObject* o = target->gameObject().parent(); o; o = o->parent())
                if (ScrollRect* list = HandlerOn<ScrollRect>(*o)) list->Reveal(*r);
        }
        layout_.Invalidate();
    }
}

void FocusNavigator::Validate() {
    Selectable* f = focused_.Get();
    if (!f) return;
    GameObject* scope = Scope();
    if (!f->IsInteractable() || (scope && !UiLayout::IsUnder(f->gameObject(), *scope)) || !Reachable(f->gameObject()))
        SetFocus(nullptr, false);
}

bool FocusNavigator::Submitted(const Input& input) const {
    for (Key k : menu_.submitKeys)
        if (input.GetKeyDown(k) && !Taken(k)) return true;
    for (GamepadButton b : menu_.submitButtons)
        if (input.GetGamepadButtonDown(b) && !TakenButton(b)) return true;
    return false;
}

bool FocusNavigator::Cancelled(const Input& input) const {
    for (Key k : menu_.cancelKeys)
        if (input.GetKeyDown(k)) return true;
    for (GamepadButton b : menu_.cancelButtons)
        if (input.GetGamepadButtonDown(b)) return true;
    return false;
}

void FocusNavigator::MarkSubmit() {
    for (Key k : menu_.submitKeys) MarkKey(k);
    for (GamepadButton b : menu_.submitButtons) MarkButton(b);
}

void FocusNavigator::MarkCancel() {
    for (Key k : menu_.cancelKeys) MarkKey(k);
    for (GamepadButton b : menu_.cancelButtons) MarkButton(b);
}

bool FocusNavigator::ShortcutDown(const Input& input, Key key) const {
    const std::vector<Key>* set = key == Key::Enter    ? &menu_.submitKeys
                                  : key == Key::Escape ? &menu_.cancelKeys
                                                       : nullptr;
    if (!set) return input.GetKeyDown(key) && !Taken(key);
    for (Key k : *set)
        if (input.GetKeyDown(k) && !Taken(k)) return true;
    return false;
}

void FocusNavigator::SetMenuKeys(MenuKeys keys) {
    // Enter and Escape stay: a player can always choose and get out.
    auto keep = [](std::vector<Key>& set, Key k) {
        if (std::find(set.begin(), set.end(), k) == set.end()) set.insert(set.begin(), k);
    };
    keep(keys.submitKeys, Key::Enter);
    keep(keys.cancelKeys, Key::Escape);
    menu_ = std::move(keys);
}

void FocusNavigator::Process(Input& input) {
    used_.reset();
    buttonsUsed_.reset();
    if (suspended_) {
        used_.set();
        buttonsUsed_.set();
        captured_ = true;
        return;
    }
    Validate();
    editing_ = false;
    if (EditKeys(input)) return;

    // The gamepad's Back is the desktop's back key: it closes the panel on top as Escape does
    // (and asks whether to quit only when none is open).
    if (Cancelled(input)) {
        if (Cancel()) MarkCancel();
    }
    if (Submitted(input)) {
        if (Selectable* f = focused_.Get()) {
            f->OnSubmit();
            layout_.Invalidate();
            MarkSubmit();
        }
    }
    // Shortcuts come after Escape and Enter, so a focused control or an open panel has
    // those first; Enter with nothing focused may still press a button bound to it.
    Shortcuts(input);
    if (Submitted(input)) {
        if (FocusFirst()) MarkSubmit();
    }
    if (input.GetKeyDown(Key::Tab)) {
        Step(input.GetKey(Key::LeftShift) || input.GetKey(Key::RightShift) ? -1 : 1);
        MarkKey(Key::Tab);
    }

    captured_ = Scope() != nullptr || visible();
    std::optional<MoveDirection> d = Direction(input);
    if (d && captured_) {
        Selectable* f = focused_.Get();
        if (!f) FocusFirst();
        else if (!f->OnMove(*d)) MoveSpatial(*d);
        layout_.Invalidate();
        for (Key k : {Key::Left, Key::Right, Key::Up, Key::Down})
            if (input.GetKeyRepeated(k)) MarkKey(k);
        for (GamepadButton b :
             {GamepadButton::DpadLeft, GamepadButton::DpadRight, GamepadButton::DpadUp, GamepadButton::DpadDown})
            if (input.GetGamepadButtonDown(b)) MarkButton(b);
    }
}

bool FocusNavigator::EditKeys(Input& input) {
    auto* field = dynamic_cast<InputField*>(focused_.Get());
    if (!field || !field->isEditing()) return false;
    editing_ = true;
    captured_ = true;
    // Every key belongs to the field while it is being edited.
    used_.set();
    field->ApplyTyping(input);
    // Keys other than Enter and Escape type into the field; the gamepad's buttons type
    // nothing, so every button that chooses or closes in menus does so here too (the Back
    // button as well as East).
    const auto padDown = [&input](const std::vector<GamepadButton>& set) {
        return std::any_of(set.begin(), set.end(), [&input](GamepadButton b) { return input.GetGamepadButtonDown(b); });
    };
    if (input.GetKeyDown(Key::Enter) || padDown(menu_.submitButtons)) {
        field->SubmitEdit();
    } else if (input.GetKeyDown(Key::Escape) || padDown(menu_.cancelButtons)) {
        const bool closePanel = field->escapeClosesPanel;
        field->CancelEdit();
        // One Escape leaves the field and closes the question it belongs to.
        if (closePanel) Cancel();
    } else if (input.GetKeyDown(Key::Tab)) {
        field->EndEdit();
        Step(input.GetKey(Key::LeftShift) || input.GetKey(Key::RightShift) ? -1 : 1);
    }
    for (GamepadButton b : menu_.submitButtons) MarkButton(b);
    for (GamepadButton b : menu_.cancelButtons) MarkButton(b);
    layout_.Invalidate();
    return true;
}

bool FocusNavigator::Cancel() {
    const std::vector<UiNode>& nodes = layout_.Nodes();
    const std::size_t floor = Floor();
    for (std::size_t i = nodes.size(); i-- > floor;) {
        const UiNode& n = nodes[i];
        if (n.after) continue;
        if (ICancelHandler* h = HandlerOn<ICancelHandler>(*n.object)) {
            h->OnCancel();
            layout_.Invalidate();
            return true;
        }
    }
    return false;
}

void FocusNavigator::Shortcuts(const Input& input) {
    bool anyPress = false;
    for (int k = 1; k < static_cast<int>(Key::Count) && !anyPress; ++k)
        anyPress = input.GetKeyDown(static_cast<Key>(k));
    for (int b = 0; b < static_cast<int>(GamepadButton::Count) && !anyPress; ++b)
        anyPress = input.GetGamepadButtonDown(static_cast<GamepadButton>(b));
    if (!anyPress) return;
    // Collect first: a click may rebuild the interface under the loop.
    std::vector<Ref<Button>> buttons;
    const std::vector<UiNode>& nodes = layout_.Nodes();
    const std::size_t floor = Floor();
    for (std::size_t i = nodes.size(); i-- > floor;) {
        const UiNode& n = nodes[i];
        if (n.after) continue;
        for (const auto& c : n.object->components())
            if (auto* b = dynamic_cast<Button*>(c.get()); b && (b->shortcut != Key::Unknown || b->gamepadButton))
                buttons.emplace_back(b);
    }
    // Topmost first; each key or button presses one button per frame.
    for (const Ref<Button>& ref : buttons) {
        Button* b = ref.Get();
        if (!b || !b->IsInteractable()) continue;
        bool byKey = b->shortcut != Key::Unknown && ShortcutDown(input, b->shortcut);
        bool byPad = b->gamepadButton && input.GetGamepadButtonDown(*b->gamepadButton) && !TakenButton(*b->gamepadButton);
        if (!byKey && !byPad) continue;
        if (byKey) {
            if (b->shortcut == Key::Enter) MarkSubmit();
            else if (b->shortcut == Key::Escape) MarkCancel();
            else MarkKey(b->shortcut);
        }
        if (byPad) MarkButton(*b->gamepadButton);
        b->FlashPressed();
        b->Click();
        layout_.Invalidate();
    }
}

bool FocusNavigator::FocusFirst() {
    std::vector<Selectable*> c = Candidates(Scope());
    if (c.empty()) return false;
    SetFocus(c.front(), true);
    return true;
}

void FocusNavigator::Step(int direction) {
    std::vector<Selectable*> c = Candidates(Scope());
    if (c.empty()) return;
    int n = static_cast<int>(c.size());
    int index = -1;
    for (int i = 0; i < n; ++i)
        if (c[i] == focused_.Get()) index = i;
    int next = index < 0 ? (direction > 0 ? 0 : n - 1) : ((index + direction) % n + n) % n;
    SetFocus(c[next], true);
}

void FocusNavigator::MoveSpatial(MoveDirection direction) {
    Selectable* from = focused_.Get();
    if (!from) return;
    const Rect start = RectTransform::ScreenRect(from->gameObject()).value_or(Rect{});
    Vec2 origin = start.Center();
    Vec2 dir = Unit(direction);
    const bool sideways = dir.y == 0.0f;
    Selectable* best = nullptr;
    float bestScore = 0.0f;
    bool bestInLine = false;
    for (Selectable* s : Candidates(Scope())) {
        if (s == from) continue;
        const Rect r = RectTransform::ScreenRect(s->gameObject()).value_or(Rect{});
        Vec2 v = r.Center() - origin;
        float along = Vec2::Dot(v, dir);
        if (along <= 0.0f) continue;
        // A control in line with this one (overlapping it across the direction: the same row
        // for Left and Right, the same column for Up and Down) beats any other, so the
        // neighbour of a wide card is the card beside it, not a nearer button off the row.
        const bool inLine =
            sideways ? r.y < start.y + start.h && start.y < r.y + r.h : r.x < start.x + start.w && start.x < r.x + r.w;
        // Then near and straight ahead wins: the projection over the squared distance.
        float score = along / Vec2::Dot(v, v);
        if ((inLine && !bestInLine) || (inLine == bestInLine && score > bestScore)) {
            bestScore = score;
            best = s;
            bestInLine = inLine;
        }
    }
    if (best) SetFocus(best, true);
    else visible_ = true;
}

std::optional<MoveDirection> FocusNavigator::Direction(const Input& input) {
    if (input.GetKeyRepeated(Key::Left) || input.GetGamepadButtonDown(GamepadButton::DpadLeft))
        return MoveDirection::Left;
    if (input.GetKeyRepeated(Key::Right) || input.GetGamepadButtonDown(GamepadButton::DpadRight))
        return MoveDirection::Right;
    if (input.GetKeyRepeated(Key::Up) || input.GetGamepadButtonDown(GamepadButton::DpadUp)) return MoveDirection::Up;
    if (input.GetKeyRepeated(Key::Down) || input.GetGamepadButtonDown(GamepadButton::DpadDown))
        return MoveDirection::Down;

    Vec2 s = input.GamepadStick();
    std::optional<MoveDirection> held;
    if (std::fabs(s.x) >= kStickThreshold || std::fabs(s.y) >= kStickThreshold) {
        if (std::fabs(s.x) >= std::fabs(s.y)) held = s.x > 0 ? MoveDirection::Right : MoveDirection::Left;
        else held = s.y > 0 ? MoveDirection::Up : MoveDirection::Down;  // the stick's y points up
    }
    double now = Engine::Current().clock().unscaledTime;
    if (!held) {
        stickDirection_.reset();
        return std::nullopt;
    }
    if (held != stickDirection_) {
        stickDirection_ = held;
        stickNextRepeat_ = now + kRepeatDelay;
        return held;
    }
    if (now + Clock::kTimeSlack >= stickNextRepeat_) {
        stickNextRepeat_ = now + kRepeatEvery;
        return held;
    }
    return std::nullopt;
}

}  // namespace engine::ui
