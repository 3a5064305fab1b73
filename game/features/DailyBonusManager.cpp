/*
 * Deals the daily bonus cards, decides what a flip wins and pays for it. The user cache holds the
 * day's state as lists indexed by position: the dealt row ids and the claimed ids, with -1 where
 * nothing is claimed. ClaimCard draws a row, updates both lists and saves them with a pending
 * grant; FinishTurn later applies the grants under the same keys. Rows are handled as pointers
 * into the loaded table, so they are valid only as long as its rows are.
 */
#include "game/features/DailyBonusManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "game/config/RandomUtil.h"
#include "game/config/TableAssetLoad.h"
#include "game/data/UnlockManager.h"
#include "game/data/UserCacheData.h"
#include "game/features/RewardGrant.h"
#include "game/features/RewardSettings.h"
#include "game/frame/events/AnalyticsLogger.h"
#include "game/frame/events/LumoEventBus.h"

namespace quillo {
namespace {

UserCacheProto::PDailyBonusCache& Bonus() {
    return UserCacheData::Instance().GetDailyBonusCache();
}

bool IsClaimed(std::int32_t id) {
    const auto& claimed = Bonus().claimed_ids();
    // The id test keeps the -1 of unclaimed positions from counting as a claim.
    return id > 0 && std::find(claimed.begin(), claimed.end(), id) != claimed.end();
}

std::int32_t ClaimedAt(int slot) {
    const auto& claimed = Bonus().claimed_ids();
    return slot < claimed.size() ? claimed[slot] : -1;
}

}  // namespace

DailyBonusManager& DailyBonusManager::Instance() {
    static DailyBonusManager instance(&LoadTableAssetAsync);
    return instance;
}

int DailyBonusManager::DailyLimit() const {
    return RewardSettings::DailyBonusLimit();
}

bool DailyBonusManager::HasChancesLeft() const {
    // ClaimCard raises this count for video flips only; the free flip leaves it alone.
    return Bonus().ad_rewarded_times() < DailyLimit();
}

bool DailyBonusManager::IsAvailable() const {
    return UnlockManager::Instance().IsDailyBonusUnlocked() && HasChancesLeft();
}

bool DailyBonusManager::NeedAutoPopupInThisSession() const {
    return IsAvailable() && !OpenedInThisSession;
}

const DailyBonusRow* DailyBonusManager::GetRowById(std::int32_t id) const {
    const auto& table = GetTable();
    return table ? table->GetOrDefault(id) : nullptr;
}

std::vector<const DailyBonusRow*> DailyBonusManager::BuildBonusCards() const {
    std::vector<const DailyBonusRow*> cards;
    const auto& table = GetTable();
    for (RewardLevel level : {RewardLevel::Big, RewardLevel::Middle, RewardLevel::Small}) {
        std::vector<const DailyBonusRow*> rows;
        if (table)
            for (const DailyBonusRow& row : table->DataList())
                if (row.Level() == level) rows.push_back(&row);
        if (rows.size() < kCardsPerLevel)
            engine::LogError("Daily bonus: {} rows of level {}, {} are needed", rows.size(),
                             static_cast<int>(level), kCardsPerLevel);
        // A drawn row leaves the pool, so it cannot come twice. A short level gives what it has,
        // and the deal then holds fewer than nine cards.
        for (int i = 0; i < kCardsPerLevel && !rows.empty(); ++i) {
            const auto index =
                static_cast<std::size_t>(RandomUtil::Range(0, static_cast<int>(rows.size()) - 1));
            cards.push_back(rows[index]);
            rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(index));
        }
    }
    RandomUtil::Shuffle(cards);
    return cards;
}

std::vector<const DailyBonusRow*> DailyBonusManager::FilterUnclaimed(
    std::span<const DailyBonusRow* const> rows) const {
    std::vector<const DailyBonusRow*> left;
    for (const DailyBonusRow* row : rows)
        if (row && !IsClaimed(row->id())) left.push_back(row);
    RandomUtil::Shuffle(left);
    return left;
}

void DailyBonusManager::SaveIds(std::span<const DailyBonusRow* const> cards) const {
    auto& ids = *Bonus().mutable_ad_daily_bonus_ids();
    ids.Clear();
    // A null row is stored as 0 so that each id keeps its card's position.
    for (const DailyBonusRow* row : cards) ids.Add(row ? row->id() : 0);
}

