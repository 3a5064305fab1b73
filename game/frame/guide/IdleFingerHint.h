#pragma once

#include <concepts>
#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Tween.h"
#include "game/frame/guide/IGuideFingerTarget.h"

namespace quillo {

class FingerComponent;

// The idle finger: while detecting, it counts the time the screen goes untouched in steps of
// kPollStep and, once the count reaches `inactivityTime`, bounces the finger of its child
// "FingerComponent" at the target. A touch hides the finger and starts a new count. The table's
// and the lobby pages' idle hints derive from it and say when to detect and where to point.
// Main thread only.
class IdleFingerHint : public engine::Component {
public:
    static constexpr float kPollStep = 0.2f;

    // Where the finger points when the count is reached; none leaves it hidden.
    using Target = std::function<std::optional<engine::Vector2>()>;

    // Idle seconds before the finger shows.
    float inactivityTime = 5;

    void StopDetect();
    void OnActivityDetected();

    bool IsStopped() const { return stopped_; }
    float IdleTime() const { return idleTime_; }
    FingerComponent* Finger() const { return finger_.Get(); }

    // A target read from `target` while it lives.
    template <class T>
    requires std::derived_from<T, engine::Object> && std::derived_from<T, IGuideFingerTarget>
    static Target TargetOf(T& target) {
        return [held = engine::Handle<T>(&target)]() -> std::optional<engine::Vector2> {
            if (T* live = held.Get()) return live->GetGuideFingerPosition();
            return std::nullopt;
        };
    }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Detection on towards this target, counting from 0.
    void BeginDetect(Target target);
    // What a touch does: the count back to 0, a new count armed, the finger hidden.
    void RestartCount();

private:
    void StartPoll();
    void StopPoll();
    void Poll();
    void HideFinger();

    engine::Handle<FingerComponent> finger_;
    Target target_;
    engine::Tween poll_;
    float idleTime_ = 0;
    bool armed_ = true;
    bool stopped_ = true;
};

}  // namespace quillo
