#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Tween.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/rows/RobotProfileRow.h"
#include "game/frame/startup/AssetGroup.h"

namespace quillo {

// One opponent slot of the matchmaking screen: anonymous avatars roll through a round mask
// while the search runs, then the slot pops open on a robot's avatar and nickname. Main thread
// only.
class MatchPlayer final : public engine::Component {
public:
    static constexpr float kRollSeconds = 0.33f;
    static constexpr float kRevealSeconds = 0.233f;
    static constexpr float kSettleSeconds = 0.1f;
    static constexpr float kRevealHoldSeconds = 0.5f;
    static constexpr float kRevealScale = 1.2f;
    static constexpr int kObscureAvatarCount = 6;
    static constexpr const char* kObscureAtlas = "Common_ObscureAvatarUI";

    float rollHeight = 92;

    // Rolls the anonymous avatars until the slot is revealed or destroyed.
    void DoAvatarRollAnimation();
    // After `delay` seconds shows the profile and pops the slot open; `done` runs 0.733 s later.
    void OnEndShowAnimation(const RobotProfileRow& profile, float delay,
                            std::function<void()> done);
    // Stops rolling where it is (a slot left without an opponent).
    void StopRoll();

    bool IsRolling() const { return rollSequence_.IsActive(); }
    // The profile shown, once revealed.
    const std::optional<RobotProfileRow>& Profile() const { return profile_; }
    int RollIndex() const { return rollIndex_; }

    engine::Image* ImageRoll1() const { return imageRoll1_.Get(); }
    engine::Image* ImageRoll2() const { return imageRoll2_.Get(); }
    engine::Node* MaskRoll() const { return maskRoll_.Get(); }
    engine::Image* Avatar() const { return avatar_.Get(); }
    engine::Text* TmpNickName() const { return tmpNickName_.Get(); }
    engine::Node* NickNameBg() const { return nickNameBg_.Get(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ShowProfile(const RobotProfileRow& profile);
    std::shared_ptr<engine::Sprite> NextObscureSprite();
    void DrawRollIndex();

    engine::Handle<engine::Image> imageRoll1_;
    engine::Handle<engine::Image> imageRoll2_;
    engine::Handle<engine::Node> maskRoll_;
    engine::Handle<engine::Image> avatar_;
    engine::Handle<engine::Text> tmpNickName_;
    engine::Handle<engine::Node> nickNameBg_;
    AssetGroup assetGroup_;
    engine::SubAssetsHandle<engine::Sprite> obscureAtlas_;
    bool obscureAtlasLoaded_ = false;
    // -1 until drawn: the first roll may come before the slot's first frame.
    int rollIndex_ = -1;
    std::optional<RobotProfileRow> profile_;
    engine::Sequence rollSequence_;
    engine::Sequence revealSequence_;
};

}  // namespace quillo