std::optional<std::vector<const DailyBonusRow*>> DailyBonusManager::LoadStoredCards() {
    auto& bonus = Bonus();
    if (bonus.ad_daily_bonus_ids().empty()) return std::nullopt;
    if (bonus.claimed_ids_size() > kCardCount) bonus.mutable_claimed_ids()->Truncate(kCardCount);
    std::vector<const DailyBonusRow*> cards;
    // Sound means exactly nine ids, each with a row in the table; one failure leads to a new deal.
    bool sound = bonus.ad_daily_bonus_ids_size() == kCardCount;
    for (std::int32_t id : bonus.ad_daily_bonus_ids()) {
        const DailyBonusRow* row = GetRowById(id);
        if (!row) sound = false;
        cards.push_back(row);
    }
    if (sound) return cards;
    engine::LogWarning("Daily bonus: today's stored cards are damaged; they are dealt again");
    cards = BuildBonusCards();
    cards.resize(kCardCount, nullptr);
    for (int slot = 0; slot < kCardCount; ++slot) {
        const DailyBonusRow* claimed = GetRowById(ClaimedAt(slot));
        if (!claimed) continue;
        // Brings each claimed card back to its own position. If the row claimed at 2 was dealt at
        // 7, positions 2 and 7 swap; if it was not dealt, it replaces the card at 2.
        const auto same = std::find(cards.begin(), cards.end(), claimed);
        if (same != cards.end())
            std::swap(*same, cards[static_cast<std::size_t>(slot)]);
        else
            cards[static_cast<std::size_t>(slot)] = claimed;
    }
    SaveIds(cards);
    UserCacheData::Instance().Save();
    return cards;
}

// Small takes the bottom of the range, middle the next part and big the rest, so the extra weight
// favours big alone. With weights 60, 30 and 10 and extra 20, r runs from 0 to 120: below 60 is
// small, 60 to 89 middle, 90 and up big. With no big row left, that top part goes to small, or to
// middle when small is gone too.
RewardLevel DailyBonusManager::ChooseLevel(const Weights& w, int r) {
    const int small = w.small.value_or(0);
    const int middle = w.middle.value_or(0);
    if (w.small && r < small) return RewardLevel::Small;
    if (w.middle && r < small + middle) return RewardLevel::Middle;
    if (w.big) return RewardLevel::Big;
    return w.small ? RewardLevel::Small : RewardLevel::Middle;
}

