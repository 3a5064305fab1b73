/*
 * Runs the card season: packs are opened into cards, repeats become spare crowns, and crowns or
 * full sets are exchanged for goods. Once the four tables are in, the season version decides
 * whether the stored collection is replaced, and the save is then tidied. Each change that moves
 * goods goes through the wallet's ledger as a pending grant, with a callback that edits the card
 * record along with it. The keys of these grants must not repeat by accident, so they carry the
 * season and a counter or the set.
 */
#include "game/features/CardCollectManager.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <set>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "game/config/GlobalConfigManager.h"
#include "game/config/RandomUtil.h"
#include "game/config/TableAssetLoad.h"
#include "game/config/TableLoader.h"
#include "game/data/AssetDataManager.h"
#include "game/data/GamePrefs.h"
#include "game/data/GoodsLedger.h"
#include "game/data/LocalCalendar.h"
#include "game/data/UserCacheData.h"
#include "game/frame/events/AnalyticsLogger.h"
#include "game/frame/events/LumoEventBus.h"

namespace quillo {

namespace {

// Accepts the text only as a whole: "12" and "-3" pass, while "", "12a", " 12" and numbers beyond
// 32 bits give none.
std::optional<std::int32_t> ParseInt(std::string_view text) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

}  // namespace

CardCollectManager& CardCollectManager::Instance() {
    static CardCollectManager instance(&LoadTableAssetAsync);
    return instance;
}

// Replaces the singletons as stores; null brings a singleton back. The pointers are not owned and
// must outlive their use here.
void CardCollectManager::UseStores(AssetDataManager* wallet, UserCacheData* cache) {
    wallet_ = wallet;
    cache_ = cache;
}

AssetDataManager& CardCollectManager::Wallet() const {
    return wallet_ ? *wallet_ : AssetDataManager::Instance();
}

UserCacheData& CardCollectManager::Cache() const {
    return cache_ ? *cache_ : UserCacheData::Instance();
}

const GlobalConfigManager& CardCollectManager::Config() const {
    return config_ ? *config_ : GlobalConfigManager::Instance();
}

template <class Table>
void CardCollectManager::Load(std::shared_ptr<const Table>& held,
                              const std::shared_ptr<int>& pending, const ReportCallback& report) {
    // The callback keeps a reference to the member it fills, so the manager must outlive the load.
    // The shared count goes down whatever Replace made of the bytes, so a table that failed does
    // not block the report; OnTablesLoaded looks for the gap.
    load_(Table::kAssetName, [this, &held, pending, report](auto bytes) {
        TableLoader::Replace(held, bytes);
        if (--*pending != 0) return;
        OnTablesLoaded();
        report(*this, LaunchDepend::None);
    });
}

void CardCollectManager::AsyncInitialize(ReportCallback report) {
    // Must equal the number of Load calls below. It is set in full before the first of them, so a
    // load that calls back at once brings it to 3 and does not finish early.
    auto pending = std::make_shared<int>(4);
    Load(cards_, pending, report);
    Load(packs_, pending, report);
    Load(crowns_, pending, report);
    Load(sets_, pending, report);
}

void CardCollectManager::OnTablesLoaded() {
    // Cleared first, so that a failed reload does not leave the season of earlier tables running.
    tableVersion_.reset();
    if (!cards_ || !packs_ || !crowns_ || !sets_) {
        engine::LogError("CardCollect: a card table is missing; no season runs");
        return;
    }
    const std::string text = Config().GetTableCardCollectVersion();
    tableVersion_ = ParseVersion(text);
    if (!tableVersion_) {
        engine::LogError(
            "CardCollect: the season version \"{}\" is not major.minor; no season runs", text);
        return;
    }
    // The season check comes first, since it may replace the whole record that CleanSave then
    // works on.
    CheckNewSeason();
    CleanSave();
}

// --- Season ----------------------------------------------------------------------------------

std::optional<SeasonVersion> CardCollectManager::ParseVersion(std::string_view text) {
    // "3.12.7" gives {3, 12}; "3", "3." and ".5" give none, because both parts must be numbers.
    const auto dot = text.find('.');
    if (dot == std::string_view::npos) return std::nullopt;
    std::string_view minorText = text.substr(dot + 1);
    // Parts past the second are not part of the season.
    if (const auto next = minorText.find('.'); next != std::string_view::npos)
        minorText = minorText.substr(0, next);
    const auto major = ParseInt(text.substr(0, dot));
    const auto minor = ParseInt(minorText);
    if (!major || !minor) return std::nullopt;
    return SeasonVersion{*major, *minor};
}

std::int64_t CardCollectManager::PickEndDate(SeasonVersion table,
                                             std::optional<SeasonVersion> remote,
                                             std::int64_t tableEnd, std::int64_t remoteEnd) {
    // The remote date counts only for the same season at the same or a later minor. With a table
    // at 3.2, a remote 3.4 supplies the date, while 3.1 and 4.0 leave the table's in force.
    if (remote && remote->major == table.major && remote->minor >= table.minor) return remoteEnd;
    return tableEnd;
}

std::optional<engine::LocalTime> CardCollectManager::GetSeasonEndTime() const {
    if (!tableVersion_) return std::nullopt;
    const GlobalConfigManager& config = Config();
    const std::int64_t end =
        PickEndDate(*tableVersion_, ParseVersion(config.GetCardCollectVersion()),
                    config.GetTableCardCollectEndDate(), config.GetCardCollectEndDate());
    // The season runs 24 hours past the configured moment: an end date at midnight on the 10th
    // closes it as the 11th begins.
    return LocalCalendar::ToLocal(end) + std::chrono::hours(24);
}

bool CardCollectManager::IsSeasonEnded() const {
    const auto end = GetSeasonEndTime();
    // No end time means ended, so a missing table or a malformed version closes the season. The
    // moment of the end itself still belongs to it.
    return !end || *end < LocalCalendar::ToLocal(LocalCalendar::NowPacked());
}

bool CardCollectManager::IsRunning() const {
    return !IsSeasonEnded() && GamePrefs::Instance().IsCardCollectUnlocked();
}

void CardCollectManager::CheckNewSeason() {
    UserCacheData& cache = Cache();
    const std::int32_t season = tableVersion_->major;
    // Only a higher major starts a season. A new minor keeps the collection, and so does a table
    // older than the save.
    if (cache.GetCardCollectVersion() >= season) return;
    // Last season's packs go with its collection, in one save, so a kill cannot keep either.
    PendingGrant grant{.key = "cards:season:" + std::to_string(season), .items = {}};
    // Negative counts take goods away. The key names the season and no counter, so every attempt
    // at this changeover goes by the same key.
    for (const AssetItem& item : Wallet().GetAllItems())
        if (IsPackId(item.id) && item.count > 0) grant.items.push_back({item.id, -item.count, 0});
    // The fresh record drops sets, crowns and pity counter together; its version makes the check
    // above return on the next launch.
    const GrantResult result =
        Wallet().Ledger().ApplyPending(grant, cache, nullptr, [&cache, season] {
            UserCacheProto::PCardCollectCache fresh;
            fresh.set_version(season);
            cache.GetCardCollectCache() = std::move(fresh);
        });
    engine::LogInfo("CardCollect: season {} starts; {} kinds of old packs taken: {}", season,
                    grant.items.size(), GrantResultName(result));
}

// Repairs the stored record after a load. It uses cards_ unchecked, so it may run only when the
// tables are held, as OnTablesLoaded makes sure.
void CardCollectManager::CleanSave() {
    UserCacheData& cache = Cache();
    if (!cache.IsLoaded()) return;
    UserCacheProto::PCardCollectCache& record = cache.GetCardCollectCache();
    int dropped = 0;
    bool changed = false;
    if (record.redundant_crown_num() < 0) {
        engine::LogWarning("CardCollect: negative spare crowns {} set to 0",
                           record.redundant_crown_num());
        record.set_redundant_crown_num(0);
        changed = true;
    }
    if (record.new_rate() < 0 || record.new_rate() > 100) {
        engine::LogWarning("CardCollect: pity counter {} held within 0 to 100", record.new_rate());
        record.set_new_rate(std::clamp(record.new_rate(), 0, 100));
        changed = true;
    }
    // One record per set, each table card of it once.
    UserCacheProto::PCardCollectCache clean = record;
    // The copy was taken after the two corrections above and so includes them; only the sets are
    // rebuilt.
    clean.clear_card_sets();
    // Shared by all sets, so a card stored under two of them is still kept once.
    std::set<std::int32_t> seen;
    for (const UserCacheProto::PCardSet& set : record.card_sets()) {
        UserCacheProto::PCardSet* into = nullptr;
        for (auto& kept : *clean.mutable_card_sets())
            if (kept.set_id() == set.set_id()) into = &kept;
        if (!into) {
            into = clean.add_card_sets();
            into->set_set_id(set.set_id());
            into->set_prized(set.prized());
        } else {
            changed = true;
            // A merged set stays paid if any of its copies was, since CollectSetPrize goes by this
            // flag.
            into->set_prized(into->prized() || set.prized());
        }
        for (const UserCacheProto::PCard& card : set.collected_cards()) {
            const CardRow* row = cards_->GetOrDefault(card.id());
            // The insert must stay last. A card of set 2 found first under set 1 fails the set
            // test without being marked as seen, so its proper entry under set 2 is still kept.
            if (!row || row->setId() != set.set_id() || !seen.insert(card.id()).second) {
                ++dropped;
                continue;
            }
            UserCacheProto::PCard* kept = into->add_collected_cards();
            *kept = card;
            // Taken from the table because DrawPack compares set and card id together; a wrong set
            // id would make an owned card look new.
            kept->set_set_id(row->setId());
        }
    }
    if (dropped > 0) {
        engine::LogWarning("CardCollect: {} stored cards were repeated or unknown; dropped",
                           dropped);
        changed = true;
    }
    // An intact save is not written again.
    if (!changed) return;
    record = std::move(clean);
    cache.Save();
}

// --- Packs -----------------------------------------------------------------------------------

std::int64_t CardCollectManager::GetOwnedPackCount() const {
    // After the end the count is 0 even if the wallet still holds packs.
    if (IsSeasonEnded()) return 0;
    std::int64_t count = 0;
    for (const AssetItem& item : Wallet().GetAllItems())
        if (IsPackId(item.id) && item.count > 0) count += item.count;
    return count;
}

std::int32_t CardCollectManager::GetFirstOwnedPackId() const {
    for (const AssetItem& item : Wallet().GetAllItems())
        if (IsPackId(item.id) && item.count > 0) return item.id;
    return 0;
}

// The caller's key names the grant in the ledger, so each pack that is to be given needs a key of
// its own.
void CardCollectManager::AddCardPack(std::int32_t packId, std::string_view key) {
    const AssetItem pack{packId, 1, 0};
    Wallet().Ledger().Apply(key, std::span(&pack, 1));
}

std::int32_t CardCollectManager::OpenCardPack(const DrawCallback& onDrawn) {
    const std::int32_t id = GetFirstOwnedPackId();
    if (id <= 0) return 0;
    OpenCardPack(id, onDrawn);
    return id;
}

// Builds keys such as "cards:3:17". The season is part of them because the counter starts anew
// with each season's fresh record. The raised counter is only in memory here; the caller's grant
// or save writes it.
std::string CardCollectManager::NextGrantKey() {
    UserCacheProto::PCardCollectCache& record = Cache().GetCardCollectCache();
    std::string key;
    // A counter from a damaged save could name a grant already applied.
    do {
        record.set_grant_counter(record.grant_counter() + 1);
        key = "cards:" + std::to_string(record.version()) + ":" +
              std::to_string(record.grant_counter());
    } while (Wallet().Ledger().Holds(key));
    return key;
}

// Draws the cards without touching the save; OpenCardPack stores the outcome. The first slot is
// limited to the pack's own crown level, the others to the levels in its rates, and no card comes
// twice in one pack.
PackDraw CardCollectManager::DrawPack(const CardPackRow& pack, const std::vector<CardRow>& cards,
                                      const std::vector<UserCacheProto::PCard>& collected,
                                      bool pityPending) {
    PackDraw draw;
    const int count = RandomUtil::Range(pack.cardNumMin(), pack.cardNumMax());
    std::set<std::int32_t> used;
    std::set<std::pair<std::int32_t, std::int32_t>> have;
    for (const auto& card : collected) have.emplace(card.set_id(), card.id());
    for (int slot = 0; slot < count; ++slot) {
        std::vector<CardRow> candidates;
        if (slot == 0) {
            for (const CardRow& card : cards)
                if (card.crownLevel() == pack.crownLevel() && !used.contains(card.id()))
                    candidates.push_back(card);
        } else {
            for (const auto& [level, weight] : pack.cardRate())
                for (const CardRow& card : cards)
                    if (card.subCrownLevel() == level && !used.contains(card.id()))
                        candidates.push_back(card);
            if (pityPending) {
                // The pity serves one slot, the second of the pack, so a pack with a single slot
                // leaves it pending. If every candidate is already owned the full list stays, yet
                // the pity counts as used.
                pityPending = false;
                draw.pityApplied = true;
                auto missing = FilterUncollected(candidates, collected);
                if (!missing.empty()) candidates = std::move(missing);
            }
        }
        std::vector<std::pair<std::int32_t, std::int32_t>> levels;
        std::int64_t total = 0;
        for (const auto& rate : pack.cardRate()) {
            const std::int32_t level = rate.first;
            const std::int32_t weight = rate.second;
            if (weight <= 0) continue;
            const bool present = std::ranges::any_of(
                candidates, [level](const CardRow& c) { return c.subCrownLevel() == level; });
            // Levels without a candidate leave the total, so the rest share the whole chance. With
            // weights 70, 25 and 5 for levels 1 to 3 and no card of level 3, the total is 95; a
            // roll of 80 passes 70, falls below 95 and picks level 2.
            if (!present) continue;
            levels.emplace_back(level, weight);
            total += weight;
        }
        std::int32_t chosen = 0;
        if (total > 0) {
            // The total is 64 bits wide, while Range is given an int, hence the cap.
            const std::int64_t r = RandomUtil::Range(
                0, static_cast<int>(std::min<std::int64_t>(total - 1, INT32_MAX)));
            std::int64_t sum = 0;
            for (const auto& [level, weight] : levels) {
                sum += weight;
                if (r < sum) {
                    chosen = level;
                    break;
                }
            }
        }
        // Points into candidates, which must not change again within this slot; the result below
        // takes a copy of the card.
        std::vector<const CardRow*> pick;
        for (const CardRow& card : candidates)
            if (card.subCrownLevel() == chosen) pick.push_back(&card);
        // A slot with no fitting card is skipped, so a pack can yield fewer cards than count.
        if (pick.empty()) continue;
        const CardRow& card = *pick[static_cast<std::size_t>(
            RandomUtil::Range(0, static_cast<int>(pick.size()) - 1))];
        used.insert(card.id());
        // have is not extended during the draw. It need not be, since used already keeps a card
        // from coming up again in the same pack.
        const bool isNew = !have.contains({card.setId(), card.id()});
        // A repeat pays its crown level: a second copy of a level 3 card adds 3 spare crowns.
        if (!isNew) draw.crowns += card.crownLevel();
        draw.results.push_back({card, isNew});
    }
    return draw;
}

bool CardCollectManager::OpenCardPack(std::int32_t packId, const DrawCallback& onDrawn) {
    UserCacheData& cache = Cache();
    AssetDataManager& wallet = Wallet();
    if (!cache.IsLoaded() || !wallet.IsLoaded()) {
        engine::LogError("CardCollect: the stores have not loaded; pack {} stays closed", packId);
        return false;
    }
    if (!IsPackId(packId) || wallet.GetOrCreateItem(packId).count < 1) {
        engine::LogError("CardCollect: pack {} is not owned; nothing is drawn", packId);
        return false;
    }
    const CardPackRow* row = GetCardPackRow(packId);
    // Without a pack row the draw stays empty, but the opening goes on: the pack is consumed and
    // the pity counter still rises.
    PackDraw draw;
    // The pity is due when the pack itself guarantees a new card or the counter has reached 100.
    if (row && cards_)
        draw = DrawPack(*row, cards_->DataList(), cache.GetAllCollectedCards(),
                        row->newFlag() || cache.GetNewRate() >= 100);
    else
        engine::LogError("CardCollect: pack {} has no pack row; it opens empty", packId);

    // Copied before NextGrantKey raises the counter, so a refusal restores that as well.
    const UserCacheProto::PCardCollectCache before = cache.GetCardCollectCache();
    PendingGrant grant{.key = NextGrantKey(), .items = {{packId, -1, 0}}};
    // The cards are drawn before the grant; the callback only records them, along with the loss of
    // the pack.
    const GrantResult result = wallet.Ledger().ApplyPending(grant, cache, nullptr, [&] {
        for (const CardDrawResult& got : draw.results) {
            if (!got.isNew) continue;
            UserCacheProto::PCard* card =
                cache.GetOrCreateCardSet(got.card.setId()).add_collected_cards();
            card->set_id(got.card.id());
            card->set_set_id(got.card.setId());
            card->set_new_flag(true);
        }
        auto& record = cache.GetCardCollectCache();
        // Each opening without the pity adds 20, so five of them take the counter from 0 to 100
        // and the sixth has the pity due. Using it sets the counter back to 0.
        const std::int64_t rate = draw.pityApplied ? 0 : std::int64_t{record.new_rate()} + 20;
        record.set_new_rate(static_cast<std::int32_t>(std::clamp<std::int64_t>(rate, 0, 100)));
        // Added in 64 bits and then clamped, so a nearly full count stops at the 32-bit maximum
        // instead of overflowing.
        record.set_redundant_crown_num(static_cast<std::int32_t>(std::clamp<std::int64_t>(
            std::int64_t{record.redundant_crown_num()} + draw.crowns, 0, INT32_MAX)));
    });
    if (result != GrantResult::Applied) {
        // The ledger dropped its pending consume; the cards it was saved with go too.
        cache.GetCardCollectCache() = before;
        cache.Save();
        engine::LogError("CardCollect: opening pack {} was refused: {}", packId,
                         GrantResultName(result));
        return false;
    }
    LumoEventBus::DispatchDeferred<EventID::OnRedundantCrownNumChanged>();
    // Called once the cards are in the record, so the callback can already read the new
    // collection.
    if (onDrawn) onDrawn(draw.results);
    return true;
}

// --- Exchange and prizes ---------------------------------------------------------------------

std::optional<AssetItem> CardCollectManager::ExchangeCrowns(std::int32_t exchangeId) {
    const CardCrownExchangeRow* row = crowns_ ? crowns_->GetOrDefault(exchangeId) : nullptr;
    if (!row) return std::nullopt;
    UserCacheData& cache = Cache();
    // A negative cost is refused because subtracting it would add crowns. A cost of 0 is allowed.
    if (!cache.IsLoaded() || row->costCrowns() < 0 ||
        cache.GetRedundantCrowns() < row->costCrowns())
        return std::nullopt;
    const AssetItem goods{row->goods().goodsId(), row->goods().num(), 0};
    // As in OpenCardPack, taken before the key so that a refusal undoes the counter too.
    const UserCacheProto::PCardCollectCache before = cache.GetCardCollectCache();
    PendingGrant grant{.key = NextGrantKey(), .items = {goods}};
    const std::int64_t coinsBefore = Wallet().GetCoins();
    const GrantResult result = Wallet().Ledger().ApplyPending(grant, cache, nullptr, [&] {
        auto& record = cache.GetCardCollectCache();
        // Cannot fall below zero, since the balance was compared with the cost above.
        record.set_redundant_crown_num(record.redundant_crown_num() - row->costCrowns());
    });
    LogLedgerGrant(grant.key, grant.items, coinsBefore, Wallet().GetCoins(), result);
    if (result != GrantResult::Applied) {
        cache.GetCardCollectCache() = before;
        cache.Save();
        engine::LogError("CardCollect: exchange {} was refused: {}", exchangeId,
                         GrantResultName(result));
        return std::nullopt;
    }
    AnalyticsLogger::LogEvent("CC_CrownExchange_" + std::to_string(exchangeId));
    LumoEventBus::DispatchDeferred<EventID::OnRedundantCrownNumChanged>();
    // The goods may themselves be card packs, which are announced with their number.
    if (IsPackId(goods.id))
        LumoEventBus::DispatchDeferred<EventID::OnCardPackGot>(static_cast<int>(goods.count));
    return goods;
}

// Goes by the set the table gives a card, not the one stored with it, and counts each card id
// once; cards unknown to the table do not count.
int CardCollectManager::CountCollectedCards(std::int32_t setId) const {
    if (!cards_) return 0;
    std::set<std::int32_t> distinct;
    for (const auto& card : Cache().GetAllCollectedCards()) {
        const CardRow* row = cards_->GetOrDefault(card.id());
        if (row && row->setId() == setId) distinct.insert(card.id());
    }
    return static_cast<int>(distinct.size());
}

int CardCollectManager::CountUnpaidSets() const {
    if (!sets_) return 0;
    const auto& stored = Cache().GetCardSets();
    int unpaid = 0;
    const auto& rows = sets_->DataList();
    // Row 0 holds the season prize and is not a set, so sets start at 1. A set without a stored
    // record counts as unpaid.
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const bool paid = std::ranges::any_of(stored, [&](const UserCacheProto::PCardSet& set) {
            return set.set_id() == rows[i].id() && set.prized();
        });
        if (!paid) ++unpaid;
    }
    return unpaid;
}

