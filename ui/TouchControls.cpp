/*
 * Awake measures the controls as the content places them, then reads the saved layout and applies
 * it. The measured values stay untouched afterwards, and Apply computes sizes and places from
 * them, so a layout can be applied again and again without building on its own result. Measuring
 * has to come before the first Apply, or the scaled places would be taken for the content's.
 * Update runs separately: it picks a fade target from the show mode and the device in use, and
 * ApplyFade combines that shared fade with the opacity of the control.
 */
#include "ui/TouchControls.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "persistence/Settings.h"

namespace ui {
namespace {

constexpr float kMirrorWidth = 1280.0f;

// Its own inverse: x 1130 becomes 150, and 150 becomes 1130 again, so one function serves both
// directions between the right-handed and the shown layout.
engine::Vec2 Mirror(engine::Vec2 c) { return {kMirrorWidth - c.x, c.y}; }

// Walks the object and everything below it. The object's own anchored position is recorded and
// later scaled like the rest, which shifts it; Apply puts that right when it moves the centre.
void CollectParts(engine::GameObject& object, TouchControls::Control& control) {
    if (auto* rt = object.GetComponent<engine::ui::RectTransform>())
        control.parts.push_back({rt, rt->sizeDelta, rt->anchoredPosition});
    if (auto* text = object.GetComponent<engine::ui::Text>())
        control.labels.push_back({text, text->fontSize, text->outlineWidth});
    for (const auto& child : object.children()) CollectParts(*child, control);
}

}  // namespace

void TouchControls::Load(const engine::ContentReader& r) {
    r.GetLink("joystick", joystick_);
    r.GetLinks("keepClear", keepClear_);
}

void TouchControls::Awake() {
    Collect();
    layout_ = TouchLayout::FromJson(persistence::Settings::Current().Section(kSection));
    Apply();
}

// The joystick goes in first, so it lies at the bottom for code that searches the list from its
// end. Clearing first lets the list be rebuilt without doubling.
void TouchControls::Collect() {
    controls_.clear();
    if (engine::GameObject* stick = joystick_.object()) AddControl(*stick);
    for (const auto& child : gameObject().children())
        if (child->GetComponent<engine::ui::RectTransform>()) AddControl(*child);
}

// An object joins an existing control when their centres lie less than one pixel apart and their
// widths differ by less than one; heights are not compared. The first object on the spot gives the
// control its name, which is also its key in the saved layout, so the order of the children
// matters. An object without a screen rectangle is left out.
void TouchControls::AddControl(engine::GameObject& object) {
    const std::optional<engine::Rect> rect = engine::ui::RectTransform::ScreenRect(object);
    if (!rect) return;
    Control* into = nullptr;
    for (Control& c : controls_)
        if ((c.home - rect->Center()).Length() < 1.0f && std::fabs(c.size.x - rect->w) < 1.0f) into = &c;
    if (!into) {
        controls_.push_back({});
        into = &controls_.back();
        into->name = object.name();
        into->home = rect->Center();
        into->size = {rect->w, rect->h};
    }
    into->objects.emplace_back(&object);
    CollectParts(object, *into);
    auto* group = object.GetComponent<engine::ui::CanvasGroup>();
    // ApplyFade needs a group on the object to set its alpha, so one is added where the content
    // has none.
    if (!group) group = object.AddComponent<engine::ui::CanvasGroup>();
    into->groups.emplace_back(group);
}

const TouchControls::Control* TouchControls::Find(const std::string& name) const {
    for (const Control& c : controls_)
        if (c.name == name) return &c;
    return nullptr;
}

// Measured anew at each call, so a bar that is hidden or has moved since counts as it stands now.
std::vector<engine::Rect> TouchControls::KeepClear() const {
    std::vector<engine::Rect> out;
    for (const engine::Link<>& link : keepClear_)
        if (const engine::GameObject* object = link.object(); object && object->activeInHierarchy())
            if (auto rect = engine::ui::RectTransform::ScreenRect(*object)) out.push_back(*rect);
    return out;
}

engine::Vec2 TouchControls::HomeCentre(const Control& control) const {
    return layout_.mirrored ? Mirror(control.home) : control.home;
}

// `size` is the scale factor: a 100x100 control at 1.2 is kept clear as 120x120.
engine::Vec2 TouchControls::Fit(const Control& control, engine::Vec2 wanted, float size) const {
    return TouchLayout::Clamp(wanted, control.size * size, KeepClear());
}

// The objects of a control share one spot, so the first live one with a rectangle stands for them
// all. With none left the result is an empty rectangle.
engine::Rect TouchControls::ShownRect(const Control& control) const {
    for (const auto& object : control.objects)
        if (object)
            if (auto rect = engine::ui::RectTransform::ScreenRect(*object)) return *rect;
    return {};
}

// The layout is kept as asked, not as fitted: Apply clamps what is shown and leaves the stored
// centre alone. Callers pass `store` false for passing states, such as the steps of a drag.
void TouchControls::SetLayout(TouchLayout layout, bool store) {
    layout_ = std::move(layout);
    Apply();
    if (store) persistence::Settings::Current().Store(kSection, layout_.ToJson());
}

void TouchControls::Apply() {
    for (Control& c : controls_) {
        const TouchLayout::Placement p = layout_.Of(c.name);
        for (Control::Part& part : c.parts) {
            engine::ui::RectTransform* rt = part.rect.Get();
            if (!rt) continue;
            // Scaled from the recorded size, not the current one: 100 wide at 1.2 gives 120
            // however often this runs.
            rt->sizeDelta = part.size * p.size;
            rt->anchoredPosition = part.position * p.size;
        }
        for (Control::Label& label : c.labels)
            if (engine::ui::Text* text = label.text.Get()) {
                // The font size keeps a floor of 1. An outline the content has keeps at least 1
                // too, while a text without one stays without: 2 at 0.6 gives 1, and 0 gives 0.
                text->fontSize = std::max(1, static_cast<int>(std::lround(label.fontSize * p.size)));
                text->outlineWidth =
                    std::max(label.outlineWidth > 0 ? 1 : 0, static_cast<int>(std::lround(label.outlineWidth * p.size)));
            }
        // Saved centres are right-handed and turned over just for showing: a saved x of 1130 shows
        // at 150 when mirrored.
        const engine::Vec2 wanted = p.centre ? (layout_.mirrored ? Mirror(*p.centre) : *p.centre) : HomeCentre(c);
        const engine::Vec2 centre = Fit(c, wanted, p.size);
        // Each object of the control is moved so its centre lands there, whatever its anchors.
        for (const auto& object : c.objects) {
            if (!object) continue;
            auto* rt = object->GetComponent<engine::ui::RectTransform>();
            const std::optional<engine::Rect> rect = engine::ui::RectTransform::ScreenRect(*object);
            // The rectangle has to be measured after the scaling above, as the new size and
            // position move the centre. Adding the remaining distance then works without knowing
            // the anchors.
            if (rt && rect) rt->anchoredPosition += centre - rect->Center();
        }
    }
    ApplyFade();
}

void TouchControls::ApplyFade() {
    // Editing overrides "never", otherwise the controls could not be seen or arranged in that
    // mode.
    const bool never = layout_.show == TouchLayout::Show::Never && !editing_;
    for (const Control& c : controls_) {
        const float opacity = layout_.Of(c.name).opacity;
        for (const auto& ref : c.groups)
            if (engine::ui::CanvasGroup* group = ref.Get()) {
                // The product keeps the player's opacity during a fade: halfway out, a control at
                // 0.8 shows at 0.4.
                group->alpha = alpha_ * opacity;
                // Hidden controls still take a touch (it brings them back and acts), unless
                // the player wants none.
                group->blocksRaycasts = !never;
            }
    }
}

void TouchControls::SetEditing(bool editing) {
    editing_ = editing;
    // Both values are set, so the controls appear at once instead of fading in. On leaving, the
    // next Update chooses a target from the show mode and fades from here.
    if (editing) alpha_ = target_ = 1.0f;
    ApplyFade();
}

// A press that hits no interface object is on the play field. A press on one of the controls
// counts as well, so a hidden control can be brought back by touching it. A press on other parts
// of the interface is passed over and the next pointer is looked at.
bool TouchControls::TouchedPlayField() const {
    engine::Engine& e = engine::Engine::Current();
    for (const engine::PointerEvent& p : e.input().pointerEvents()) {
        if (p.kind != engine::PointerEvent::Kind::Down) continue;
        const engine::GameObject* hit = e.events().RaycastAt(p.position);
        if (!hit) return true;
        for (const Control& c : controls_)
            for (const auto& object : c.objects)
                if (object && engine::ui::UiLayout::IsUnder(*hit, *object)) return true;
    }
    return false;
}

void TouchControls::Update() {
    engine::Engine& e = engine::Engine::Current();
    const engine::Input& input = e.input();
    if (editing_) {
        target_ = 1.0f;
    } else {
        switch (layout_.show) {
            case TouchLayout::Show::Always: target_ = 1.0f; break;
            case TouchLayout::Show::Never: target_ = 0.0f; break;
            case TouchLayout::Show::Auto:
                // Keys are looked at before touches, so a frame with both ends with the controls
                // shown.
                if (input.usedThisFrame(engine::InputDevice::Keyboard) ||
                    input.usedThisFrame(engine::InputDevice::Gamepad))
                    hiddenByDevice_ = true;
                // A click on the play field, a finger, or the automation's stick (a finger
                // on the stick) brings them back.
                if (TouchedPlayField() ||
                    (input.usedThisFrame(engine::InputDevice::Touch) && input.pointerEvents().empty()))
                    hiddenByDevice_ = false;
                target_ = hiddenByDevice_ ? 0.0f : 1.0f;
                break;
        }
    }
    // Exact comparison works here because the min and max below land on the target itself rather
    // than near it.
    if (alpha_ == target_) return;
    // A frame of 0.025 seconds moves the fade by a tenth. Unscaled time lets it run on while game
    // time stands.
    const float step = static_cast<float>(e.clock().unscaledDeltaTime) / kFadeSeconds;
    alpha_ = alpha_ < target_ ? std::min(target_, alpha_ + step) : std::max(target_, alpha_ - step);
    ApplyFade();
}

}  // namespace ui
