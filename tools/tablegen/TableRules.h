/*
 * Holds the checks that need a whole table at once, after its rows have been read one by one.
 * JsonToBytes calls TableRules<Row>::Check before writing, and an empty optional means the table
 * passes. The primary template accepts everything; specialisations add demands for single row
 * types, mostly through the helpers in the rules namespace. Each check stops at its first problem
 * and returns text without the file name, which the caller adds. A specialisation must be declared
 * before Check is first used for its row type, so new ones belong here with the others.
 */
#pragma once

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/config/rows/TableRowTypes.h"

namespace quillo::tools {

// What the game needs of a table's contents beyond well-formed rows: the rows it looks up by id
// or name and the minimum counts its draws rely on. A problem is described for the author.
template <class Row>
struct TableRules {
    // Used by row types without a specialisation below.
    static std::optional<std::string> Check(const std::vector<Row>& /*rows*/) { return {}; }
};

namespace rules {

// A minimum, not an exact count. The what text follows the number in the message, as in "needs at
// least 110 rows, has 42".
template <class Row>
std::optional<std::string> NeedRows(const std::vector<Row>& rows, std::size_t count,
                                    const std::string& what) {
    if (rows.size() >= count) return {};
    return "needs at least " + std::to_string(count) + " " + what + ", has " +
           std::to_string(rows.size());
}

// Position does not matter and further rows are allowed. The first absent id in the order of the
// list is the one reported.
template <class Row>
std::optional<std::string> NeedIds(const std::vector<Row>& rows, std::initializer_list<int> ids) {
    for (int id : ids)
        if (std::none_of(rows.begin(), rows.end(), [&](const Row& row) { return row.id() == id; }))
            return "missing required row with id " + std::to_string(id);
    return {};
}

// levelOf fetches the level from a row, which keeps this helper independent of the accessor's name
// in the row class.
template <class Row, class Level>
std::optional<std::string> NeedPerLevel(const std::vector<Row>& rows, Level level,
                                        std::size_t count, auto levelOf) {
    const auto have = static_cast<std::size_t>(std::count_if(
        rows.begin(), rows.end(), [&](const Row& row) { return levelOf(row) == level; }));
    if (have >= count) return {};
    return "needs at least " + std::to_string(count) + " rows of level " + EnumText(level) +
           ", has " + std::to_string(have);
}

// Tests Big, then Middle, then Small, and reports the first shortage. Rows of one level cannot
// make up for another.
template <class Row>
std::optional<std::string> NeedTiers(const std::vector<Row>& rows, std::size_t big,
                                     std::size_t middle, std::size_t small) {
    const auto levelOf = [](const Row& row) { return row.Level(); };
    if (auto p = NeedPerLevel(rows, RewardLevel::Big, big, levelOf)) return p;
    if (auto p = NeedPerLevel(rows, RewardLevel::Middle, middle, levelOf)) return p;
    return NeedPerLevel(rows, RewardLevel::Small, small, levelOf);
}

}  // namespace rules

template <>
struct TableRules<GlobalRow> {
    // The row count is tested first because rows[0] is read right after it; later rows are not
    // examined.
    static std::optional<std::string> Check(const std::vector<GlobalRow>& rows) {
        if (auto p = rules::NeedRows(rows, 1, "row")) return p;
        const std::string& version = rows[0].cardCollectVersion1();
        // Splits at the first dot, so "1.2.3" fails on the second part "2.3", and "12." fails on
        // an empty one.
        const auto dot = version.find('.');
        const auto digits = [](const std::string& part) {
            return !part.empty() && std::all_of(part.begin(), part.end(),
                                                [](char c) { return c >= '0' && c <= '9'; });
        };
        if (dot == std::string::npos || !digits(version.substr(0, dot)) ||
            !digits(version.substr(dot + 1)))
            return "row 0: field \"cardCollectVersion1\": \"" + version +
                   "\" is not two integers joined by \".\"";
        return {};
    }
};

template <>
struct TableRules<AdStrategyRow> {
    // The name is compared exactly, case included. An empty table fails too, as none_of is true
    // for it.
    static std::optional<std::string> Check(const std::vector<AdStrategyRow>& rows) {
        if (std::none_of(rows.begin(), rows.end(),
                         [](const AdStrategyRow& row) { return row.name() == "Strategy1"; }))
            return "missing required row named \"Strategy1\"";
        return {};
    }
};

template <>
struct TableRules<UnlockRow> {
    // All nine ids must be there, in whatever order.
    static std::optional<std::string> Check(const std::vector<UnlockRow>& rows) {
        return rules::NeedIds(rows, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    }
};

template <>
struct TableRules<LevelInfoRow> {
    // Positions count from 0, so reaching position 109 takes 110 rows. Ids play no part in this
    // check.
    static std::optional<std::string> Check(const std::vector<LevelInfoRow>& rows) {
        // Levels from 100 on repeat the rows at positions 100 to 109.
        return rules::NeedRows(rows, 110, "rows");
    }
};

template <>
struct TableRules<DealCardsRow> {
    static std::optional<std::string> Check(const std::vector<DealCardsRow>& rows) {
        // The loop below would accept an empty table, so the minimum is tested separately.
        if (auto p = rules::NeedRows(rows, 1, "row")) return p;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const std::string at = "row " + std::to_string(i) + ": ";
            if (rows[i].player0Holes().empty()) return at + "field \"player0Holes\": empty";
            if (rows[i].robotHoles().empty()) return at + "field \"robotHoles\": empty";
            // Equal bounds are refused as well: a row with 100 for both fails.
            if (rows[i].minCoin() >= rows[i].maxCoin())
                return at + "field \"maxCoin\": not above minCoin";
        }
        return {};
    }
};

template <>
struct TableRules<DailyBonusRow> {
    // Comes to nine rows at the least; extra rows in one tier do not fill a gap in another.
    static std::optional<std::string> Check(const std::vector<DailyBonusRow>& rows) {
        // Three cards of each tier are laid out.
        return rules::NeedTiers(rows, 3, 3, 3);
    }
};

template <>
struct TableRules<LuckyWheelRow> {
    // Comes to seven rows at the least. Two Big rows satisfy both kinds of draw, since the one
    // with repetition can reuse a row.
    static std::optional<std::string> Check(const std::vector<LuckyWheelRow>& rows) {
        // One Big wedge drawn without and two with repetition, two Middle and three Small drawn
        // without.
        return rules::NeedTiers(rows, 2, 2, 3);
    }
};

template <>
struct TableRules<MultipleRow> {
    static std::optional<std::string> Check(const std::vector<MultipleRow>& rows) {
        if (auto p = rules::NeedRows(rows, 1, "row")) return p;
        // Every row is held to the minimum of five; longer lists pass.
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].items().size() < 5)
                return "row " + std::to_string(i) +
                       ": field \"items\": the multiplier bar needs five values";
        return {};
    }
};

