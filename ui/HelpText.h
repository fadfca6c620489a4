#pragma once
// The help page: sets its object's text to the Korean or the English help each time it is
// shown, and makes its rectangle as tall as the page, so a scrolling list around it reaches
// the last line. The page opens with the controls for the keyboard, the gamepad and touch,
// written from the live controls table (core::Bindings), so a rebinding shows there too;
// the device used last comes first, and a pad's buttons carry its own labels (ui::Prompts).
#include <string>

#include "engine/Component.h"

namespace ui {

class HelpText : public engine::ComponentOf<HelpText> {
public:
    /// The help page in Korean or English, each ending with two line breaks: the controls,
    /// then the game's notes.
    static std::string Page(bool korean);
    /// The controls part alone, from the live table.
    static std::string Controls(bool korean);

    /// Space kept below the last line, reference pixels.
    static constexpr float kBottomPadding = 12.0f;

    void OnEnable() override;
};

}  // namespace ui
