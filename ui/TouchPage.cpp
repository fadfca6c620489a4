/*
 * Turns button presses and drags into changed layouts for the live TouchControls. The page holds
 * no layout of its own: it copies the current one, edits the copy and hands it back through
 * SetLayout, which also shows it. Buttons store their change at once, while a drag stores when the
 * pointer is released or the editor closes. OpenEditor and CloseEditor swap the options panel for
 * the editor, and the editor object's active state is what tells Update whether to follow the
 * pointer.
 */
#include "ui/TouchPage.h"

#include <algorithm>
#include <cmath>

#include "core/Bindings.h"
#include "core/PlayerLanguage.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/ControlsPage.h"
#include "ui/TouchControls.h"

namespace ui {
namespace {

constexpr float kScreenWidth = 1280.0f;

// Looked up at each use instead of being kept, so no pointer outlives its object. The result is
// null when there are no such controls, and callers test for that.
TouchControls* LiveControls() { return engine::GameObject::FindObjectOfType<TouchControls>(); }

bool Within(const engine::Rect& r, engine::Vec2 p) {
    return p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h;
}

// Sizes and opacities move in whole steps, so ten presses up and ten down come back.
float Stepped(float v, float lo, float hi) { return std::clamp(std::round(v * 20.0f) / 20.0f, lo, hi); }

// The name a player reads for a control: the action it does, else its object's name.
std::string ControlName(const std::string& control) {
    // The joystick is named here, ahead of the table. For the others the first binding with a
    // matching control gives the name.
    const bool korean = core::PlayerLanguage::IsKorean();
    if (control == "JoyStick") return korean ? "조이스틱" : "Joystick";
    for (const core::Binding& b : core::Bindings::Current().table())
        if (b.control == control) return ControlsPage::ShortName(b, korean);
    return control;
}

}  // namespace

void TouchPage::Load(const engine::ContentReader& r) {
    SettingsPage::Load(r);
    r.GetLink("editor", editor_);
}

// `edit` is a plain function pointer, so it takes only lambdas without captures. Without live
// controls nothing is changed or stored.
void TouchPage::Change(void (*edit)(TouchLayout&)) {
    TouchControls* controls = LiveControls();
    if (!controls) return;
    TouchLayout layout = controls->layout();
    edit(layout);
    controls->SetLayout(std::move(layout), true);
}

void TouchPage::BindControls() {
    Bind("Window/Show/TouchShowAuto", [this] { Change([](TouchLayout& l) { l.show = TouchLayout::Show::Auto; }); });
    Bind("Window/Show/TouchShowAlways", [this] { Change([](TouchLayout& l) { l.show = TouchLayout::Show::Always; }); });
    Bind("Window/Show/TouchShowNever", [this] { Change([](TouchLayout& l) { l.show = TouchLayout::Show::Never; }); });
    Bind("Window/Mirror/TouchMirrorOn", [this] { Change([](TouchLayout& l) { l.mirrored = true; }); });
    Bind("Window/Mirror/TouchMirrorOff", [this] { Change([](TouchLayout& l) { l.mirrored = false; }); });
    // Emptying the map is enough, since a name without an entry gets the default placement. The
    // show and mirror choices are separate fields.
    Bind("Window/Layout/TouchResetButton", [this] { Change([](TouchLayout& l) { l.controls.clear(); }); });
    Bind("Window/Layout/TouchEditButton", [this] { OpenEditor(); });
    // The editor's bar is not under the page; its buttons are bound here.
    const auto bar = [this](const char* name, float size, float opacity) {
        // A missing editor, bar button or Button component leaves that one button unbound and the
        // rest working.
        engine::GameObject* e = editor();
        engine::GameObject* object = e ? e->FindChild(std::string("Bar/") + name) : nullptr;
        if (auto* button = object ? object->GetComponent<engine::ui::Button>() : nullptr)
            button->onClick.AddListener(*this, [this, size, opacity] { Nudge(size, opacity); });
    };
    bar("TouchSizeDown", -kStep, 0.0f);
    bar("TouchSizeUp", kStep, 0.0f);
    bar("TouchOpacityDown", 0.0f, -kStep);
    bar("TouchOpacityUp", 0.0f, kStep);
    if (engine::GameObject* e = editor())
        if (engine::GameObject* done = e->FindChild("Bar/TouchEditDone"))
            if (auto* button = done->GetComponent<engine::ui::Button>())
                button->onClick.AddListener(*this, [this] { CloseEditor(); });
}

void TouchPage::Refresh() {
    const TouchControls* controls = LiveControls();
    // Without live controls the marks show the defaults: Auto, and not mirrored.
    const TouchLayout layout = controls ? controls->layout() : TouchLayout{};
    Mark("Window/Show/TouchShowAuto", layout.show == TouchLayout::Show::Auto);
    Mark("Window/Show/TouchShowAlways", layout.show == TouchLayout::Show::Always);
    Mark("Window/Show/TouchShowNever", layout.show == TouchLayout::Show::Never);
    Mark("Window/Mirror/TouchMirrorOn", layout.mirrored);
    Mark("Window/Mirror/TouchMirrorOff", !layout.mirrored);
}

bool TouchPage::editing() const {
    const engine::GameObject* e = editor();
    // An editor under an inactive parent counts as closed here, whereas CloseEditor looks at the
    // object's own flag and can still put it away.
    return e && e->activeInHierarchy();
}

void TouchPage::OpenEditor() {
    TouchControls* controls = LiveControls();
    engine::GameObject* e = editor();
    // Both are tested before anything is hidden, otherwise the player could lose the options panel
    // with no editor in its place.
    if (!controls || !e) return;
    Hide();
    if (engine::GameObject* options = gameObject().FindChild("optionsPanel")) options->SetActive(false);
    controls->SetEditing(true);
    // Starts with nothing chosen, so the bar buttons do nothing until a control is pressed, and a
    // drag cut off earlier does not go on.
    selected_.clear();
    dragging_ = false;
    e->SetActive(true);
    RefreshBar();
}

void TouchPage::CloseEditor() {
    engine::GameObject* e = editor();
    // A call while the editor is already closed ends here, so it neither stores again nor opens
    // the options panel.
    if (!e || !e->activeSelf()) return;
    e->SetActive(false);
    if (TouchControls* controls = LiveControls()) {
        controls->SetEditing(false);
        // Moves made during a drag are not stored as they happen, so this keeps the last one if
        // the editor closes before the pointer is released.
        controls->SetLayout(controls->layout(), true);
    }
    // Back where the editor was opened from.
    if (engine::GameObject* options = gameObject().FindChild("optionsPanel")) options->SetActive(true);
    Show();
}

void TouchPage::Nudge(float size, float opacity) {
    TouchControls* controls = LiveControls();
    if (!controls || selected_.empty()) return;
    TouchLayout layout = controls->layout();
    // Starts from the whole current placement, so the centre survives a change of size or opacity.
    // A control grown near an edge is pushed inward on the screen but keeps its saved centre, and
    // returns to it when made smaller.
    TouchLayout::Placement p = layout.Of(selected_);
    // Rounding to twentieths keeps sums of 0.1 from drifting. Six presses take 1.0 to 1.6 and a
    // seventh changes nothing. A value between steps is drawn to one even when its own change is
    // 0: a size of 1.13 becomes 1.15 on an opacity press.
    p.size = Stepped(p.size + size, TouchLayout::kMinSize, TouchLayout::kMaxSize);
    p.opacity = Stepped(p.opacity + opacity, TouchLayout::kMinOpacity, TouchLayout::kMaxOpacity);
    layout.controls[selected_] = p;
    controls->SetLayout(std::move(layout), true);
    RefreshBar();
}

void TouchPage::RefreshBar() {
    engine::GameObject* e = editor();
    engine::GameObject* label = e ? e->FindChild("Bar/Selected") : nullptr;
    auto* text = label ? label->GetComponent<engine::ui::Text>() : nullptr;
    if (!text) return;
    const bool korean = core::PlayerLanguage::IsKorean();
    // The empty name has to be handled first, as it would otherwise be shown with default
    // percentages.
    if (selected_.empty()) {
        text->text = korean ? "버튼을 고르세요" : "Choose a control";
        return;
    }
    const TouchControls* controls = LiveControls();
    const TouchLayout::Placement p = controls ? controls->layout().Of(selected_) : TouchLayout::Placement{};
    // Rounded rather than cut off, so a float lying just under its step does not show one percent
    // too little.
    text->text = ControlName(selected_) + "  " + std::to_string(static_cast<int>(std::lround(p.size * 100))) + "% / " +
                 std::to_string(static_cast<int>(std::lround(p.opacity * 100))) + "%";
}

void TouchPage::Update() {
    if (!editing()) return;
    TouchControls* controls = LiveControls();
    if (!controls) return;
    engine::GameObject* e = editor();
    const engine::GameObject* bar = e ? e->FindChild("Bar") : nullptr;
    const std::optional<engine::Rect> barRect = bar ? engine::ui::RectTransform::ScreenRect(*bar) : std::nullopt;
    // Events are taken in order, so a press, a move and a release within one frame still make a
    // complete drag.
    for (const engine::PointerEvent& event : engine::Engine::Current().input().pointerEvents()) {
        if (event.kind == engine::PointerEvent::Kind::Down) {
            // A press on the bar must not choose a control lying beneath it, or the size and
            // opacity buttons would act on the wrong one.
            if (barRect && Within(*barRect, event.position)) continue;
            // The control drawn last (on top) takes the press.
            const auto& list = controls->controls();
            // Searched from the end, so later controls win over earlier ones. A press that hits
            // none keeps the current choice.
            for (auto it = list.rbegin(); it != list.rend(); ++it) {
                const engine::Rect r = controls->ShownRect(*it);
                if (!Within(r, event.position)) continue;
                selected_ = it->name;
                dragging_ = true;
                // Remembers where in the control it was grabbed, so it does not jump to the
                // pointer. Pressed at x 1140 with its centre at 1130, the offset is 10, and a
                // pointer at 1000 then asks for a centre of 990.
                grab_ = event.position - r.Center();
                break;
            }
            RefreshBar();
        } else if (dragging_ && event.kind == engine::PointerEvent::Kind::Move) {
            const TouchControls::Control* c = controls->Find(selected_);
            if (!c) continue;
            TouchLayout layout = controls->layout();
            TouchLayout::Placement p = layout.Of(selected_);
            // Fitted before saving, so the layout holds the place the player sees, not one behind
            // the menu bar or off the screen.
            const engine::Vec2 shown = controls->Fit(*c, event.position - grab_, p.size);
            // Fit works in shown space while the layout is right-handed, so a mirrored centre is
            // turned back: shown at 150, saved as 1130.
            p.centre = layout.mirrored ? engine::Vec2{kScreenWidth - shown.x, shown.y} : shown;
            layout.controls[selected_] = p;
            // Shown but not stored, which spares a settings write for each pointer move.
            controls->SetLayout(std::move(layout), false);
        } else if (dragging_ && event.kind == engine::PointerEvent::Kind::Up) {
            dragging_ = false;
            // The layout is already current from the last move; setting it again is what stores
            // it, once per drag.
            controls->SetLayout(controls->layout(), true);
        }
    }
}

}  // namespace ui
