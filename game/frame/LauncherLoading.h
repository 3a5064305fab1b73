#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/frame/ILaunchModule.h"

namespace quillo {

// The start-up loading screen, on the root child "LauncherLoading". As a launch module it keeps
// start-up visible for at least its bar's first animation: it reports 0.8 s of game time after
// it was started.
class LauncherLoading final : public engine::Component, public ILaunchModule {
public:
    static constexpr double kMinimumShowSeconds = 0.8;

    // The live screen, or null.
    static LauncherLoading* Instance() { return instance_.Get(); }

    // True once the first scene's bar has completed; never set back.
    bool SplashLoaded() const { return splashLoaded_; }
    void SetSplashLoaded(bool loaded) { splashLoaded_ = loaded; }

    void AsyncInitialize(ReportCallback report) override;
    LaunchDepend GetMyLaunchDepend() const override { return LaunchDepend::None; }
    std::optional<std::vector<LaunchDepend>> GetLaunchDepends() const override {
        return std::nullopt;
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Handle<LauncherLoading> instance_;
    bool splashLoaded_ = false;
};

}  // namespace quillo
