#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Task.h"
#include "game/rummy/Player0HandGroup.h"
#include "game/rummy/TableContext.h"
#include "game/rummy/rules/CardData.h"
#include "game/rummy/rules/HandGroupInfo.h"

namespace engine {
class Camera;
class Node;
}  // namespace engine

namespace quillo {

class CardComponent;
class CardMoveManager;
class CardsManager;
class GameAudioSounds;
class GameBoardBottomArea;
class GameModel;
class GamePlayer0;
class GuideHolder;
class Player0Gesture;
class Player0HandDealer;
class Player0HandDragDrop;
class Player0HandGrouper;
class Player0HandGuideSteps;
class Player0HandLayouter;
class Player0GroupFrameManager;

// The human's hand on screen, on the table's child "Player0Pile": 13 card views (14 between a
// draw and the discard) in sequences, sets and single cards on two rows. It deals the hand,
// applies the evaluator's best grouping, takes a drawn card in, lets the player regroup by drag
// and drop, discards (by button, by drag, on time-out, before a declare) and reports the points
// shown. The cards themselves belong to the human seat; the views come from the table's pool.
//
// Children bound by name: "FirstRowParent" and "SecondRowParent" (the row rectangles),
// "CardParent" (parent of the hand's card views), "GroupPool", "Player0Gesture" (the touch
// receiver) and "FrameManager" (the group frames). The dealing, the grouping, the layout passes,
// the touches and the guide steps are parts of their own; this class keeps the card views, the
// focus and the discards, and speaks for them all. Main thread only.
class Player0HandGroupManager final : public engine::Component {
public:
    static constexpr std::string_view GroupTemplate = "GameBoards_HandGroupItem";
    static constexpr int InitialGroups = 14;
    static constexpr float FirstSortDelay = 0.5f;
    static constexpr float DealStagger = 0.08f;
    static constexpr float GuideTimeout = 10;
    static constexpr std::string_view ToastAlreadyBestSort = "It's already the best sort.";
    static constexpr std::string_view ToastDrawFirst = "Draw or pick-up a card.";

    using Completed = std::function<void()>;
    using Changed = std::function<void(bool)>;

    Player0HandGroupManager();
    ~Player0HandGroupManager() override;

    void BindTable(const TableContext& table) { table_ = table; }

    // True while the hand ignores touches: at creation, from the deal and every layout pass
    // until the pass has finished, after Clear, and for good once the round is over.
    bool gestureLocked = true;

    Player0Gesture* player0Gesture() const { return player0Gesture_.Get(); }
    Player0GroupFrameManager* player0GroupFrameManager() const { return frameManager_.Get(); }
    // Every card view of the hand, in the order they came in.
    std::vector<CardComponent*> HandViews() const;
    int HandViewCount() const { return static_cast<int>(handViews_.size()); }
    HandRow& firstRowGroups() { return firstRow_; }
    HandRow& secondRowGroups() { return secondRow_; }
    CardComponent* focusedCard() const { return focusedCard_.Get(); }
    std::vector<CardComponent*> highlightedCards() const;
    engine::Node* CardParent() const { return cardParent_.Get(); }

    // --- The round's calls ---
    // Deals the cards from the closed pile to their places; the task ends when the last card
    // is on its way, `completed` runs when the last has landed.
    engine::Task<> AsyncSetInitCards(std::vector<rummy::CardData*> cards, Completed completed);
    void UpdateWildCard();
    void FirstAutoBestSortHandCards(Completed completed);
    void BestSortAsGroups(Completed completed, Changed changed);
    void OnBestSortClick();
    void OnDrawComplete(rummy::CardData* card);
    void SortInBackground();
    void DiscardSelectedCard();
    void DiscardOneCardThenDeclare();
    // Discards the view of that very card (matched by identity); with declare, the round ends
    // with the human as winner when the 13 cards left score 0 points.
    void AutoDiscardOneCard(rummy::CardData* card, bool declare);
    bool HaveFocusedCard() const { return focusedCard_.IsAlive(); }
    CardComponent* GetCardComponentByCardData(const rummy::CardData* card) const;
    CardComponent* FindCard(int id) const;
    void FocusCard(CardComponent* card, bool force);
    engine::Vector3 ToCardParentLocalPosition(engine::Vector3 world) const;
    void Clear();

