#pragma once

#include <deque>
#include <optional>
#include <set>
#include <string_view>

#include "engine/core/Host.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEvents.h"

namespace engine {

class UiSystem;
class WindowRenderer;

// Turns the mouse and one touch into pointer events for the topmost raycast target, and keeps
// the polled key and button state. Runs in the input phase; with a window it reads SDL's
// events (also while the app is paused, so a restore can end the pause). Construct it after
// the UI system and destroy it before.
//
// A press goes to the nearest handler of pointer down (or, failing that, of click) at or
// above the node hit; the same pointer's drag, release and click go to what it pressed. A
// click needs the release over the same handler, and is cancelled when a drag handled
// elsewhere (a scroll view around a button) begins. Only one finger is followed.
class EventSystem {
public:
    EventSystem(Host& host, UiSystem& ui, WindowRenderer* window = nullptr);
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    static EventSystem* Of(const Host& host);

    // Screen pixels a press must travel before it becomes a drag.
    float dragThreshold = 10;

    // --- Polling (what Input:: reads) ---
    bool GetKey(KeyCode key) const { return held_.contains(key); }
    bool GetKeyDown(KeyCode key) const { return downThisFrame_.contains(key); }
    bool GetKeyUp(KeyCode key) const { return upThisFrame_.contains(key); }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vector2 MousePosition() const { return mousePosition_; }
    int TouchCount() const { return touching_ ? 1 : 0; }
    // The pointer's state while it is pressed (handlers may read it); null otherwise.
    const PointerEventData* CurrentPointer() const { return pressed_ ? &pointer_ : nullptr; }

    // --- Injected input, applied in the input phase `frameDelay` frames from the next ---
    void InjectPointerDown(Vector2 screen, int frameDelay = 0);
    void InjectPointerMove(Vector2 screen, int frameDelay = 0);
    void InjectPointerUp(Vector2 screen, int frameDelay = 0);
    void InjectScroll(Vector2 screen, Vector2 wheel, int frameDelay = 0);
    void InjectKeyDown(KeyCode key, int frameDelay = 0);
    void InjectKeyUp(KeyCode key, int frameDelay = 0);

    // --- Test API: nodes by path from the host's root ("Canvas/Panel/Button") ---
    // The centre of the node's rectangle on screen; none when it is missing or not drawn.
    std::optional<Vector2> ScreenPointOf(std::string_view path);
    // Press and release at the node's centre in the next input phase; whatever is topmost
    // there gets it, as with a finger. False when the node is missing or not drawn.
    bool Tap(std::string_view path);
    bool TapAt(Vector2 screen);
    // Press at the node's centre, move by `delta` in `frames` equal steps (one per frame),
    // release one frame later. Step the host frames + 2 times to deliver all of it.
    bool Drag(std::string_view path, Vector2 delta, int frames = 5);
    bool DragAt(Vector2 from, Vector2 to, int frames = 5);
    // Escape pressed and released.
    void PressBack();
    // The node of the topmost raycast target under a screen point, or null.
    Node* Pick(Vector2 screen);

    // Reads SDL's event queue now (the input phase and the paused hook do this).
    void PumpEvents();

private:
    enum class Kind { Down, Move, Up, Scroll, KeyDown, KeyUp };
    struct Event {
        Kind kind;
        Vector2 position;
        Vector2 wheel;
        KeyCode key;
        int frameDelay;
    };

    void BeginFrame();
    void Apply(const Event& e);
    void Press(Vector2 screen);
    void Move(Vector2 screen);
    void Release(Vector2 screen);
    void Scroll(Vector2 screen, Vector2 wheel);
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    void ButtonState(int button, bool down);
    struct HitInfo {
        Node* node = nullptr;
        const Camera* camera = nullptr;
    };
    HitInfo Raycast(Vector2 screen);

    Host& host_;
    UiSystem& ui_;
    WindowRenderer* window_;
    Host::HookId inputHook_ = 0;
    Host::HookId pausedHook_ = 0;
    std::deque<Event> queue_;
    std::set<KeyCode> held_, downThisFrame_, upThisFrame_;
    bool buttons_[3] = {};
    bool buttonsDown_[3] = {};
    bool buttonsUp_[3] = {};
    Vector2 mousePosition_;
    bool touching_ = false;
    std::int64_t fingerId_ = 0;
    bool pressed_ = false;
    PointerEventData pointer_;
    Handle<Node> lastClicked_;
    double lastClickTime_ = -1;
};

}  // namespace engine
