#pragma once
// The three roles a component can play in drawing and hit-testing the interface. Graphics
// (images, texts) take all of them; widgets that draw their own default look take the
// first two; a scrolling list clips its children.
#include <optional>

#include "engine/Math.h"

namespace engine {
class Renderer;
}

namespace engine::ui {

/// What the tree passes down while drawing.
struct DrawContext {
    /// Multiplied into every colour: canvas-group opacity, dimming under a disabled control.
    Color multiplier = Color::White();
    /// Unscaled seconds since start (caret blinking and other interface animation).
    double time = 0.0;
};

/// Draws into the rectangle of its object, in hierarchy order.
class IUiDrawable {
public:
    virtual ~IUiDrawable() = default;
    virtual void DrawUi(Renderer& renderer, const Rect& rect, const DrawContext& context) = 0;
    /// True when it also draws over its children (a scroll bar over the list).
    virtual bool drawsAfterChildren() const { return false; }
    virtual void DrawUiAfterChildren(Renderer&, const Rect&, const DrawContext&) {}
};

/// Catches pointers over its object's rectangle.
class IRaycastTarget {
public:
    virtual ~IRaycastTarget() = default;
    virtual bool IsRaycastTarget() const = 0;
};

/// Limits drawing and pointers of its object's children to a rectangle.
class IClipper {
public:
    virtual ~IClipper() = default;
    virtual std::optional<Rect> ChildClip(const Rect& ownRect) const = 0;
};

}  // namespace engine::ui
