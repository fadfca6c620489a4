#pragma once
// The game screen's on-screen controls as the player laid them out (TouchLayout): every
// child control of this object and the joystick, each moved, sized and faded as the
// settings say, mirrored for the left hand when asked, never off the screen or over the
// menu bar. Controls sitting on the same spot (the two pages of skill buttons) move as one.
//
// They show while touch or the mouse is in use: a key or gamepad button fades them out,
// the first touch or click on the play field brings them back (hidden, they still take a
// touch, so that touch also acts). "Always" keeps them, "never" hides them and lets
// touches through. Each control is faded by a CanvasGroup of its own.
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/content/Link.h"
#include "ui/TouchLayout.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace ui {

class TouchControls : public engine::ComponentOf<TouchControls>, public core::Singleton<TouchControls> {
public:
    /// The settings file's section.
    static constexpr const char* kSection = "touchControls";
    /// Seconds the controls take to fade out or in.
    static constexpr float kFadeSeconds = 0.25f;

    /// One control the player can move: an object, and the ones on its spot.
    struct Control {
        std::string name;
        /// Centre and size on the screen in the content's right-handed layout.
        engine::Vec2 home{}, size{};
        /// What the control scales: every rectangle and text below it, as in the content.
        struct Part {
            engine::Ref<engine::ui::RectTransform> rect;
            engine::Vec2 size{}, position{};
        };
        struct Label {
            engine::Ref<engine::ui::Text> text;
            int fontSize = 0, outlineWidth = 0;
        };
        std::vector<engine::Ref<engine::GameObject>> objects;
        std::vector<Part> parts;
        std::vector<Label> labels;
        std::vector<engine::Ref<engine::ui::CanvasGroup>> groups;
    };

    /// JSON links: "joystick" (default "/JoyStick"), "keepClear" (what no control may cover:
    /// the menu bar and the status display; default "/MenuBar").
    void Load(const engine::ContentReader& reader) override;
    /// Finds the controls, reads the layout from the settings and applies it.
    void Awake() override;
    /// Follows the device in use and fades the controls.
    void Update() override;

    const std::vector<Control>& controls() const { return controls_; }
    const TouchLayout& layout() const { return layout_; }
    /// Lays the controls out as `layout` says; `store` also writes it to the settings.
    void SetLayout(TouchLayout layout, bool store);
    /// The control named `name`, or null.
    const Control* Find(const std::string& name) const;
    /// Where `control` shows now (reference pixels).
    engine::Rect ShownRect(const Control& control) const;
    /// Its centre in the content's layout, mirrored when the layout is.
    engine::Vec2 HomeCentre(const Control& control) const;
    /// The centre shown for `control` if it were asked to sit at `wanted` (shown space):
    /// kept on the screen and off the menu bar.
    engine::Vec2 Fit(const Control& control, engine::Vec2 wanted, float size) const;
    /// The rectangles no control may cover (the menu bar, the status display).
    std::vector<engine::Rect> KeepClear() const;

    /// True while the controls are shown (or fading in).
    bool shown() const { return target_ > 0.0f; }
    /// While editing, every control shows at its own opacity whatever the device.
    void SetEditing(bool editing);
    bool editing() const { return editing_; }

private:
    void Collect();
    void AddControl(engine::GameObject& object);
    void Apply();
    void ApplyFade();
    /// A touch or click on the play field this frame (not on another part of the interface).
    bool TouchedPlayField() const;

    engine::Link<> joystick_{"/JoyStick"};
    std::vector<engine::Link<>> keepClear_{engine::Link<>{"/MenuBar"}};
    std::vector<Control> controls_;
    TouchLayout layout_;
    float alpha_ = 1.0f;
    float target_ = 1.0f;
    bool hiddenByDevice_ = false;
    bool editing_ = false;
};

}  // namespace ui