std::vector<AssetItem> CardCollectManager::CollectSetPrize(int setIndex) {
    UserCacheData& cache = Cache();
    // Index 0 is the season's row and cannot be collected by itself.
    if (!sets_ || setIndex < 1 || setIndex >= static_cast<int>(sets_->DataList().size()) ||
        !cache.IsLoaded())
        return {};
    const CardSetRow& set = sets_->DataList()[static_cast<std::size_t>(setIndex)];
    UserCacheProto::PCardSet& record = cache.GetOrCreateCardSet(set.id());
    // Decided before the grant is built, so a paid or incomplete set reaches neither the ledger
    // nor the log.
    if (record.prized() || !IsSetComplete(set.id())) return {};
    PendingGrant grant{.key = "cards:" + std::to_string(cache.GetCardCollectVersion()) +
                              ":set:" + std::to_string(set.id()),
                       .items = {}};
    for (const GoodsItem& item : set.prizes())
        grant.items.push_back({item.goodsId(), item.num(), 0});
    // This set is still unpaid here, so a count of 1 means it is the last one. It must be asked
    // before the grant, which marks the set as paid and would bring the count to 0.
    const bool season = CountUnpaidSets() == 1 && !cache.IsTotalPrized();
    // The season's goods join the entry of the same goods, so the list shows one sum each.
    if (season)
        for (const GoodsItem& item : sets_->DataList().front().prizes()) {
            // If the set gives 500 of some goods and the season 2,000 of the same, the list holds
            // one entry of 2,500.
            auto same = std::ranges::find_if(
                grant.items, [&](const AssetItem& have) { return have.id == item.goodsId(); });
            if (same != grant.items.end())
                same->count += item.num();
            else
                grant.items.push_back({item.goodsId(), item.num(), 0});
        }
    const std::int64_t coinsBefore = Wallet().GetCoins();
    const GrantResult result = Wallet().Ledger().ApplyPending(grant, cache, nullptr, [&] {
        // Both flags change in the same grant as the goods, so the last set and the season prize
        // are settled together.
        cache.GetOrCreateCardSet(set.id()).set_prized(true);
        if (season) cache.GetCardCollectCache().set_total_prized(true);
    });
    LogLedgerGrant(grant.key, grant.items, coinsBefore, Wallet().GetCoins(), result);
    if (result != GrantResult::Applied) {
        engine::LogError("CardCollect: the prize of set {} was not paid: {}", set.id(),
                         GrantResultName(result));
        return {};
    }
    if (season) AnalyticsLogger::LogEvent("CC_CardSetTotalPrized");
    return grant.items;
}

