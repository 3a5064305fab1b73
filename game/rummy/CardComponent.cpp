/*
 * Draws one card from atlas sprites and handles its focus, drawing order, hit tests and moves.
 * SetCardData chooses the sprite names and fetches them through the cache, and UpdateJokerCard
 * adds the joker marks later, when the wild card is known. Bind finds the child images at first
 * use. Moves started here are tracked so that OnReturnToPool can stop them. The card is held by
 * pointer and not owned, so it must stay alive while the view shows it.
 */
#include "game/rummy/CardComponent.h"

#include <spdlog/fmt/fmt.h>
#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/rummy/CardAssetCacheMgr.h"
#include "game/rummy/CardViewConstants.h"
#include "game/rummy/RummyCardComponents.h"
#include "game/rummy/rules/GameModel.h"

namespace quillo {

using rummy::CardData;
using rummy::GameModel;

namespace {

constexpr int kQueenRank = static_cast<int>(rummy::CardRank::Rank12);
constexpr int kKingRank = static_cast<int>(rummy::CardRank::Rank13);

// The ace above the king is still an ace on its face.
int DisplayRank(const CardData& card) {
    // An index outside 0 to kKingRank, below as well as above, becomes 0, so that rank + 1 stays a
    // usable table position.
    int rank = card.RankIndex();
    return rank >= 0 && rank <= kKingRank ? rank : 0;
}

bool IsRedSuit(rummy::CardSuit suit) {
    return suit == rummy::CardSuit::Diamond || suit == rummy::CardSuit::Heart;
}

// Accepts null, so a view that lacks a child image still shows the rest.
void SetShown(engine::Image* image, bool shown) {
    if (image) image->GetNode().SetActive(shown);
}

}  // namespace

CardSpriteNames CardComponent::SpriteNamesFor(const CardData& card) {
    CardSpriteNames names;
    names.face = card.isJoker ? "Front_Joker" : "Front";
    // Keeps an unexpected suit inside the table. The upper bound is included, so shapes needs
    // CardSuitNum + 1 entries.
    int suit = std::clamp(card.SuitIndex(), 0, GameModel::CardSuitNum);
    std::string_view shape = CardViewConstants::shapes[suit];
    if (card.IsPaperJoker()) {
        names.bigSuit = shape;
        return names;
    }
    int rank = DisplayRank(card);
    // Queens and kings have a picture for each suit, named by the shape and the rank counted from
    // one; the other ranks show the plain suit.
    names.bigSuit = rank == kQueenRank || rank == kKingRank ? fmt::format("{}_{}", shape, rank + 1)
                                                            : std::string(shape);
    // The value tables are read at rank + 1, so an ace, with rank 0, takes entry 1.
    names.value = IsRedSuit(card.suit) ? CardViewConstants::red_values[rank + 1]
                                       : CardViewConstants::black_values[rank + 1];
    return names;
}

void CardComponent::Awake() {
    Bind();
}

// Views may be handed out before their node was ever active (a pool kept under an inactive
// parent), so every operation binds first.
void CardComponent::Bind() {
    if (bound_) return;
    // Set before the lookups, so a view with missing children logs them once and is not searched
    // again at every call.
    bound_ = true;
    engine::Node& node = GetNode();
    canvas_ = node.GetComponent<engine::Canvas>();
    // Added when absent, so the methods that bind first can use canvas_ without a check; the
    // images may stay null.
    if (!canvas_) canvas_ = node.AddComponent<engine::Canvas>();
    auto bind = [&](std::string_view name) -> engine::Image* {
        engine::Node* child = FindInSubtree(node, name);
        engine::Image* image = child ? child->GetComponent<engine::Image>() : nullptr;
        if (!image) engine::LogError("CardComponent: {} has no image \"{}\"", node.Path(), name);
        return image;
    };
    cardFront_ = bind("CardFront");
    cardBg_ = bind("CardBg");
    bigSuit_ = bind("BigSuit");
    value_ = bind("Value");
    smallJoker_ = bind("SmallJoker");
    cardFocus_ = bind("CardFocus");
}

const CardData& CardComponent::Card() const {
    // A default card answers for a view that has none, so the callers need no null check.
    static const CardData kNone{};
    return card_ ? *card_ : kNone;
}

CardAssetCacheMgr* CardComponent::Cache() {
    // A cache once found is kept. Until then each call searches again, since the view may join the
    // table's tree later, but the error is logged once.
    if (!cache_) cache_ = FindNearestInTree<CardAssetCacheMgr>(GetNode());
    if (!cache_ && !cacheMissingLogged_) {
        cacheMissingLogged_ = true;
        engine::LogError("CardComponent: {} finds no card sprite cache", GetNode().Path());
    }
    return cache_.Get();
}

void CardComponent::SetAssetCache(CardAssetCacheMgr* cache) {
    cache_ = cache;
}

void CardComponent::ShowSprite(engine::Image* image, const std::string& name) {
    if (!image) return;
    CardAssetCacheMgr* cache = Cache();
    // Without a cache the image is emptied, so a reused view does not keep the sprite of its
    // earlier card.
    image->sprite = cache ? cache->LoadSubSprite(name) : nullptr;
}

void CardComponent::SetCardData(CardData* card, bool showFront) {
    Bind();
    card_ = card;
    // A caller that places the view in a group must set the group id after this call.
    GroupId = GameModel::InvalidGroupId;
    SetShown(smallJoker_, false);
    const CardData& shown = Card();
    CardSpriteNames names = SpriteNamesFor(shown);
    ShowSprite(bigSuit_, names.bigSuit);
    if (shown.IsPaperJoker()) {
        // A paper joker has no rank glyph. Looking up its empty name would only log a missing
        // sprite, so the image is hidden instead.
        SetShown(value_, false);
    } else {
        ShowSprite(value_, names.value);
        SetShown(value_, true);
    }
    // A reused view must not keep the joker face of the card it showed before; the joker face
    // of a wild-rank card comes with UpdateJokerCard.
    ShowSprite(cardFront_, "Front");
    SetShown(cardFront_, showFront);
    GetNode().SetName(
        fmt::format("Card_{}_{}", rummy::SuitName(shown.suit), rummy::RankName(shown.rank)));
    // A paper joker is one whatever the wild card turns out to be, so its face need not wait.
    if (shown.IsPaperJoker()) UpdateJokerCard();
}

void CardComponent::UpdateJokerCard() {
    Bind();
    const CardData& card = Card();
    SetShown(smallJoker_, card.isJoker && !card.IsPaperJoker());
    ShowSprite(cardFront_, card.isJoker ? "Front_Joker" : "Front");
}

int CardComponent::CardPoint() const {
    const CardData& card = Card();
    // Goes through DisplayRank, so the ace above the king counts the same as the ordinary ace.
    return card.isJoker ? 0 : rummy::CardPoint(DisplayRank(card));
}

bool CardComponent::IsFocused() const {
    return cardFocus_ && cardFocus_->GetNode().ActiveSelf();
}

void CardComponent::OnFocus(bool focused) {
    Bind();
    // Without this return, a repeated call for the same state would set the position again and
    // disturb a move in progress.
    if (!cardFocus_ || IsFocused() == focused) return;
    SetShown(cardFocus_, focused);
    engine::RectTransform& rect = GetNode().Rect();
    if (focused) {
        // A resting y of 100 becomes 120 with the lift of 20; x goes to its resting value too.
        rect.SetLocalPosition({FinalLocalPosition.x, FinalLocalPosition.y + FocusLift, 0});
    } else {
        // Puts back the row only. The present x stays, so a card that has moved sideways does not
        // jump.
        rect.SetLocalPosition({rect.LocalPosition().x, FinalLocalPosition.y, 0});
    }
}

void CardComponent::UpdateOrder(int order, bool overrideSorting) {
    Bind();
    canvas_->sortingOrder = order;
    canvas_->overrideSorting = overrideSorting;
}

void CardComponent::UpdateLayerOrder(std::string_view layerName, int order) {
    Bind();
    // Turned on here without asking the caller. A later UpdateOrder may turn it off again, but the
    // layer name stays.
    canvas_->overrideSorting = true;
    canvas_->sortingLayerName = std::string(layerName);
    canvas_->sortingOrder = order;
}

int CardComponent::SortingOrder() const {
    // A const method cannot bind, so a view not yet used answers 0.
    return canvas_ ? canvas_->sortingOrder : 0;
}

bool CardComponent::RectangleContainsScreenPoint(engine::Vector2 screenPoint) const {
    // A view that is hidden, or not yet bound, takes no hits.
    if (!cardBg_ || !canvas_ || !GetNode().ActiveInHierarchy()) return false;
    return engine::RectTransformUtility::RectangleContainsScreenPoint(
        cardBg_->GetNode().Rect(), screenPoint, canvas_->EventCamera());
}

engine::Vector2 CardComponent::GetGuidePosition() const {
    // Falls back to the view's own position when the glyph image is missing.
    const engine::Node& anchor = value_ ? value_->GetNode() : GetNode();
    return anchor.Rect().Position().XY();
}

engine::Tween CardComponent::TrackTween(engine::Tween tween) {
    // Ended tweens are dropped at each addition, so the list does not grow while a view stays in
    // use.
    std::erase_if(tweens_, [](const engine::Tween& t) { return !t.IsActive(); });
    tweens_.push_back(tween);
    return tween;
}

engine::Tween CardComponent::DoLocalMove(engine::Vector3 target, float duration) {
    return TrackTween(engine::DoLocalMove(GetNode(), target, duration));
}

engine::Tween CardComponent::DoMove(engine::Vector3 worldTarget, float duration) {
    return TrackTween(engine::DoMove(GetNode(), worldTarget, duration));
}

void CardComponent::KillTweens() {
    // The list is emptied before the kills, so a tween tracked meanwhile cannot change the list
    // being walked.
    std::vector<engine::Tween> running;
    running.swap(tweens_);
    for (engine::Tween& tween : running) tween.Kill();
}

void CardComponent::OnReturnToPool() {
    // Needed before the frame is hidden, because cardFocus_ is null until the view is bound.
    Bind();
    KillTweens();
    GroupId = GameModel::InvalidGroupId;
    player0HandGroup_ = nullptr;
    // Hidden directly and not through OnFocus, which would also move the view. The card pointer
    // and the sprites stay until the next SetCardData.
    SetShown(cardFocus_, false);
}

}  // namespace quillo
