/*
 * Switches the avatar's red dot on and off. Start loads the table once and draws the dot; after
 * that each OnAssetsUpdated event, such as the one AvatarItem sends after an unlock, recomputes it
 * from the current coins and record.
 */
#include "game/lobby/AvatarRedPoint.h"

#include "engine/core/Node.h"
#include "game/data/AssetDataManager.h"
#include "game/data/UserCacheData.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/ui/NodeLookup.h"
#include "game/lobby/AvatarRecord.h"

namespace quillo {

void AvatarRedPoint::Awake() {
    instance_ = this;
    if (engine::Node* dot = FindRequired(GetNode(), "ImageRedPoint", "AvatarRedPoint"))
        dot_ = dot->GetOrAddComponent<engine::Image>();
}

void AvatarRedPoint::Start() {
    assetsListener_ = LumoEventBus::Instance().AddListener<EventID::OnAssetsUpdated>(
        [self = engine::Handle<AvatarRedPoint>(this)] {
            if (AvatarRedPoint* red = self.Get()) red->UpdateRedPoint();
        });
    table_ = AvatarRecord::LoadTable();
    UpdateRedPoint();
}

void AvatarRedPoint::OnDestroy() {
    if (assetsListener_) assetsListener_->Unregister();
    // Cleared only if it still points here, so a newer instance that took over in Awake stays
    // reachable.
    if (instance_.Get() == this) instance_ = nullptr;
}

bool AvatarRedPoint::IfAvatarCoinUnlock() const {
    // Without a table the answer is no, and the dot stays hidden.
    return table_ &&
           AvatarRecord::CoinUnlockAffordable(UserCacheData::Instance().GetAvatarCache(), *table_,
                                              AssetDataManager::Instance().GetCoins());
}

void AvatarRedPoint::UpdateRedPoint() {
    if (engine::Image* dot = dot_.Get()) dot->GetNode().SetActive(IfAvatarCoinUnlock());
}

}  // namespace quillo
