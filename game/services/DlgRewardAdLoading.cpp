/*
 * Turns the wait for a rewarded video into one of a few exits. Start subscribes to the two load
 * events, reads the argument and arms two tweens, one for the dots and one that reveals the close
 * button. A loaded event shows the video and closes, while a failed one only brings the button
 * forward. The exits meet in Close, where closing_ lets the first one win and the listeners go
 * before the base class closes.
 */
#include "game/services/DlgRewardAdLoading.h"

#include "engine/assets/ReferenceCollector.h"
#include "engine/core/Log.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/events/MainThreadDispatcher.h"
#include "game/services/AdsEnvironment.h"
#include "game/services/AdsManager.h"
#include "game/services/AdsServices.h"

namespace quillo {

void DlgRewardAdLoading::Awake() {
    DialogBehaviour::Awake();
    auto* references = GetComponent<engine::ReferenceCollector>();
    if (references) {
        closeButton_ = references->Get<engine::Button>("ImageClose");
        loadingText_ = references->Get<engine::Text>("TmpLoading");
    }
    // A missing part is only logged. Later uses test the handle for null, so the dialog still
    // opens and waits without it.
    if (!closeButton_ || !loadingText_) {
        engine::LogError("DlgRewardAdLoading: \"ImageClose\" or \"TmpLoading\" is missing from {}",
                         GetNode().Name());
    }
    if (engine::Button* close = closeButton_.Get()) {
        close->onClick.AddListener(*this, [this] { OnCloseClick(); });
    }
}

void DlgRewardAdLoading::Start() {
    DialogBehaviour::Start();
    auto& bus = LumoEventBus::Instance();
    listeners_.push_back(bus.AddListener<EventID::OnRewardedAdLoaded>(
        this, &DlgRewardAdLoading::OnRewardedAdLoaded));
    listeners_.push_back(bus.AddListener<EventID::OnRewardedAdLoadFailed>(
        this, &DlgRewardAdLoading::OnRewardedAdLoadFailed));
    // Without an argument of this type data_ keeps its defaults, and onUnavailable is then empty.
    if (auto data = DataAs<RewardAdLoadingData>()) data_ = *data;
    float waiting = static_cast<float>(AdsServices::Environment().GetRewardedAdLoadWaitingTime());
    revealClose_ = engine::DelayedCall(
        waiting, [this] { ShowCloseButton(); }, true);
    revealClose_.SetLink(GetNode());
    StartDotsAnimation();
}

void DlgRewardAdLoading::OnDestroy() {
    DialogBehaviour::OnDestroy();
    // Both tweens call back into this object through a captured this, so neither may outlive it.
    revealClose_.Kill();
    dots_.Kill();
    RemoveListeners();
}

// Runs from Close and again from OnDestroy; the cleared list leaves the second run nothing to
// unregister.
void DlgRewardAdLoading::RemoveListeners() {
    for (auto& listener : listeners_) listener->Unregister();
    listeners_.clear();
}

void DlgRewardAdLoading::StartDotsAnimation() {
    if (engine::Text* text = loadingText_.Get()) text->SetText(std::string(kLoadingTexts[0]));
    index_ = 0;
    // Ends an earlier run first, otherwise two sequences would advance the same index_ and the
    // dots would skip.
    dots_.Kill();
    engine::Sequence sequence = engine::NewSequence();
    sequence.AppendInterval(kDotsInterval);
    sequence.AppendCallback([this] {
        // The first text is already set above, so the steps show index 1, 2, 0, 1 and so on.
        index_ = (index_ + 1) % static_cast<int>(kLoadingTexts.size());
        if (engine::Text* text = loadingText_.Get()) {
            text->SetText(std::string(kLoadingTexts[index_]));
        }
    });
    // 10,000,000 loops of 0.3 s last about 34 days, so in practice the dots never stop by
    // themselves.
    sequence.SetLoops(kDotsLoops);
    sequence.SetLink(GetNode());
    dots_ = sequence;
}

void DlgRewardAdLoading::ShowCloseButton() {
    if (engine::Button* close = closeButton_.Get()) close->GetNode().SetActive(true);
}

void DlgRewardAdLoading::OnRewardedAdLoaded() {
    AdsManager& manager = AdsManager::Instance();
    // When the default unit is not ready, the dialog stays open and keeps listening for a later
    // load.
    if (!manager.IsRewardedReady(RewardedUnit::Default)) return;
    manager.ShowRewarded(RewardedUnit::Default, data_.scene);
    Close(nullptr);
}

void DlgRewardAdLoading::OnRewardedAdLoadFailed() {
    revealClose_.Kill();
    ShowCloseButton();
}

void DlgRewardAdLoading::OnCloseClick() {
    // Close has the same guard, but it would come too late here: a second click would already have
    // posted onUnavailable again.
    if (closing_) return;
    if (data_.onUnavailable) MainThreadDispatcher::Post(data_.onUnavailable);
    Close(nullptr);
}

void DlgRewardAdLoading::OnBackEventEnter() {
    Close(nullptr);
}

void DlgRewardAdLoading::Close(std::function<void()> onClosed) {
    if (closing_) return;
    closing_ = true;
    // Once closing, no later event may show a video or run the action again.
    RemoveListeners();
    DialogBehaviour::Close(std::move(onClosed));
}

}  // namespace quillo
