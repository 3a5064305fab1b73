#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

class Camera;
class Node;

enum class PointerButton { Left, Right, Middle };

// One pointer (the mouse or the single touch) as handlers see it. Screen points are pixels
// from the screen's bottom-left corner, y up.
struct PointerEventData {
    int pointerId = 0;  // -1 for the left mouse button, the finger index for touches
    PointerButton button = PointerButton::Left;
    Vector2 position;
    Vector2 delta;  // since the last event of this pointer
    Vector2 pressPosition;
    Vector2 scrollDelta;  // wheel steps, y positive away from the user
    // The node the first hit was on, the handler that took the press, and the drag handler.
    Handle<Node> pointerEnter;
    Handle<Node> pointerPress;
    Handle<Node> rawPointerPress;
    Handle<Node> pointerDrag;
    const Camera* pressEventCamera = nullptr;
    const Camera* enterEventCamera = nullptr;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    double clickTime = 0;
    bool used = false;

    void Use() { used = true; }
};

// Components implement the events they take; an event goes to the nearest node, from the one
// hit up through its ancestors, that has a component taking it.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& data) = 0;
};

}  // namespace engine
