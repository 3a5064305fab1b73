/*
 * Checks the game tables produced by the build and the way tables are loaded. The BuiltTables
 * tests share one loaded set and look at row counts and at references from one table to another.
 * The loading tests spoil the bytes on purpose: a bad table stays empty while the others load, and
 * a failed replacement leaves the table already held in place.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/config/ConfigTables.h"
#include "game/config/TableLoader.h"

namespace quillo {
namespace {

// The macro comes from the build, and the tables must already have been built into that folder
// when the tests run.
const std::filesystem::path kTablesDir = std::filesystem::path(QUILLO_BINARY_DIR) / "tables";

class BuiltTables : public ::testing::Test {
protected:
    // Loads once for the whole suite. The tests reach the tables only through a const reference,
    // so they can share them.
    static void SetUpTestSuite() {
        tables_ = new ConfigTables(ConfigTables::FolderLoader(kTablesDir));
    }
    static void TearDownTestSuite() { delete tables_; }
    static const ConfigTables& Tables() { return *tables_; }

private:
    static inline ConfigTables* tables_ = nullptr;
};

TEST_F(BuiltTables, AllTwentyLoadWithRows) {
    EXPECT_TRUE(Tables().FailedTables().empty());
    int tables = 0;
    // The lambda is called once for each row type with the type as its only argument. The count
    // below notices a table added to or dropped from that list.
    ForEachTableRowType([&]<class Row>() {
        ++tables;
        EXPECT_FALSE(Tables().Get<Row>().DataList().empty()) << Row::kAssetName;
    });
    EXPECT_EQ(tables, 20);
}

// What the game's services rely on across tables; a fault here breaks a feature at run time.
TEST_F(BuiltTables, AuthoredDataHoldsTogether) {
    const auto& goods = Tables().GetTbGoods();
    // Used for every table that hands out goods: the id must exist and the amount must be
    // positive. The text in where names the offending row in the failure message.
    const auto checkGoods = [&](const GoodsItem& item, const std::string& where) {
        EXPECT_NE(goods.GetOrDefault(item.goodsId()), nullptr)
            << where << " names goods " << item.goodsId();
        EXPECT_GT(item.num(), 0) << where;
    };
    for (const auto& row : Tables().GetTbShop().DataList())
        for (const auto& item : row.goodsItems()) checkGoods(item, row.ToString());
    for (const auto& row : Tables().GetTbDailyBonus().DataList())
        checkGoods(row.rewardItem().goodsItem(), row.ToString());
    for (const auto& row : Tables().GetTbLuckyWheel().DataList())
        checkGoods(row.rewardItem().goodsItem(), row.ToString());
    for (const auto& row : Tables().GetTbFreeCoin().DataList())
        checkGoods(row.rewardItem().goodsItem(), row.ToString());
    for (const auto& row : Tables().GetTbProgressChest().DataList())
        checkGoods(row.rewardItem().goodsItem(), row.ToString());
    for (const auto& row : Tables().GetTbCardSet().DataList())
        for (const auto& item : row.prizes()) checkGoods(item, row.ToString());
    for (const auto& row : Tables().GetTbCardCrownExchange().DataList())
        checkGoods(row.goods(), row.ToString());
    // A pack's own id serves as its goods id, so each pack needs a goods row with a coin value.
    for (const auto& row : Tables().GetTbCardPack().DataList())
        EXPECT_GT(goods.Get(row.id()).coinValue(), 0)
            << "pack " << row.id() << " has no coin value";

    std::set<std::string> avatars;
    for (const auto& row : Tables().GetTbAvatar().DataList()) avatars.insert(row.avatarName());
    EXPECT_TRUE(avatars.contains("1"));
    const auto& robots = Tables().GetTbRobotProfile().DataList();
    EXPECT_GE(robots.size(), 12u);
    for (const auto& row : robots)
        EXPECT_TRUE(avatars.contains(row.avatarName())) << row.ToString();

    // Ten sets of twelve cards after the season row, and cards of every pack's first crown level.
    const auto& sets = Tables().GetTbCardSet().DataList();
    ASSERT_EQ(sets.size(), 11u);
    std::map<int, int> cardsPerSet;
    std::set<int> crownLevels;
    for (const auto& card : Tables().GetTbCard().DataList()) {
        ++cardsPerSet[card.setId()];
        crownLevels.insert(card.crownLevel());
    }
    // Starts at 1 to skip the season row. Reading a missing key from the map adds it with 0, so a
    // set without cards fails here. After that, a size of 10 proves that no card names a set
    // outside these ten.
    for (std::size_t i = 1; i < sets.size(); ++i) EXPECT_EQ(cardsPerSet[sets[i].id()], 12);
    EXPECT_EQ(cardsPerSet.size(), 10u);
    for (const auto& pack : Tables().GetTbCardPack().DataList())
        EXPECT_TRUE(crownLevels.contains(pack.crownLevel())) << pack.ToString();

    // Every coin pool falls in exactly one deal row.
    std::vector<std::pair<std::int64_t, std::int64_t>> ranges;
    for (const auto& row : Tables().GetTbDealCards().DataList())
        ranges.emplace_back(row.minCoin(), row.maxCoin());
    std::sort(ranges.begin(), ranges.end());
    EXPECT_EQ(ranges.front().first, std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(ranges.back().second, std::numeric_limits<std::int64_t>::max());
    // Once sorted, each range must begin exactly where the one before it ends. Ranges ending at
    // 100 and beginning at 100 meet; a beginning at 101 would leave a gap and one at 99 an
    // overlap.
    for (std::size_t i = 1; i < ranges.size(); ++i)
        EXPECT_EQ(ranges[i - 1].second, ranges[i].first);

    const auto& levels = Tables().GetTbLevelInfo().DataList();
    ASSERT_GE(levels.size(), 110u);
    EXPECT_EQ(levels[0].playerNumber(), 2);  // the first game has one robot
    std::set<int> seats;
    for (const auto& row : levels) seats.insert(row.playerNumber());
    // Equality works both ways: each of these player numbers occurs in some level, and no other
    // does.
    EXPECT_EQ(seats, (std::set<int>{2, 3, 4, 5}));
}

// Reads raw bytes, including whitespace. A file that cannot be opened gives an empty vector.
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(ConfigTablesLoading, BadTablesStayEmptyAndTheOthersLoad) {
    std::vector<std::string> errors;
    const auto listener =
        engine::AddLogListener([&](const std::string& message, engine::LogType type) {
            if (type == engine::LogType::Error) errors.push_back(message);
        });
    const auto folder = ConfigTables::FolderLoader(kTablesDir);
    // Wraps the folder loader and spoils three tables in different ways: one is missing, one lacks
    // its last byte and one has no bytes at all.
    const ConfigTables tables(
        [&](std::string_view name) -> std::optional<std::vector<std::uint8_t>> {
            if (name == "lumora_tbshop") return std::nullopt;
            auto bytes = folder(name);
            if (name == "lumora_tbunlock") bytes->resize(bytes->size() - 1);  // truncated
            if (name == "lumora_tbavatar") bytes->clear();                    // empty asset
            return bytes;
        });
    // The names come in the order in which the tables are loaded, not in the order of the
    // conditions above.
    EXPECT_EQ(tables.FailedTables(),
              (std::vector<std::string>{"lumora_tbunlock", "lumora_tbshop", "lumora_tbavatar"}));
    EXPECT_TRUE(tables.GetTbShop().DataList().empty());
    EXPECT_TRUE(tables.GetTbUnlock().DataList().empty());
    EXPECT_TRUE(tables.GetTbAvatar().DataList().empty());
    EXPECT_FALSE(tables.GetTbGoods().DataList().empty());
    EXPECT_FALSE(tables.GetTbCardCrownExchange().DataList().empty());

    engine::RemoveLogListener(listener);
    ASSERT_EQ(errors.size(), 3u);
    // One error for each failed table, in the same order, with the table's name in the text.
    for (std::size_t i = 0; i < errors.size(); ++i)
        EXPECT_NE(errors[i].find(tables.FailedTables()[i]), std::string::npos) << errors[i];
}

TEST(TableLoader, ReplaceKeepsTheHeldTableOnBadInput) {
    const auto bytes = ReadFile(kTablesDir / "lumora_tbunlock");
    std::shared_ptr<const TbUnlock> held;

    EXPECT_FALSE(TableLoader::Replace(held, std::nullopt));
    EXPECT_EQ(held, nullptr);  // a first load that fails leaves no table

    ASSERT_TRUE(TableLoader::Replace(held, std::span<const std::uint8_t>(bytes)));
    // A second owner of the same table. Comparing the pointers later shows that a failed
    // replacement left the very same object in place.
    const auto first = held;
    ASSERT_EQ(first->DataList().size(), 9u);

    // A duplicate id: the first row (two one-byte values after the count) written again at the end.
    std::vector<std::uint8_t> duplicate = bytes;
    // The count is a single byte here, so 9 can simply become 10. The copied bytes 1 and 2 are the
    // first row, so count and data agree and only the repeated id is wrong.
    duplicate[0] = 10;
    duplicate.insert(duplicate.end(), bytes.begin() + 1, bytes.begin() + 3);
    EXPECT_FALSE(TableLoader::Replace(held, std::span<const std::uint8_t>(duplicate)));
    EXPECT_EQ(held, first);

    // The count still promises 9 rows, but the last one is cut short.
    const std::vector<std::uint8_t> truncated(bytes.begin(), bytes.end() - 1);
    EXPECT_FALSE(TableLoader::Replace(held, std::span<const std::uint8_t>(truncated)));
    EXPECT_EQ(held, first);
}

}  // namespace
}  // namespace quillo
