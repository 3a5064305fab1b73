/*
 * Components for input tests that turn the pointer events reaching their node into lines of text.
 * The handlers pass a short word to Note, which adds the node's name and appends the line to a
 * vector supplied by the test. Which handler interfaces a recorder implements decides which events
 * it can take.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/PointerEvents.h"

namespace engine::testing {

// Writes every pointer event it takes as "<node>:<event>".
class PointerRecorder : public Component,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler {
public:
    // The log is borrowed, not owned; it must outlive any event sent to this component.
    explicit PointerRecorder(std::vector<std::string>* log) : log_(log) {}
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnBeginDrag(PointerEventData&) override { Note("begin"); }
    void OnDrag(PointerEventData& d) override {
        Note("drag");
        // Keeps only the latest position, so after a drag it holds where the last move ended.
        lastDrag = d.position;
    }
    void OnEndDrag(PointerEventData&) override { Note("end"); }

    Vector2 lastDrag;

private:
    void Note(const char* what);
    std::vector<std::string>* log_;
};

// Only the press events, so a drag goes to a handler further up.
class PressRecorder : public Component,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler {
public:
    explicit PressRecorder(std::vector<std::string>* log) : log_(log) {}
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }

private:
    void Note(const char* what);
    std::vector<std::string>* log_;
};

}  // namespace engine::testing
