#pragma once
// The root of an interface tree, drawn over the world on the 1280x720 reference screen.
// Canvases draw in order of `sortOrder` (higher on top; equal orders in the order they were
// enabled), and within a canvas objects draw in hierarchy order, children after parents.
// A canvas below another canvas is drawn as part of that outer canvas.
#include "engine/Component.h"

namespace engine::ui {

class Canvas : public ComponentOf<Canvas> {
public:
    /// Higher orders draw on top and receive pointers first.
    int sortOrder = 0;

    /// JSON: "sortOrder".
    void Load(const ContentReader& reader) override;
    void OnEnable() override;
    void OnDisable() override;

    /// True when no enabled canvas lies above this one in the hierarchy.
    bool isRootCanvas() const;
};

}  // namespace engine::ui
