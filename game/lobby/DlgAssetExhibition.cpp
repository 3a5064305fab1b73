/*
 * Runs the avatar dialog around the AvatarExhibition grid: it shows the current avatar large and
 * puts an interstitial step before closing. Awake attaches the grid and gives it this dialog; the
 * grid then calls ShowCurrentAvatar at its start and after each new choice.
 */
#include "game/lobby/DlgAssetExhibition.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/frame/events/AnalyticsLogger.h"
#include "game/lobby/AvatarExhibition.h"
#include "game/lobby/LobbyAvatar.h"
#include "game/services/InterstitialAdBehaviour.h"
#include "game/services/RewardAdBehaviour.h"

namespace quillo {

void DlgAssetExhibition::Awake() {
    DialogStyle1::Awake();
    if (engine::Node* current = BindChild("ImageCurrentAvatar"))
        current_ = current->GetOrAddComponent<engine::Image>();
    if (engine::Node* grid = BindChild("AvatarExhibition")) {
        // The grid is built as its component is added; it reaches the dialog from its first frame.
        exhibition_ = grid->GetOrAddComponent<AvatarExhibition>();
        exhibition_->SetDialog(this);
    }
}

void DlgAssetExhibition::Start() {
    DialogStyle1::Start();
    // Requested on opening, ahead of any slot that may ask for a video to unlock its avatar.
    RewardAdBehaviour::LoadRewardedAd();
    AnalyticsLogger::LogEvent("DlgAssetExhibition");
}

void DlgAssetExhibition::OnDestroy() {
    DialogStyle1::OnDestroy();
    assets_.ReleaseAll();
}

void DlgAssetExhibition::OnCloseClick() {
    // The flag stays set, so further presses while the interstitial step is pending cannot start a
    // second one.
    if (leaving_) return;
    leaving_ = true;
    InterstitialAdBehaviour::ShowThen(InterstitialScene::LobbyAssetEnd, std::string(kEndTag),
                                      [self = engine::Handle<DlgAssetExhibition>(this)] {
                                          // The dialog closes only in this continuation, and the
                                          // handle makes it do nothing if the dialog has gone in
                                          // the meantime.
                                          if (DlgAssetExhibition* dialog = self.Get())
                                              dialog->Close(nullptr);
                                      });
}

void DlgAssetExhibition::ShowCurrentAvatar(const std::string& name) {
    engine::Image* image = current_.Get();
    if (!image) return;
    auto sprite = assets_.LoadAssetSync<engine::Sprite>("Avatar_" + name).Result();
    if (!sprite) {
        engine::LogError("DlgAssetExhibition: no picture \"Avatar_{}\"; the first avatar stands in",
                         name);
        sprite = assets_
                     .LoadAssetSync<engine::Sprite>("Avatar_" +
                                                    std::string(LobbyAvatar::kFallbackAvatar))
                     .Result();
    }
    // If the fallback picture fails to load too, the image keeps the one it had.
    if (sprite) image->sprite = std::move(sprite);
}

}  // namespace quillo
