/*
 * Runs the wheel's lights, sounds and wedge highlight. At each Update, WedgeShadow asks
 * LuckyWheelManager which wedge the pointer is over, snaps to it and plays a sound when it
 * changes; InnerLights moves on its own timer. Setup must give the shadow its pointer before it
 * can follow.
 */
#include "game/features/LuckyWheelParts.h"

#include <cmath>
#include <numbers>
#include <string>

#include "game/features/LuckyWheelManager.h"
#include "game/frame/ui/NodeLookup.h"

namespace quillo {

void WheelLight::LightOnOff(bool on) {
    if (engine::Node* light = GetNode().Find("LightOn")) light->SetActive(on);
}

bool WheelLight::IsOn() const {
    const engine::Node* light = const_cast<engine::Node&>(GetNode()).Find("LightOn");
    return light && light->ActiveSelf();
}

void LuckyWheelSounds::Awake() {
    if (engine::Node* ding = FindRequired(GetNode(), "AudioDing", "LuckyWheelSounds"))
        ding_ = ding->GetOrAddComponent<LumoSoundAudioSource>();
    if (engine::Node* poo = FindRequired(GetNode(), "AudioPoo", "LuckyWheelSounds"))
        poo_ = poo->GetOrAddComponent<LumoSoundAudioSource>();
}

void LuckyWheelSounds::PlayDing() {
    if (LumoSoundAudioSource* ding = ding_.Get()) ding->Play();
}

void LuckyWheelSounds::PlayPoo() {
    // Counted even when there is no audio source to play.
    ++poos_;
    if (LumoSoundAudioSource* poo = poo_.Get()) poo->Play();
}

void WedgeShadow::Setup(engine::Node* pointer, LuckyWheelSounds* sounds) {
    pointer_ = pointer;
    sounds_ = sounds;
}

void WedgeShadow::StartRotating() {
    GetNode().SetActive(true);
    following_ = true;
    // Starting from wedge 0 keeps the first Update silent while the pointer is still there.
    wedge_ = 0;
    GetNode().Rect().localEulerAngles.z = LuckyWheelManager::WedgeAngle(0);
}

void WedgeShadow::Update() {
    engine::Node* pointer = pointer_.Get();
    if (!following_ || !pointer) return;
    const int wedge = LuckyWheelManager::WedgeUnder(pointer->Rect().localEulerAngles.z);
    GetNode().Rect().localEulerAngles.z = LuckyWheelManager::WedgeAngle(wedge);
    // One sound per change seen: a pointer that crosses several wedges between two updates plays
    // it once.
    if (wedge == wedge_) return;
    wedge_ = wedge;
    if (LuckyWheelSounds* sounds = sounds_.Get()) sounds->PlayPoo();
}

// Points are 22.5 degrees apart and neighbouring lights four points, so at step 0 light 1 stands
// at 4 x 22.5 = 90 degrees.
engine::Vector3 InnerLights::PointOf(int light, int step) {
    const int point = (step + 4 * light) % kPoints;
    const double angle = 22.5 * point * std::numbers::pi / 180.0;
    return {static_cast<float>(kRadius * std::cos(angle)),
            static_cast<float>(kRadius * std::sin(angle)), 0};
}

void InnerLights::Awake() {
    for (std::size_t j = 0; j < lights_.size(); ++j)
        lights_[j] = FindRequired(GetNode(), "Image" + std::to_string(j + 1), "InnerLights");
}

void InnerLights::Start() {
    Place();
    // The timer repeats without end, so its callback holds a handle and does nothing once the
    // component is gone.
    engine::Handle<InnerLights> self(this);
    timer_ = engine::DelayedCall(
        kStepTime,
        [self] {
            if (InnerLights* lights = self.Get()) {
                lights->step_ = (lights->step_ + 1) % kPoints;
                lights->Place();
            }
        },
        true);
    timer_.SetLoops(-1).SetLink(GetNode());
}

void InnerLights::Place() {
    for (std::size_t j = 0; j < lights_.size(); ++j)
        if (engine::Node* light = lights_[j].Get())
            light->Rect().SetLocalPosition(PointOf(static_cast<int>(j), step_));
}

}  // namespace quillo