std::int32_t CardCollectManager::GetSpareCrowns() const {
    return Cache().GetRedundantCrowns();
}

// The indices are table positions, the form CollectSetPrize expects.
std::vector<int> CardCollectManager::GetCompletedUnpaidSetIndices() const {
    std::vector<int> indices;
    if (!sets_) return indices;
    const auto& rows = sets_->DataList();
    for (std::size_t i = 1; i < rows.size(); ++i) {
        if (!IsSetComplete(rows[i].id())) continue;
        const bool paid =
            std::ranges::any_of(Cache().GetCardSets(), [&](const UserCacheProto::PCardSet& set) {
                return set.set_id() == rows[i].id() && set.prized();
            });
        if (!paid) indices.push_back(static_cast<int>(i));
    }
    return indices;
}

// --- Tables ----------------------------------------------------------------------------------

std::vector<CardSetRow> CardCollectManager::GetCardSets() const {
    // A copy, so the caller's rows do not depend on the table staying loaded.
    return sets_ ? sets_->DataList() : std::vector<CardSetRow>{};
}

std::vector<CardCrownExchangeRow> CardCollectManager::GetExchangeRows() const {
    return crowns_ ? crowns_->DataList() : std::vector<CardCrownExchangeRow>{};
}

// Points into the held table, so it must not be kept across a reload; null for an unknown pack.
const CardPackRow* CardCollectManager::GetCardPackRow(std::int32_t packId) const {
    return packs_ ? packs_->GetOrDefault(packId) : nullptr;
}

