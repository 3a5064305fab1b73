/*
 * Fills and drives one card set cell, used as a lobby entry and as the header of the set detail.
 * SetItemData stores the set and posts a Refresh, which redraws the cell from the user cache and
 * the collection count. A tap in the lobby goes through an interstitial to OpenDetail, whose
 * callbacks hide the lobby while the detail is open and bring it back on close. These callbacks
 * hold handles and check them, since a cell can be destroyed while they wait.
 */
#include "game/features/CardSetLobbyItem.h"

#include <fmt/format.h>

#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/FontMaterial.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/UserCacheData.h"
#include "game/features/CardCollectManager.h"
#include "game/features/DlgCardSetDetail.h"
#include "game/features/DlgCardSetLobby.h"
#include "game/frame/dialogs/DialogManager.h"
#include "game/frame/events/MainThreadDispatcher.h"
#include "game/frame/ui/LumoButton.h"
#include "game/frame/ui/NodeLookup.h"
#include "game/services/InterstitialAdBehaviour.h"

namespace quillo {
namespace {

constexpr std::string_view kOwner = "CardSetLobbyItem";

void SetActive(engine::Node* node, bool active) {
    if (node) node->SetActive(active);
}

// A missing picture or look is told once per address, however many cells ask for it.
void LogMissingOnce(const std::string& address) {
    static std::set<std::string, std::less<>> told;
    if (told.insert(address).second)
        engine::LogError("CardSetLobbyItem: \"{}\" is missing; the cell shows without it", address);
}

}  // namespace

void CardSetLobbyItem::Awake() {
    engine::Node& root = GetNode();
    if (engine::Node* button = FindRequired(root, "ImageButton", kOwner)) {
        button_ = button->GetOrAddComponent<LumoButton>();
        engine::Handle<CardSetLobbyItem> self(this);
        button_.Get()->onClick.AddListener(*this, [self] {
            if (CardSetLobbyItem* item = self.Get()) item->OnImageButtonClick();
        });
    }
    if (engine::Node* progress = FindRequired(root, "TmpProgress", kOwner))
        progress_ = progress->GetOrAddComponent<engine::Text>();
    if (engine::Node* name = FindRequired(root, "TmpSetName", kOwner))
        setName_ = name->GetOrAddComponent<engine::Text>();
    newFlag_ = FindRequired(root, "ImageNewFlag", kOwner);
    mask_ = FindRequired(root, "ImageMask", kOwner);
    if (engine::Node* bg = FindRequired(root, "RawImageBg", kOwner))
        picture_ = bg->GetOrAddComponent<engine::RawImage>();
    done_ = FindRequired(root, "ImageDone", kOwner);
    completed_ = FindRequired(root, "TmpCompleted", kOwner);
    progressBg_ = FindRequired(root, "ImageProgressBg", kOwner);
}

void CardSetLobbyItem::SetLobby(DlgCardSetLobby* lobby) {
    lobby_ = lobby;
}

void CardSetLobbyItem::OnDestroy() {
    // The dialog's data is shared and can outlive the cell, so its close callback is dropped here
    // and a later close runs nothing from this cell.
    if (opened_) opened_->onClosed = nullptr;
    assets_.ReleaseAll();
}

void CardSetLobbyItem::SetItemData(const CardSetRow& set, int setIndex, bool inLobby) {
    set_ = set;
    setIndex_ = setIndex;
    inLobby_ = inLobby;
    engine::Handle<CardSetLobbyItem> self(this);
    // The redraw is delayed, so a HideDownFlag or ShowDoneFlag call made before it runs is
    // overwritten by Refresh.
    MainThreadDispatcher::PostAfterNextFrame(
        [self] {
            if (CardSetLobbyItem* item = self.Get()) item->Refresh();
        },
        DestroyToken());
}

void CardSetLobbyItem::Refresh() {
    if (!set_) return;
    UserCacheData& cache = UserCacheData::Instance();
    const auto& record = cache.GetOrCreateCardSet(set_->id());
    const int n = CardCollectManager::Instance().CountCollectedCards(set_->id());
    const bool complete = n >= CardCollectManager::kCardsPerSet;
    if (engine::Text* progress = progress_.Get())
        progress->SetText(fmt::format("{}/{}", n, CardCollectManager::kCardsPerSet));
    if (engine::Text* name = setName_.Get()) {
        const std::string material = "EnglishFont_" + set_->matName();
        name->fontMaterial = assets_.LoadAssetSync<engine::FontMaterial>(material).Result();
        if (!name->fontMaterial) LogMissingOnce(material);
        name->SetText("<line-height=75%>" + set_->setName());
    }
    if (engine::RawImage* picture = picture_.Get()) {
        const std::string address = "CardCollect_" + set_->imageName();
        picture->texture = assets_.LoadAssetSync<engine::Texture>(address).Result();
        if (!picture->texture) LogMissingOnce(address);
        // Without a texture the whole picture node is hidden; a later Refresh that finds one shows
        // it again.
        picture->GetNode().SetActive(picture->texture != nullptr);
    }
    bool anyNew = false;
    // One new card is enough for the flag, and the detail's header leaves it off.
    for (const auto& card : record.collected_cards()) anyNew = anyNew || card.new_flag();
    SetActive(newFlag_.Get(), inLobby_ && anyNew);
    // The mask widens with the count: 3 of 12 cards give 3 / 12 * 252 = 63. The clamp stops a
    // count above twelve from passing the full width, and the cast to float avoids an integer
    // division that would give 0 until the set is full.
    if (engine::Node* mask = mask_.Get())
        mask->Rect().sizeDelta = {
            static_cast<float>(std::min(n, CardCollectManager::kCardsPerSet)) /
                CardCollectManager::kCardsPerSet * kMaskWidth,
            kMaskHeight};
    SetActive(done_.Get(), complete);
    // The detail's header gets the done mark but not this text.
    SetActive(completed_.Get(), complete && inLobby_);
    SetActive(progressBg_.Get(), !complete);
}

// Holds only until the next Refresh, which sets the mark from the count again.
void CardSetLobbyItem::HideDownFlag() {
    SetActive(done_.Get(), false);
}

void CardSetLobbyItem::ShowDoneFlag() {
    SetActive(done_.Get(), true);
}

void CardSetLobbyItem::OnImageButtonClick() {
    if (!inLobby_ || !set_) return;
    // The cell may be gone by the time the interstitial ends, so the detail opens through a
    // handle.
    engine::Handle<CardSetLobbyItem> self(this);
    InterstitialAdBehaviour::ShowThen(InterstitialScene::CCDetailStart, "CCDetailStart", [self] {
        if (CardSetLobbyItem* item = self.Get()) item->OpenDetail();
    });
}

void CardSetLobbyItem::OpenDetail() {
    auto data = std::make_shared<DlgCardSetDetailData>();
    data->setIndex = setIndex_;
    engine::Handle<DlgCardSetLobby> lobby = lobby_;
    data->onOpened = [lobby] {
        if (DlgCardSetLobby* dialog = lobby.Get()) dialog->GetNode().SetActive(false);
    };
    engine::Handle<CardSetLobbyItem> self(this);
    // Undoes the hiding done in onOpened; without it the lobby would stay inactive after the
    // detail closes.
    data->onClosed = [self, lobby] {
        if (CardSetLobbyItem* item = self.Get()) item->Refresh();
        if (DlgCardSetLobby* dialog = lobby.Get()) {
            dialog->GetNode().SetActive(true);
            dialog->RefreshItems();
        }
    };
    // Kept so that OnDestroy can reach the close callback and OpenedData can hand the data out.
    opened_ = data;
    if (DialogManager* dialogs = DialogManager::Instance())
        dialogs->OpenDialog<DlgCardSetDetail>(data, DialogPriority::Low);
}

}  // namespace quillo
