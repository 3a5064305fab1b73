#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/frame/events/EventPenetrate.h"
#include "game/frame/guide/FingerComponent.h"
#include "game/frame/guide/GuideStep.h"

namespace quillo {

// The tutorial overlay: it darkens the screen, opens a hole over one element, shows a tip beside
// it and perhaps the tapping finger, and closes when the hole or the dark layer is tapped or the
// time runs out. Scenes add it to their child "GuideCanvas" (the "Base_Guide" template), whose
// collector names "GuideMask", "GuideImageBg", "FingerComponent", "ImageTipBg" and "TmpTip".
// Its canvases draw through the window root's dialog camera (the root collector's
// "DialogCamera") on the layer "Guide". One scene, so one overlay, at a time. Main thread only.
class GuideHolder final : public engine::Component {
public:
    static constexpr float kMoveTime = 0.5f;
    static constexpr float kDimAlpha = 0.75f;
    static constexpr float kStartHoleSize = 500;

    // The live overlay, or null.
    static GuideHolder* Instance() { return instance_.Get(); }

    // holeSize in canvas units, holePosition in world space, timeout in seconds of real time.
    // A guide shown while another is up replaces its actions and restarts its timeout.
    void ShowGuide(GuideStep step, engine::Vector2 holeSize, engine::Vector2 holePosition,
                   std::string text, std::function<void()> onHoleClick,
                   std::function<void()> onClose, std::function<void()> onBackgroundClick,
                   bool showFinger, GuideTipAlignX tipAlignX, GuideTipAlignY tipAlignY,
                   float timeout, bool holeClickOnTimeout);

    // Rectangles the current guide's bubble must not cover besides its hole (labels beside the
    // target); the next guide starts without any.
    void KeepTipClearOf(std::vector<engine::Handle<engine::Node>> nodes);

    // Takes the overlay down at once, bubble and finger with it, running none of its actions:
    // for a screen whose guide no longer applies (the table has ended).
    void Dismiss();
    bool Showing() const { return GetNode().ActiveSelf(); }

    FingerComponent* Finger() const { return finger_.Get(); }
    engine::Image* HoleMask() const { return holeMask_.Get(); }
    engine::Image* DimBackground() const { return dimBackground_.Get(); }
    engine::Image* TipBackground() const { return tipBackground_.Get(); }
    engine::Text* TipText() const { return tipText_.Get(); }
    engine::Button* BackgroundButton() const { return backgroundButton_.Get(); }
    EventPenetrate* Penetrate() const { return penetrate_.Get(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void BindDialogCamera();
    // The finger's picture around a target (local), or the bare point when it is not shown.
    GuideRect FingerRect(engine::Vector2 target) const;
    void OnHoleClick();
    void OnBackgroundClick();
    void OnTimeout();
    void OnHoleMoved(GuideTipAlignX alignX, GuideTipAlignY alignY);
    // Runs an action of the current guide, then closes it unless the action opened another.
    void RunThenClose(const std::function<void()>& action);
    void Close();

    static inline engine::Handle<GuideHolder> instance_;

    engine::Handle<engine::Image> holeMask_;
    engine::Handle<engine::Image> dimBackground_;
    engine::Handle<engine::Button> holeButton_;
    engine::Handle<engine::Button> backgroundButton_;
    engine::Handle<FingerComponent> finger_;
    engine::Handle<engine::Image> tipBackground_;
    engine::Handle<engine::Text> tipText_;
    engine::Handle<EventPenetrate> penetrate_;

    std::vector<engine::Handle<engine::Node>> keepClear_;
    std::function<void()> onHoleClick_;
    std::function<void()> onClose_;
    std::function<void()> onBackgroundClick_;
    bool holeClickOnTimeout_ = false;
    engine::Tween timeoutTimer_;
    engine::Tween holeSizeTween_;
    engine::Tween holeMoveTween_;
    // Counts the guides shown, so a handler can tell whether its action opened the next one.
    std::uint64_t shownCount_ = 0;
};

}  // namespace quillo
