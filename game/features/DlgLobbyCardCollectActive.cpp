/*
 * Grants the first card pack through the wallet's ledger and runs the notice about it. The grant
 * is static and needs no open dialog, so the notice itself adds nothing to the wallet. Each way of
 * collecting ends in OnCollectClick, which closes the dialog and then announces the pack.
 */
#include "game/features/DlgLobbyCardCollectActive.h"

#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "game/config/BuildConfig.h"
#include "game/data/AssetDataManager.h"
#include "game/data/GoodsLedger.h"
#include "game/frame/events/LumoEventBus.h"

namespace quillo {

// The key identifies the grant in the ledger, so changing this string would make it count as a new
// one.
std::string DlgLobbyCardCollectActive::ActivationPackKey() {
    return "cards:activation:KEY_CARD_COLLECT_UNLOCKED_SEASON_2";
}

void DlgLobbyCardCollectActive::GrantActivationPack() {
    AssetDataManager& wallet = AssetDataManager::Instance();
    const AssetItem pack{kPackId, 1, 0};
    const std::string key = ActivationPackKey();
    // Read before Apply so that the log gets the balance on both sides of the grant.
    const std::int64_t before = wallet.GetCoins();
    const GrantResult result = wallet.Ledger().Apply(key, std::span(&pack, 1));
    LogLedgerGrant(key, std::span(&pack, 1), before, wallet.GetCoins(), result);
}

void DlgLobbyCardCollectActive::Awake() {
    DialogStyle1::Awake();
    BindButton("CollectButton", &DlgLobbyCardCollectActive::OnCollectClick);
}

void DlgLobbyCardCollectActive::Start() {
    DialogStyle1::Start();
    data_ = DataAs<DlgLobbyCardCollectActiveData>();
    if (BuildConfig::AutoPlay()) {
        engine::Handle<DlgLobbyCardCollectActive> self(this);
        engine::DelayedCall(kAutoPlayDelay, [self] {
            if (DlgLobbyCardCollectActive* dialog = self.Get()) dialog->OnCollectClick();
        }).SetLink(GetNode());
    }
}

void DlgLobbyCardCollectActive::OnCollectClick() {
    // Both buttons, and the auto-play press, end in one collect step.
    if (collected_) return;
    collected_ = true;
    // A copy of the pointer, so the close callback does not need the dialog to be alive.
    auto data = data_;
    Close([data] {
        LumoEventBus::DispatchDeferred<EventID::OnCardPackGot>(1);
        if (data && data->onCollect) data->onCollect();
    });
}

}  // namespace quillo