    // --- Groups ---
    // The grouping pass: new groups from the pool (not yet in a row) holding the cards in order.
    std::vector<Player0HandGroup*> SplitIntoGroups(std::span<CardComponent* const> cards);
    // Replaces the group in its row by the groups of its cards; true when it fell apart. The
    // caller recycles the old group object.
    bool RegroupGroup(Player0HandGroup* group);
    void RemoveFocusedCardFromGroup();
    void InsertDrawnCard(CardComponent* card);
    void UpdateGroupLifeTypes();
    int CalcHandGroupScores() const;
    void ApplyGroupInfo(const rummy::HandGroupInfo& info, Completed completed, Changed changed);
    Player0HandGroup* CreateGroup();
    void RecycleGroup(Player0HandGroup* group);

    // --- Layout ---
    void RefreshLayout(Completed completed, Completed afterLayout);
    void LayoutRow(HandRow& row, Completed completed);

    // --- Gestures ---
    void OnPointerDown(engine::Vector2 screenPoint);
    void OnDrag(engine::Vector2 screenPoint);
    void OnEndDrag(engine::Vector2 screenPoint);
    // Discards the focused card when the hand holds 14 cards and either `force` or the point
    // lies on the discard pile's drop area; false changes nothing.
    bool TryDiscardFocusedCard(engine::Vector2 screenPoint, bool force, bool declare);
    void DropFocusedCard();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    friend class Player0HandDealer;
    friend class Player0HandGrouper;
    friend class Player0HandLayouter;
    friend class Player0HandDragDrop;
    friend class Player0HandGuideSteps;

    void BindChildren();
    void AfterDiscard();
    void OnDiscardFlightLanded(bool declared);
    void SetDiscardButtonUsable(bool usable);
    void RecycleView(CardComponent* view);
    bool IsRoundOver() const;
    GamePlayer0* HumanSeat() const;
    CardsManager* Piles() const;
    CardMoveManager* Flights() const;
    GameBoardBottomArea* BottomArea() const;
    GameAudioSounds* Sounds() const;
    GameModel* Model() const;
    GuideHolder* Guide() const;
    engine::Camera* UiCamera() const;
    engine::Vector3 ScreenToWorld(engine::Vector2 screenPoint) const;
    engine::Vector2 WorldToScreen(engine::Vector3 world) const;
    void ShowToast(std::string_view text) const;

    engine::Handle<engine::Node> firstRowParent_;
    engine::Handle<engine::Node> secondRowParent_;
    engine::Handle<engine::Node> cardParent_;
    engine::Handle<engine::Node> groupPoolParent_;
    engine::Handle<Player0Gesture> player0Gesture_;
    engine::Handle<Player0GroupFrameManager> frameManager_;
    engine::Handle<GamePlayer0> player0_;
    TableContext table_;

    std::vector<engine::Handle<CardComponent>> handViews_;
    HandRow firstRow_;
    HandRow secondRow_;
    engine::Handle<CardComponent> focusedCard_;
    std::shared_ptr<HandGroupContext> context_;

    // The five jobs of the hand, each in a part of its own.
    std::unique_ptr<Player0HandDealer> dealer_;
    std::unique_ptr<Player0HandGrouper> grouper_;
    std::unique_ptr<Player0HandLayouter> layout_;
    std::unique_ptr<Player0HandDragDrop> dragDrop_;
    std::unique_ptr<Player0HandGuideSteps> guide_;
};

}  // namespace quillo
