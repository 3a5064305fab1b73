#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Tween.h"
#include "game/rummy/rules/CardData.h"

namespace engine {
class Canvas;
class Image;
}  // namespace engine

namespace quillo {

class CardAssetCacheMgr;
class Player0HandGroup;

// Names of the card atlas's sub-sprites that show one card.
struct CardSpriteNames {
    std::string bigSuit;  // suit, queen or king picture, or "Joker"
    std::string value;    // rank glyph; empty for a paper joker
    std::string face;     // "Front", or "Front_Joker" for any joker
};

// The view of one playing card: the hand's cards, the wild card, the top discard, the flying
// cards and the declare board all use it. Draws the card from the card atlas, shows the joker
// marks, lifts itself when focused and answers hit tests. Its children, bound by name: "CardFront"
// (face), "CardBg" (back and hit area), "BigSuit", "Value", "SmallJoker" (wild-card mark) and
// "CardFocus" (focus frame); its own canvas orders its drawing.
class CardComponent : public engine::Component {
public:
    static constexpr float FocusLift = 20;

    // The hand group the view is in; -1 when none.
    int GroupId = -1;
    // Resting position in the hand, in the coordinates of the hand's card parent.
    engine::Vector3 FinalLocalPosition{};

    static CardSpriteNames SpriteNamesFor(const rummy::CardData& card);

    // Shows the card (its front only when showFront); resets the group id and hides the
    // wild-card mark. A paper joker gets its joker face at once.
    void SetCardData(rummy::CardData* card, bool showFront);
    // Wild-card mark for a joker of the wild rank, joker face for any joker; run once the wild
    // card is known.
    void UpdateJokerCard();
    // Points the hand counts: jokers 0, two to nine their face value, the others 10.
    int CardPoint() const;
    // Shows or hides the focus frame and lifts the view above its resting place (or puts it back
    // on its resting row); nothing when the frame already shows that state.
    void OnFocus(bool focused);
    bool IsFocused() const;
    void UpdateOrder(int order, bool overrideSorting);
    void UpdateLayerOrder(std::string_view layerName, int order);
    bool RectangleContainsScreenPoint(engine::Vector2 screenPoint) const;
    // World position of the rank glyph, where the guide finger points.
    engine::Vector2 GetGuidePosition() const;

    int IValue() const { return Card().id; }
    rummy::CardSuit CardSuit() const { return Card().suit; }
    rummy::CardRank CardRank() const { return Card().rank; }
    bool IsJokerCard() const { return Card().isJoker; }
    bool IsPaperJoker() const { return Card().IsPaperJoker(); }
    int SortingOrder() const;
    rummy::CardData* GetCardData() const { return card_; }

    // The hand group holding this view (a Player0HandGroup, set by the hand view); null when none.
    template <class Group = Player0HandGroup>
    Group* GetPlayer0HandGroup() const {
        return static_cast<Group*>(player0HandGroup_.Get());
    }
    void SetPlayer0HandGroup(engine::Component* group) { player0HandGroup_ = group; }

    // Tweens that move this view are tracked so that a view going back to the pool stops them:
    // a reused view must not be pulled along by a move started for the card it showed before.
    engine::Tween TrackTween(engine::Tween tween);
    engine::Tween DoLocalMove(engine::Vector3 target, float duration);
    engine::Tween DoMove(engine::Vector3 worldTarget, float duration);
    // Kills the tracked tweens without their completion.
    void KillTweens();
    // Called by the view pool when the view is returned: tracked tweens stopped, no group, focus
    // frame hidden.
    void OnReturnToPool();

    // The sprite cache to draw with; found in the table's tree when not set.
    void SetAssetCache(CardAssetCacheMgr* cache);

    // The canvas that orders the view's drawing; null until the view is first used.
    engine::Canvas* OrderCanvas() const { return canvas_; }

protected:
    void Awake() override;

private:
    void Bind();
    const rummy::CardData& Card() const;
    CardAssetCacheMgr* Cache();
    void ShowSprite(engine::Image* image, const std::string& name);

    rummy::CardData* card_ = nullptr;
    engine::Handle<engine::Component> player0HandGroup_;
    engine::Handle<CardAssetCacheMgr> cache_;
    bool cacheMissingLogged_ = false;
    std::vector<engine::Tween> tweens_;

    bool bound_ = false;
    engine::Canvas* canvas_ = nullptr;
    engine::Image* cardFront_ = nullptr;
    engine::Image* cardBg_ = nullptr;
    engine::Image* bigSuit_ = nullptr;
    engine::Image* value_ = nullptr;
    engine::Image* smallJoker_ = nullptr;
    engine::Image* cardFocus_ = nullptr;
};

}  // namespace quillo
