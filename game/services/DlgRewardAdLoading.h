#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Tween.h"
#include "game/frame/AssetGroup.h"
#include "game/frame/IBackEventProcessor.h"
#include "game/frame/IEventListener.h"
#include "game/services/RewardAdLoadingData.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace quillo {

// Covers the screen while an asked-for rewarded video is still loading: shows the video once
// it is ready, or, after the strategy's waiting time (at once when the load failed), reveals
// the close button with which the player gives up. Binds "ImageClose" and "TmpLoading" through
// its tree's ReferenceCollector when added. Main thread only.
class DlgRewardAdLoading final : public engine::Component, public IBackEventProcessor {
public:
    static constexpr std::string_view kAddress = "Common_DialogRewardAdLoading";
    static constexpr std::array<std::string_view, 3> kLoadingTexts = {
        "Video Loading.", "Video Loading..", "Video Loading..."};
    static constexpr float kDotsInterval = 0.3f;
    static constexpr int kDotsLoops = 10000000;

    // Creates the dialog from its template under the host's root, for as long as no dialog
    // framework opens it; without the template the unavailable action runs in the next update.
    static DlgRewardAdLoading* OpenFromTemplate(RewardAdLoadingData data);

    // The argument, read when the dialog starts.
    void SetDialogData(RewardAdLoadingData data) { data_ = std::move(data); }
    const RewardAdLoadingData& Data() const { return data_; }

    // Destroys the dialog now, then runs the action.
    void Close(std::function<void()> onClosed = nullptr);
    void OnCloseClick();
    void ShowCloseButton();
    void StartDotsAnimation();
    void OnRewardedAdLoaded();
    void OnRewardedAdLoadFailed();
    void OnBackEventEnter() override;

    int TextIndex() const { return index_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    RewardAdLoadingData data_;
    engine::Handle<engine::Button> closeButton_;
    engine::Handle<engine::Text> loadingText_;
    int index_ = 0;
    engine::Tween dots_;
    engine::Tween revealClose_;
    std::vector<std::shared_ptr<IEventListener>> listeners_;
    bool registeredBack_ = false;
    bool closing_ = false;
    // The template's handles when the dialog opened itself.
    AssetGroup assets_;
};

}  // namespace quillo
