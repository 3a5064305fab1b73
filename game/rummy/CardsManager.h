#pragma once

#include <memory>
#include <vector>

#include "engine/assets/AssetHandle.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Tween.h"
#include "game/frame/startup/AssetGroup.h"
#include "game/rummy/TableContext.h"
#include "game/rummy/rules/CardsManager.h"

namespace engine {
class Button;
class Sprite;
class Image;
class Node;
}  // namespace engine

namespace quillo {

class CardComponent;
class CardMoveManager;
class GameModel;

using rummy::CardData;

// The table's piles on screen: the pile logic of the rules, plus the wild card and the top
// discard shown face up, the human's two draw buttons with their blinking hints and refusal
// toasts, and the pool of card views. On the table's child "CardsManager", which also carries the
// card flights. Its children: "Pool", "WildCard", "ClosedCardDraw", "DiscardCardDraw",
// "DiscardTopCard", "ClosedBlinkFrame" and "DiscardBlinkFrame". Main thread only.
class CardsManager final : public engine::Component, public rummy::CardsManager {
public:
    static constexpr int kPoolSize = 18;
    static constexpr float kBlinkStep = 0.5f;
    static constexpr float kRecommendStep = 0.3f;

    CardsManager(GameModel& model, rummy::RandomSource& random);

    CardMoveManager* cardMoveManager() const { return cardMoveManager_.Get(); }
    void BindTable(const TableContext& table) { table_ = table; }

    // Loads the deal table and chooses its row by the coin pool.
    void LoadDealTable();

    // Shows the wild card face up and refreshes the top discard.
    void MakeJokerCard();
    // The top discard face up on "DiscardTopCard", or the view hidden when the pile is empty.
    void UpdateDropTopCardBeforeDraw();
    void UpdateDiscardTopCardAfterDiscard();
    // A refill or an exchange may have emptied the discard pile: its view follows.
    void SyncDiscardTopWithPile();
    engine::Vector3 GetClosedCardPosition() const;
    engine::Vector3 GetDiscardedCardPosition() const;
    // Hides the blink frames, the wild card and the top discard.
    void Clear();

    // The robot's exchange when its hand would win under newbie protection.
    void ExchangeSomeCards(std::vector<CardData*>& hand);

    // --- Card views ---
    CardComponent* GetCard();
    void RecycleCard(CardComponent* view);
    int PooledCount() const { return static_cast<int>(pool_.size()); }

    // --- The human's draw buttons ---
    void EnablePlayer0Draw(bool closed, bool discardCanGroup);
    bool ClosedDrawEnabled() const { return closedDrawEnabled_; }
    bool DiscardDrawEnabled() const { return discardDrawEnabled_; }
    bool TopDiscardCardCanGroup = false;
    void OnClosedPileClick();
    void OnDiscardPileClick();
    void DoDrawClosedCard();
    void DoDrawDiscardCard();

    // The card the robot before the human discards to feed it, or null.
    CardData* FindACardToFeedPlayer0(std::vector<CardData*>& robotHand);

    CardComponent* WildCardView() const;
    CardComponent* DiscardTopView() const;
    bool HintsRunning() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // A tap on a pile that may not be drawn from says why, when the human can do something.
    void ToastRefusedDraw();
    void BindChildren();
    CardComponent* CreateView();
    void ShowTopDiscard();
    std::vector<std::vector<CardData*>*> RobotHands(const std::vector<CardData*>* except);

    void StartDrawHints();
    void StopDrawHints();
    void BlinkClosedPile();
    void BlinkDiscardPile();
    void PlayDiscardRecommend();
    void HideFrame(const engine::Handle<engine::Image>& frame);

    GameModel& gameModel_;
    TableContext table_;
    AssetGroup assetGroup_;
    engine::AssetHandle<engine::Template> cardTemplate_;
    engine::Handle<CardMoveManager> cardMoveManager_;
    engine::Handle<engine::Node> poolParent_;
    engine::Handle<CardComponent> wildCard_;
    engine::Handle<CardComponent> discardTopCard_;
    engine::Handle<engine::Button> closedCardDraw_;
    engine::Handle<engine::Button> discardCardDraw_;
    engine::Handle<engine::Image> closedBlinkFrame_;
    engine::Handle<engine::Image> discardBlinkFrame_;
    std::vector<engine::Handle<CardComponent>> pool_;
    std::vector<std::shared_ptr<engine::Sprite>> recommendFrames_;

    bool closedDrawEnabled_ = false;
    bool discardDrawEnabled_ = false;
    engine::Sequence closedBlink_;
    engine::Sequence discardBlink_;
    engine::Sequence discardRecommend_;
    bool destroyed_ = false;
};

}  // namespace quillo
