#pragma once

#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Tween.h"
#include "engine/ui/Text.h"
#include "game/frame/events/IEventListener.h"
#include "game/frame/startup/LoadingEventArgs.h"

namespace quillo {

// The loading overlay over every scene and dialog: "Loading." with cycling dots, shown after the
// delay an OnShowLoading asks for and hidden on OnHideLoading. The matchmaking screen blocks it
// while it covers the screen. One instance, on the root of "Base_Loading". Main thread only.
class LoadingComponent final : public engine::Component {
public:
    static constexpr std::array<const char*, 3> kLoadingTexts = {"Loading.", "Loading..",
                                                                 "Loading..."};
    static constexpr float kDotSeconds = 0.3f;

    static LoadingComponent* Instance() { return instance_.Get(); }

    // Shows the overlay at once, unless blocked: for a switch that clears the screen this very
    // frame, before its deferred show event arrives.
    void ShowNow();
    bool IsShowing() const { return GetNode().ActiveSelf(); }

    // Hides the overlay; show events are ignored until UnBlockLoading.
    void BlockLoading();
    // Nothing shows until the next OnShowLoading.
    void UnBlockLoading() { blocked_ = false; }
    bool IsBlocked() const { return blocked_; }
    bool IsShowPending() const { return pendingShow_.IsActive(); }

    engine::Text* Label() const { return label_.Get(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnShowLoading(const LoadingEventArgs& args);
    void OnHideLoading(const LoadingEventArgs& args);
    void StartDots();
    void StopDots();

    static inline engine::Handle<LoadingComponent> instance_;
    int dotIndex_ = 0;
    engine::Tween dotsSequence_;
    engine::Tween pendingShow_;
    bool blocked_ = false;
    engine::Handle<engine::Text> label_;
    std::shared_ptr<IEventListener> showListener_;
    std::shared_ptr<IEventListener> hideListener_;
};

}  // namespace quillo
