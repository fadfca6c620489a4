/*
 * Keeps one pixel offset, scroll_, and writes it into the content's RectTransform. Wheel, drag,
 * reveal and the setters change the offset and then run Apply, which clamps it and moves the
 * content; Load only stores it and leaves the clamping to a later Apply. Heights are worked out
 * afresh from the rectangles on every call, and the scrollbar thumb is drawn from the same
 * numbers.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Theme.h"

namespace engine::ui {

float ScrollRect::ViewHeight() const {
    std::optional<Rect> r = RectTransform::ScreenRect(gameObject());
    return r ? r->h : 0.0f;
}

float ScrollRect::ContentHeight() const {
    RectTransform* c = content();
    if (!c) return 0.0f;
    std::optional<Rect> r = RectTransform::ScreenRect(c->gameObject());
    return r ? r->h : 0.0f;
}

float ScrollRect::maxScroll() const { return std::max(0.0f, ContentHeight() - ViewHeight()); }

void ScrollRect::Apply() {
    // Content that is missing or no taller than the window gives a maximum of 0, which returns the
    // offset to the top.
    scroll_ = std::clamp(scroll_, 0.0f, maxScroll());
    if (RectTransform* c = content()) {
        // The content hangs from the window's top edge; scrolling lifts it.
        c->anchorMin.y = 0.0f;
        c->anchorMax.y = 0.0f;
        c->pivot.y = 0.0f;
        c->anchoredPosition.y = -scroll_;
    }
}

void ScrollRect::SetScrollPosition(float pixels) {
    scroll_ = pixels;
    Apply();
}

float ScrollRect::verticalNormalizedPosition() const {
    float max = maxScroll();
    // With nothing to scroll the answer is 1, the top, which also avoids dividing by zero.
    return max > 0.0f ? 1.0f - scroll_ / max : 1.0f;
}

void ScrollRect::SetVerticalNormalizedPosition(float t) {
    SetScrollPosition((1.0f - std::clamp(t, 0.0f, 1.0f)) * maxScroll());
}

void ScrollRect::Reveal(const Rect& target) {
    std::optional<Rect> view = RectTransform::ScreenRect(gameObject());
    if (!view) return;
    // A target below the window scrolls by its overhang, but not past its own top: for a window
    // from 0 to 200 and a target at 150 that is 300 high, min(150, 250) moves by 150.
    if (target.y < view->y) scroll_ -= view->y - target.y;
    else if (target.y + target.h > view->y + view->h)
        scroll_ += std::min(target.y - view->y, target.y + target.h - (view->y + view->h));
    Apply();
}

void ScrollRect::OnScroll(const PointerEventData& data) {
    scroll_ -= data.scrollDelta * scrollSensitivity;
    Apply();
}

void ScrollRect::OnBeginDrag(const PointerEventData&) { dragStartScroll_ = scroll_; }

// Measured from the press instead of summed from deltas, so a pointer that overshoots an end must
// come back before the list moves again.
void ScrollRect::OnDrag(const PointerEventData& data) {
    // Dragging moves the content with the finger: up (negative y) scrolls further down the list.
    scroll_ = dragStartScroll_ - (data.position.y - data.pressPosition.y);
    Apply();
}

// Content or window may change size without a scroll, so the clamp is repeated here.
void ScrollRect::LateUpdate() { Apply(); }

void ScrollRect::DrawUiAfterChildren(Renderer& out, const Rect& rect, const DrawContext& context) {
    float content = ContentHeight();
    if (content <= rect.h + 0.5f || rect.h <= 0.0f) return;
    constexpr float kWidth = 6.0f;
    Rect track{rect.x + rect.w - kWidth - 3.0f, rect.y + 4.0f, kWidth, rect.h - 8.0f};
    // A track of 200 in a window of 208 with content 416 gives a thumb of 100; at scroll 104 of
    // 208 it sits 50 down. Travel is track minus thumb, so the largest scroll puts it at the
    // track's end.
    float thumbH = std::max(24.0f, track.h * rect.h / content);
    float max = maxScroll();
    float thumbY = track.y + (max > 0 ? (track.h - thumbH) * scroll_ / max : 0.0f);
    Theme::FillRounded(out, track, kWidth * 0.5f, Theme::Multiply(Theme::kTrack, context.multiplier));
    Theme::FillRounded(out, {track.x, thumbY, kWidth, thumbH}, kWidth * 0.5f,
                       Theme::Multiply(Theme::kTextMuted, context.multiplier));
}

void ScrollRect::Load(const ContentReader& r) {
    content_.Read(r, "content");
    scrollSensitivity = r.GetFloat("scrollSensitivity", scrollSensitivity);
    showScrollbar = r.GetBool("scrollbar", showScrollbar);
    scroll_ = r.GetFloat("position", scroll_);
}

}  // namespace engine::ui
