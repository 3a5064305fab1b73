/*
 * Runs the visible side of the card piles: a pool of card views, the wild card and top discard
 * views, and the human's draw buttons with their hints. Awake binds the table's nodes, connects
 * the flights to the pile refreshes and loads the deal table; Start then fills the pool and closes
 * the draw. EnablePlayer0Draw is the switch for a turn: it sets the two flags that the click
 * handlers test and starts or stops the hints. The card rules themselves stay in the base class,
 * and the views are refreshed from its data.
 */
#include "game/rummy/CardsManager.h"

#include <string>

#include "engine/assets/Template.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "game/config/TableLoader.h"
#include "game/config/TbTables.h"
#include "game/data/UserCacheData.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/rummy/CardAssetCacheMgr.h"
#include "game/rummy/CardComponent.h"
#include "game/rummy/CardMoveManager.h"
#include "game/rummy/GameAudioSounds.h"
#include "game/rummy/GamePlayer0.h"
#include "game/rummy/RummyCardComponents.h"

namespace quillo {
namespace {

constexpr int kClosedBlinkLoops = 1000000;
// Used by both hints on the discard pile, the blink and the recommend animation.
constexpr int kDiscardBlinkLoops = 100000;
constexpr int kRecommendFrames = 9;
constexpr std::string_view kCardTemplate = "GameBoards_Card";
constexpr std::string_view kRecommendSheet = "GameBoards_Recommend";
constexpr std::string_view kFocusSprite = "Foucs";

void Toast(std::string text) {
    LumoEventBus::DispatchDeferred<EventID::OnShowToast>(std::move(text), 0.0f, 100.0f);
}

// Compares ids, so a card that is merely this round's wild card is not matched unless it has one
// of these two ids. Null counts as no joker.
bool IsPaperJoker(const CardData* card) {
    return card && (card->id == rummy::GameModel::Joker1 || card->id == rummy::GameModel::Joker2);
}

// A sprite that did not load leaves the image as it was. The image is resized because sprites of
// different sizes may follow each other in it.
void ShowSprite(engine::Image* image, std::shared_ptr<engine::Sprite> sprite) {
    if (!image || !sprite) return;
    image->sprite = std::move(sprite);
    image->SetNativeSize();
}

}  // namespace

CardsManager::CardsManager(GameModel& model, rummy::RandomSource& random)
    : rummy::CardsManager(model, random), gameModel_(model) {}

void CardsManager::Awake() {
    BindChildren();
    cardMoveManager_ = GetNode().GetOrAddComponent<CardMoveManager>();
    // The hooks hold a handle instead of this, so a flight that lands after this object is
    // destroyed finds null and does nothing.
    engine::Handle<CardsManager> self(this);
    cardMoveManager_->SetDiscardTopHooks(
        [self] {
            if (CardsManager* cards = self.Get()) cards->UpdateDropTopCardBeforeDraw();
        },
        [self] {
            if (CardsManager* cards = self.Get()) cards->UpdateDiscardTopCardAfterDiscard();
        });
    LoadDealTable();
}

void CardsManager::BindChildren() {
    engine::Node& node = GetNode();
    auto find = [&](std::string_view name) {
        engine::Node* found = FindBoundNode(node, name);
        if (!found) engine::LogError("CardsManager: the table has no \"{}\"", name);
        return found;
    };
    // A card view is added to a node that lacks one, while images and buttons are only looked up.
    // Whatever is not found stays a null handle, which the methods below test before use.
    auto view = [&](std::string_view name) -> engine::Handle<CardComponent> {
        engine::Node* found = find(name);
        return found ? found->GetOrAddComponent<CardComponent>() : nullptr;
    };
    auto image = [&](std::string_view name) -> engine::Handle<engine::Image> {
        engine::Node* found = find(name);
        return found ? found->GetComponent<engine::Image>() : nullptr;
    };
    auto button = [&](std::string_view name) -> engine::Handle<engine::Button> {
        engine::Node* found = find(name);
        return found ? found->GetComponent<engine::Button>() : nullptr;
    };
    poolParent_ = find("Pool");
    wildCard_ = view("WildCard");
    discardTopCard_ = view("DiscardTopCard");
    closedCardDraw_ = button("ClosedCardDraw");
    discardCardDraw_ = button("DiscardCardDraw");
    closedBlinkFrame_ = image("ClosedBlinkFrame");
    discardBlinkFrame_ = image("DiscardBlinkFrame");

    engine::Handle<CardsManager> self(this);
    if (engine::Button* closed = closedCardDraw_.Get())
        closed->onClick.AddListener([self] {
            if (CardsManager* cards = self.Get()) cards->OnClosedPileClick();
        });
    if (engine::Button* discard = discardCardDraw_.Get())
        discard->onClick.AddListener([self] {
            if (CardsManager* cards = self.Get()) cards->OnDiscardPileClick();
        });
}

// None of the failures here stops the table: without the asset, a readable table or rows, the
// method returns with no deal table loaded.
void CardsManager::LoadDealTable() {
    auto asset = assetGroup_.LoadAssetSync<engine::TextAsset>(TbDealCards::kAssetName);
    std::shared_ptr<engine::TextAsset> bytes = asset.Result();
    if (!bytes) {
        engine::LogError(
            "CardsManager: the deal table {} does not load; hands are dealt from "
            "patterns alone",
            TbDealCards::kAssetName);
        return;
    }
    auto table = TableLoader::Read<TbDealCards>(bytes->GetBytes());
    if (!table) return;
    // A player under newbie protection is given a pool of 0 in place of the cached coin pool.
    const std::int64_t pool =
        gameModel_.IsInNewbieProtect() ? 0 : UserCacheData::Instance().GetCoinPool();
    if (!DealMaker().LoadDealTable(table->DataList(), pool))
        engine::LogError("CardsManager: the deal table {} has no rows", TbDealCards::kAssetName);
}

void CardsManager::Start() {
    // Decoding the sheet on the first hint would stall a frame of play; the table's loading
    // screen covers it here.
    auto sheet = assetGroup_.LoadSubAssetsSync<engine::Sprite>(kRecommendSheet);
    recommendFrames_.clear();
    // The sheet's sprites are named "1" to "9", so the count starts at 1. They are stored in
    // playing order.
    for (int i = 1; i <= kRecommendFrames; ++i)
        recommendFrames_.push_back(sheet.GetSubAssetObject(std::to_string(i)));
    Clear();
    // Creates the views ahead of play and passes each through RecycleCard, so they start out
    // hidden and reset like any returned view.
    for (int i = 0; i < kPoolSize; ++i) {
        if (CardComponent* created = CreateView()) RecycleCard(created);
    }
    EnablePlayer0Draw(false, false);
}

void CardsManager::OnDestroy() {
    // Set before the hints are stopped, because StopDrawHints also hides the frames and HideFrame
    // must not touch their nodes during teardown.
    destroyed_ = true;
    StopDrawHints();
    assetGroup_.ReleaseAll();
}

// Loads the template on first use and keeps it for later views. Returns null when the pool node is
// missing or the template cannot be instantiated, so callers have to test the result.
CardComponent* CardsManager::CreateView() {
    engine::Node* parent = poolParent_.Get();
    if (!parent) return nullptr;
    if (!cardTemplate_.IsValid())
        cardTemplate_ = assetGroup_.LoadAssetSync<engine::Template>(kCardTemplate);
    engine::Node* node = cardTemplate_.Result() ? cardTemplate_.InstantiateSync(parent) : nullptr;
    if (!node) {
        engine::LogError("CardsManager: the card view {} does not load: {}", kCardTemplate,
                         cardTemplate_.Error());
        return nullptr;
    }
    engine::RectTransform& rect = node->Rect();
    rect.SetLocalPosition({0, 0, 0});
    rect.localEulerAngles = {};
    rect.SetUniformScale(1);
    return node->GetOrAddComponent<CardComponent>();
}

// Takes views from the back of the pool and drops handles whose view has been destroyed in the
// meantime. With two handles left and the last one dead, that one is discarded and the other
// returned. An empty pool creates a new view, so kPoolSize is a starting stock and not a limit.
// May return null.
CardComponent* CardsManager::GetCard() {
    while (!pool_.empty()) {
        engine::Handle<CardComponent> pooled = pool_.back();
        pool_.pop_back();
        if (CardComponent* view = pooled.Get()) {
            view->GetNode().SetActive(true);
            return view;
        }
    }
    CardComponent* view = CreateView();
    if (view) view->GetNode().SetActive(true);
    return view;
}

// Resets the view fully, so GetCard can hand it out without knowing its last use. If the pool node
// is gone, the view keeps its parent but is still pooled.
void CardsManager::RecycleCard(CardComponent* view) {
    if (!view) return;
    view->OnReturnToPool();
    view->GroupId = rummy::GameModel::InvalidGroupId;
    engine::Node& node = view->GetNode();
    if (engine::Node* parent = poolParent_.Get()) node.SetParent(parent, false);
    node.Rect().SetLocalPosition({0, 0, 0});
    node.Rect().localEulerAngles = {};
    node.Rect().SetUniformScale(1);
    node.SetActive(false);
    // Returning a view twice must not store it twice, or GetCard would later give the same view to
    // two owners.
    for (const auto& pooled : pool_)
        if (pooled.Get() == view) return;
    pool_.emplace_back(view);
}

CardComponent* CardsManager::WildCardView() const {
    return wildCard_.Get();
}

CardComponent* CardsManager::DiscardTopView() const {
    return discardTopCard_.Get();
}

// Without wild card data the wild view is left as it is; the top discard is refreshed in either
// case.
void CardsManager::MakeJokerCard() {
    if (CardComponent* view = wildCard_.Get()) {
        if (CardData* wild = WildCardData()) {
            view->SetCardData(wild, true);
            view->UpdateJokerCard();
            view->GetNode().SetActive(true);
        }
    }
    UpdateDiscardTopCardAfterDiscard();
}

void CardsManager::ShowTopDiscard() {
    CardComponent* view = discardTopCard_.Get();
    if (!view) return;
    CardData* top = TopDiscardCard();
    // An empty pile is recognised by the model's invalid card object, compared by address, and not
    // by null.
    if (top == gameModel_.InvalidCard()) {
        view->GetNode().SetActive(false);
        return;
    }
    view->SetCardData(top, true);
    view->UpdateJokerCard();
    view->GetNode().SetActive(true);
}

// Shows whatever the pile data holds as its top at this moment, so the drawn card must already
// have left the pile for the one beneath it to appear.
void CardsManager::UpdateDropTopCardBeforeDraw() {
    ShowTopDiscard();
}

void CardsManager::UpdateDiscardTopCardAfterDiscard() {
    ShowTopDiscard();
}

// Only ever hides the view. A pile that still has cards is left to the flight hooks, so the
// picture does not change ahead of a landing card.
void CardsManager::SyncDiscardTopWithPile() {
    CardComponent* view = discardTopCard_.Get();
    if (view && DiscardPile().empty() && view->GetNode().ActiveSelf())
        view->GetNode().SetActive(false);
}

// Falls back to the table's own position when the button is missing.
engine::Vector3 CardsManager::GetClosedCardPosition() const {
    if (engine::Button* pile = closedCardDraw_.Get()) return pile->GetNode().Rect().Position();
    return GetNode().Rect().Position();
}

engine::Vector3 CardsManager::GetDiscardedCardPosition() const {
    if (engine::Button* pile = discardCardDraw_.Get()) return pile->GetNode().Rect().Position();
    return GetNode().Rect().Position();
}

void CardsManager::Clear() {
    HideFrame(discardBlinkFrame_);
    HideFrame(closedBlinkFrame_);
    if (CardComponent* wild = wildCard_.Get()) wild->GetNode().SetActive(false);
    if (CardComponent* top = discardTopCard_.Get()) top->GetNode().SetActive(false);
}

// The base class makes the exchange in the data; if that leaves the discard pile empty, its top
// view is hidden here.
void CardsManager::ExchangeSomeCards(std::vector<CardData*>& hand) {
    rummy::CardsManager::ExchangeSomeCards(hand);
    SyncDiscardTopWithPile();
}

// Collects pointers to the robots' live hands, not copies, so they are valid only while the seats
// exist. The hand to leave out is recognised by address, not by content; with null every working
// robot's hand is returned.
std::vector<std::vector<CardData*>*> CardsManager::RobotHands(
    const std::vector<CardData*>* except) {
    std::vector<std::vector<CardData*>*> hands;
    for (GamePlayer* seat : gameModel_.WorkingGamePlayers())
        if (!seat->IsPlayer0() && &seat->handCards() != except) hands.push_back(&seat->handCards());
    return hands;
}

// The human's hand lists the cards that would help it, and the base class then searches with the
// robot's own hand and those of the other robots kept apart. Returns null when there is no human
// seat.
CardData* CardsManager::FindACardToFeedPlayer0(std::vector<CardData*>& robotHand) {
    GamePlayer0* human = gameModel_.player0();
    if (!human) return nullptr;
    std::vector<CardData*> wanted;
    human->Hand().SearchCardsForFeed(wanted);
    auto others = RobotHands(&robotHand);
    return rummy::CardsManager::FindACardToFeedPlayer0(robotHand, wanted, others);
}

// --- The human's draw buttons ---

void CardsManager::EnablePlayer0Draw(bool closed, bool discardCanGroup) {
    // The discard pile can be drawn from only while the closed pile can, and only if it holds a
    // card: closed = true with an empty pile enables just the closed draw.
    closedDrawEnabled_ = closed;
    // Stored before StartDrawHints, which reads it to choose the hint for the discard pile.
    TopDiscardCardCanGroup = discardCanGroup;
    if (closed) {
        discardDrawEnabled_ = !DiscardPile().empty();
        StartDrawHints();
    } else {
        discardDrawEnabled_ = false;
        StopDrawHints();
    }
}

// The flag, not the button's state, decides whether a click draws, so a refused click can still be
// answered with a message.
void CardsManager::OnClosedPileClick() {
    if (closedDrawEnabled_) {
        DoDrawClosedCard();
    } else {
        ToastRefusedDraw();
    }
}

void CardsManager::OnDiscardPileClick() {
    if (discardDrawEnabled_) {
        DoDrawDiscardCard();
    } else {
        ToastRefusedDraw();
    }
}

// Says nothing when there is no current player, or when it is the human's turn and the hand is not
// yet at PlayerMaxCardNum.
void CardsManager::ToastRefusedDraw() {
    GamePlayer* current = gameModel_.currentPlayer();
    if (!current) return;
    if (!current->IsPlayer0())
        Toast("It is not your turn to draw.");
    else if (current->handCards().size() ==
             static_cast<std::size_t>(rummy::GameModel::PlayerMaxCardNum))
        Toast("You need to discard a card.");
}

void CardsManager::DoDrawClosedCard() {
    if (GameAudioSounds* sounds = table_.gameAudioSounds.Get()) sounds->PlayDrawClosedCard();
    StopDrawHints();
    if (GamePlayer0* human = gameModel_.player0()) human->Player0DrawClosedCard();
    // Closes both piles once the card is taken, so further clicks are refused until the draw is
    // enabled again.
    EnablePlayer0Draw(false, false);
}

void CardsManager::DoDrawDiscardCard() {
    if (GameAudioSounds* sounds = table_.gameAudioSounds.Get()) sounds->PlayDrawDiscardCard();
    StopDrawHints();
    if (IsPaperJoker(TopDiscardCard())) {
        Toast("Can not draw JOKER card!");
        // Leaves without closing the draw, so the human can still take a card from the closed pile
        // this turn.
        return;
    }
    if (GamePlayer0* human = gameModel_.player0()) human->Player0DrawDiscardedCard();
    EnablePlayer0Draw(false, false);
}

// --- Hints ---

bool CardsManager::HintsRunning() const {
    return closedBlink_.IsActive() || discardBlink_.IsActive() || discardRecommend_.IsActive();
}

void CardsManager::HideFrame(const engine::Handle<engine::Image>& frame) {
    if (destroyed_) return;
    if (engine::Image* image = frame.Get()) image->GetNode().SetActive(false);
}

void CardsManager::StartDrawHints() {
    BlinkClosedPile();
    // Both hints use the same frame image, so only one of them is started.
    if (TopDiscardCardCanGroup)
        PlayDiscardRecommend();
    else
        BlinkDiscardPile();
}

void CardsManager::StopDrawHints() {
    closedBlink_.Kill();
    discardBlink_.Kill();
    discardRecommend_.Kill();
    // A kill can fall in the half of the blink where the frame is visible, so the frames are
    // hidden after the sequences have ended.
    HideFrame(closedBlinkFrame_);
    HideFrame(discardBlinkFrame_);
}

// Starts from a hidden frame, then shows and hides it, one kBlinkStep each, so a full blink lasts
// two steps. Any earlier blink is killed first, which keeps repeated calls from stacking. Nothing
// starts if the pile cannot be interacted with.
void CardsManager::BlinkClosedPile() {
    closedBlink_.Kill();
    HideFrame(closedBlinkFrame_);
    engine::Button* pile = closedCardDraw_.Get();
    engine::Image* frame = closedBlinkFrame_.Get();
    if (!pile || !frame || !pile->IsInteractable()) return;
    engine::Handle<engine::Image> target(frame);
    closedBlink_ = engine::NewSequence();
    closedBlink_.AppendInterval(kBlinkStep)
        .AppendCallback([target] {
            if (engine::Image* f = target.Get()) f->GetNode().SetActive(true);
        })
        .AppendInterval(kBlinkStep)
        .AppendCallback([target] {
            if (engine::Image* f = target.Get()) f->GetNode().SetActive(false);
        });
    closedBlink_.SetLoops(kClosedBlinkLoops).SetLink(GetNode());
}

void CardsManager::BlinkDiscardPile() {
    discardBlink_.Kill();
    HideFrame(discardBlinkFrame_);
    engine::Button* pile = discardCardDraw_.Get();
    engine::Image* frame = discardBlinkFrame_.Get();
    if (!pile || !frame || !pile->IsInteractable()) return;
    // The recommend animation leaves one of its own frames in this image, so the focus sprite is
    // put back before blinking.
    if (CardAssetCacheMgr* cache = table_.cardAssetCacheMgr.Get())
        ShowSprite(frame, cache->LoadSubSprite(kFocusSprite));
    engine::Handle<engine::Image> target(frame);
    discardBlink_ = engine::NewSequence();
    discardBlink_.AppendInterval(kBlinkStep)
        .AppendCallback([target] {
            if (engine::Image* f = target.Get()) f->GetNode().SetActive(true);
        })
        .AppendInterval(kBlinkStep)
        .AppendCallback([target] {
            if (engine::Image* f = target.Get()) f->GetNode().SetActive(false);
        });
    discardBlink_.SetLoops(kDiscardBlinkLoops).SetLink(GetNode());
}

// Keeps the frame visible and swaps its sprite after every kRecommendStep, so nine frames make a
// loop of nine steps. The frames come from Start.
void CardsManager::PlayDiscardRecommend() {
    discardRecommend_.Kill();
    engine::Image* frame = discardBlinkFrame_.Get();
    if (!frame) return;
    frame->GetNode().SetActive(true);
    engine::Handle<engine::Image> target(frame);
    discardRecommend_ = engine::NewSequence();
    for (const auto& sprite : recommendFrames_) {
        // Each callback holds its own copy of the sprite, so the animation does not depend on
        // recommendFrames_ staying unchanged. A null sprite simply keeps the previous picture for
        // one more step.
        discardRecommend_.AppendInterval(kRecommendStep).AppendCallback([target, sprite] {
            ShowSprite(target.Get(), sprite);
        });
    }
    discardRecommend_.SetLoops(kDiscardBlinkLoops).SetLink(GetNode());
}

}  // namespace quillo
