#include "game/services/DlgRewardAdLoading.h"

#include "engine/assets/ReferenceCollector.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/frame/BackEventManager.h"
#include "game/frame/LumoEventBus.h"
#include "game/frame/MainThreadDispatcher.h"
#include "game/services/AdsEnvironment.h"
#include "game/services/AdsManager.h"
#include "game/services/AdsServices.h"

namespace quillo {

DlgRewardAdLoading* DlgRewardAdLoading::OpenFromTemplate(RewardAdLoadingData data) {
    AssetGroup assets;
    auto handle = assets.LoadAssetSync<engine::Template>(kAddress);
    engine::Node* root = handle.InstantiateSync(nullptr);
    if (!root) {
        engine::LogError(
            "DlgRewardAdLoading: {} could not be created; the video counts as "
            "unavailable",
            kAddress);
        assets.ReleaseAll();
        if (data.onUnavailable) MainThreadDispatcher::Post(std::move(data.onUnavailable));
        return nullptr;
    }
    root->SetName("DlgRewardAdLoading");
    auto* dialog = root->AddComponent<DlgRewardAdLoading>();
    dialog->assets_ = std::move(assets);
    dialog->SetDialogData(std::move(data));
    return dialog;
}

void DlgRewardAdLoading::Awake() {
    auto* references = GetComponent<engine::ReferenceCollector>();
    if (references) {
        closeButton_ = references->Get<engine::Button>("ImageClose");
        loadingText_ = references->Get<engine::Text>("TmpLoading");
    }
    if (!closeButton_ || !loadingText_) {
        engine::LogError("DlgRewardAdLoading: \"ImageClose\" or \"TmpLoading\" is missing from {}",
                         GetNode().Name());
    }
    if (engine::Button* close = closeButton_.Get()) {
        close->onClick.AddListener(*this, [this] { OnCloseClick(); });
    }
}

void DlgRewardAdLoading::Start() {
    BackEventManager::Instance().RegisterBackProcessor(this);
    registeredBack_ = true;
    auto& bus = LumoEventBus::Instance();
    listeners_.push_back(bus.AddListener<EventID::OnRewardedAdLoaded>(
        this, &DlgRewardAdLoading::OnRewardedAdLoaded));
    listeners_.push_back(bus.AddListener<EventID::OnRewardedAdLoadFailed>(
        this, &DlgRewardAdLoading::OnRewardedAdLoadFailed));
    float waiting = static_cast<float>(AdsServices::Environment().GetRewardedAdLoadWaitingTime());
    revealClose_ = engine::DelayedCall(
        waiting, [this] { ShowCloseButton(); }, true);
    revealClose_.SetLink(GetNode());
    StartDotsAnimation();
}

void DlgRewardAdLoading::OnDestroy() {
    if (registeredBack_) {
        if (BackEventManager* back = BackEventManager::Existing()) {
            back->UnRegisterBackProcessor(this);
        }
    }
    revealClose_.Kill();
    dots_.Kill();
    for (auto& listener : listeners_) listener->Unregister();
    listeners_.clear();
    assets_.ReleaseAll();
}

void DlgRewardAdLoading::StartDotsAnimation() {
    if (engine::Text* text = loadingText_.Get()) text->SetText(std::string(kLoadingTexts[0]));
    index_ = 0;
    dots_.Kill();
    engine::Sequence sequence = engine::NewSequence();
    sequence.AppendInterval(kDotsInterval);
    sequence.AppendCallback([this] {
        index_ = (index_ + 1) % static_cast<int>(kLoadingTexts.size());
        if (engine::Text* text = loadingText_.Get()) {
            text->SetText(std::string(kLoadingTexts[index_]));
        }
    });
    sequence.SetLoops(kDotsLoops);
    sequence.SetLink(GetNode());
    dots_ = sequence;
}

void DlgRewardAdLoading::ShowCloseButton() {
    if (engine::Button* close = closeButton_.Get()) close->GetNode().SetActive(true);
}

void DlgRewardAdLoading::OnRewardedAdLoaded() {
    AdsManager& manager = AdsManager::Instance();
    if (!manager.IsRewardedReady(RewardedUnit::Default)) return;
    manager.ShowRewarded(RewardedUnit::Default, data_.scene);
    Close();
}

void DlgRewardAdLoading::OnRewardedAdLoadFailed() {
    revealClose_.Kill();
    ShowCloseButton();
}

void DlgRewardAdLoading::OnCloseClick() {
    if (closing_) return;
    if (data_.onUnavailable) MainThreadDispatcher::Post(data_.onUnavailable);
    Close();
}

void DlgRewardAdLoading::OnBackEventEnter() {
    Close();
}

void DlgRewardAdLoading::Close(std::function<void()> onClosed) {
    if (closing_) return;
    closing_ = true;
    // Once closing, no further event may show a video or run the action again.
    for (auto& listener : listeners_) listener->Unregister();
    listeners_.clear();
    GetNode().Destroy();
    if (onClosed) onClosed();
}

}  // namespace quillo
