#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Tween.h"
#include "engine/ui/Text.h"
#include "game/frame/startup/ILaunchModule.h"

namespace quillo {

// The start-up loading screen, on the root child "LauncherLoading": a progress bar that runs to
// about four fifths while start-up works and fills when the first scene is ready, over a
// "Loading." text whose dots cycle. As a launch module it keeps start-up visible for at least
// the bar's first animation: it reports 0.8 s of game time after it was started. It is replayed
// when the app comes back to the foreground.
//
// Its children are found through the screen's own ReferenceCollector: "TmpLoading" (the label),
// "mask" (the bar, whose width is animated), "BannerSafeArea" and "LumoSceneBg".
class LauncherLoading final : public engine::Component, public ILaunchModule {
public:
    static constexpr double kMinimumShowSeconds = 0.8;
    static constexpr float kBarWidth = 628;
    static constexpr float kBarHeight = 44;
    static constexpr float kDotSeconds = 0.3f;
    static constexpr std::array<const char*, 3> kDotTexts = {"Loading.", "Loading..", "Loading..."};

    // The live screen, or null.
    static LauncherLoading* Instance() { return instance_.Get(); }

    // True once the first scene's bar has completed; never set back.
    bool SplashLoaded() const { return splashLoaded_; }
    void SetSplashLoaded(bool loaded) { splashLoaded_ = loaded; }

    // Fills the bar in 0.2 s, hides the screen, then runs the callback (when given).
    void DoProgressCompleteAnimation(std::function<void()> callback);
    // Shows the screen again with the bar from 0, fills it and sends OnAppOpenLauncherLoaded.
    void DoLoadingAnimation();
    // Start-up cannot go on: the label says why and the dots stop.
    void ShowFailure(const std::string& message);

    engine::Text* Label() const { return label_.Get(); }
    engine::Node* Bar() const { return bar_.Get(); }
    const std::string& ShownText() const;

    void AsyncInitialize(ReportCallback report) override;
    LaunchDepend GetMyLaunchDepend() const override { return LaunchDepend::None; }
    std::optional<std::vector<LaunchDepend>> GetLaunchDepends() const override {
        return std::nullopt;
    }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void StartDots();
    void NextDots();
    void StartBar();
    void AnimateBarTo(float fraction);
    float DrawFraction();
    void SeedFromClock();

    static inline engine::Handle<LauncherLoading> instance_;
    int dotIndex_ = 0;
    engine::Handle<engine::Text> label_;
    engine::Handle<engine::Node> bar_;
    engine::Tween dots_;
    engine::Tween barTween_;
    engine::Tween replayDelay_;
    bool splashLoaded_ = false;
};

}  // namespace quillo
