#include "game/rummy/Player0HandGroupManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "engine/core/Node.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/config/BuildConfig.h"
#include "game/data/UserCacheData.h"
#include "game/frame/events/EventID.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/guide/GuideHolder.h"
#include "game/frame/ui/LumoButton.h"
#include "game/rummy/CardComponent.h"
#include "game/rummy/CardMoveManager.h"
#include "game/rummy/CardViewConstants.h"
#include "game/rummy/CardsManager.h"
#include "game/rummy/GameAudioSounds.h"
#include "game/rummy/GameBoardBottomArea.h"
#include "game/rummy/GameInactivityGuide.h"
#include "game/rummy/GameModel.h"
#include "game/rummy/GamePlayer0.h"
#include "game/rummy/GameRuntime.h"
#include "game/rummy/HandGroupRules.h"
#include "game/rummy/HandLayout.h"
#include "game/rummy/Player0Gesture.h"
#include "game/rummy/Player0GroupFrameManager.h"
#include "game/rummy/RummyCardComponents.h"
#include "game/rummy/RummyEvents.h"

namespace quillo {

using rummy::CardData;
using rummy::HandGroupInfo;
using rummy::HandGroupType;

namespace {

constexpr engine::Vector2 kButtonHole{268.8f, 121.6f};
constexpr engine::Vector2 kCardHole{121.6f, 172.8f};
// The card the guide's pick step points at: the jack of spades of the first deck.
constexpr int kGuideCardId = 49;
constexpr float kGuideSortWait = 1;
constexpr float kGuideDiscardWait = 0.3f;
// A resting place moved less than this counts as unchanged by a sort.
constexpr float kChangedDistance = 0.1f;

std::vector<const CardData*> DatasOf(std::span<CardComponent* const> cards) {
    std::vector<const CardData*> datas;
    datas.reserve(cards.size());
    for (CardComponent* card : cards) datas.push_back(card->GetCardData());
    return datas;
}

float Distance(engine::Vector3 a, engine::Vector3 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

// --- Creation ---------------------------------------------------------------------------------

void Player0HandGroupManager::Awake() {
    context_ = std::make_shared<HandGroupContext>();
    BindChildren();
    context_->cardParent = cardParent_;
    context_->frameManager = frameManager_;
    firstRow_.parent = firstRowParent_;
    secondRow_.parent = secondRowParent_;

    groupTemplate_ = assetGroup_.LoadAssetSync<engine::Template>(GroupTemplate);
    if (!groupTemplate_.Result()) {
        engine::LogError("Player0HandGroupManager: no group template \"{}\": {}", GroupTemplate,
                         groupTemplate_.Error());
    }
    engine::Handle<Player0HandGroupManager> self(this);
    groupPool_ = std::make_unique<engine::ObjectPool<engine::Handle<Player0HandGroup>>>(
        [self] { return engine::Handle<Player0HandGroup>(self ? self->CreateGroup() : nullptr); },
        engine::ObjectPool<engine::Handle<Player0HandGroup>>::Hook{},
        [self](engine::Handle<Player0HandGroup>& group) {
            if (!group) return;
            group->Reset();
            if (self && self->groupPoolParent_) {
                group->GetNode().SetParent(self->groupPoolParent_.Get(), false);
            }
        });
}

void Player0HandGroupManager::BindChildren() {
    engine::Node& node = GetNode();
    auto bind = [&](std::string_view name) -> engine::Node* {
        engine::Node* child = FindInSubtree(node, name);
        if (!child)
            engine::LogError("Player0HandGroupManager: {} has no \"{}\"", node.Path(), name);
        return child;
    };
    firstRowParent_ = bind("FirstRowParent");
    secondRowParent_ = bind("SecondRowParent");
    cardParent_ = bind("CardParent");
    groupPoolParent_ = bind("GroupPool");
    if (engine::Node* gesture = bind("Player0Gesture")) {
        player0Gesture_ = gesture->GetOrAddComponent<Player0Gesture>();
        player0Gesture_->player0HandGroupManager = this;
    }
    if (engine::Node* frames = bind("FrameManager")) {
        frameManager_ = frames->GetOrAddComponent<Player0GroupFrameManager>();
    }
}

void Player0HandGroupManager::Start() {
    for (int i = 0; i < InitialGroups; ++i) {
        if (Player0HandGroup* group = CreateGroup()) groupPool_->Release(group);
    }
    if (GameModel* model = Model()) player0_ = model->player0();
}

void Player0HandGroupManager::OnDestroy() {
    firstSortDelay_.Kill();
    guideDelay_.Kill();
    assetGroup_.ReleaseAll();
}

Player0HandGroup* Player0HandGroupManager::CreateGroup() {
    engine::Node* parent = groupPoolParent_ ? groupPoolParent_.Get() : &GetNode();
    engine::Node* node = groupTemplate_.Result() ? groupTemplate_.InstantiateSync(parent) : nullptr;
    // Without the template the hand still works with bare group objects.
    if (!node) node = parent->AddChild();
    node->SetName("group_" + std::to_string(groupsMade_));
    engine::RectTransform& rect = node->Rect();
    rect.SetLocalPosition({0, 0, 0});
    rect.localScale = engine::Vector3::One();
    rect.localEulerAngles = {};
    Player0HandGroup* group = node->GetOrAddComponent<Player0HandGroup>();
    group->GroupNumber = groupsMade_++;
    group->SetContext(context_);
    return group;
}

Player0HandGroup* Player0HandGroupManager::TakeGroup(HandRow* row) {
    Player0HandGroup* group = groupPool_->Get().Get();
    if (!group) group = CreateGroup();
    group->RowGroups = row;
    if (row && row->parent) group->GetNode().SetParent(row->parent.Get(), false);
    return group;
}

void Player0HandGroupManager::RecycleGroup(Player0HandGroup* group) {
    if (!group) return;
    if (group->RowGroups) group->RowGroups->Remove(group);
    groupPool_->Release(engine::Handle<Player0HandGroup>(group));
}

// --- Small queries ------------------------------------------------------------------------------

CardsManager* Player0HandGroupManager::Piles() const {
    return table_.cardsManager.Get();
}

CardMoveManager* Player0HandGroupManager::Flights() const {
    CardsManager* piles = Piles();
    return piles ? piles->cardMoveManager() : nullptr;
}

GameBoardBottomArea* Player0HandGroupManager::BottomArea() const {
    return table_.gameBoardBottomArea.Get();
}

GameAudioSounds* Player0HandGroupManager::Sounds() const {
    return table_.gameAudioSounds.Get();
}

GameModel* Player0HandGroupManager::Model() const {
    return table_.gameModel.Get();
}

GuideHolder* Player0HandGroupManager::Guide() const {
    GuideHolder* guide = table_.guideHolder.Get();
    return guide ? guide : GuideHolder::Instance();
}

std::vector<CardComponent*> Player0HandGroupManager::HandViews() const {
    std::vector<CardComponent*> views;
    views.reserve(handViews_.size());
    for (const auto& view : handViews_) {
        if (view) views.push_back(view.Get());
    }
    return views;
}

std::vector<CardComponent*> Player0HandGroupManager::highlightedCards() const {
    std::vector<CardComponent*> cards;
    for (const auto& card : highlightedCards_) {
        if (card) cards.push_back(card.Get());
    }
    return cards;
}

CardComponent* Player0HandGroupManager::GetCardComponentByCardData(const CardData* card) const {
    if (!card) return nullptr;
    for (const auto& view : handViews_) {
        if (view && view->GetCardData() && view->GetCardData()->id == card->id) return view.Get();
    }
    return nullptr;
}

CardComponent* Player0HandGroupManager::FindCard(int id) const {
    for (const auto& view : handViews_) {
        if (view && view->IValue() == id) return view.Get();
    }
    return nullptr;
}

engine::Vector3 Player0HandGroupManager::ToCardParentLocalPosition(engine::Vector3 world) const {
    return cardParent_ ? cardParent_->Rect().InverseTransformPoint(world) : world;
}

GamePlayer0* Player0HandGroupManager::HumanSeat() const {
    if (player0_) return player0_.Get();
    GameModel* model = Model();
    return model ? model->player0() : nullptr;
}

bool Player0HandGroupManager::IsRoundOver() const {
    GameModel* model = Model();
    return model && model->IsGameOver;
}

engine::Camera* Player0HandGroupManager::UiCamera() const {
    auto* canvas = GetNode().GetComponentInParent<engine::Canvas>();
    return canvas ? canvas->EventCamera() : nullptr;
}

engine::Vector3 Player0HandGroupManager::ScreenToWorld(engine::Vector2 screenPoint) const {
    engine::Vector3 world =
        engine::RectTransformUtility::ScreenToWorldPoint(UiCamera(), screenPoint);
    world.z = 0;
    return world;
}

engine::Vector2 Player0HandGroupManager::WorldToScreen(engine::Vector3 world) const {
    return engine::RectTransformUtility::WorldToScreenPoint(UiCamera(), world).XY();
}

void Player0HandGroupManager::ShowToast(std::string_view text) const {
    LumoEventBus::DispatchDeferred<EventID::OnShowToast>(std::string(text), 0.0f, 100.0f);
}

void Player0HandGroupManager::SetDiscardButtonUsable(bool usable) {
    GameBoardBottomArea* bottom = BottomArea();
    if (LumoButton* button = bottom ? bottom->DiscardButton() : nullptr) {
        button->SetInteractable(usable);
    }
}

void Player0HandGroupManager::RecycleView(CardComponent* view) {
    if (!view) return;
    if (CardsManager* piles = Piles()) {
        piles->RecycleCard(view);
    } else {
        view->OnReturnToPool();
        view->GetNode().SetActive(false);
    }
}

// --- The round's calls ---------------------------------------------------------------------------

engine::Task<> Player0HandGroupManager::AsyncSetInitCards(std::vector<CardData*> cards,
                                                          Completed completed) {
    gestureLocked = true;
    GamePlayer0* seat = HumanSeat();
    if (seat) seat->handCards().insert(seat->handCards().end(), cards.begin(), cards.end());

    const int n = static_cast<int>(cards.size());
    if (n == 0) {
        if (completed) completed();
        co_return;
    }
    CardsManager* piles = Piles();
    const engine::Vector3 from = piles ? piles->GetClosedCardPosition() : engine::Vector3{};
    const int firstRow = HandLayout::DealFirstRowCount(n);
    auto remaining = std::make_shared<int>(n);
    engine::Handle<Player0HandGroupManager> self(this);
    auto landed = [remaining, self, completed] {
        if (--*remaining == 0 && self && completed) completed();
    };

    for (int i = 0; i < n; ++i) {
        const bool top = i < firstRow;
        const int inRow = top ? firstRow : n - firstRow;
        const int slot = top ? i : i - firstRow;
        engine::Node* rowParent = top ? firstRowParent_.Get() : secondRowParent_.Get();
        const engine::Vector3 local{HandLayout::DealX(inRow, slot), 0, 0};
        engine::Vector3 target =
            ToCardParentLocalPosition(rowParent ? rowParent->Rect().TransformPoint(local) : local);
        target.z = 0;

        CardComponent* view = piles ? piles->GetCard() : nullptr;
        if (!view || !cardParent_) {
            engine::LogError("Player0HandGroupManager: no card view for the deal");
            landed();
            continue;
        }
        engine::Node& node = view->GetNode();
        node.SetParent(cardParent_.Get(), false);
        node.SetActive(true);
        node.Rect().SetPosition(from);
        node.Rect().localEulerAngles = {};
        node.Rect().localScale = engine::Vector3::One();
        handViews_.emplace_back(view);
        const int finalOrder =
            static_cast<int>(handViews_.size()) + CardViewConstants::CardOrderStart;
        view->FinalLocalPosition = target;
        view->SetCardData(cards[i], true);
        view->UpdateOrder(CardViewConstants::CardOrderFocused, true);
        engine::Handle<CardComponent> handle(view);
        view->DoLocalMove(target, CardViewConstants::DealOneCardDuration)
            .SetDelay(DealStagger * static_cast<float>(i))
            .SetLink(GetNode())
            .OnComplete([handle, finalOrder, landed] {
                if (handle) handle->UpdateOrder(finalOrder, true);
                landed();
            });
        co_await engine::NextFrame(DestroyToken());
    }
    if (seat && BuildConfig::DebugDump()) seat->DumpHandCardsValue();
}

void Player0HandGroupManager::UpdateWildCard() {
    for (CardComponent* view : HandViews()) view->UpdateJokerCard();
}

void Player0HandGroupManager::FirstAutoBestSortHandCards(Completed completed) {
    firstSortDelay_.Kill();
    engine::Handle<Player0HandGroupManager> self(this);
    firstSortDelay_ = engine::DelayedCall(FirstSortDelay, [self, completed] {
        if (!self) return;
        self->BestSortAsGroups(completed, nullptr);
        if (GameBoardBottomArea* bottom = self->BottomArea())
            bottom->BestSortButtonInteractable(true);
    });
    firstSortDelay_.SetLink(GetNode());
}

void Player0HandGroupManager::BestSortAsGroups(Completed completed, Changed changed) {
    GamePlayer0* seat = HumanSeat();
    if (!seat) {
        if (completed) completed();
        return;
    }
    seat->SearchBestAutoGroup();
    ApplyGroupInfo(seat->GetHandGroupInfo(), std::move(completed), std::move(changed));
}

void Player0HandGroupManager::OnBestSortClick() {
    engine::Handle<Player0HandGroupManager> self(this);
    BestSortAsGroups(nullptr, [self](bool changed) {
        if (!changed && self) self->ShowToast(ToastAlreadyBestSort);
    });
}

void Player0HandGroupManager::OnDrawComplete(CardData* card) {
    CardsManager* piles = Piles();
    CardComponent* view = piles ? piles->GetCard() : nullptr;
    if (!view || !cardParent_ || !card) {
        engine::LogError("Player0HandGroupManager: no card view for the drawn card");
        return;
    }
    engine::Node& node = view->GetNode();
    node.SetParent(cardParent_.Get(), false);
    node.SetActive(true);
    node.Rect().localScale = engine::Vector3::One();
    node.Rect().localEulerAngles = {};
    view->SetCardData(card, true);
    view->UpdateJokerCard();
    handViews_.emplace_back(view);
    if (GamePlayer0* seat = HumanSeat()) node.Rect().SetPosition(seat->GetDrawCardPosition());
    view->FinalLocalPosition = node.Rect().LocalPosition();

    FocusCard(nullptr, false);
    InsertDrawnCard(view);
    engine::Handle<Player0HandGroupManager> self(this);
    RefreshLayout(
        [self] {
            if (self) self->GuideAfterDraw();
        },
        nullptr);
}

void Player0HandGroupManager::SortInBackground() {
    GamePlayer0* seat = HumanSeat();
    if (!seat) return;
    seat->SearchBestAutoGroup();
    if (HandViewCount() == rummy::GameModel::PlayerMaxCardNum &&
        seat->GetHandGroupInfo().points == 0) {
        if (GameBoardBottomArea* bottom = BottomArea()) bottom->ShowDeclareButton(true);
    }
}

void Player0HandGroupManager::DiscardSelectedCard() {
    CardComponent* card = focusedCard();
    if (!card) return;
    if (TryDiscardFocusedCard(WorldToScreen(card->Rect().Position()), true, false)) AfterDiscard();
}

void Player0HandGroupManager::DiscardOneCardThenDeclare() {
    GamePlayer0* seat = HumanSeat();
    if (!seat) return;
    AutoDiscardOneCard(seat->FindLeastWeightCardToDiscard(), true);
}

void Player0HandGroupManager::AutoDiscardOneCard(CardData* card, bool declare) {
    CardComponent* view = nullptr;
    for (const auto& candidate : handViews_) {
        if (card && candidate && candidate->GetCardData() == card) view = candidate.Get();
    }
    if (!view) return;
    FocusCard(view, true);
    if (TryDiscardFocusedCard(WorldToScreen(view->Rect().Position()), true, declare))
        AfterDiscard();
}

void Player0HandGroupManager::AfterDiscard() {
    RemoveFocusedCardFromGroup();
    FocusCard(nullptr, false);
    RefreshLayout(nullptr, nullptr);
}

void Player0HandGroupManager::FocusCard(CardComponent* card, bool force) {
    CardComponent* current = focusedCard();
    if (card && card == current && !force) {
        current->OnFocus(false);
        focusedCard_ = nullptr;
        SetDiscardButtonUsable(false);
        return;
    }
    if (current) {
        current->OnFocus(false);
        SetDiscardButtonUsable(false);
    }
    focusedCard_ = card;
    if (card) {
        card->OnFocus(true);
        if (HandViewCount() == rummy::GameModel::PlayerMaxCardNum) SetDiscardButtonUsable(true);
    }
}

void Player0HandGroupManager::Clear() {
    ClearHighlights();
    for (const auto& view : handViews_) RecycleView(view.Get());
    handViews_.clear();
    focusedCard_ = nullptr;
    // The groups still list the views just given back: they go too, and their frames with them.
    for (HandRow* row : {&firstRow_, &secondRow_}) {
        for (Player0HandGroup* group : row->Groups()) RecycleGroup(group);
        row->groups.clear();
    }
    if (frameManager_) frameManager_->UpdateFrames();
    gestureLocked = true;
}

// --- Discards -----------------------------------------------------------------------------------

bool Player0HandGroupManager::TryDiscardFocusedCard(engine::Vector2 screenPoint, bool force,
                                                    bool declare) {
    CardComponent* view = focusedCard();
    if (HandViewCount() != rummy::GameModel::PlayerMaxCardNum || !view || !view->GetCardData()) {
        return false;
    }
    CardMoveManager* flights = Flights();
    if (!force && !(flights && flights->InBigDiscardedArea(screenPoint))) return false;

    if (GameInactivityGuide* idle = table_.gameInactivityGuide.Get()) idle->StopDetect();
    if (GameBoardBottomArea* bottom = BottomArea()) bottom->ShowDeclareButton(false);

    CardData* card = view->GetCardData();
    const engine::Vector3 from = view->Rect().Position();
    if (CardsManager* piles = Piles()) piles->DiscardCard(card);
    if (GameAudioSounds* sounds = Sounds()) sounds->PlayDiscard();
    GamePlayer0* seat = HumanSeat();
    if (seat) seat->Player0DiscardCard(card);
    std::erase_if(handViews_, [&](const auto& v) { return v.Get() == view || !v; });
    RecycleView(view);
    if (seat) seat->SearchBestAutoGroup();

    // The declare flight (and the win it reports) only when the 13 cards left score 0.
    const bool declared = declare && seat && seat->GetHandGroupInfo().points == 0;
    engine::Handle<Player0HandGroupManager> self(this);
    auto landed = [self, declared] {
        if (self) self->OnDiscardFlightLanded(declared);
    };
    if (!flights) {
        landed();
    } else if (declared) {
        flights->Player0DeclareDiscardCard(card, from, landed);
    } else {
        flights->Player0DiscardCard(card, from, landed);
    }
    return true;
}

void Player0HandGroupManager::OnDiscardFlightLanded(bool declared) {
    GamePlayer0* seat = HumanSeat();
    if (seat) seat->OnPlayer0DiscardComplete();
    if (!declared && seat && seat->GetHandGroupInfo().points != 0) {
        if (GameRuntime* runtime = table_.runtime.Get()) runtime->OnPlayerDiscardCompleted();
        return;
    }
    LumoEventBus::DispatchDeferred<EventID::OnGameOver>(rummy::PlayerNo::Player0);
    if (!declared) AfterDiscard();
}

// --- Groups -------------------------------------------------------------------------------------

std::vector<Player0HandGroup*> Player0HandGroupManager::SplitIntoGroups(
    std::span<CardComponent* const> cards) {
    std::vector<CardComponent*> known;
    for (CardComponent* card : cards) {
        if (card && card->GetCardData()) known.push_back(card);
    }
    std::vector<Player0HandGroup*> groups;
    for (const HandGroupRules::GroupCut& cut : HandGroupRules::SplitIntoGroups(DatasOf(known))) {
        Player0HandGroup* group = TakeGroup(nullptr);
        group->groupType = cut.kind;
        for (int i = cut.start; i < cut.start + cut.count; ++i) group->AddCard(known[i]);
        groups.push_back(group);
    }
    return groups;
}

void Player0HandGroupManager::InsertGroups(HandRow& row, int index,
                                           const std::vector<Player0HandGroup*>& groups) {
    for (Player0HandGroup* group : groups) {
        group->RowGroups = &row;
        if (row.parent) group->GetNode().SetParent(row.parent.Get(), false);
        row.Insert(index++, group);
    }
}

bool Player0HandGroupManager::RegroupGroup(Player0HandGroup* group) {
    HandRow* row = group ? group->RowGroups : nullptr;
    if (!row) return false;
    const int index = row->IndexOf(group);
    std::vector<Player0HandGroup*> groups = SplitIntoGroups(group->Cards());
    row->Remove(group);
    InsertGroups(*row, index < 0 ? row->Count() : index, groups);
    return groups.size() > 1;
}

Player0HandGroup* Player0HandGroupManager::GroupOf(const CardComponent* card) const {
    for (const HandRow* row : {&firstRow_, &secondRow_}) {
        for (Player0HandGroup* group : row->Groups()) {
            if (group->IsCardInGroup(card)) return group;
        }
    }
    return nullptr;
}

std::vector<Player0HandGroup*> Player0HandGroupManager::AllGroups() const {
    std::vector<Player0HandGroup*> groups = firstRow_.Groups();
    std::vector<Player0HandGroup*> second = secondRow_.Groups();
    groups.insert(groups.end(), second.begin(), second.end());
    return groups;
}

void Player0HandGroupManager::ClearGroupFrameDirty() {
    for (Player0HandGroup* group : AllGroups()) group->GroupFrameDirty = false;
}

void Player0HandGroupManager::RemoveFocusedCardFromGroup() {
    CardComponent* card = focusedCard();
    if (!card) return;
    ClearGroupFrameDirty();
    Player0HandGroup* group = GroupOf(card);
    if (!group) return;
    group->RemoveCard(card);
    if (group->IsSeqOrSet()) {
        HandRow* row = group->RowGroups;
        if (RegroupGroup(group) && row) row->SortByGroupType();
    }
    RecycleGroup(group);
}

void Player0HandGroupManager::MergeIntoSingles(HandRow& row, int runStart, int runLength,
                                               CardComponent* card, const CardComponent* after) {
    std::vector<Player0HandGroup*> run;
    for (int i = runStart; i < runStart + runLength; ++i) {
        if (Player0HandGroup* group = row.At(i)) run.push_back(group);
    }
    std::vector<CardComponent*> cards;
    bool placed = false;
    for (Player0HandGroup* group : run) {
        for (CardComponent* c : group->Cards()) {
            cards.push_back(c);
            if (c == after && !placed) {
                cards.push_back(card);
                placed = true;
            }
        }
    }
    if (!placed) cards.push_back(card);

    std::vector<Player0HandGroup*> groups = SplitIntoGroups(cards);
    for (Player0HandGroup* group : run) RecycleGroup(group);
    InsertGroups(row, runStart, groups);
    for (Player0HandGroup* group : groups) group->ReOrderCards();
    row.SortByGroupType();
}

void Player0HandGroupManager::InsertDrawnCard(CardComponent* card) {
    ClearGroupFrameDirty();
    HandRow& row = secondRow_;
    int runStart = row.Count();
    while (runStart > 0 && row.At(runStart - 1)->groupType == HandGroupType::Single) --runStart;
    MergeIntoSingles(row, runStart, row.Count() - runStart, card, nullptr);
}

void Player0HandGroupManager::UpdateGroupLifeTypes() {
    std::vector<Player0HandGroup*> groups = AllGroups();
    std::vector<HandGroupRules::LifeInput> inputs;
    inputs.reserve(groups.size());
    for (Player0HandGroup* group : groups) {
        inputs.push_back(
            {group->groupType, group->groupType == HandGroupType::Seq && group->IsPureSeq()});
    }
    std::vector<rummy::GroupLife> lives = HandGroupRules::LifeTypes(inputs);
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (groups[i]->IsSeqOrSet()) groups[i]->UpdateGroupFrameType(lives[i]);
    }
}

int Player0HandGroupManager::CalcHandGroupScores() const {
    std::vector<HandGroupRules::ScoreInput> inputs;
    for (Player0HandGroup* group : AllGroups()) {
        int points = 0;
        for (CardComponent* card : group->Cards()) points += card->CardPoint();
        inputs.push_back({group->groupType, group->LifeType, points});
    }
    return HandGroupRules::HandScore(inputs);
}

void Player0HandGroupManager::ApplyGroupInfo(const HandGroupInfo& info, Completed completed,
                                             Changed changed) {
    std::vector<std::pair<engine::Handle<CardComponent>, engine::Vector3>> remembered;
    for (CardComponent* view : HandViews()) remembered.emplace_back(view, view->FinalLocalPosition);

    std::vector<Player0HandGroup*> oldGroups = AllGroups();
    firstRow_.groups.clear();
    secondRow_.groups.clear();

    std::vector<CardComponent*> unplaced = HandViews();
    auto takeView = [&](const CardData* card) -> CardComponent* {
        auto it = std::find_if(unplaced.begin(), unplaced.end(), [&](CardComponent* v) {
            const CardData* shown = v->GetCardData();
            return shown && shown->suit == card->suit && shown->rank == card->rank &&
                   shown->id == card->id;
        });
        if (it == unplaced.end()) return nullptr;
        CardComponent* view = *it;
        unplaced.erase(it);
        return view;
    };
    auto cardsIn = [](const HandRow& row) {
        int cards = 0;
        for (Player0HandGroup* group : row.Groups()) cards += group->CardCount();
        return cards;
    };
    auto addSingle = [&](HandRow& row, CardComponent* view) {
        Player0HandGroup* group = TakeGroup(&row);
        group->AddCard(view);
        row.Insert(row.Count(), group);
    };

    const int groupCount = std::min(info.groupCount, static_cast<int>(info.groups.size()));
    int next = 0;
    bool firstRowFull = false;
    for (; next < groupCount && !firstRowFull; ++next) {
        const rummy::CardGroup& source = info.groups[next];
        Player0HandGroup* group = TakeGroup(&firstRow_);
        group->groupType =
            rummy::IsSequenceType(source.groupType) ? HandGroupType::Seq : HandGroupType::Set;
        for (const CardData* card : source.cards) {
            if (CardComponent* view = card ? takeView(card) : nullptr) group->AddCard(view);
        }
        firstRow_.Insert(firstRow_.Count(), group);
        firstRowFull = cardsIn(firstRow_) > 5;
    }
    std::size_t loose = 0;
    if (next == groupCount) {
        for (; loose < info.looseCards.size() && cardsIn(firstRow_) < 6; ++loose) {
            if (CardComponent* view = takeView(info.looseCards[loose])) addSingle(firstRow_, view);
        }
    }
    for (; next < groupCount; ++next) {
        const rummy::CardGroup& source = info.groups[next];
        Player0HandGroup* group = TakeGroup(&secondRow_);
        group->groupType =
            rummy::IsSequenceType(source.groupType) ? HandGroupType::Seq : HandGroupType::Set;
        for (const CardData* card : source.cards) {
            if (CardComponent* view = card ? takeView(card) : nullptr) group->AddCard(view);
        }
        secondRow_.Insert(secondRow_.Count(), group);
    }
    for (; loose < info.looseCards.size(); ++loose) {
        if (CardComponent* view = takeView(info.looseCards[loose])) addSingle(secondRow_, view);
    }
    // A view the grouping does not name stays in the hand as a single card.
    for (CardComponent* view : std::vector<CardComponent*>(unplaced)) addSingle(secondRow_, view);
    for (HandRow* row : {&firstRow_, &secondRow_}) {
        for (Player0HandGroup* group : row->Groups()) {
            if (group->CardCount() == 0) RecycleGroup(group);
        }
    }

    for (auto it = oldGroups.rbegin(); it != oldGroups.rend(); ++it) {
        (*it)->RowGroups = nullptr;
        RecycleGroup(*it);
    }

    engine::Handle<Player0HandGroupManager> self(this);
    RefreshLayout(std::move(completed), [self, remembered = std::move(remembered),
                                         changed = std::move(changed)] {
        bool moved = false;
        for (const auto& [view, before] : remembered) {
            if (view && Distance(view->FinalLocalPosition, before) > kChangedDistance) {
                moved = true;
            }
        }
        if (moved && self) {
            if (GameAudioSounds* sounds = self->Sounds()) sounds->PlayBestSortChanged();
        }
        if (changed) changed(moved);
    });
}

// --- Layout -------------------------------------------------------------------------------------

void Player0HandGroupManager::RefreshLayout(Completed completed, Completed afterLayout) {
    gestureLocked = true;
    const int pass = ++layoutPass_;
    engine::Handle<Player0HandGroupManager> self(this);
    engine::DelayedCall(0, [self, pass, completed = std::move(completed),
                            afterLayout = std::move(afterLayout)]() mutable {
        Player0HandGroupManager* hand = self.Get();
        if (!hand || hand->GetNode().IsDestroyRequested()) return;
        auto rowsLeft = std::make_shared<int>(2);
        auto rowDone = [self, pass, rowsLeft, completed] {
            if (--*rowsLeft != 0) return;
            Player0HandGroupManager* owner = self.Get();
            if (!owner || owner->GetNode().IsDestroyRequested()) return;
            // Only the newest pass unlocks the hand, and never once the round is over.
            if (pass == owner->layoutPass_ && !owner->IsRoundOver()) owner->gestureLocked = false;
            if (completed) completed();
        };
        hand->LayoutRow(hand->firstRow_, rowDone);
        hand->LayoutRow(hand->secondRow_, rowDone);
        if (afterLayout) afterLayout();
        if (hand->frameManager_) hand->frameManager_->UpdateFrames();
        hand->UpdateGroupLifeTypes();
        LumoEventBus::DispatchDeferred<EventID::OnGamePointUpdate>(hand->CalcHandGroupScores());
    }).SetLink(GetNode());
}

void Player0HandGroupManager::LayoutRow(HandRow& row, Completed completed) {
    std::vector<Player0HandGroup*> groups = row.Groups();
    if (groups.empty()) {
        if (completed) completed();
        return;
    }
    std::vector<int> counts;
    counts.reserve(groups.size());
    for (Player0HandGroup* group : groups) counts.push_back(group->CardCount());
    HandLayout::RowPlan plan = HandLayout::PlanRow(counts);
    auto remaining = std::make_shared<int>(static_cast<int>(groups.size()));
    auto groupDone = [remaining, completed = std::move(completed)] {
        if (--*remaining == 0 && completed) completed();
    };
    for (std::size_t i = 0; i < groups.size(); ++i) {
        groups[i]->UpdateGroupUI(plan.lefts[i], plan.orders[i], groupDone);
    }
}

// --- Gestures -----------------------------------------------------------------------------------

HandRow* Player0HandGroupManager::RowAt(engine::Vector2 screenPoint) const {
    engine::Camera* camera = UiCamera();
    for (const HandRow* row : {&firstRow_, &secondRow_}) {
        if (row->parent && engine::RectTransformUtility::RectangleContainsScreenPoint(
                               row->parent->Rect(), screenPoint, camera)) {
            return const_cast<HandRow*>(row);
        }
    }
    return nullptr;
}

CardComponent* Player0HandGroupManager::PickCardAt(engine::Vector2 screenPoint) const {
    engine::Camera* camera = UiCamera();
    for (const HandRow* row : {&firstRow_, &secondRow_}) {
        if (!row->parent || !engine::RectTransformUtility::RectangleContainsScreenPoint(
                                row->parent->Rect(), screenPoint, camera)) {
            continue;
        }
        std::vector<Player0HandGroup*> groups = row->Groups();
        for (auto group = groups.rbegin(); group != groups.rend(); ++group) {
            std::vector<CardComponent*> cards = (*group)->Cards();
            for (auto card = cards.rbegin(); card != cards.rend(); ++card) {
                if ((*card)->RectangleContainsScreenPoint(screenPoint)) return *card;
            }
        }
    }
    return nullptr;
}

void Player0HandGroupManager::OnPointerDown(engine::Vector2 screenPoint) {
    if (gestureLocked) return;
    CardComponent* hit = PickCardAt(screenPoint);
    if (!hit) return;
    if (GameAudioSounds* sounds = Sounds()) sounds->PlayClickCard();
    FocusCard(hit, false);
    GameModel* model = Model();
    GamePlayer0* seat = HumanSeat();
    if (focusedCard() && model && seat && model->IsCurrent(seat) &&
        HandViewCount() == rummy::GameModel::PlayerInitCardNum) {
        ShowToast(ToastDrawFirst);
    }
}

void Player0HandGroupManager::OnDrag(engine::Vector2 screenPoint) {
    CardComponent* card = focusedCard();
    if (gestureLocked || !card) return;
    card->UpdateOrder(CardViewConstants::CardOrderFocused, true);
    card->Rect().SetPosition(ScreenToWorld(screenPoint));
    HighlightDropNeighbours(screenPoint);
}

void Player0HandGroupManager::ClearHighlights() {
    for (CardComponent* card : highlightedCards()) {
        card->Rect().SetLocalPosition(card->FinalLocalPosition);
    }
    highlightedCards_.clear();
}

void Player0HandGroupManager::HighlightDropNeighbours(engine::Vector2 screenPoint) {
    ClearHighlights();
    HandRow* row = RowAt(screenPoint);
    if (!row) return;
    const engine::Vector3 pointer = ScreenToWorld(screenPoint);
    CardComponent* focused = focusedCard();
    std::vector<CardComponent*> candidates;
    for (Player0HandGroup* group : row->Groups()) {
        for (CardComponent* card : group->Cards()) {
            if (card != focused) candidates.push_back(card);
        }
    }
    auto nearest = [&](const CardComponent* except) -> CardComponent* {
        CardComponent* best = nullptr;
        float bestDistance = std::numeric_limits<float>::max();
        for (CardComponent* card : candidates) {
            if (card == except) continue;
            float d = Distance(pointer, card->Rect().Position());
            if (d < bestDistance) {
                bestDistance = d;
                best = card;
            }
        }
        return best;
    };
    CardComponent* a = nearest(nullptr);
    if (!a) return;
    CardComponent* b = nearest(a);
    highlightedCards_.emplace_back(a);
    if (b) {
        const float ax = a->Rect().Position().x;
        const float bx = b->Rect().Position().x;
        const bool between =
            !(pointer.x > ax && pointer.x > bx) && !(pointer.x < ax && pointer.x < bx);
        Player0HandGroup* groupA = GroupOf(a);
        Player0HandGroup* groupB = GroupOf(b);
        const bool together =
            groupA == groupB || (groupA && groupB && groupA->groupType == HandGroupType::Single &&
                                 groupB->groupType == HandGroupType::Single);
        if (between && together) highlightedCards_.emplace_back(b);
    }
    for (CardComponent* card : highlightedCards()) {
        const engine::Vector3 rest = card->FinalLocalPosition;
        card->Rect().SetLocalPosition({rest.x, rest.y + CardComponent::FocusLift, 0});
    }
}

Player0HandGroup* Player0HandGroupManager::GetDropTargetGroup() const {
    std::vector<CardComponent*> cards = highlightedCards();
    if (cards.empty()) return nullptr;
    CardComponent* pick = cards.front();
    if (cards.size() > 1 && cards[1]->Rect().Position().x < pick->Rect().Position().x) {
        pick = cards[1];
    }
    return GroupOf(pick);
}

void Player0HandGroupManager::OnEndDrag(engine::Vector2 screenPoint) {
    if (gestureLocked || !focusedCard()) return;
    if (TryDiscardFocusedCard(screenPoint, false, false)) {
        RemoveFocusedCardFromGroup();
    } else {
        DropFocusedCard();
    }
    highlightedCards_.clear();
    FocusCard(nullptr, false);
    RefreshLayout(nullptr, nullptr);
}

void Player0HandGroupManager::DropFocusedCard() {
    ClearGroupFrameDirty();
    CardComponent* card = focusedCard();
    Player0HandGroup* source = GroupOf(card);
    Player0HandGroup* target = GetDropTargetGroup();
    if (!card || !source || !target) return;
    if (target == source) {
        source->ReOrderCards();
        return;
    }
    if (target->IsSeqOrSet()) {
        if (!target->IfCanAcceptCard(card)) return;
        if (GameAudioSounds* sounds = Sounds()) sounds->PlayHandGrouped();
        source->RemoveCard(card);
        if (source->IsSeqOrSet()) {
            HandRow* row = source->RowGroups;
            if (RegroupGroup(source) && row) row->SortByGroupType();
        }
        target->AddCard(card);
        target->ReOrderCards();
        RecycleGroup(source);
        return;
    }

    HandRow* targetRow = target->RowGroups;
    if (!targetRow) return;
    source->RemoveCard(card);
    if (source->IsSeqOrSet()) {
        HandRow* sourceRow = source->RowGroups;
        if (RegroupGroup(source) && sourceRow && sourceRow != targetRow) {
            sourceRow->SortByGroupType();
        }
    }
    if (source->RowGroups) source->RowGroups->Remove(source);
    const int index = targetRow->IndexOf(target);
    int start = index;
    while (start > 0 && targetRow->At(start - 1)->groupType == HandGroupType::Single) --start;
    int end = index;
    while (end + 1 < targetRow->Count() &&
           targetRow->At(end + 1)->groupType == HandGroupType::Single) {
        ++end;
    }
    MergeIntoSingles(*targetRow, start, end - start + 1, card, target->CardAt(0));
    RecycleGroup(source);
}

// --- Newbie guide -------------------------------------------------------------------------------

void Player0HandGroupManager::GuideAfterDraw() {
    GameModel* model = Model();
    GuideHolder* guide = Guide();
    GameBoardBottomArea* bottom = BottomArea();
    if (!model || !model->IsNewbieGuideLevel() || !guide || !bottom) return;
    UserCacheData& cache = UserCacheData::Instance();
    engine::Handle<Player0HandGroupManager> self(this);
    if (!cache.IsGuideStepDone(UserCacheProto::PEGuideStep::BestSort)) {
        cache.MarkGuideStepDone(UserCacheProto::PEGuideStep::BestSort);
        auto sort = [self] {
            if (self) self->GuideSortClicked();
        };
        guide->ShowGuide(GuideStep::BestSort, kButtonHole, bottom->GetBestSortPosition().XY(),
                         "Click to sort.", sort, nullptr, sort, true, GuideTipAlignX::Center,
                         GuideTipAlignY::Top, GuideTimeout, true);
    } else if (!cache.IsGuideStepDone(UserCacheProto::PEGuideStep::Declare)) {
        auto declare = [self] {
            if (self) self->GuideDeclareClicked();
        };
        guide->ShowGuide(GuideStep::Declare, kButtonHole, bottom->GetDeclarePosition().XY(),
                         "Click to declare.", declare, nullptr, declare, true,
                         GuideTipAlignX::Center, GuideTipAlignY::Top, GuideTimeout, true);
    } else {
        return;
    }
    if (player0Gesture_) player0Gesture_->SetActive(false);
}

void Player0HandGroupManager::GuideSortClicked() {
    if (GameBoardBottomArea* bottom = BottomArea()) bottom->OnButtonBestSortClick();
    engine::Handle<Player0HandGroupManager> self(this);
    guideDelay_.Kill();
    guideDelay_ = engine::DelayedCall(kGuideSortWait, [self] {
        Player0HandGroupManager* hand = self.Get();
        if (!hand) return;
        if (hand->player0Gesture_) hand->player0Gesture_->SetActive(true);
        UserCacheData::Instance().MarkGuideStepDone(UserCacheProto::PEGuideStep::ClickCard);
        CardComponent* card = hand->FindCard(kGuideCardId);
        GuideHolder* guide = hand->Guide();
        if (!card || !guide) return;
        engine::Handle<CardComponent> picked(card);
        auto click = [self, picked] {
            if (self && picked) self->GuideCardClicked();
        };
        guide->ShowGuide(GuideStep::ClickCard, kCardHole, card->Rect().Position().XY(),
                         "Click to pick.", click, nullptr, click, true, GuideTipAlignX::Left,
                         GuideTipAlignY::Center, GuideTimeout, true);
    });
    guideDelay_.SetLink(GetNode());
}

void Player0HandGroupManager::GuideCardClicked() {
    if (player0Gesture_) player0Gesture_->SetActive(false);
    FocusCard(FindCard(kGuideCardId), false);
    engine::Handle<Player0HandGroupManager> self(this);
    guideDelay_.Kill();
    guideDelay_ = engine::DelayedCall(kGuideDiscardWait, [self] {
        Player0HandGroupManager* hand = self.Get();
        GuideHolder* guide = hand ? hand->Guide() : nullptr;
        GameBoardBottomArea* bottom = hand ? hand->BottomArea() : nullptr;
        if (!hand || !guide || !bottom) return;
        UserCacheData::Instance().MarkGuideStepDone(UserCacheProto::PEGuideStep::ClickDiscard);
        auto discard = [self] {
            if (self) self->GuideDiscardClicked();
        };
        guide->ShowGuide(GuideStep::ClickDiscard, kButtonHole, bottom->GetDiscardPosition().XY(),
                         "Click to discard.", discard, nullptr, discard, true,
                         GuideTipAlignX::Center, GuideTipAlignY::Top, GuideTimeout, true);
    });
    guideDelay_.SetLink(GetNode());
}

void Player0HandGroupManager::GuideDiscardClicked() {
    if (player0Gesture_) player0Gesture_->SetActive(true);
    DiscardSelectedCard();
}

void Player0HandGroupManager::GuideDeclareClicked() {
    UserCacheData::Instance().MarkGuideStepDone(UserCacheProto::PEGuideStep::Declare);
    if (GameBoardBottomArea* bottom = BottomArea()) bottom->OnButtonDeclareClick();
}

}  // namespace quillo
