/*
 * Runs one opponent slot from the anonymous roll to the revealed robot. DoAvatarRollAnimation
 * loops two images through the mask, each taking its next picture from NextObscureSprite whenever
 * it has left at the top. OnEndShowAnimation waits out its delay, fills in the profile while the
 * roll is still running, shrinks the mask over it and stops the roll at the very end. Tween
 * callbacks hold handles and check them, since the slot can be destroyed while a sequence is
 * pending.
 */
#include "game/lobby/MatchPlayer.h"

#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/frame/ui/NodeLookup.h"

namespace quillo {
namespace {

// One loop of the roll takes 2 x 0.33 s, so this many last about 6.6 million seconds, or 76 days.
constexpr int kForever = 10'000'000;

// Nicknames are shown in capitals; bytes outside ASCII are left alone so UTF-8 stays whole.
std::string UpperAscii(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

void SetY(engine::Image* image, float y) {
    if (image) image->GetNode().Rect().SetLocalPosition({0, y, 0});
}

}  // namespace

void MatchPlayer::Awake() {
    engine::Node& slot = GetNode();
    auto node = [&](std::string_view name) { return FindRequired(slot, name, "MatchPlayer"); };
    auto image = [&](std::string_view name) -> engine::Handle<engine::Image> {
        engine::Node* found = node(name);
        return found ? found->GetOrAddComponent<engine::Image>() : nullptr;
    };
    imageRoll1_ = image("ImageRoll1");
    imageRoll2_ = image("ImageRoll2");
    maskRoll_ = node("MaskRoll");
    avatar_ = image("Avatar");
    if (engine::Node* name = node("TmpNickName"))
        tmpNickName_ = name->GetOrAddComponent<engine::Text>();
    nickNameBg_ = node("NickNameBg");
}

void MatchPlayer::Start() {
    // A roll started before this point has already drawn its index; drawing again would break its
    // run of pictures.
    if (rollIndex_ < 0) DrawRollIndex();
}

void MatchPlayer::OnDestroy() {
    // Both sequences stop before the assets are released, because their callbacks load sprites
    // through assetGroup_.
    rollSequence_.Kill();
    revealSequence_.Kill();
    assetGroup_.ReleaseAll();
}

void MatchPlayer::DrawRollIndex() {
    engine::Host* host = engine::Host::Current();
    rollIndex_ = host ? host->Rand().Range(0, kObscureAvatarCount) : 0;
}

std::shared_ptr<engine::Sprite> MatchPlayer::NextObscureSprite() {
    if (rollIndex_ < 0) DrawRollIndex();
    const int k = rollIndex_++;
    if (!obscureAtlasLoaded_) {
        // Set before the load, so an atlas that fails to load is not tried again at every picture
        // change.
        obscureAtlasLoaded_ = true;
        obscureAtlas_ = assetGroup_.LoadSubAssetsSync<engine::Sprite>(kObscureAtlas);
    }
    // The index keeps growing and the remainder wraps it: with 6 pictures, k = 4, 5, 6 gives
    // ObscureAvatar5, ObscureAvatar6, ObscureAvatar1.
    const std::string name = "ObscureAvatar" + std::to_string(k % kObscureAvatarCount + 1);
    std::shared_ptr<engine::Sprite> sprite = obscureAtlas_.GetSubAssetObject(name);
    if (!sprite) engine::LogError("MatchPlayer: {} has no sprite \"{}\"", kObscureAtlas, name);
    return sprite;
}

void MatchPlayer::DoAvatarRollAnimation() {
    if (engine::Node* mask = maskRoll_.Get()) {
        mask->SetActive(true);
        // A reveal shrinks the mask to 0, so a new roll has to bring it back to full size.
        mask->Rect().SetUniformScale(1);
    }
    engine::Image* roll1 = imageRoll1_.Get();
    engine::Image* roll2 = imageRoll2_.Get();
    SetY(roll1, 0);
    SetY(roll2, -rollHeight);
    if (roll1) roll1->sprite = NextObscureSprite();
    if (roll2) roll2->sprite = NextObscureSprite();

    rollSequence_.Kill();
    // The roll needs both images; with one missing, the slot keeps a still picture and IsRolling
    // stays false.
    if (!roll1 || !roll2) return;
    engine::Node& node1 = roll1->GetNode();
    engine::Node& node2 = roll2->GetNode();
    engine::Handle<MatchPlayer> self(this);
    // Each image leaves at the top and comes back in from below with the next picture.
    auto putBack = [self](engine::Handle<engine::Image> image) {
        return [self, image] {
            MatchPlayer* slot = self.Get();
            engine::Image* img = image.Get();
            if (!slot || !img) return;
            SetY(img, -slot->rollHeight);
            img->sprite = slot->NextObscureSprite();
        };
    };
    // With rollHeight 92, image 1 starts at 0 and image 2 at -92. After 0.33 s they are at 92 and
    // 0, and image 1 is put back to -92. After another 0.33 s they are at 0 and 92, and image 2 is
    // put back to -92. That is the starting layout again, so the loop restarts without a jump.
    engine::Sequence roll = engine::NewSequence();
    roll.Append(engine::DoLocalMoveY(node1, rollHeight, kRollSeconds).SetEase(engine::Ease::Linear))
        .Join(engine::DoLocalMoveY(node2, 0, kRollSeconds).SetEase(engine::Ease::Linear))
        .AppendCallback(putBack(imageRoll1_))
        .Append(engine::DoLocalMoveY(node1, 0, kRollSeconds).SetEase(engine::Ease::Linear))
        .Join(engine::DoLocalMoveY(node2, rollHeight, kRollSeconds).SetEase(engine::Ease::Linear))
        .AppendCallback(putBack(imageRoll2_));
    roll.SetLoops(kForever).SetLink(GetNode());
    rollSequence_ = roll;
}

void MatchPlayer::StopRoll() {
    rollSequence_.Kill();
}

void MatchPlayer::ShowProfile(const RobotProfileRow& profile) {
    profile_ = profile;
    if (engine::Text* label = tmpNickName_.Get()) label->SetText(UpperAscii(profile.nickName()));
    if (engine::Node* bg = nickNameBg_.Get()) bg->SetActive(true);
    engine::Image* avatar = avatar_.Get();
    // The nickname is already set here, so a slot without an avatar image still names its
    // opponent.
    if (!avatar) return;
    avatar->GetNode().SetActive(true);
    auto sprite = assetGroup_.LoadAssetSync<engine::Sprite>("Avatar_" + profile.avatarName());
    if (std::shared_ptr<engine::Sprite> loaded = sprite.Result()) {
        avatar->sprite = loaded;
    } else {
        engine::LogError("MatchPlayer: no avatar sprite \"Avatar_{}\"", profile.avatarName());
    }
}

void MatchPlayer::OnEndShowAnimation(const RobotProfileRow& profile, float delay,
                                     std::function<void()> done) {
    // A second call replaces a reveal still in progress; two of them would pull the same scales in
    // different directions.
    revealSequence_.Kill();
    engine::Handle<MatchPlayer> self(this);
    engine::Sequence reveal = engine::NewSequence();
    // The profile is copied into the callback because the caller's reference may be gone once the
    // delay has passed. With a delay of 0.5 s, the profile shows at 0.5, the pop ends at 0.733 and
    // `done` runs at 1.233.
    reveal.AppendInterval(delay).AppendCallback([self, profile] {
        if (MatchPlayer* slot = self.Get()) slot->ShowProfile(profile);
    });
    // The three start together: the short settle holds the slot at 1 for its 0.1 s, then the
    // pop carries it on to its full size.
    if (engine::Node* mask = maskRoll_.Get()) {
        reveal.Append(engine::DoScale(*mask, 0, kRevealSeconds));
        reveal.Join(engine::DoScale(GetNode(), kRevealScale, kRevealSeconds));
    } else {
        // Join runs beside the step appended last, so without a mask the pop itself must be
        // appended to come after the delay.
        reveal.Append(engine::DoScale(GetNode(), kRevealScale, kRevealSeconds));
    }
    reveal.Join(engine::DoScale(GetNode(), 1, kSettleSeconds));
    reveal.AppendInterval(kRevealHoldSeconds);
    reveal.OnComplete([self, done = std::move(done)] {
        if (MatchPlayer* slot = self.Get()) slot->rollSequence_.Kill();
        // Called even if the slot's handle is empty by now, so a caller counting finished slots is
        // not left short.
        if (done) done();
    });
    reveal.SetLink(GetNode());
    revealSequence_ = reveal;
}

}  // namespace quillo
