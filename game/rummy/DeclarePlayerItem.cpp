/*
 * Plays one seat's part of the declare board as a timed sequence. It begins once both Start and
 * BindData have run, in either order: the result and the cards are hidden, and a frame later the
 * player node sets off from its table seat while the whole hand is placed, each piece hidden until
 * its delay runs out. A last delayed call shows the result and counts the coins, and the end of
 * that count reports the row as shown. The tweens are kept in one list so that destroying the row
 * stops them.
 */
#include "game/rummy/DeclarePlayerItem.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/NumberFormat.h"
#include "game/rummy/CardAssetCacheMgr.h"
#include "game/rummy/CardComponent.h"
#include "game/rummy/DeclareGroupFrame.h"
#include "game/rummy/DeclareRowLayout.h"
#include "game/rummy/GamePlayer.h"
#include "game/rummy/RummyCardComponents.h"

namespace quillo {
namespace {

constexpr std::string_view kLayer = "Pop";
constexpr std::string_view kSetFrame = "GameBoards_SetGroupFrame";
constexpr std::string_view kSeqFrame = "GameBoards_SeqGroupFrame";
// The group's label hangs under its cards, clear of their joker marks.
constexpr float kFrameOffsetY = -86;
constexpr float kFrameHeight = 44;
constexpr float kFrameMargin = DeclareRowLayout::kFrameMargin;
constexpr float kTipFontSize = 26;

// The minus comes from the flag alone, so value is meant as a magnitude.
std::string CoinText(std::int64_t value, bool negative) {
    return (negative ? "-" : "") + NumberFormat::FormatGrouped(value, " ");
}

}  // namespace

void DeclarePlayerItem::Awake() {
    engine::Node& row = GetNode();
    auto node = [&](std::string_view name) -> engine::Handle<engine::Node> {
        engine::Node* found = FindInSubtree(row, name);
        if (!found) engine::LogError("DeclarePlayerItem: {} has no \"{}\"", row.Name(), name);
        return found;
    };
    tmpPoint_ = node("TmpPoint");
    imageWinner_ = node("ImageWinner");
    if (engine::Node* avatar = node("Avatar").Get())
        avatar_ = avatar->GetComponent<engine::Image>();
    if (engine::Node* name = node("TmpNickName").Get())
        tmpNickName_ = name->GetComponent<engine::Text>();
    cardsParent_ = node("CardsParent");
    if (engine::Node* coins = node("TmpCoinValue").Get())
        tmpCoinValue_ = coins->GetComponent<engine::Text>();
    coinsLine_ = node("Coins");
    player_ = node("Player");
    // The board is a dialog outside the table's tree of components: its rows look the table's
    // sprite cache up once for all their card views.
    CardAssetCacheMgr* cache = FindNearestInTree<CardAssetCacheMgr>(row);
    // Names count from 1 and slots from 0: "Card1" is slot 0 and "Card13" slot 12. A missing node
    // leaves its slot null, and the hand card that falls on it is not drawn.
    for (int i = 0; i < kCardViews; ++i) {
        engine::Node* card = node("Card" + std::to_string(i + 1)).Get();
        if (!card) continue;
        CardComponent* view = card->GetOrAddComponent<CardComponent>();
        if (cache) view->SetAssetCache(cache);
        cards_[static_cast<std::size_t>(i)] = view;
    }
}

void DeclarePlayerItem::Start() {
    started_ = true;
    Begin();
}

void DeclarePlayerItem::OnDestroy() {
    for (engine::Tween& tween : tweens_) tween.Kill();
    tweens_.clear();
    assetGroup_.ReleaseAll();
}

// SetLevelMode has to come first, since this may start the row at once and Begin reads the mode.
// The grouping is copied, but its card pointers still refer to the table's cards, which must live
// until the layout. A later call replaces the data without replaying the row.
void DeclarePlayerItem::BindData(GamePlayer* seat, int sortingOrder, std::string nickName,
                                 std::string avatarName, const rummy::HandGroupInfo& grouping,
                                 bool isWinner, std::int64_t coins, std::function<void()> onShown) {
    seat_ = seat;
    sortingOrder_ = sortingOrder;
    nickName_ = std::move(nickName);
    avatarName_ = std::move(avatarName);
    grouping_ = grouping;
    isWinner_ = isWinner;
    coins_ = coins;
    onShown_ = std::move(onShown);
    if (engine::Text* label = tmpNickName_.Get()) label->SetText(nickName_);
    if (engine::Image* avatar = avatar_.Get()) {
        auto sprite = assetGroup_.LoadAssetSync<engine::Sprite>("Avatar_" + avatarName_);
        if (std::shared_ptr<engine::Sprite> loaded = sprite.Result()) avatar->sprite = loaded;
    }
    bound_ = true;
    Begin();
}

CardComponent* DeclarePlayerItem::CardView(int index) const {
    return index >= 0 && index < kCardViews ? cards_[static_cast<std::size_t>(index)].Get()
                                            : nullptr;
}

DeclareGroupFrame* DeclarePlayerItem::Frame(int index) const {
    return index >= 0 && index < FrameCount() ? frames_[static_cast<std::size_t>(index)].Get()
                                              : nullptr;
}

void DeclarePlayerItem::Begin() {
    // Start and BindData both end here and whichever comes second gets through; begun_ turns
    // further calls away, so the frames are created once.
    if (!bound_ || !started_ || begun_) return;
    begun_ = true;
    if (engine::Node* coins = coinsLine_.Get()) coins->SetActive(false);
    for (const auto& target : {imageWinner_, tmpPoint_}) {
        engine::Node* node = target.Get();
        if (!node) continue;
        node->SetActive(false);
        // Without a coin line the result sits on the row's middle.
        if (levelMode_) {
            engine::Vector3 at = node->Rect().LocalPosition();
            node->Rect().SetLocalPosition({at.x, 0, at.z});
        }
    }
    // Views beyond the size of the hand stay hidden: ten cards leave the last three of the
    // thirteen unused.
    for (const auto& card : cards_)
        if (CardComponent* view = card.Get()) view->GetNode().SetActive(false);
    Play().Forget();
}

engine::Task<> DeclarePlayerItem::Play() {
    engine::Handle<DeclarePlayerItem> self(this);
    co_await engine::NextFrame(DestroyToken());
    // The row can be destroyed during the wait, so from here on it is reached through the handle.
    DeclarePlayerItem* row = self.Get();
    if (!row) co_return;
    if (engine::Node* player = row->player_.Get()) {
        // The start is the seat's world position, while the target of the move is local. Nothing
        // waits for the move: the hand is laid out while it runs.
        if (GamePlayer* seat = row->seat_.Get())
            player->Rect().SetPosition(seat->GetNode().Rect().Position());
        engine::Tween move = engine::DoLocalMove(*player, kPlayerPlace, kPlayerMoveTime);
        move.SetLink(*player);
        row->tweens_.push_back(move);
    }
    row->LayOutHand();
}

void DeclarePlayerItem::Reveal(engine::Node& node, float delay) {
    node.SetActive(false);
    engine::Handle<engine::Node> target(&node);
    engine::Tween show = engine::DelayedCall(delay, [target] {
        if (engine::Node* n = target.Get()) n->SetActive(true);
    });
    show.SetLink(GetNode());
    tweens_.push_back(show);
}

DeclareGroupFrame* DeclarePlayerItem::CreateFrame(bool set) {
    engine::Node* parent = cardsParent_.Get();
    if (!parent) return nullptr;
    engine::AssetHandle<engine::Template>& asset = set ? setFrame_ : seqFrame_;
    // Each of the two templates is loaded by the first group that needs it and reused by later
    // ones. A failed load costs only the frame; the cards still show.
    if (!asset.IsValid())
        asset = assetGroup_.LoadAssetSync<engine::Template>(set ? kSetFrame : kSeqFrame);
    engine::Node* frame = asset.Result() ? asset.InstantiateSync(parent) : nullptr;
    if (!frame) {
        engine::LogError("DeclarePlayerItem: the group frame {} does not load",
                         set ? kSetFrame : kSeqFrame);
        return nullptr;
    }
    frame->Rect().localEulerAngles = {};
    frame->Rect().SetUniformScale(1);
    DeclareGroupFrame* component = frame->GetOrAddComponent<DeclareGroupFrame>();
    frames_.emplace_back(component);
    return component;
}

void DeclarePlayerItem::LayOutHand() {
    const int groupCount =
        std::min(grouping_.groupCount, static_cast<int>(grouping_.groups.size()));
    const int looseCount = static_cast<int>(grouping_.looseCards.size());
    std::vector<int> sizes;
    for (int g = 0; g < groupCount; ++g)
        sizes.push_back(
            static_cast<int>(grouping_.groups[static_cast<std::size_t>(g)].cards.size()));
    // Groups of 3, 3, 4 and 3 cards are 180, 180, 220 and 180 wide; with three gaps of 30 and the
    // margin of 8 the hand is 858, so the scale is 450 / 858, about 0.52. A short hand stops at
    // 0.72.
    const DeclareRowLayout row = DeclareRowLayout::Make(sizes, looseCount, kFreeWidth, kMaxScale);
    // The scale goes on the parent of "CardsParent", so the positions below stay in unscaled board
    // units.
    if (engine::Node* parent = cardsParent_.Get(); parent && parent->Parent()) {
        engine::RectTransform& board = parent->Parent()->Rect();
        board.SetUniformScale(row.scale);
        board.anchoredPosition.x = kFreeCentre;
    }
    const int items = groupCount + looseCount;
    // The reveals share one second whatever the hand holds: three groups and two loose cards give
    // a step of 0.2, so they appear at 0, 0.2, 0.4, 0.6 and 0.8 and the result follows at 1.3.
    const float step = items > 0 ? 1.0f / static_cast<float>(items) : 0;
    int order = sortingOrder_ + 5;
    float delay = 0;
    float lastDelay = 0;
    std::size_t next = 0;
    std::size_t item = 0;
    // Views are handed out in order across groups and loose cards, and cards past the thirteenth
    // get none. A slot is used up even when its view is missing.
    auto place = [&](CardData* card, float at, int cardOrder) {
        if (next >= cards_.size()) return;
        CardComponent* view = cards_[next++].Get();
        if (!view) return;
        view->SetCardData(card, true);
        view->UpdateJokerCard();
        view->GetNode().Rect().SetLocalPosition({at, 0, 0});
        view->UpdateLayerOrder(kLayer, cardOrder);
        Reveal(view->GetNode(), delay);
    };
    const float half = DeclareRowLayout::kCardWidth / 2;
    for (int g = 0; g < groupCount && item < row.items.size(); ++g, ++item) {
        const rummy::CardGroup& group = grouping_.groups[static_cast<std::size_t>(g)];
        const std::size_t n = group.cards.size();
        const DeclareRowLayout::Item& at = row.items[item];
        // Positions are card centres: a group of three with its left edge at -425 has them at
        // -375, -335 and -295, each card overlapping the one before.
        for (std::size_t j = 0; j < n; ++j)
            place(group.cards[j], at.left + half + kGroupCardStep * static_cast<float>(j),
                  order + static_cast<int>(j));
        if (DeclareGroupFrame* frame = CreateFrame(rummy::IsSetType(group.groupType))) {
            // Centred on its cards and 4 units wider on each side: 188 for a group of three.
            engine::RectTransform& rect = frame->GetNode().Rect();
            rect.SetLocalPosition({at.left + at.width / 2, kFrameOffsetY, 0});
            rect.sizeDelta = {at.width + kFrameMargin, kFrameHeight};
            frame->UpdateLayerOrder(kLayer, order + static_cast<int>(n));
            frame->SetTip(group.groupLife);
            frame->SetTipFontSize(kTipFontSize);
            Reveal(frame->GetNode(), delay);
        }
        // Each group uses one order per card and one more for its frame on top. From 105, three
        // cards take 105 to 107, the frame 108, and the next group starts at 109.
        order += static_cast<int>(n) + 1;
        lastDelay = delay;
        delay += step;
    }
    for (int i = 0; i < looseCount && item < row.items.size(); ++i, ++item) {
        place(grouping_.looseCards[static_cast<std::size_t>(i)], row.items[item].left + half,
              order + i + 1);
        lastDelay = delay;
        delay += step;
    }
    engine::Handle<DeclarePlayerItem> self(this);
    engine::Tween result = engine::DelayedCall(lastDelay + kResultDelay, [self] {
        if (DeclarePlayerItem* row = self.Get()) row->ShowResult();
    });
    result.SetLink(GetNode());
    tweens_.push_back(result);
}

void DeclarePlayerItem::ShowResult() {
    if (engine::Node* coins = coinsLine_.Get()) coins->SetActive(!levelMode_);
    if (isWinner_) {
        if (engine::Node* badge = imageWinner_.Get()) badge->SetActive(true);
    } else if (engine::Node* points = tmpPoint_.Get()) {
        if (auto* label = points->GetComponent<engine::Text>())
            label->SetText(std::to_string(grouping_.points) + " Pt.");
        points->SetActive(true);
    }
    engine::Handle<DeclarePlayerItem> self(this);
    const bool negative = !isWinner_;
    // The count runs even when level mode hides the coin line, because its completion marks the
    // row shown and calls onShown_, which the board's countdown waits for.
    engine::Tween count =
        engine::DoValue(static_cast<float>(shownCoins_), static_cast<float>(coins_), kCountTime,
                        [self, negative](float value) {
                            DeclarePlayerItem* row = self.Get();
                            if (!row) return;
                            row->shownCoins_ = static_cast<std::int64_t>(value);
                            if (engine::Text* label = row->tmpCoinValue_.Get())
                                label->SetText(CoinText(row->shownCoins_, negative));
                        });
    count.SetLink(GetNode()).OnComplete([self, negative] {
        DeclarePlayerItem* row = self.Get();
        if (!row) return;
        // The tween counts in float, which cannot hold every large integer: 16777217 becomes
        // 16777216. The end therefore writes the exact amount.
        row->shownCoins_ = row->coins_;
        if (engine::Text* label = row->tmpCoinValue_.Get())
            label->SetText(CoinText(row->coins_, negative));
        row->shown_ = true;
        if (row->onShown_) row->onShown_();
    });
    tweens_.push_back(count);
}

}  // namespace quillo
