/*
 * Turns the hand's card views into groups on two rows, either by cutting a list of cards with
 * HandGroupRules or by applying the seat's best grouping. Groups are borrowed from a pool and
 * given back through RecycleGroup, so Prepare must run before anything here takes one. A group's
 * RowGroups names the row it belongs to, and removal relies on that link. Edits to single groups
 * work in place, while ApplyGroupInfo rebuilds both rows, asks for a layout and then reports
 * whether any card's resting place changed.
 */
#include "game/rummy/Player0HandGrouper.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/rummy/CardComponent.h"
#include "game/rummy/GameAudioSounds.h"
#include "game/rummy/GameBoardBottomArea.h"
#include "game/rummy/GameModel.h"
#include "game/rummy/GamePlayer0.h"
#include "game/rummy/HandGroupRules.h"
#include "game/rummy/Player0HandGroupManager.h"
#include "game/rummy/Player0HandLayouter.h"

namespace quillo {

using rummy::CardData;
using rummy::HandGroupInfo;
using rummy::HandGroupType;

namespace {

// A resting place moved less than this counts as unchanged by a sort.
constexpr float kChangedDistance = 0.1f;

// Every entry is dereferenced, so SplitIntoGroups drops null views before calling this.
std::vector<const CardData*> DatasOf(std::span<CardComponent* const> cards) {
    std::vector<const CardData*> datas;
    datas.reserve(cards.size());
    for (CardComponent* card : cards) datas.push_back(card->GetCardData());
    return datas;
}

// Measured in the plane only: a shift of 3 in x and 4 in y gives 5, and a change in z counts for
// nothing.
float Distance(engine::Vector3 a, engine::Vector3 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

Player0HandGrouper::Player0HandGrouper(Player0HandGroupManager& hand) : hand_(hand) {}

Player0HandGrouper::~Player0HandGrouper() = default;

// The template is loaded synchronously so that the pool can create groups at once. A failed load
// is only logged, as CreateGroup can do without it.
void Player0HandGrouper::Prepare() {
    groupTemplate_ =
        assetGroup_.LoadAssetSync<engine::Template>(Player0HandGroupManager::GroupTemplate);
    if (!groupTemplate_.Result()) {
        engine::LogError("Player0HandGroupManager: no group template \"{}\": {}",
                         Player0HandGroupManager::GroupTemplate, groupTemplate_.Error());
    }
    // The pool's callbacks hold a handle to the hand, so they can notice that it has been
    // destroyed.
    engine::Handle<Player0HandGroupManager> self(&hand_);
    groupPool_ = std::make_unique<engine::ObjectPool<engine::Handle<Player0HandGroup>>>(
        [self] {
            return engine::Handle<Player0HandGroup>(self ? self->grouper_->CreateGroup() : nullptr);
        },
        engine::ObjectPool<engine::Handle<Player0HandGroup>>::Hook{},
        [self](engine::Handle<Player0HandGroup>& group) {
            // On its way back to the pool a group is reset and moved under the pool's node, so it
            // no longer hangs under a row.
            if (!group) return;
            group->Reset();
            if (self && self->groupPoolParent_) {
                group->GetNode().SetParent(self->groupPoolParent_.Get(), false);
            }
        });
}

// Each new group is released straight away and so passes through the same reset as a used one. The
// initial 14 are enough for a full hand with every card in a group of its own.
void Player0HandGrouper::FillPool(int groups) {
    for (int i = 0; i < groups; ++i) {
        if (Player0HandGroup* group = CreateGroup()) groupPool_->Release(group);
    }
}

// The waiting sort is cancelled before the assets go, so it cannot start on a released template.
void Player0HandGrouper::Stop() {
    firstSortDelay_.Kill();
    assetGroup_.ReleaseAll();
}

// Falls back to the hand's own node when there is no pool node. The transform is reset because an
// instantiated template may bring its own offset, scale or rotation.
Player0HandGroup* Player0HandGrouper::CreateGroup() {
    engine::Node* parent = hand_.groupPoolParent_ ? hand_.groupPoolParent_.Get() : &hand_.GetNode();
    engine::Node* node = groupTemplate_.Result() ? groupTemplate_.InstantiateSync(parent) : nullptr;
    // Without the template the hand still works with bare group objects.
    if (!node) node = parent->AddChild();
    // The name and GroupNumber share one counter that is raised only afterwards, so the first
    // group is "group_0" with number 0.
    node->SetName("group_" + std::to_string(groupsMade_));
    engine::RectTransform& rect = node->Rect();
    rect.SetLocalPosition({0, 0, 0});
    rect.localScale = engine::Vector3::One();
    rect.localEulerAngles = {};
    Player0HandGroup* group = node->GetOrAddComponent<Player0HandGroup>();
    group->GroupNumber = groupsMade_++;
    group->SetContext(hand_.context_);
    return group;
}

// Sets the link to the row and the parent node but does not list the group in the row; the caller
// still has to insert it. A null row gives a loose group. If the pool yields a dead handle, a new
// group is made.
Player0HandGroup* Player0HandGrouper::TakeGroup(HandRow* row) {
    Player0HandGroup* group = groupPool_->Get().Get();
    if (!group) group = CreateGroup();
    group->RowGroups = row;
    if (row && row->parent) group->GetNode().SetParent(row->parent.Get(), false);
    return group;
}

void Player0HandGrouper::RecycleGroup(Player0HandGroup* group) {
    if (!group) return;
    // The group leaves its row before it is released, so that no row goes on listing a group the
    // pool may hand out again.
    if (group->RowGroups) group->RowGroups->Remove(group);
    groupPool_->Release(engine::Handle<Player0HandGroup>(group));
}

void Player0HandGrouper::FirstAutoBestSortHandCards(Completed completed) {
    // A second call restarts the wait, so at most one first sort is pending.
    firstSortDelay_.Kill();
    engine::Handle<Player0HandGroupManager> self(&hand_);
    firstSortDelay_ =
        engine::DelayedCall(Player0HandGroupManager::FirstSortDelay, [self, completed] {
            if (!self) return;
            self->grouper_->BestSortAsGroups(completed, nullptr);
            // The button opens as soon as the sort has been started, without waiting for
            // `completed`.
            if (GameBoardBottomArea* bottom = self->BottomArea())
                bottom->BestSortButtonInteractable(true);
        });
    firstSortDelay_.SetLink(hand_.GetNode());
}

void Player0HandGrouper::BestSortAsGroups(Completed completed, Changed changed) {
    GamePlayer0* seat = hand_.HumanSeat();
    // Without a seat `completed` still runs, so a waiting caller is not left hanging, but
    // `changed` does not, as nothing was compared.
    if (!seat) {
        if (completed) completed();
        return;
    }
    seat->SearchBestAutoGroup();
    ApplyGroupInfo(seat->GetHandGroupInfo(), std::move(completed), std::move(changed));
}

// The toast depends on resting places and not on the grouping itself: a sort that puts every card
// back where it was counts as already best.
void Player0HandGrouper::OnBestSortClick() {
    engine::Handle<Player0HandGroupManager> self(&hand_);
    BestSortAsGroups(nullptr, [self](bool changed) {
        if (!changed && self) self->ShowToast(Player0HandGroupManager::ToastAlreadyBestSort);
    });
}

// Only the seat's grouping is renewed; the rows on screen stay as the player left them. This
// method can show the declare button but does not hide it, which TryDiscardFocusedCard does.
void Player0HandGrouper::SortInBackground() {
    GamePlayer0* seat = hand_.HumanSeat();
    if (!seat) return;
    seat->SearchBestAutoGroup();
    if (hand_.HandViewCount() == rummy::GameModel::PlayerMaxCardNum &&
        seat->GetHandGroupInfo().points == 0) {
        if (GameBoardBottomArea* bottom = hand_.BottomArea()) bottom->ShowDeclareButton(true);
    }
}

std::vector<Player0HandGroup*> Player0HandGrouper::SplitIntoGroups(
    std::span<CardComponent* const> cards) {
    // The cuts index into this filtered list and not into `cards`, so a skipped view cannot shift
    // them. A cut with start 3 and count 4 takes known[3] to known[6].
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

// The index moves on with each insert, so three groups inserted at 2 land at 2, 3 and 4 in their
// given order.
void Player0HandGrouper::InsertGroups(HandRow& row, int index,
                                      const std::vector<Player0HandGroup*>& groups) {
    for (Player0HandGroup* group : groups) {
        group->RowGroups = &row;
        if (row.parent) group->GetNode().SetParent(row.parent.Get(), false);
        row.Insert(index++, group);
    }
}

bool Player0HandGrouper::RegroupGroup(Player0HandGroup* group) {
    HandRow* row = group ? group->RowGroups : nullptr;
    if (!row) return false;
    // The index is read before the group is removed, so that the new groups take over its place.
    // If the row does not list it, they go to the end.
    const int index = row->IndexOf(group);
    std::vector<Player0HandGroup*> groups = SplitIntoGroups(group->Cards());
    row->Remove(group);
    InsertGroups(*row, index < 0 ? row->Count() : index, groups);
    return groups.size() > 1;
}

// Searches the first row, then the second; null means that neither row holds the card.
Player0HandGroup* Player0HandGrouper::GroupOf(const CardComponent* card) const {
    for (const HandRow* row : {&hand_.firstRow_, &hand_.secondRow_}) {
        for (Player0HandGroup* group : row->Groups()) {
            if (group->IsCardInGroup(card)) return group;
        }
    }
    return nullptr;
}

// The order is fixed, first row and then second, each from its start.
std::vector<Player0HandGroup*> Player0HandGrouper::AllGroups() const {
    std::vector<Player0HandGroup*> groups = hand_.firstRow_.Groups();
    std::vector<Player0HandGroup*> second = hand_.secondRow_.Groups();
    groups.insert(groups.end(), second.begin(), second.end());
    return groups;
}

// Clears the marks left by earlier changes, so that those set afterwards belong to the edit now
// starting.
void Player0HandGrouper::ClearGroupFrameDirty() {
    for (Player0HandGroup* group : AllGroups()) group->GroupFrameDirty = false;
}

// Works on the focused card, so it must run before the focus is cleared. The rest of a sequence or
// set is cut anew in place, and the row is sorted only if it fell into more than one group.
void Player0HandGrouper::RemoveFocusedCardFromGroup() {
    CardComponent* card = hand_.focusedCard();
    if (!card) return;
    ClearGroupFrameDirty();
    Player0HandGroup* group = GroupOf(card);
    if (!group) return;
    group->RemoveCard(card);
    if (group->IsSeqOrSet()) {
        // The row is kept in a local because RegroupGroup takes the group out of it.
        HandRow* row = group->RowGroups;
        if (RegroupGroup(group) && row) row->SortByGroupType();
    }
    // The old object goes back in either case, since RegroupGroup puts new groups in its place
    // even when the cards stay together.
    RecycleGroup(group);
}

void Player0HandGrouper::MergeIntoSingles(HandRow& row, int runStart, int runLength,
                                          CardComponent* card, const CardComponent* after) {
    // The run is collected first, because recycling its groups below shifts the row's indices.
    std::vector<Player0HandGroup*> run;
    for (int i = runStart; i < runStart + runLength; ++i) {
        if (Player0HandGroup* group = row.At(i)) run.push_back(group);
    }
    std::vector<CardComponent*> cards;
    bool placed = false;
    for (Player0HandGroup* group : run) {
        for (CardComponent* c : group->Cards()) {
            cards.push_back(c);
            // With cards A, B, C and `after` = B the result is A, B, new card, C. If `after` is
            // null or not in the run, the card goes to the end.
            if (c == after && !placed) {
                cards.push_back(card);
                placed = true;
            }
        }
    }
    if (!placed) cards.push_back(card);

    // The new groups are taken before the old ones go back, so the pool cannot hand out a group
    // that is still in the row. Once the old run has left, runStart is again the right place to
    // insert.
    std::vector<Player0HandGroup*> groups = SplitIntoGroups(cards);
    for (Player0HandGroup* group : run) RecycleGroup(group);
    InsertGroups(row, runStart, groups);
    for (Player0HandGroup* group : groups) group->ReOrderCards();
    row.SortByGroupType();
}

void Player0HandGrouper::InsertDrawnCard(CardComponent* card) {
    ClearGroupFrameDirty();
    HandRow& row = hand_.secondRow_;
    // Walks back over the single groups at the end of the second row. For Seq, Set, Single, Single
    // it goes from 4 to 2, so the drawn card joins the last two and the sequence and set stay
    // untouched. If the row ends in a sequence or set, the run is empty and the card is added
    // behind it.
    int runStart = row.Count();
    while (runStart > 0 && row.At(runStart - 1)->groupType == HandGroupType::Single) --runStart;
    MergeIntoSingles(row, runStart, row.Count() - runStart, card, nullptr);
}

// The rules look at all groups together, and lives[i] belongs to groups[i]. Singles are passed in
// too, to keep the indices in step, but their result is not applied.
void Player0HandGrouper::UpdateGroupLifeTypes() {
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

// Sums the points of each group and leaves it to HandScore what counts. It uses the stored
// LifeType as it stands, so the life types must be up to date before this is called.
int Player0HandGrouper::CalcHandGroupScores() const {
    std::vector<HandGroupRules::ScoreInput> inputs;
    for (Player0HandGroup* group : AllGroups()) {
        int points = 0;
        for (CardComponent* card : group->Cards()) points += card->CardPoint();
        inputs.push_back({group->groupType, group->LifeType, points});
    }
    return HandGroupRules::HandScore(inputs);
}

void Player0HandGrouper::ApplyGroupInfo(const HandGroupInfo& info, Completed completed,
                                        Changed changed) {
    // The resting places are noted before anything moves, for the comparison at the end.
    std::vector<std::pair<engine::Handle<CardComponent>, engine::Vector3>> remembered;
    for (CardComponent* view : hand_.HandViews())
        remembered.emplace_back(view, view->FinalLocalPosition);

    // The old groups are kept aside while the rows are emptied, as they are recycled only after
    // the new ones are filled.
    std::vector<Player0HandGroup*> oldGroups = AllGroups();
    hand_.firstRow_.groups.clear();
    hand_.secondRow_.groups.clear();

    std::vector<CardComponent*> unplaced = hand_.HandViews();
    // Each view can be handed out once only, as it is erased from `unplaced` when taken. Suit,
    // rank and id must all agree.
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
    // Counts views really placed, not cards named by the grouping, so a card without a view takes
    // no room in the row.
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

    // The smaller number wins: a groupCount of 5 with 3 entries in the list gives 3, so the loops
    // stay inside the vector.
    const int groupCount = std::min(info.groupCount, static_cast<int>(info.groups.size()));
    int next = 0;
    bool firstRowFull = false;
    for (; next < groupCount && !firstRowFull; ++next) {
        const rummy::CardGroup& source = info.groups[next];
        Player0HandGroup* group = TakeGroup(&hand_.firstRow_);
        group->groupType =
            rummy::IsSequenceType(source.groupType) ? HandGroupType::Seq : HandGroupType::Set;
        for (const CardData* card : source.cards) {
            if (CardComponent* view = card ? takeView(card) : nullptr) group->AddCard(view);
        }
        hand_.firstRow_.Insert(hand_.firstRow_.Count(), group);
        // Whole groups go to the first row until it holds at least 6 cards. With groups of 3, 3, 4
        // and 3 it is full after the second, and the other two go to the second row. A group is
        // not split: 5 and then 4 give 9.
        firstRowFull = cardsIn(hand_.firstRow_) > 5;
    }
    std::size_t loose = 0;
    // Loose cards fill up the first row only when no group is left for the second. One group of 4
    // with 9 loose cards puts two of them here, and the other seven follow below.
    if (next == groupCount) {
        for (; loose < info.looseCards.size() && cardsIn(hand_.firstRow_) < 6; ++loose) {
            if (CardComponent* view = takeView(info.looseCards[loose]))
                addSingle(hand_.firstRow_, view);
        }
    }
    for (; next < groupCount; ++next) {
        const rummy::CardGroup& source = info.groups[next];
        Player0HandGroup* group = TakeGroup(&hand_.secondRow_);
        group->groupType =
            rummy::IsSequenceType(source.groupType) ? HandGroupType::Seq : HandGroupType::Set;
        for (const CardData* card : source.cards) {
            if (CardComponent* view = card ? takeView(card) : nullptr) group->AddCard(view);
        }
        hand_.secondRow_.Insert(hand_.secondRow_.Count(), group);
    }
    // `loose` carries on where the first row stopped, so no loose card is placed twice.
    for (; loose < info.looseCards.size(); ++loose) {
        if (CardComponent* view = takeView(info.looseCards[loose]))
            addSingle(hand_.secondRow_, view);
    }
    // A view the grouping does not name stays in the hand as a single card.
    for (CardComponent* view : std::vector<CardComponent*>(unplaced))
        addSingle(hand_.secondRow_, view);
    // Groups for which no view was found are taken out again, so the layout gets no empty group.
    for (HandRow* row : {&hand_.firstRow_, &hand_.secondRow_}) {
        for (Player0HandGroup* group : row->Groups()) {
            if (group->CardCount() == 0) RecycleGroup(group);
        }
    }

    // The rows no longer list these groups, so the link is cleared and RecycleGroup skips the
    // removal from a row.
    for (auto it = oldGroups.rbegin(); it != oldGroups.rend(); ++it) {
        (*it)->RowGroups = nullptr;
        RecycleGroup(*it);
    }

    engine::Handle<Player0HandGroupManager> self(&hand_);
    // The comparison waits for the layout, because the new resting places are known only after it.
    // The remembered positions move into the callback, as this method has returned by the time a
    // later call needs them.
    hand_.layout_->RefreshLayout(std::move(completed), [self, remembered = std::move(remembered),
                                                        changed = std::move(changed)] {
        bool moved = false;
        for (const auto& [view, before] : remembered) {
            // A view that died in the meantime is skipped. A shift from x = 100 to 100.05 stays
            // under the limit of 0.1 and does not count, while one to 160 does.
            if (view && Distance(view->FinalLocalPosition, before) > kChangedDistance) {
                moved = true;
            }
        }
        if (moved && self) {
            if (GameAudioSounds* sounds = self->Sounds()) sounds->PlayBestSortChanged();
        }
        // Called with false as well, which is what lets OnBestSortClick show its toast.
        if (changed) changed(moved);
    });
}

}  // namespace quillo
