#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/config/TableLaunchModule.h"
#include "game/config/TbTables.h"
#include "game/data/AssetItem.h"
#include "game/data/PrizeItem.h"

namespace quillo {

// The service of the daily bonus: nine face-down cards a day, one free flip and flips for videos
// up to the daily limit. At start-up it is a launch module that loads its table and always
// reports. A flip saves its card, the new order of the others and its prize as a pending grant in
// one save; the turn's end pays the prizes, and start-up pays a turn a kill left unfinished.
// Main thread only.
class DailyBonusManager final : public TableLaunchModule<TbDailyBonus> {
public:
    static constexpr int kCardCount = 9;
    static constexpr int kCardsPerLevel = 3;
    static constexpr int kWeightStep = 10;

    // The process-wide one, loading its table through the asset system.
    static DailyBonusManager& Instance();

    explicit DailyBonusManager(AsyncAssetLoad load) : TableLaunchModule(std::move(load)) {}
    DailyBonusManager(const DailyBonusManager&) = delete;
    DailyBonusManager& operator=(const DailyBonusManager&) = delete;

    // Set by the lobby when it queues the dialog and by the dialog when it starts; this run only.
    bool OpenedInThisSession = false;

    bool IsAvailable() const;
    bool HasChancesLeft() const;
    bool NeedAutoPopupInThisSession() const;
    int DailyLimit() const;

    // Three rows of each level drawn without repetition, shuffled; fewer when the table lacks rows.
    std::vector<const DailyBonusRow*> BuildBonusCards() const;
    // The rows not claimed today, in order, then shuffled.
    std::vector<const DailyBonusRow*> FilterUnclaimed(
        std::span<const DailyBonusRow* const> rows) const;
    const DailyBonusRow* GetRowById(std::int32_t id) const;
    // Today's stored cards in position order, or none when nothing was flipped today. A stored
    // list of the wrong length or with unknown ids is dealt again (claimed cards kept in place).
    std::optional<std::vector<const DailyBonusRow*>> LoadStoredCards();

    // The level a flip lands on for r in [0, wS + wM + wB + extra]; a level without a row is
    // passed over.
    struct Weights {
        std::optional<int> small, middle, big;
    };
    static RewardLevel ChooseLevel(const Weights& weights, int r);

    // One card flipped this turn, with the key its prize is paid under.
    struct Claim {
        int slot = -1;
        const DailyBonusRow* row = nullptr;
        PrizeItem prize;
        std::string key;
    };
    // Flips the card at `slot`: chooses its row among the unclaimed ones of `cards` (position
    // order), deals the others again and saves all of it with the prize's pending grant. `cards`
    // becomes the new nine in position order. None when the slot is taken or nothing is left.
    std::optional<Claim> ClaimCard(std::vector<const DailyBonusRow*>& cards, int slot,
                                   bool byVideo);
    // The turn's end: pays each claim once, in order; the goods paid, the same goods merged.
    std::vector<AssetItem> FinishTurn(std::span<const Claim> claims);
    // "No thanks" and an earned video: today's count is at least 1 from now on.
    void MarkTurnTaken();

private:
    void SaveIds(std::span<const DailyBonusRow* const> cards) const;
};

}  // namespace quillo