std::vector<CardRow> CardCollectManager::GetCardsOfSet(std::int32_t setId) const {
    std::vector<CardRow> rows;
    if (cards_)
        for (const CardRow& card : cards_->DataList())
            if (card.setId() == setId) rows.push_back(card);
    return rows;
}

std::int64_t CardCollectManager::GetSeasonCoinPrize() const {
    // Reads the season row and returns the first entry with this goods id; 0 when there is none.
    if (!sets_ || sets_->DataList().empty()) return 0;
    for (const GoodsItem& item : sets_->DataList().front().prizes())
        if (item.goodsId() == 1001) return item.num();
    return 0;
}

bool CardCollectManager::IsCardCollected(std::int32_t setId, std::int32_t cardId) const {
    for (const auto& set : Cache().GetCardSets()) {
        if (set.set_id() != setId) continue;
        // Looks no further than the first record of the set, which is enough because CleanSave
        // merges repeated ones.
        return std::ranges::any_of(set.collected_cards(),
                                   [cardId](const auto& card) { return card.id() == cardId; });
    }
    return false;
}

// Compares by card id alone and keeps the table order. An empty result means that everything is
// owned, and DrawPack then falls back to its full list.
std::vector<CardRow> CardCollectManager::FilterUncollected(
    const std::vector<CardRow>& cards, const std::vector<UserCacheProto::PCard>& have) {
    std::vector<CardRow> left;
    for (const CardRow& card : cards)
        if (std::ranges::none_of(have, [&](const auto& got) { return got.id() == card.id(); }))
            left.push_back(card);
    return left;
}

}  // namespace quillo
