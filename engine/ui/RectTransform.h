#pragma once
// Places an interface object inside its parent's rectangle, the way mainstream engines do:
// anchors (fractions of the parent rect) give the reference points, the pivot is the point
// of this rect that `anchoredPosition` moves, and `sizeDelta` is the size beyond the
// anchors' span. Coordinates are reference pixels of the 1280x720 screen with the origin
// at the top-left and y pointing down, the same as the renderer's, so (0, 0) anchors mean
// the parent's top-left corner and a positive y moves an object down.
//
// An object under a canvas without a RectTransform takes its parent's rectangle.
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine::ui {

class RectTransform : public ComponentOf<RectTransform> {
public:
    /// Lower anchor corner in [0, 1] of the parent rect (0, 0 = parent's top-left).
    Vec2 anchorMin{0.5f, 0.5f};
    /// Upper anchor corner in [0, 1] (1, 1 = parent's bottom-right).
    Vec2 anchorMax{0.5f, 0.5f};
    /// Point of this rect, in [0, 1] of its own size, that anchoredPosition places.
    Vec2 pivot{0.5f, 0.5f};
    /// Offset of the pivot from the anchors' reference point, in reference pixels.
    Vec2 anchoredPosition{};
    /// Size added to the anchors' span, in reference pixels (the plain size when both
    /// anchors are the same point).
    Vec2 sizeDelta{100.0f, 100.0f};

    /// JSON: "anchor" preset ("TopLeft", "Top", "TopRight", "Left", "Center", "Right",
    /// "BottomLeft", "Bottom", "BottomRight", "Stretch": sets both anchors and the pivot),
    /// then "anchorMin", "anchorMax", "pivot", "position" (anchoredPosition), "size"
    /// (sizeDelta) and "margins" [left, top, right, bottom] for stretched rects.
    void Load(const ContentReader& reader) override;

    /// Sets anchors and pivot to a named preset; false for an unknown name.
    bool SetAnchorPreset(const std::string& name);
    /// Sets both anchors and the pivot to one point of the parent.
    void SetAnchorPoint(Vec2 point);
    /// Stretches over the whole parent (anchors 0..1) with the given insets in pixels.
    void SetMargins(float left, float top, float right, float bottom);

    /// This rect inside `parent` (both in reference pixels, y down).
    Rect ComputeRect(const Rect& parent) const;

    /// Screen rectangle of `object` if it is under a canvas (its own RectTransform, or its
    /// parent's rectangle when it has none); nullopt otherwise.
    static std::optional<Rect> ScreenRect(const GameObject& object);
    /// The whole 1280x720 reference screen.
    static Rect ScreenBounds();
};

}  // namespace engine::ui
