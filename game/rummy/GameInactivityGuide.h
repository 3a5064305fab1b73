#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Tween.h"
#include "game/rummy/TableContext.h"

namespace quillo {

class FingerComponent;

// The idle finger of the table ("InactivityGuide"): during the human's turn, when the screen
// has not been touched for a while, a bouncing finger points where the player should act.
class GameInactivityGuide final : public engine::Component {
public:
    static constexpr float kPollStep = 0.2f;

    // Idle seconds before the finger shows.
    float inactivityTime = 5;

    void BindTable(const TableContext& table) { table_ = table; }
    void StartDetect();
    void StopDetect();
    void OnActivityDetected();

    bool IsStopped() const { return stopped_; }
    float IdleTime() const { return idleTime_; }
    FingerComponent* Finger() const { return finger_.Get(); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void StartPoll();
    void StopPoll();
    void Poll();
    void HideFinger();

    TableContext table_;
    engine::Handle<FingerComponent> finger_;
    engine::Tween poll_;
    float idleTime_ = 0;
    bool armed_ = true;
    bool stopped_ = true;
};

}  // namespace quillo
