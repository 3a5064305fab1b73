/*
 * Paints one card from the row and flags it was last given, and answers taps on it. Awake binds
 * the named child nodes; SetItemData stores the row and flags, then runs Refresh at once or posts
 * it, and Refresh repaints the cell from those fields. A tap hands shared detail data to
 * openCardDetail, and the data's onClose comes back here to clear the marker and repaint. Sprites
 * and font materials stay in loaded_, by address, until OnDestroy.
 */
#include "game/features/CardSetDetailItem.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/FontMaterial.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/features/WebpLoader.h"
#include "game/frame/events/MainThreadDispatcher.h"
#include "game/frame/ui/LumoButton.h"
#include "game/frame/ui/NodeLookup.h"

namespace quillo {

namespace {

constexpr std::string_view kOwner = "CardSetDetailItem";

// Null when the child is not found. Show accepts that null, and the crown, frame and name steps of
// Refresh skip a part whose handle is empty.
template <class T>
T* BindComponent(engine::Node& root, std::string_view name) {
    engine::Node* node = FindRequired(root, name, kOwner);
    return node ? node->GetOrAddComponent<T>() : nullptr;
}

void Show(engine::Component* component, bool shown) {
    if (component) component->GetNode().SetActive(shown);
}

}  // namespace

void CardSetDetailItem::Awake() {
    engine::Node& root = GetNode();
    imageCard_ = BindComponent<engine::RawImage>(root, "ImageCard");
    if (engine::RawImage* art = imageCard_.Get())
        cardEffect_ = art->GetNode().GetOrAddComponent<engine::ImageEffect>();
    newFlag_ = FindRequired(root, "ImageNewFlag", kOwner);
    frame_ = BindComponent<engine::Image>(root, "ImageFrame");
    for (int k = 0; k < kMaxCrowns; ++k)
        crowns_[static_cast<std::size_t>(k)] =
            BindComponent<engine::Image>(root, "ImageCrown" + std::to_string(k + 1));
    name_ = BindComponent<engine::Text>(root, "TmpCardName");
    button_ = BindComponent<LumoButton>(root, "ImageButton");
    if (LumoButton* button = button_.Get()) {
        engine::Handle<CardSetDetailItem> self(this);
        // The listener holds a handle instead of this and resolves it at each click, so a click
        // after the cell is destroyed does nothing.
        button->onClick.AddListener(*this, [self] {
            if (CardSetDetailItem* item = self.Get()) item->OnImageButtonClick();
        });
    }
    loader_ = root.GetOrAddComponent<WebpLoader>();
}

void CardSetDetailItem::Start() {
    // A refresh that ran before the first frame has already chosen what shows.
    if (refreshed_) return;
    Show(imageCard_.Get(), false);
    Show(button_.Get(), false);
}

void CardSetDetailItem::SetItemData(const CardRow& card, bool collected, bool isNew,
                                    bool clickable) {
    card_ = card;
    collected_ = collected;
    isNew_ = isNew;
    clickable_ = clickable;
    if (!firstRefreshDeferred_) {
        Refresh();
        return;
    }
    engine::Handle<CardSetDetailItem> self(this);
    // The task reads card_ and the flags when it runs, not now: after two calls in a row, both
    // tasks paint the second card.
    MainThreadDispatcher::PostAfterNextFrame(
        [self] {
            if (CardSetDetailItem* item = self.Get()) item->Refresh();
        },
        DestroyToken());
}

// The map is keyed by address alone and holds untyped pointers, so an address must be requested
// with the same T each time; the static cast checks nothing.
template <class T>
std::shared_ptr<T> CardSetDetailItem::LoadOnce(const std::string& address) {
    if (auto it = loaded_.find(address); it != loaded_.end())
        return std::static_pointer_cast<T>(it->second);
    std::shared_ptr<T> asset = assets_.LoadAssetSync<T>(address).Result();
    loaded_[address] = asset;
    return asset;
}

void CardSetDetailItem::Refresh() {
    if (!card_) return;
    refreshed_ = true;
    // Hidden until the load's callback shows it again, so a reused cell does not keep the previous
    // card's art on screen meanwhile.
    Show(imageCard_.Get(), false);
    Show(button_.Get(), collected_ && clickable_);
    if (engine::ImageEffect* effect = cardEffect_.Get()) {
        effect->effectMode = collected_ ? engine::ImageEffect::EffectMode::None
                                        : engine::ImageEffect::EffectMode::Nega;
        effect->effectFactor = kNegaStrength;
    }
    if (WebpLoader* loader = loader_.Get()) {
        engine::Handle<engine::RawImage> art = imageCard_;
        loader->AsyncLoadWebp(art.Get(), card_->imageName(), [art] {
            if (engine::RawImage* image = art.Get()) image->GetNode().SetActive(true);
        });
    }
    if (engine::Node* flag = newFlag_.Get()) flag->SetActive(isNew_);
    const int level = card_->crownLevel();
    const std::string crownSprite = collected_ ? "CardCollect_Crown" : "CardCollect_CrownGray";
    // Level 3 shows crowns 1 to 3 and hides 4 and 5; a level above kMaxCrowns shows all five. A
    // hidden crown's sprite is left as it was.
    for (int k = 1; k <= kMaxCrowns; ++k) {
        engine::Image* crown = crowns_[static_cast<std::size_t>(k - 1)].Get();
        if (!crown) continue;
        crown->GetNode().SetActive(k <= level);
        if (k <= level) crown->sprite = LoadOnce<engine::Sprite>(crownSprite);
    }
    // A collected card of level 3 takes CardCollect_CardFrame3; one grey frame serves all levels
    // of uncollected cards.
    if (engine::Image* frame = frame_.Get())
        frame->sprite =
            LoadOnce<engine::Sprite>(collected_ ? fmt::format("CardCollect_CardFrame{}", level)
                                                : "CardCollect_CardFrameGray");
    if (engine::Text* name = name_.Get()) {
        name->SetText(std::string(kNamePrefix) + card_->cardName());
        name->fontMaterial = LoadOnce<engine::FontMaterial>(
            collected_
                ? fmt::format("EnglishFont_Roboto-Bold SDF -- CardCollect_Card_Name{}", level)
                : "EnglishFont_Roboto-Bold SDF -- CardCollect_Card_NameGray");
    }
}

void CardSetDetailItem::OnImageButtonClick() {
    if (!card_ || (waitingCollectPrize && waitingCollectPrize())) return;
    auto data = std::make_shared<DlgCardDetailData>(DlgCardDetailData{*card_, nullptr});
    engine::Handle<CardSetDetailItem> self(this);
    data->onClose = [self] {
        if (CardSetDetailItem* item = self.Get()) {
            item->isNew_ = false;
            item->Refresh();
        }
    };
    // Must come before the move below, which empties the local pointer. OnDestroy reaches the data
    // through this copy.
    detailData_ = data;
    if (openCardDetail) {
        openCardDetail(std::move(data));
    } else {
        engine::LogInfo("CardSetDetailItem: no card detail dialog to open for card {}",
                        card_->id());
    }
}

// The detail data is shared and can outlive the cell, so its close action is taken out here. The
// stored asset pointers are dropped before the group releases its assets.
void CardSetDetailItem::OnDestroy() {
    if (detailData_) detailData_->onClose = nullptr;
    loaded_.clear();
    assets_.ReleaseAll();
}

}  // namespace quillo
