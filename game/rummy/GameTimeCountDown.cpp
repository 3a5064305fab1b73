/*
 * Runs a seat's turn timer on two tweens started together: one empties the ring and runs the
 * stored action at its end, the other starts the ticking sound. Starting again replaces a running
 * countdown, and StopCountDown drops the action without running it. Without a bound table both the
 * newbie check and the sounds are skipped.
 */
#include "game/rummy/GameTimeCountDown.h"

#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "game/rummy/GameAudioSounds.h"
#include "game/rummy/GameModel.h"
#include "game/rummy/GamePlayer.h"

namespace quillo {

void GameTimeCountDown::Awake() {
    ring_ = GetComponent<engine::Image>();
}

void GameTimeCountDown::Start() {
    if (engine::Image* ring = ring_.Get()) ring->SetFillAmount(0);
    // StartCountDown may have run before this, so the node is hidden only while no countdown is
    // active.
    if (!fill_.IsActive()) GetNode().SetActive(false);
}

void GameTimeCountDown::OnDestroy() {
    KillTweens();
}

void GameTimeCountDown::KillTweens() {
    fill_.Kill();
    tickStart_.Kill();
}

void GameTimeCountDown::StartCountDown(std::function<void()> onTimeOut) {
    GameModel* model = table_.gameModel.Get();
    // The human has no time limit in the newbie guide level.
    if (model && model->IsNewbieGuideLevel()) {
        GamePlayer* current = model->currentPlayer();
        if (current && current->IsPlayer0()) return;
    }
    onTimeOut_ = std::move(onTimeOut);
    GetNode().SetActive(true);
    KillTweens();
    engine::Image* ring = ring_.Get();
    if (!ring) return;
    ring->SetFillAmount(1);
    // The callbacks hold a handle instead of a raw pointer, so one that fires after the timer is
    // gone finds null and returns.
    engine::Handle<GameTimeCountDown> self(this);
    tickStart_ = engine::DelayedCall(
        kTickStart,
        [self] {
            GameTimeCountDown* timer = self.Get();
            if (!timer) return;
            timer->ticking_ = true;
            if (GameAudioSounds* sounds = timer->table_.gameAudioSounds.Get())
                sounds->PlayTimeCountDown();
        },
        true);
    tickStart_.SetLink(GetNode());
    fill_ = engine::DoFillAmount(*ring, 0, kTurnSeconds);
    fill_.SetEase(engine::Ease::Linear).SetLink(GetNode()).OnComplete([self] {
        GameTimeCountDown* timer = self.Get();
        if (!timer) return;
        // The action may start the next turn's timer; take it first.
        std::function<void()> action = std::move(timer->onTimeOut_);
        timer->onTimeOut_ = nullptr;
        if (action) action();
    });
}

void GameTimeCountDown::StopCountDown() {
    KillTweens();
    onTimeOut_ = nullptr;
    // The flag is set only once the ticking has begun, so a turn ended after 12 s does not touch
    // the sound.
    if (ticking_) {
        ticking_ = false;
        if (GameAudioSounds* sounds = table_.gameAudioSounds.Get()) sounds->StopTimeCountDown();
    }
    if (engine::Image* ring = ring_.Get()) ring->SetFillAmount(0);
    GetNode().SetActive(false);
}

}  // namespace quillo