template <>
struct TableRules<FreeCoinRow> {
    static std::optional<std::string> Check(const std::vector<FreeCoinRow>& rows) {
        // Goes through the enumeration's own member list, so a member added to FreeCoinLevel at
        // once requires a row here.
        for (const auto& [level, name] : EnumMembers<FreeCoinLevel>::kList) {
            // Level and weight must be met by the same row: a row of the level with weight 0 does
            // not count.
            const bool drawable = std::any_of(rows.begin(), rows.end(), [&](const FreeCoinRow& r) {
                return r.level() == level && r.rewardItem().weight() > 0;
            });
            if (!drawable)
                return "missing required row of level " + std::string(name) + " with a weight";
        }
        return {};
    }
};

template <>
struct TableRules<WatchDogRow> {
    static std::optional<std::string> Check(const std::vector<WatchDogRow>& rows) {
        return rules::NeedRows(rows, 1, "row");
    }
};

template <>
struct TableRules<GoodsRow> {
    // The ids 9001 to 9004 are also required of CardPackRow below, so look at both lists when
    // changing either.
    static std::optional<std::string> Check(const std::vector<GoodsRow>& rows) {
        return rules::NeedIds(rows, {1001, 1010, 9001, 9002, 9003, 9004});
    }
};

template <>
struct TableRules<AvatarRow> {
    // Compares the avatar's name as text, not the row's id.
    static std::optional<std::string> Check(const std::vector<AvatarRow>& rows) {
        // A new player's avatar is "1".
        if (std::none_of(rows.begin(), rows.end(),
                         [](const AvatarRow& row) { return row.avatarName() == "1"; }))
            return "missing required row with avatarName \"1\"";
        return {};
    }
};

