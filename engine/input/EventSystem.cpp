/*
 * Feeds pointer, wheel and key input into button and key state and into handler calls on UI nodes.
 * Once per frame BeginFrame clears the one-frame flags, pumps SDL, then applies the injected
 * events that are due; both sources end in the same Press, Move, Release, Scroll, KeyDown and
 * KeyUp. One PointerEventData carries a gesture from Press through Move to Release, so those three
 * depend on being called in that order. The functions in Input look up the current host's
 * EventSystem in a registry and read its state.
 */
#include "engine/input/EventSystem.h"

#include <SDL.h>

#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/Node.h"
#include "engine/input/ExecuteEvents.h"
#include "engine/render/WindowRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// Non-owning pairs, filled by the constructor and emptied by the destructor. Being a
// function-local static, the vector is built on first use, whatever the order in which other
// statics are initialised.
std::vector<std::pair<const Host*, EventSystem*>>& Registry() {
    static std::vector<std::pair<const Host*, EventSystem*>> registry;
    return registry;
}

constexpr double kDoubleClickSeconds = 0.3;

// The platform's back key is folded into Escape, which is the key BackKeyReleased and PressBack
// use. Other codes are cast unchanged, so KeyCode values have to equal SDL keycodes.
KeyCode FromSdl(SDL_Keycode sym) {
    if (sym == SDLK_AC_BACK) return KeyCode::Escape;
    return static_cast<KeyCode>(sym);
}

}  // namespace

// Keeps references to host and ui, and the destructor still calls the host, so both must outlive
// this object. The window may be null: positions are then flipped with the UI's screen height, and
// finger events are dropped.
EventSystem::EventSystem(Host& host, UiSystem& ui, WindowRenderer* window)
    : host_(host), ui_(ui), window_(window) {
    Registry().push_back({&host, this});
    inputHook_ = host.AddPhaseHook(FramePhase::Input, [this] { BeginFrame(); });
    pausedHook_ = host.AddPausedHook([this] { PumpEvents(); });
}

EventSystem::~EventSystem() {
    host_.RemovePhaseHook(inputHook_);
    host_.RemovePhaseHook(pausedHook_);
    std::erase_if(Registry(), [this](const auto& entry) { return entry.second == this; });
}

// With two systems on one host the one created first wins; null means the host has none.
EventSystem* EventSystem::Of(const Host& host) {
    for (auto& [h, system] : Registry()) {
        if (h == &host) return system;
    }
    return nullptr;
}

// An index outside 0 to 2 reads as not pressed instead of running past the array.
bool EventSystem::GetMouseButton(int b) const {
    return b >= 0 && b < 3 && buttons_[b];
}
bool EventSystem::GetMouseButtonDown(int b) const {
    return b >= 0 && b < 3 && buttonsDown_[b];
}
bool EventSystem::GetMouseButtonUp(int b) const {
    return b >= 0 && b < 3 && buttonsUp_[b];
}

void EventSystem::InjectPointerDown(Vector2 p, int d) {
    queue_.push_back({Kind::Down, p, {}, {}, d});
}
void EventSystem::InjectPointerMove(Vector2 p, int d) {
    queue_.push_back({Kind::Move, p, {}, {}, d});
}
void EventSystem::InjectPointerUp(Vector2 p, int d) {
    queue_.push_back({Kind::Up, p, {}, {}, d});
}
void EventSystem::InjectScroll(Vector2 p, Vector2 wheel, int d) {
    queue_.push_back({Kind::Scroll, p, wheel, {}, d});
}
void EventSystem::InjectKeyDown(KeyCode key, int d) {
    queue_.push_back({Kind::KeyDown, {}, {}, key, d});
}
void EventSystem::InjectKeyUp(KeyCode key, int d) {
    queue_.push_back({Kind::KeyUp, {}, {}, key, d});
}

// The one-frame flags must be cleared before pumping, or a press would be reported for a second
// frame. SDL input is handled before injected input.
void EventSystem::BeginFrame() {
    downThisFrame_.clear();
    upThisFrame_.clear();
    for (int b = 0; b < 3; ++b) buttonsDown_[b] = buttonsUp_[b] = false;
    PumpEvents();
    std::deque<Event> pending;
    // Swapping first leaves queue_ empty for events that are put back or that handlers inject
    // while this loop runs; those wait for the next frame instead of extending this one.
    pending.swap(queue_);
    bool laidOut = false;
    for (Event& e : pending) {
        if (e.frameDelay > 0) {
            // A delay of 2 becomes 1 in this frame and 0 in the next, and the event is applied in
            // the third.
            --e.frameDelay;
            queue_.push_back(e);
            continue;
        }
        if (!laidOut && e.kind != Kind::KeyDown && e.kind != Kind::KeyUp) {
            // Hit tests see the layout as it is now, also before the first frame ran it.
            ui_.Layout();
            // One layout serves all of this frame's injected pointer events; a frame with key
            // events alone skips it.
            laidOut = true;
        }
        Apply(e);
    }
}

