#pragma once
// Clips the drawing of its object's children to its own rectangle: a window onto a taller
// text, such as the information line, whose older lines leave through the top.
#include "engine/Component.h"
#include "engine/ui/UiElement.h"

namespace ui {

class ClipRect : public engine::ComponentOf<ClipRect>, public engine::ui::IClipper {
public:
    std::optional<engine::Rect> ChildClip(const engine::Rect& ownRect) const override { return ownRect; }
};

}  // namespace ui