template <>
struct TableRules<RobotProfileRow> {
    static std::optional<std::string> Check(const std::vector<RobotProfileRow>& rows) {
        // Four opponents with distinct avatars, none the player's own.
        std::set<std::string> avatars;
        // The set drops duplicates, so many profiles sharing a few avatars still fail. One name
        // may be lost to the player's own avatar, hence 4 + 1 = 5.
        for (const auto& row : rows) avatars.insert(row.avatarName());
        if (avatars.size() < 5)
            return "needs at least 5 distinct avatar names, has " + std::to_string(avatars.size());
        return {};
    }
};

template <>
struct TableRules<ProgressChestRow> {
    // One positive weight is enough, and other rows may have 0. An empty table fails.
    static std::optional<std::string> Check(const std::vector<ProgressChestRow>& rows) {
        if (std::none_of(rows.begin(), rows.end(),
                         [](const ProgressChestRow& row) { return row.rewardItem().weight() > 0; }))
            return "needs a row with a weight";
        return {};
    }
};

template <>
struct TableRules<EntranceRow> {
    static std::optional<std::string> Check(const std::vector<EntranceRow>& rows) {
        return rules::NeedRows(rows, 1, "room");
    }
};

template <>
struct TableRules<CardPackRow> {
    static std::optional<std::string> Check(const std::vector<CardPackRow>& rows) {
        if (auto p = rules::NeedIds(rows, {9001, 9002, 9003, 9004})) return p;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // Equal bounds are allowed here, unlike the coin bounds of DealCardsRow, and mean a
            // fixed number of cards.
            if (rows[i].cardNumMin() > rows[i].cardNumMax())
                return "row " + std::to_string(i) + ": field \"cardNumMax\": below cardNumMin";
            // FromJson does not apply the field's range to map entries, so negative weights are
            // caught at this point. A weight of 0 is accepted.
            for (const auto& [subLevel, weight] : rows[i].cardRate())
                if (weight < 0)
                    return "row " + std::to_string(i) + ": field \"cardRate\": weight of " +
                           std::to_string(subLevel) + " is negative";
        }
        return {};
    }
};

template <>
struct TableRules<CardSetRow> {
    // One season row and ten sets make 11. The check counts rows and leaves their order to the
    // author.
    static std::optional<std::string> Check(const std::vector<CardSetRow>& rows) {
        // The season row, then the ten sets.
        return rules::NeedRows(rows, 11, "rows");
    }
};

template <>
struct TableRules<CardCrownExchangeRow> {
    static std::optional<std::string> Check(const std::vector<CardCrownExchangeRow>& rows) {
        return rules::NeedRows(rows, 1, "offer");
    }
};

template <>
struct TableRules<ShopRow> {
    // An empty shop passes; the demands are on the rows that exist.
    static std::optional<std::string> Check(const std::vector<ShopRow>& rows) {
        std::set<std::string> products;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const std::string at = "row " + std::to_string(i) + ": field \"iapid\": ";
            // Tested before the repeat check, so two rows without a product are reported as empty
            // and not as duplicates.
            if (rows[i].iapid().empty()) return at + "empty";
            // insert reports false for a product already seen, so the message names the later of
            // the two rows.
            if (!products.insert(rows[i].iapid()).second)
                return at + "\"" + rows[i].iapid() + "\" repeats";
        }
        return {};
    }
};

}  // namespace quillo::tools