void EventSystem::Apply(const Event& e) {
    switch (e.kind) {
        case Kind::Down:
            // Set before Press, which reads it to choose the pointer id, so an injected press
            // counts as a touch and gets id 0.
            touching_ = true;
            Press(e.position);
            break;
        case Kind::Move:
            Move(e.position);
            break;
        case Kind::Up:
            Release(e.position);
            touching_ = false;
            break;
        case Kind::Scroll:
            Scroll(e.position, e.wheel);
            break;
        case Kind::KeyDown:
            KeyDown(e.key);
            break;
        case Kind::KeyUp:
            KeyUp(e.key);
            break;
    }
}

// Also runs from the paused hook, without BeginFrame. Without SDL video it returns at once, and
// injected events still work.
void EventSystem::PumpEvents() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    // Read once, so a focus change handled in this loop does not alter how the rest of the batch
    // is filtered.
    bool paused = host_.IsPaused();
    auto windowPoint = [this](float x, float y) {
        // SDL counts y from the top and the UI from the bottom: with a screen height of 1080, a
        // window y of 80 becomes 1000.
        return window_ ? window_->WindowToScreen(x, y) : Vector2{x, ui_.ScreenSize().y - y};
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                host_.Quit();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && window_) {
                    window_->RefreshViewport();
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    host_.SetFocused(true);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    host_.SetFocused(false);
                }
                break;
            case SDL_KEYDOWN:
                if (!e.key.repeat) KeyDown(FromSdl(e.key.keysym.sym));
                break;
            case SDL_KEYUP:
                KeyUp(FromSdl(e.key.keysym.sym));
                break;
            default:
                break;
        }
        // While paused no frame runs, so pointer input would reach a game that cannot answer.
        if (paused) continue;
        switch (e.type) {
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;  // the touch itself is used
                bool down = e.type == SDL_MOUSEBUTTONDOWN;
                Vector2 p =
                    windowPoint(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                if (e.button.button == SDL_BUTTON_LEFT) {
                    down ? Press(p) : Release(p);
                } else if (e.button.button == SDL_BUTTON_RIGHT) {
                    ButtonState(1, down);
                } else if (e.button.button == SDL_BUTTON_MIDDLE) {
                    ButtonState(2, down);
                }
                break;
            }
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                Move(windowPoint(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            case SDL_MOUSEWHEEL:
                // The wheel acts at the last known pointer position, which Press, Move and Release
                // keep current.
                Scroll(mousePosition_, {e.wheel.preciseX, e.wheel.preciseY});
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Finger coordinates arrive as fractions of the window, so without a window there
                // is no size to scale them by. At a width of 800, an x of 0.5 becomes 400.
                if (!window_) break;
                if (e.type == SDL_FINGERDOWN) {
                    if (touching_) break;  // one finger only
                    touching_ = true;
                    fingerId_ = e.tfinger.fingerId;
                } else if (!touching_ || e.tfinger.fingerId != fingerId_) {
                    break;
                }
                int w = 0, h = 0;
                SDL_GetWindowSize(window_->Window(), &w, &h);
                Vector2 p = windowPoint(e.tfinger.x * static_cast<float>(w),
                                        e.tfinger.y * static_cast<float>(h));
                if (e.type == SDL_FINGERDOWN) {
                    Press(p);
                } else if (e.type == SDL_FINGERMOTION) {
                    Move(p);
                } else {
                    Release(p);
                    touching_ = false;
                }
                break;
            }
            default:
                break;
        }
    }
}

// Raises the down or up flag on a real change only, so a repeated down or up adds no second edge.
// The index is not checked here: callers pass 0, 1 or 2.
void EventSystem::ButtonState(int button, bool down) {
    if (buttons_[button] == down) return;
    buttons_[button] = down;
    (down ? buttonsDown_ : buttonsUp_)[button] = true;
}

// The flag is raised only when the key was not already held. KeyUp mirrors this: a release without
// a recorded press is ignored.
void EventSystem::KeyDown(KeyCode key) {
    if (held_.insert(key).second) downThisFrame_.insert(key);
}

void EventSystem::KeyUp(KeyCode key) {
    if (held_.erase(key)) upThisFrame_.insert(key);
}

// Takes the first hit as the topmost one. With no hits the result is an empty HitInfo. It does not
// lay out the UI itself.
EventSystem::HitInfo EventSystem::Raycast(Vector2 screen) {
    std::vector<UiSystem::Hit> hits = ui_.RaycastAll(screen);
    if (hits.empty()) return {};
    return {&hits.front().graphic->GetNode(), hits.front().camera};
}

