#pragma once
// A vertically scrolling list: its own rect is the visible window (children are clipped to
// it), and its content child (a "Content" child by default) is pinned to the window's top
// and moved up as the list scrolls, by the mouse wheel, by dragging anywhere on the list,
// or to bring a focused control into view. The content's height is its size (a
// GridLayout with fitContent keeps it right).
#include "engine/ui/ChildRef.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiElement.h"

namespace engine::ui {

class ScrollRect : public ComponentOf<ScrollRect>,
                   public IScrollHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IClipper,
                   public IRaycastTarget,
                   public IUiDrawable {
public:
    /// Pixels scrolled per wheel notch.
    float scrollSensitivity = 48.0f;
    /// Draws a thin bar at the right edge while the content is taller than the window.
    bool showScrollbar = true;

    RectTransform* content() const { return content_.Get(gameObject()); }
    void SetContent(RectTransform* rt) { content_.Set(gameObject(), rt); }

    /// How far the content is scrolled up, in pixels (0 shows its top).
    float scrollPosition() const { return scroll_; }
    void SetScrollPosition(float pixels);
    /// Largest scroll position: content height minus window height, or 0.
    float maxScroll() const;
    /// 1 at the top, 0 at the bottom (as mainstream engines count it).
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float t);
    /// Scrolls the least needed to show `screenRect` (a child's rect) whole.
    void Reveal(const Rect& screenRect);

    void OnScroll(const PointerEventData& data) override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void LateUpdate() override;
    std::optional<Rect> ChildClip(const Rect& ownRect) const override { return ownRect; }
    bool IsRaycastTarget() const override { return true; }
    void DrawUi(Renderer&, const Rect&, const DrawContext&) override {}
    bool drawsAfterChildren() const override { return showScrollbar; }
    void DrawUiAfterChildren(Renderer& renderer, const Rect& rect, const DrawContext& context) override;

    /// JSON: "content" (child path), "scrollSensitivity", "scrollbar", "position" (pixels).
    void Load(const ContentReader& reader) override;

private:
    float ContentHeight() const;
    float ViewHeight() const;
    /// Clamps the position and moves the content there.
    void Apply();

    ChildRef<RectTransform> content_{"Content"};
    float scroll_ = 0.0f;
    float dragStartScroll_ = 0.0f;
};

}  // namespace engine::ui
