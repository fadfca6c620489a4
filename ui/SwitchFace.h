#pragma once
// Makes the options panel's chosen switch read as selected. The panel marks the active
// choice by tinting its picture grey (OnOff); this component, on each switch button, shows
// that choice pushed in (the pressed picture, its label moved down onto the face) with a
// tick, and the other one raised and bright, the one to press. Its "pressed" picture is its
// own picture's name with "_Pressed" added; its parts are links, by default to the children
// "Mark" (the tick) and "Label".
#include <string>

#include "engine/Component.h"
#include "engine/content/Link.h"
#include "engine/ui/RectTransform.h"

namespace ui {

class SwitchFace : public engine::ComponentOf<SwitchFace> {
public:
    /// How far the label moves down on a pushed-in switch, reference pixels.
    static constexpr float kPress = 3.0f;

    /// JSON links: "mark", "label".
    void Load(const engine::ContentReader& reader) override;
    void Awake() override;
    void LateUpdate() override;

    /// True while the switch is the chosen one.
    bool selected() const { return selected_; }

private:
    engine::Link<> mark_{"Mark"};
    engine::Link<engine::ui::RectTransform> label_{"Label"};
    std::string raised_;
    float labelY_ = 0.0f;
    bool selected_ = false;
    bool known_ = false;
};

}  // namespace ui
