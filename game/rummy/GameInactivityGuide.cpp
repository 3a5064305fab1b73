#include "game/rummy/GameInactivityGuide.h"

#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "game/frame/guide/FingerComponent.h"
#include "game/rummy/GameModel.h"
#include "game/rummy/GamePlayer0.h"

namespace quillo {

void GameInactivityGuide::Awake() {
    if (engine::Node* finger = GetNode().Find("FingerComponent"))
        finger_ = finger->GetOrAddComponent<FingerComponent>();
}

void GameInactivityGuide::Start() {
    HideFinger();
}

void GameInactivityGuide::OnDestroy() {
    StopPoll();
}

void GameInactivityGuide::Update() {
    if (engine::Input::TouchCount() > 0 || engine::Input::GetMouseButtonDown(0)) {
        idleTime_ = 0;
        StopPoll();
        armed_ = true;
        OnActivityDetected();
    } else if (armed_ && !stopped_) {
        StartPoll();
        armed_ = false;
    }
}

void GameInactivityGuide::StartDetect() {
    GameModel* model = table_.gameModel.Get();
    if (model && model->IsNewbieGuideLevel()) return;
    idleTime_ = 0;
    StopPoll();
    armed_ = true;
    stopped_ = false;
}

void GameInactivityGuide::StopDetect() {
    StopPoll();
    stopped_ = true;
    HideFinger();
}

void GameInactivityGuide::OnActivityDetected() {
    idleTime_ = 0;
    StopPoll();
    HideFinger();
}

void GameInactivityGuide::StartPoll() {
    StopPoll();
    engine::Handle<GameInactivityGuide> self(this);
    poll_ = engine::DelayedCall(kPollStep, [self] {
        if (GameInactivityGuide* guide = self.Get()) guide->Poll();
    });
    poll_.SetLoops(-1).SetLink(GetNode());
}

void GameInactivityGuide::StopPoll() {
    poll_.Kill();
}

void GameInactivityGuide::Poll() {
    idleTime_ += kPollStep;
    if (idleTime_ < inactivityTime) return;
    StopPoll();
    GameModel* model = table_.gameModel.Get();
    GamePlayer0* human = model ? model->player0() : nullptr;
    FingerComponent* finger = finger_.Get();
    if (!human || !finger) return;
    const engine::Vector2 at = human->GetInactivityGuidePosition();
    finger->PlayFingerAnimation({at.x, at.y, 0});
}

void GameInactivityGuide::HideFinger() {
    if (FingerComponent* finger = finger_.Get()) finger->StopFingerAnimation();
}

}  // namespace quillo