// Starts a gesture. Position and button state are updated even when a press is already under way,
// but the rest is skipped so that the running gesture keeps its data.
void EventSystem::Press(Vector2 screen) {
    mousePosition_ = screen;
    ButtonState(0, true);
    if (pressed_) return;
    pressed_ = true;
    pointer_ = PointerEventData{};
    pointer_.pointerId = touching_ ? 0 : -1;
    pointer_.position = pointer_.pressPosition = screen;
    HitInfo hit = Raycast(screen);
    pointer_.pointerEnter = hit.node;
    pointer_.enterEventCamera = pointer_.pressEventCamera = hit.camera;
    pointer_.eligibleForClick = true;
    pointer_.rawPointerPress = hit.node;
    Node* target = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        hit.node, [this](IPointerDownHandler& h) { h.OnPointerDown(pointer_); });
    // A node that handles clicks but not pointer-down still has to become the press target,
    // because Release clicks only the node stored here.
    if (!target) target = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit.node);
    pointer_.pointerPress = target;
    Node* drag = ExecuteEvents::GetEventHandler<IDragHandler>(hit.node);
    pointer_.pointerDrag = drag;
    if (drag) {
        // Sent before any movement, so the handler can prepare, or change the event's drag
        // settings, before Move tests the threshold.
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag,
            [this](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(pointer_); });
    }
}

