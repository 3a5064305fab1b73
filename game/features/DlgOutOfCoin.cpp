/*
 * Connects the play button to a rewarded video and passes the earned reward back to the code that
 * opened the dialog. Awake binds the button, Start takes the caller's callback from the dialog
 * data, and OnPlay asks for the video with three callbacks: one runs the caller's callback, one
 * allows another tap, one closes the dialog.
 */
#include "game/features/DlgOutOfCoin.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Selectable.h"
#include "game/services/RewardAdBehaviour.h"

namespace quillo {

void DlgOutOfCoin::Awake() {
    DialogStyle1::Awake();
    engine::Node* play = nullptr;
    for (engine::Button* button : GetNode().GetComponentsInChildren<engine::Button>(true))
        if (button->GetNode().Name() == "PlayButton") play = &button->GetNode();
    // If several buttons carry the name, the last one found is used.
    if (!play) {
        engine::LogError("DlgOutOfCoin: no \"PlayButton\" in {}", GetNode().Name());
        return;
    }
    engine::Handle<DlgOutOfCoin> self(this);
    play->GetComponent<engine::Button>()->onClick.AddListener(*this, [self] {
        if (auto* dialog = self.Get()) dialog->OnPlay();
    });
}

void DlgOutOfCoin::Start() {
    DialogStyle1::Start();
    // Without data the callback stays empty, which the reward handler checks before calling it.
    if (auto data = DataAs<DlgOutOfCoinData>()) onRewardEarned_ = data->onRewardEarned;
}

void DlgOutOfCoin::OnPlay() {
    if (videoPending_ || IsClosing()) return;
    RewardAdBehaviour* rewarded = RewardAdBehaviour::Instance();
    if (!rewarded) {
        engine::LogError("DlgOutOfCoin: no rewarded-video component");
        return;
    }
    // Set before the request, so that a callback running inside the call can still clear it.
    videoPending_ = true;
    engine::Handle<DlgOutOfCoin> self(this);
    rewarded->ShowRewardAd(
        RewardedScene::CoinNotEnough,
        [self] {
            if (auto* dialog = self.Get(); dialog && dialog->onRewardEarned_)
                dialog->onRewardEarned_();
        },
        [self] {
            if (auto* dialog = self.Get()) dialog->videoPending_ = false;
        },
        [self] {
            if (auto* dialog = self.Get()) dialog->Close(nullptr);
        });
}

void DlgOutOfCoin::OnDestroy() {
    DialogStyle1::OnDestroy();
    if (RewardAdBehaviour* rewarded = RewardAdBehaviour::Instance())
        rewarded->RemoveCallbacks(RewardedScene::CoinNotEnough);
}

}  // namespace quillo
