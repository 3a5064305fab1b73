#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/core/Tween.h"
#include "game/frame/ui/LumoSoundAudioSource.h"

namespace quillo {

// One outer light of the wheel: its child "LightOn" shows while lit.
class WheelLight final : public engine::Component {
public:
    void LightOnOff(bool on);
    bool IsOn() const;
};

// The wheel's two sounds, children "AudioDing" and "AudioPoo", which follow the sound switch.
class LuckyWheelSounds final : public engine::Component {
public:
    void PlayDing();
    void PlayPoo();
    int PooCount() const { return poos_; }

protected:
    void Awake() override;

private:
    engine::Handle<LumoSoundAudioSource> ding_, poo_;
    int poos_ = 0;
};

// The wedge highlight: while following, it turns to the wedge under the pointer each frame and
// plays the tick when that wedge changes.
class WedgeShadow final : public engine::Component {
public:
    void Setup(engine::Node* pointer, LuckyWheelSounds* sounds);
    void StartRotating();
    void StopRotating() { following_ = false; }
    int CurrentWedge() const { return wedge_; }

protected:
    void Update() override;

private:
    engine::Handle<engine::Node> pointer_;
    engine::Handle<LuckyWheelSounds> sounds_;
    bool following_ = false;
    int wedge_ = 0;
};

// Four lights running round the wheel's centre on 16 points of a circle, one point every 0.2 s.
class InnerLights final : public engine::Component {
public:
    static constexpr int kPoints = 16;
    static constexpr float kRadius = 180;
    static constexpr float kStepTime = 0.2f;

    int Step() const { return step_; }
    // Where light j stands at step s, around the centre.
    static engine::Vector3 PointOf(int light, int step);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override { timer_.Kill(); }

private:
    void Place();

    std::array<engine::Handle<engine::Node>, 4> lights_;
    int step_ = 0;
    engine::Tween timer_;
};

}  // namespace quillo