// Without a press only the position is stored. During one, delta is measured from the previous
// position, while the drag threshold is measured from where the press began.
void EventSystem::Move(Vector2 screen) {
    mousePosition_ = screen;
    if (!pressed_) return;
    pointer_.delta = screen - pointer_.position;
    pointer_.position = screen;
    Node* drag = pointer_.pointerDrag.Get();
    if (!drag) return;
    if (!pointer_.dragging) {
        Vector2 d = screen - pointer_.pressPosition;
        // With a threshold of 10, a press at (100, 100) moved to (106, 108) has travelled exactly
        // 10 and starts the drag; (105, 108) does not. Once dragging is set, the distance is no
        // longer tested.
        if (pointer_.useDragThreshold && std::sqrt(d.x * d.x + d.y * d.y) < dragThreshold) return;
        pointer_.dragging = true;
        ExecuteEvents::Execute<IBeginDragHandler>(
            drag, [this](IBeginDragHandler& h) { h.OnBeginDrag(pointer_); });
    }
    // A drag taken by another handler (a scroll view around a button) ends the press.
    Node* press = pointer_.pointerPress.Get();
    // When one node takes both press and drag, its press is kept and it can still be clicked on
    // release.
    if (press && press != pointer_.pointerDrag.Get()) {
        ExecuteEvents::Execute<IPointerUpHandler>(
            press, [this](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
        pointer_.eligibleForClick = false;
        pointer_.pointerPress = nullptr;
        pointer_.rawPointerPress = nullptr;
    }
    // Fetched again because the handlers called above may have destroyed the node or cleared the
    // drag.
    if (Node* still = pointer_.pointerDrag.Get()) {
        ExecuteEvents::Execute<IDragHandler>(still,
                                             [this](IDragHandler& h) { h.OnDrag(pointer_); });
    }
}

// Ends the gesture in a fixed order: a last move if the position changed, pointer up, click, end
// of drag. The catch-up move lets the drag handler see the final position.
void EventSystem::Release(Vector2 screen) {
    if (pressed_ && (screen.x != pointer_.position.x || screen.y != pointer_.position.y)) {
        Move(screen);
    }
    mousePosition_ = screen;
    ButtonState(0, false);
    if (!pressed_) return;
    pointer_.position = screen;
    HitInfo hit = Raycast(screen);
    pointer_.pointerEnter = hit.node;
    pointer_.enterEventCamera = hit.camera;
    Node* press = pointer_.pointerPress.Get();
    ExecuteEvents::Execute<IPointerUpHandler>(
        press, [this](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
    Node* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit.node);
    // Read again, since OnPointerUp may have destroyed the node. A click needs the click handler
    // under the release point to be the press target, so sliding off a button before letting go
    // cancels it.
    press = pointer_.pointerPress.Get();
    if (press && press == clickHandler && pointer_.eligibleForClick) {
        double now = host_.GetTime().UnscaledTime();
        bool again = lastClicked_.Get() == press && now - lastClickTime_ < kDoubleClickSeconds;
        pointer_.clickCount = again ? pointer_.clickCount + 1 : 1;
        pointer_.clickTime = now;
        lastClicked_ = press;
        lastClickTime_ = now;
        ExecuteEvents::Execute<IPointerClickHandler>(
            press, [this](IPointerClickHandler& h) { h.OnPointerClick(pointer_); });
    }
    if (Node* drag = pointer_.pointerDrag.Get(); drag && pointer_.dragging) {
        ExecuteEvents::Execute<IEndDragHandler>(
            drag, [this](IEndDragHandler& h) { h.OnEndDrag(pointer_); });
    }
    // Cleared after the handlers have run, so they still see the gesture's data; the next Press
    // can then start afresh.
    pressed_ = false;
    pointer_.pointerPress = nullptr;
    pointer_.rawPointerPress = nullptr;
    pointer_.pointerDrag = nullptr;
    pointer_.dragging = false;
}

// Uses its own event data, so scrolling in the middle of a press leaves pointer_ untouched.
void EventSystem::Scroll(Vector2 screen, Vector2 wheel) {
    HitInfo hit = Raycast(screen);
    PointerEventData data;
    data.position = screen;
    data.scrollDelta = wheel;
    data.enterEventCamera = hit.camera;
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(hit.node,
                                                    [&](IScrollHandler& h) { h.OnScroll(data); });
}

// Gives the centre of the node's rect in screen coordinates, wherever its pivot lies. Empty if the
// path finds nothing, the node is inactive or it has no Canvas above it. Layout runs before the
// rect is read, so recent changes count.
std::optional<Vector2> EventSystem::ScreenPointOf(std::string_view path) {
    Node* node = host_.Root().Find(path);
    if (!node || !node->ActiveInHierarchy()) return std::nullopt;
    Canvas* canvas = node->GetComponentInParent<Canvas>();
    if (!canvas) return std::nullopt;
    ui_.Layout();
    Vector3 world = node->Rect().TransformPoint(Vector3(node->Rect().LocalRect().Center()));
    Vector3 screen = RectTransformUtility::WorldToScreenPoint(canvas->EventCamera(), world);
    return Vector2{screen.x, screen.y};
}

// False means the path gave no screen point and nothing was queued. True means the tap was queued,
// not that a handler took it.
bool EventSystem::Tap(std::string_view path) {
    auto p = ScreenPointOf(path);
    return p && TapAt(*p);
}

// Both events carry the same delay and so land in one frame, where the button's down and up flags
// are both set while GetMouseButton already reads false.
bool EventSystem::TapAt(Vector2 screen) {
    InjectPointerDown(screen);
    InjectPointerUp(screen);
    return true;
}

bool EventSystem::Drag(std::string_view path, Vector2 delta, int frames) {
    auto p = ScreenPointOf(path);
    return p && DragAt(*p, *p + delta, frames);
}

bool EventSystem::DragAt(Vector2 from, Vector2 to, int frames) {
    // At least one step, which avoids dividing by zero and ensures a move before the release.
    frames = std::max(1, frames);
    InjectPointerDown(from);
    for (int i = 1; i <= frames; ++i) {
        // With 3 frames the moves reach 1/3, 2/3 and the full distance after delays of 1, 2 and 3,
        // and the release follows with a delay of 4.
        InjectPointerMove(Vector2::Lerp(from, to, static_cast<float>(i) / frames), i);
    }
    InjectPointerUp(to, frames + 1);
    return true;
}

// Down has to come first, because KeyUp ignores a key that is not held.
void EventSystem::PressBack() {
    InjectKeyDown(KeyCode::Escape);
    InjectKeyUp(KeyCode::Escape);
}

// Answers at once and sends no events.
Node* EventSystem::Pick(Vector2 screen) {
    ui_.Layout();
    return Raycast(screen).node;
}

namespace Input {

namespace {
// Null without a current host or without an EventSystem on it; the functions below then report no
// input.
const EventSystem* Current() {
    Host* host = Host::Current();
    return host ? EventSystem::Of(*host) : nullptr;
}
}  // namespace

bool GetKey(KeyCode key) {
    return Current() && Current()->GetKey(key);
}
bool GetKeyDown(KeyCode key) {
    return Current() && Current()->GetKeyDown(key);
}
bool GetKeyUp(KeyCode key) {
    return Current() && Current()->GetKeyUp(key);
}
bool GetMouseButton(int b) {
    return Current() && Current()->GetMouseButton(b);
}
bool GetMouseButtonDown(int b) {
    return Current() && Current()->GetMouseButtonDown(b);
}
bool GetMouseButtonUp(int b) {
    return Current() && Current()->GetMouseButtonUp(b);
}
Vector2 MousePosition() {
    return Current() ? Current()->MousePosition() : Vector2{};
}
int TouchCount() {
    return Current() ? Current()->TouchCount() : 0;
}
bool BackKeyReleased() {
    return GetKeyUp(KeyCode::Escape);
}

}  // namespace Input

}  // namespace engine
