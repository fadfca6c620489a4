#pragma once
// What interface components can answer. A component implements one of these interfaces
// to receive that kind of event; the event system delivers it to the first active
// component implementing it on the object under the pointer or on one of its parents (so
// a click on a button's label reaches the button).
#include "engine/Math.h"

namespace engine::ui {

/// One pointer's happening as the interface sees it. Positions in reference pixels of the
/// 1280x720 screen, origin top-left, y down.
struct PointerEventData {
    /// 0 for the mouse, 1 and up for fingers.
    int pointerId = 0;
    Vec2 position;
    /// Where this pointer went down.
    Vec2 pressPosition;
    /// Movement since this pointer's previous event, in reference pixels.
    Vec2 delta;
    /// Mouse wheel notches for scroll events, positive up.
    float scrollDelta = 0.0f;
    /// True once the pointer moved far enough from its press to count as a drag.
    bool dragging = false;
};

enum class MoveDirection { Left, Right, Up, Down };

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

/// Receives the release of a pointer that went down on it (wherever the release happens).
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

/// A click: down and up on the same handler, without a drag handled elsewhere in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

/// The mouse came over the object or one of its children (the mouse only; fingers do not hover).
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& data) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& data) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};

/// Having a drag handler makes an object the target of drags that start on it or its children.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

/// Mouse wheel over the object.
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(const PointerEventData& data) = 0;
};

/// Escape (or the gamepad's East button) reaches the topmost active component implementing
/// this; panels close themselves here.
class ICancelHandler {
public:
    virtual ~ICancelHandler() = default;
    virtual void OnCancel() = 0;
};

}  // namespace engine::ui
