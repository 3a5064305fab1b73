/*
 * Runs the crown exchange dialog on top of CardCollectManager, which supplies both the exchange
 * rows and the spare-crown count. Awake finds the child nodes; Start then takes the dialog's
 * argument, subscribes to crown changes and hands each offer its row. Leaving passes through an
 * interstitial, and the owner's callback and the closed event come after it.
 */
#include "game/features/DlgCrownCenter.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/features/CardCollectManager.h"
#include "game/features/ExchangeItem.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/ui/LumoBannerSafeArea.h"
#include "game/frame/ui/LumoSafeArea.h"
#include "game/frame/ui/LumoSceneBg.h"
#include "game/services/InterstitialAdBehaviour.h"

namespace quillo {

void DlgCrownCenter::Awake() {
    DialogBehaviour::Awake();
    // Node names count from 1 and the array from 0, so "ExchangeItem1" lands in offers_[0].
    for (int i = 0; i < kOffers; ++i)
        if (engine::Node* offer = BindChild("ExchangeItem" + std::to_string(i + 1)))
            offers_[static_cast<std::size_t>(i)] = offer->GetOrAddComponent<ExchangeItem>();
    if (engine::Node* safe = BindChild("SafeArea")) safe->GetOrAddComponent<LumoSafeArea>();
    if (engine::Node* banner = BindChild("BannerSafeArea"))
        banner->GetOrAddComponent<LumoBannerSafeArea>();
    BindButton("ImageClose", &DlgCrownCenter::OnCloseClick);
    if (engine::Node* number = BindChild("TmpCrownNumber"))
        crownNumber_ = number->GetOrAddComponent<engine::Text>();
    if (engine::Node* bg = BindChild("LumoSceneBg")) bg->GetOrAddComponent<LumoSceneBg>();
}

void DlgCrownCenter::Start() {
    DialogBehaviour::Start();
    data_ = DataAs<DlgCrownCenterData>();
    if (data_ && data_->onOpened) data_->onOpened();
    crownListener_ = LumoEventBus::Instance().AddListener<EventID::OnRedundantCrownNumChanged>(
        this, &DlgCrownCenter::ShowCrowns);
    // The event reports later changes, so the starting count has to be drawn once by hand.
    ShowCrowns();
    const std::vector<CardCrownExchangeRow> rows = CardCollectManager::Instance().GetExchangeRows();
    for (std::size_t i = 0; i < offers_.size(); ++i) {
        ExchangeItem* offer = offers_[i].Get();
        if (!offer) continue;
        // Offers beyond the fourth row never show.
        const bool shown = i < rows.size();
        offer->GetNode().SetActive(shown);
        if (!shown) continue;
        offer->SetItemData(rows[i]);
        // An offer may have started before its row came.
        offer->Refresh();
    }
}

void DlgCrownCenter::OnDestroy() {
    DialogBehaviour::OnDestroy();
    // The listener is created in Start, so it is still null if the dialog is destroyed before
    // that.
    if (crownListener_) crownListener_->Unregister();
}

// Takes a position from 1 to kOffers: 1 reads offers_[0], while 0 or 5 gives null.
ExchangeItem* DlgCrownCenter::Offer(int index) const {
    if (index < 1 || index > kOffers) return nullptr;
    return offers_[static_cast<std::size_t>(index - 1)].Get();
}

void DlgCrownCenter::ShowCrowns() {
    if (engine::Text* number = crownNumber_.Get())
        number->SetText(std::to_string(CardCollectManager::Instance().GetSpareCrowns()));
}

void DlgCrownCenter::OnCloseClick() {
    if (leaving_) return;
    // Set before the ad and not cleared again, so a second tap or the back key cannot start
    // another exit while this dialog is still open.
    leaving_ = true;
    engine::Handle<DlgCrownCenter> self(this);
    InterstitialAdBehaviour::ShowThen(InterstitialScene::CCCrownEnd, "CCCrownEnd", [self] {
        DlgCrownCenter* dialog = self.Get();
        if (!dialog) return;
        if (dialog->data_ && dialog->data_->onClosed) dialog->data_->onClosed();
        LumoEventBus::DispatchDeferred<EventID::OnCrownCenterClosed>();
        dialog->Close(nullptr);
    });
}

}  // namespace quillo
