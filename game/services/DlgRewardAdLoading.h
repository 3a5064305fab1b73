#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Tween.h"
#include "game/frame/dialogs/DialogBehaviour.h"
#include "game/frame/events/IEventListener.h"
#include "game/services/RewardAdLoadingData.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace quillo {

// Covers the screen while an asked-for rewarded video is still loading: shows the video once
// it is ready, or, after the strategy's waiting time (at once when the load failed), reveals
// the close button with which the player gives up. Binds "ImageClose" and "TmpLoading" through
// its tree's ReferenceCollector when created; its argument is a RewardAdLoadingData.
// Main thread only.
class DlgRewardAdLoading final : public DialogBehaviour {
public:
    static constexpr std::string_view kAddress = "Common_DialogRewardAdLoading";
    static constexpr std::array<std::string_view, 3> kLoadingTexts = {
        "Video Loading.", "Video Loading..", "Video Loading..."};
    static constexpr float kDotsInterval = 0.3f;
    static constexpr int kDotsLoops = 10000000;

    // The argument as read when the dialog started.
    const RewardAdLoadingData& Data() const { return data_; }

    void Close(std::function<void()> onClosed) override;
    void OnCloseClick();
    void ShowCloseButton();
    void StartDotsAnimation();
    void OnRewardedAdLoaded();
    void OnRewardedAdLoadFailed();
    void OnBackEventEnter() override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void RemoveListeners();

    RewardAdLoadingData data_;
    engine::Handle<engine::Button> closeButton_;
    engine::Handle<engine::Text> loadingText_;
    int index_ = 0;
    engine::Tween dots_;
    engine::Tween revealClose_;
    std::vector<std::shared_ptr<IEventListener>> listeners_;
    bool closing_ = false;
};

}  // namespace quillo
