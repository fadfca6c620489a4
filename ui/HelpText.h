#pragma once
// The help page: sets its object's text to the Korean or the English help when it starts,
// and makes its rectangle as tall as the page, so a scrolling list around it reaches the
// last line.
#include <string_view>

#include "engine/Component.h"

namespace ui {

class HelpText : public engine::ComponentOf<HelpText> {
public:
    /// The help page in Korean or English, each ending with two line breaks.
    static std::string_view Page(bool korean);

    /// Space kept below the last line, reference pixels.
    static constexpr float kBottomPadding = 12.0f;

    void Start() override;
};

}  // namespace ui
