#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ease.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/TweenTargets.h"

namespace engine {

class Node;
class Time;
class TweenManager;

namespace detail {
struct TweenCore;
struct TweenAccess;
}  // namespace detail

enum class RotateMode : std::uint8_t {
    Fast,           // the shorter way round, at most 180 degrees per axis
    FastBeyond360,  // straight to the given angles, whole turns included
};

// A running animation, delayed call or sequence. This is a handle: copies refer to the same
// tween, and a killed tween's handle stays safe to use (every call then does nothing).
//
// A tween starts by itself: it is first advanced in the frame after the one it was created in,
// in the tween phase. Configure it (ease, delay, loops, link) before the first advance, and
// before adding it to a sequence.
class Tween {
public:
    Tween() = default;

    // Not yet killed (a finished tween is killed once its completion has run).
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    explicit operator bool() const { return IsActive(); }

    // A sequence's own timeline stays linear; ease the tweens inside it.
    Tween& SetEase(Ease ease);
    // Seconds before the tween starts; inside a sequence it shifts the tween within its slot.
    Tween& SetDelay(float seconds);
    // Times to play; -1 plays forever (not allowed inside a sequence). Loops restart.
    Tween& SetLoops(int loops);
    // Advance by unscaled (real) time instead of game time.
    Tween& SetIgnoreTimeScale(bool ignore = true);
    // Killed without completion when the node is destroyed; keeps running while it is inactive.
    Tween& SetLink(Node& node);
    Tween& OnComplete(std::function<void()> callback);
    // Runs whenever the tween ends: completed, killed, or killed with completion.
    Tween& OnKill(std::function<void()> callback);

    void Pause();
    void Play();
    // With complete: jumps to the end state (callbacks inside a sequence are skipped) and runs
    // OnComplete now. Either way OnKill runs and the tween is gone.
    void Kill(bool complete = false);

    // One loop's length, without the delay.
    float Duration() const;
    // Delay plus every loop; negative when it loops forever.
    float TotalDuration() const;

    bool operator==(const Tween& other) const { return core_ == other.core_; }

protected:
    friend class Sequence;
    friend class TweenManager;
    friend struct detail::TweenAccess;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

    std::shared_ptr<detail::TweenCore> core_;
};

// A timeline of tweens and callbacks played as one.
class Sequence : public Tween {
public:
    Sequence() = default;

    // At the current end of the sequence.
    Sequence& Append(Tween tween);
    // At the same start as the last tween or callback added.
    Sequence& Join(Tween tween);
    // At an absolute time of the timeline.
    Sequence& Insert(float atTime, Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atTime, std::function<void()> callback);

private:
    friend struct detail::TweenAccess;
    explicit Sequence(std::shared_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}
};

// --- Factories (they use the current host) -------------------------------------------------

Sequence NewSequence();
// Runs callback after delay seconds; with SetLoops it repeats every delay seconds.
Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = false);

// Generic value tweens between the getter's value at the start and end.
Tween To(std::function<float()> getter, std::function<void(float)> setter, float end,
         float duration);
Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
         float duration);
Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
         float duration);
Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
         float duration);
// Plain values, for counting labels; the int form hands out rounded values.
Tween DoValue(float from, float to, float duration, std::function<void(float)> onValue);
Tween DoValue(int from, int to, float duration, std::function<void(int)> onValue);

// Node tweens. Each is killed without completion if its node goes first.
Tween DoScale(Node& node, float end, float duration);
Tween DoScale(Node& node, Vector3 end, float duration);
Tween DoScaleX(Node& node, float end, float duration);
Tween DoScaleY(Node& node, float end, float duration);
Tween DoLocalMove(Node& node, Vector3 end, float duration);
Tween DoLocalMoveX(Node& node, float end, float duration);
Tween DoLocalMoveY(Node& node, float end, float duration);
Tween DoMove(Node& node, Vector3 endWorld, float duration);
Tween DoMoveX(Node& node, float endWorldX, float duration);
Tween DoMoveY(Node& node, float endWorldY, float duration);
Tween DoAnchorPos(Node& node, Vector2 end, float duration);
Tween DoLocalRotate(Node& node, Vector3 endEuler, float duration,
                    RotateMode mode = RotateMode::Fast);
Tween DoSizeDelta(Node& node, Vector2 end, float duration);
// Shakes around the value at the start and ends on it: about vibrato shakes per second, each
// turned up to randomness degrees from the reverse of the last, shrinking to 0 with fadeOut.
Tween DoShakePosition(Node& node, float duration, Vector3 strength, int vibrato = 10,
                      float randomness = 90, bool fadeOut = true);
Tween DoShakeRotation(Node& node, float duration, Vector3 strength, int vibrato = 10,
                      float randomness = 90, bool fadeOut = true);
Tween DoShakeScale(Node& node, float duration, Vector3 strength, int vibrato = 10,
                   float randomness = 90, bool fadeOut = true);

// Widget tweens through the target interfaces. DoFade keeps the colour and changes its alpha.
Tween DoColor(ColorTarget& target, Color end, float duration);
Tween DoFade(ColorTarget& target, float endAlpha, float duration);
Tween DoFade(AlphaTarget& target, float endAlpha, float duration);
Tween DoFillAmount(FillTarget& target, float end, float duration);

// Every live top-level tween of one host; advanced once per frame in the tween phase.
class TweenManager {
public:
    explicit TweenManager(const Time& time);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    void Update();
    // Kills, without completion, the tweens whose link or target has been destroyed.
    void KillOrphans();
    // Kills every tween (with or without completion); returns how many.
    int KillAll(bool complete = false);
    // Drops every tween without running any callback (host teardown).
    void Clear();
    int ActiveCount() const;

    Ease DefaultEase() const { return defaultEase_; }
    void SetDefaultEase(Ease ease) { defaultEase_ = ease == Ease::Default ? Ease::OutQuad : ease; }

    // Used by the factories.
    std::shared_ptr<detail::TweenCore> Create(bool sequence);
    const Time& GetTime() const { return time_; }

private:
    const Time& time_;
    std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
    Ease defaultEase_ = Ease::OutQuad;
};

}  // namespace engine