std::optional<DailyBonusManager::Claim> DailyBonusManager::ClaimCard(
    std::vector<const DailyBonusRow*>& cards, int slot, bool byVideo) {
    UserCacheData& cache = UserCacheData::Instance();
    if (slot < 0 || slot >= kCardCount || ClaimedAt(slot) > 0) {
        engine::LogWarning("Daily bonus: the card at {} cannot be flipped", slot);
        return std::nullopt;
    }
    Weights weights;
    std::vector<std::size_t> unclaimed;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const DailyBonusRow* row = cards[i];
        if (!row || IsClaimed(row->id())) continue;
        unclaimed.push_back(i);
        auto& first = row->Level() == RewardLevel::Small    ? weights.small
                      : row->Level() == RewardLevel::Middle ? weights.middle
                                                            : weights.big;
        // A level's weight is that of its first unclaimed card, not a sum, so three small cards
        // left weigh no more than one.
        if (!first) first = row->rewardItem().weight();
    }
    if (unclaimed.empty()) {
        engine::LogError("Daily bonus: no card is left to flip");
        return std::nullopt;
    }
    auto& bonus = Bonus();
    const int extra =
        byVideo ? bonus.ad_extra_big_prize_weight() : bonus.free_extra_big_prize_weight();
    const int r = RandomUtil::Range(0, weights.small.value_or(0) + weights.middle.value_or(0) +
                                           weights.big.value_or(0) + extra);
    const RewardLevel level = ChooseLevel(weights, r);
    std::vector<std::size_t> ofLevel;
    for (std::size_t i : unclaimed)
        if (cards[i]->Level() == level) ofLevel.push_back(i);
    if (ofLevel.empty()) ofLevel = unclaimed;
    const DailyBonusRow* row = cards[ofLevel[static_cast<std::size_t>(
        RandomUtil::Range(0, static_cast<int>(ofLevel.size()) - 1))]];

    // The key joins the last refresh time and the position, so the pending grant and FinishTurn
    // name the same payment.
    Claim claim{.slot = slot,
                .row = row,
                .prize = PrizeItem(row->rewardItem().goodsItem().goodsId(),
                                   row->rewardItem().goodsItem().num()),
                .key = "daily-bonus:" + std::to_string(bonus.last_refresh_time()) + ":" +
                       std::to_string(slot)};
    // Everything of the flip in one save: the weight, the claim, the deal and the prize.
    const int nextExtra = row->Level() == RewardLevel::Big ? 0 : extra + kWeightStep;
    // A big prize clears the extra weight and any other adds 10, so three misses from 0 make it
    // 30. Free and video flips keep separate weights.
    if (byVideo)
        bonus.set_ad_extra_big_prize_weight(nextExtra);
    else
        bonus.set_free_extra_big_prize_weight(nextExtra);
    while (bonus.claimed_ids_size() < kCardCount) bonus.add_claimed_ids(-1);
    // The padding above makes this index valid: a first flip at 4 leaves -1 in the other eight
    // positions.
    bonus.set_claimed_ids(slot, row->id());
    if (byVideo) bonus.set_ad_rewarded_times(bonus.ad_rewarded_times() + 1);
    // Must come after the claim is recorded, or the row just won would be dealt a second time.
    std::vector<const DailyBonusRow*> left = FilterUnclaimed(cards);
    std::vector<const DailyBonusRow*> dealt(kCardCount, nullptr);
    std::size_t next = 0;
    for (int p = 0; p < kCardCount; ++p) {
        const DailyBonusRow* claimed = GetRowById(ClaimedAt(p));
        // Claimed positions keep their rows; the others take the shuffled rest in turn and stay
        // null when it runs out.
        if (ClaimedAt(p) > 0 && claimed)
            dealt[static_cast<std::size_t>(p)] = claimed;
        else if (next < left.size())
            dealt[static_cast<std::size_t>(p)] = left[next++];
    }
    cards = dealt;
    SaveIds(cards);
    const std::vector<AssetItem> items = RewardGrant::Items(claim.prize);
    // Queued before Save so the claim and its prize are stored together; a stop before the turn's
    // end then leaves a grant that can still be paid.
    if (!items.empty()) RewardGrant::KeepUnsaved(claim.key, items);
    cache.Save();
    return claim;
}

std::vector<AssetItem> DailyBonusManager::FinishTurn(std::span<const Claim> claims) {
    std::vector<AssetItem> paid;
    bool pack = false;
    for (const Claim& claim : claims) {
        const std::vector<AssetItem> items = RewardGrant::Items(claim.prize);
        if (items.empty()) continue;
        const GrantResult result = RewardGrant::Apply(claim.key, items);
        // A prize already paid under this key still belongs to the turn, so it is listed; other
        // results are left out.
        if (result != GrantResult::Applied && result != GrantResult::AlreadyApplied) continue;
        for (const AssetItem& item : items) {
            pack = pack || RewardGrant::IsCardPack(item.id);
            const auto same = std::find_if(paid.begin(), paid.end(),
                                           [&](const AssetItem& p) { return p.id == item.id; });
            // Two wins of 50 of the same goods become one entry of 100.
            if (same != paid.end())
                same->count = same->count + item.count;
            else
                paid.push_back(item);
        }
    }
    // Reported once per call, however many packs were won.
    if (pack) {
        AnalyticsLogger::LogEvent("CC_PackInDailyBonus");
        LumoEventBus::DispatchDeferred<EventID::OnCardPackGot>(1);
    }
    return paid;
}

void DailyBonusManager::MarkTurnTaken() {
    UserCacheData& cache = UserCacheData::Instance();
    // Raises 0 to 1 and leaves a higher count alone, so a repeated call adds nothing.
    cache.SetDailyBonusAdRewardedTimes(std::max(1, cache.GetDailyBonusAdRewardedTimes()));
}

}  // namespace quillo
