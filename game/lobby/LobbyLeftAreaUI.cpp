/*
 * Wires the left column's two buttons and keeps the ad-removal one in step with what the player
 * owns. Awake binds the clicks, Start listens for purchases and sets the first state, and both the
 * listener and Start go through Refresh, so the ownership rule stands in one place.
 */
#include "game/lobby/LobbyLeftAreaUI.h"

#include <string>

#include "engine/core/Node.h"
#include "game/data/AssetDataManager.h"
#include "game/features/DlgShop.h"
#include "game/features/ShopManager.h"
#include "game/frame/dialogs/DialogManager.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/ui/LumoButton.h"
#include "game/frame/ui/NodeLookup.h"

namespace quillo {

void LobbyLeftAreaUI::Awake() {
    instance_ = this;
    noAd_ = FindRequired(GetNode(), "NoAd", "LobbyLeftAreaUI");
    shop_ = FindRequired(GetNode(), "Shop", "LobbyLeftAreaUI");
    if (engine::Node* noAd = noAd_.Get()) {
        noAd->GetOrAddComponent<LumoButton>()->onClick.AddListener(
            *this, [] { ShopManager::Instance().BuyRemoveAds(); });
    }
    if (engine::Node* shop = shop_.Get()) {
        shop->SetActive(true);
        shop->GetOrAddComponent<LumoButton>()->onClick.AddListener(*this, [] {
            if (DialogManager* dialogs = DialogManager::Instance())
                dialogs->OpenDialog<DlgShop>(nullptr, DialogPriority::Low);
        });
    }
}

void LobbyLeftAreaUI::Start() {
    // The bus keeps this callback, so it holds a handle and does nothing once the column is gone.
    purchaseListener_ = LumoEventBus::Instance().AddListener<EventID::OnInAppPurchaseSucceed>(
        [self = engine::Handle<LobbyLeftAreaUI>(this)](const std::string&) {
            if (LobbyLeftAreaUI* left = self.Get()) left->Refresh();
        });
    // The event tells only of purchases from now on; an ad removal owned earlier is picked up
    // here.
    Refresh();
}

void LobbyLeftAreaUI::OnDestroy() {
    if (purchaseListener_) purchaseListener_->Unregister();
    if (instance_.Get() == this) instance_ = nullptr;
}

void LobbyLeftAreaUI::ShowMenu(bool show) {
    GetNode().SetActive(show);
}

void LobbyLeftAreaUI::Refresh() {
    // Shown at a count of 0 and hidden from 1 on.
    if (engine::Node* noAd = noAd_.Get())
        noAd->SetActive(AssetDataManager::Instance().GetOrCreateItem(kRemoveAdsGoods).count <= 0);
}

}  // namespace quillo
