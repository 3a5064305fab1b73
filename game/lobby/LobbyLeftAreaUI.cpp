#include "game/lobby/LobbyLeftAreaUI.h"

#include <string>

#include "engine/core/Node.h"
#include "game/data/AssetDataManager.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/ui/NodeLookup.h"

namespace quillo {

void LobbyLeftAreaUI::Awake() {
    instance_ = this;
    noAd_ = FindRequired(GetNode(), "NoAd", "LobbyLeftAreaUI");
    shop_ = FindRequired(GetNode(), "Shop", "LobbyLeftAreaUI");
}

void LobbyLeftAreaUI::Start() {
    purchaseListener_ = LumoEventBus::Instance().AddListener<EventID::OnInAppPurchaseSucceed>(
        [self = engine::Handle<LobbyLeftAreaUI>(this)](const std::string&) {
            if (LobbyLeftAreaUI* left = self.Get()) left->Refresh();
        });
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
    // Only ever hides: the buttons are shown by the shop once it is in the build.
    engine::Node* noAd = noAd_.Get();
    if (noAd && AssetDataManager::Instance().GetOrCreateItem(kRemoveAdsGoods).count > 0)
        noAd->SetActive(false);
}

}  // namespace quillo
