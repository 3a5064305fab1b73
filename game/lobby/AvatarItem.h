#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/NumberText.h"
#include "game/config/TbTables.h"
#include "game/data/UserCacheData.h"
#include "game/frame/startup/AssetGroup.h"
#include "game/frame/ui/LumoButton.h"

namespace quillo {

class AvatarExhibition;

// One slot of the avatar grid ("Lobby_AvatarItem"): the picture, the selection mark, the lock
// and the way to unlock it, coins or videos. Pressing it selects or unlocks its avatar. Main
// thread only.
class AvatarItem final : public engine::Component {
public:
    static constexpr std::int32_t kCoins = 1001;
    // Shown when the shop cannot open for a player short of coins.
    static constexpr std::string_view kNotEnoughCoinsToast = "Not enough coins";

    void SetOwner(AvatarExhibition* owner);
    // `item` lives in the user cache's avatar record for as long as the dialog is open.
    void SetItemData(const AvatarRow* row, UserCacheProto::PAvatarItem* item, bool selected);
    void SetSelected(bool selected) { selected_ = selected; }
    void Refresh();
    void OnPress();

    bool IsSelected() const { return selected_; }
    const AvatarRow* Row() const { return row_; }
    const UserCacheProto::PAvatarItem* Item() const { return item_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void UnlockWithCoins();
    void OnVideoEarned();
    void Select();

    engine::Handle<AvatarExhibition> owner_;
    const AvatarRow* row_ = nullptr;
    UserCacheProto::PAvatarItem* item_ = nullptr;
    bool selected_ = false;
    bool videoAsked_ = false;
    engine::Handle<engine::Image> picture_;
    engine::Handle<engine::Node> adUnlock_;
    engine::Handle<engine::Node> coinUnlock_;
    engine::Handle<engine::Node> selectedMark_;
    engine::Handle<engine::Text> adTimes_;
    engine::Handle<NumberText> coinCost_;
    engine::Handle<engine::Node> lock_;
    AssetGroup assets_;
};

}  // namespace quillo
