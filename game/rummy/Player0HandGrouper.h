#pragma once

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/assets/AssetHandle.h"
#include "engine/assets/Template.h"
#include "engine/core/Handle.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Tween.h"
#include "game/frame/startup/AssetGroup.h"
#include "game/rummy/Player0HandGroup.h"
#include "game/rummy/rules/HandGroupInfo.h"

namespace quillo {

class CardComponent;
class Player0HandGroupManager;

// The hand's grouping and regrouping: the pool of group objects, the evaluator's best grouping
// laid out on the two rows, a card taken out of or merged into its groups, the groups' life
// types and the points the hand shows. Part of the hand view, which owns it.
class Player0HandGrouper {
public:
    using Completed = std::function<void()>;
    using Changed = std::function<void(bool)>;

    explicit Player0HandGrouper(Player0HandGroupManager& hand);
    ~Player0HandGrouper();

    // Loads the group template and sets the pool up, once the hand's children are bound.
    void Prepare();
    void FillPool(int groups);
    void Stop();

    void FirstAutoBestSortHandCards(Completed completed);
    void BestSortAsGroups(Completed completed, Changed changed);
    void OnBestSortClick();
    void SortInBackground();

    std::vector<Player0HandGroup*> SplitIntoGroups(std::span<CardComponent* const> cards);
    bool RegroupGroup(Player0HandGroup* group);
    void RemoveFocusedCardFromGroup();
    void InsertDrawnCard(CardComponent* card);
    void UpdateGroupLifeTypes();
    int CalcHandGroupScores() const;
    void ApplyGroupInfo(const rummy::HandGroupInfo& info, Completed completed, Changed changed);
    Player0HandGroup* CreateGroup();
    void RecycleGroup(Player0HandGroup* group);
    // Puts the card after `after` (or at the end) into the run of single groups of the row
    // starting at runStart with runLength groups, and regroups the run.
    void MergeIntoSingles(HandRow& row, int runStart, int runLength, CardComponent* card,
                          const CardComponent* after);
    Player0HandGroup* GroupOf(const CardComponent* card) const;
    std::vector<Player0HandGroup*> AllGroups() const;
    void ClearGroupFrameDirty();

private:
    Player0HandGroup* TakeGroup(HandRow* row);
    void InsertGroups(HandRow& row, int index, const std::vector<Player0HandGroup*>& groups);

    Player0HandGroupManager& hand_;
    std::unique_ptr<engine::ObjectPool<engine::Handle<Player0HandGroup>>> groupPool_;
    int groupsMade_ = 0;
    AssetGroup assetGroup_;
    engine::AssetHandle<engine::Template> groupTemplate_;
    engine::Tween firstSortDelay_;
};

}  // namespace quillo
