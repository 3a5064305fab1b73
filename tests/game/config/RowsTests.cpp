#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

#include "game/config/rows/ConfigTable.h"
#include "game/config/rows/TableRowTypes.h"

namespace quillo {
namespace {

using Bytes = std::vector<std::uint8_t>;

template <class Row>
Bytes RowBytes(const Row& row) {
    ByteWriter writer;
    RecordSchema::Write(writer, row);
    return writer.TakeBytes();
}

template <class Row>
Bytes TableBytes(const std::vector<Row>& rows) {
    ByteWriter writer;
    writer.WriteSize(static_cast<std::int32_t>(rows.size()));
    for (const Row& row : rows) RecordSchema::Write(writer, row);
    return writer.TakeBytes();
}

template <class Row>
Row ReadRow(const Bytes& bytes) {
    ByteBuf buf(bytes);
    auto row = Row::Deserialize(buf);
    EXPECT_TRUE(row.has_value());
    EXPECT_EQ(buf.Size(), 0);
    return *row;
}

UnlockRow Unlock(std::int32_t id, std::int32_t level) {
    return RecordSchema::Make<UnlockRow>(id, level);
}

TEST(Rows, GoodsItemBytesAndText) {
    const GoodsItem coins(1001, 500);
    EXPECT_EQ(RowBytes(coins), (Bytes{0x83, 0xE9, 0x81, 0xF4}));
    EXPECT_EQ(coins.ToString(), "{ goodsId:1001,num:500,}");
    EXPECT_EQ(coins.GetTypeId(), 1641962826);
    EXPECT_EQ(RewardItem(coins, 30).ToString(), "{ goodsItem:{ goodsId:1001,num:500,},weight:30,}");
}

TEST(Rows, TextForms) {
    EXPECT_EQ(Unlock(3, 10).ToString(), "{ id:3,unlocklevel:10,}");

    const auto bonus = RecordSchema::Make<DailyBonusRow>(4, RewardItem(GoodsItem(1001, 800), 60),
                                                         RewardLevel::Big);
    EXPECT_EQ(bonus.ToString(),
              "{ id:4,rewardItem:{ goodsItem:{ goodsId:1001,num:800,},weight:60,},Level:Big,}");
    const auto freeCoin = RecordSchema::Make<FreeCoinRow>(1, RewardItem(GoodsItem(1001, 5), 1),
                                                          FreeCoinLevel::InShop);
    EXPECT_NE(freeCoin.ToString().find(",level:InShop,}"), std::string::npos);

    const auto set = RecordSchema::Make<CardSetRow>(2, std::string("Sea"), std::string("Set_2"),
                                                    std::string("Blue"),
                                                    std::vector<GoodsItem>{GoodsItem(1001, 100)});
    EXPECT_EQ(
        set.ToString(),
        "{ id:2,setName:Sea,imageName:Set_2,matName:Blue,prizes:[{ goodsId:1001,num:100,}],}");

    const auto pack = RecordSchema::Make<CardPackRow>(
        9001, 1, 2, 3, true, std::map<std::int32_t, std::int32_t>{{1, 70}, {2, 30}});
    EXPECT_EQ(
        pack.ToString(),
        "{ id:9001,crownLevel:1,cardNumMin:2,cardNumMax:3,newFlag:True,cardRate:{1:70,2:30,},}");

    const auto room = RecordSchema::Make<EntranceRow>(1, std::int64_t{50}, 2.5f, 0, PackLevel::Two);
    EXPECT_EQ(room.ToString(), "{ id:1,cost:50,feeRate:2.5,level:0,packLevel:Two,}");
}

TEST(Rows, EnumerationNumbersWithoutMemberReadAndPrintAsNumbers) {
    const auto room =
        RecordSchema::Make<EntranceRow>(1, std::int64_t{10}, 1.0f, 0, static_cast<PackLevel>(3));
    const auto read = ReadRow<EntranceRow>(RowBytes(room));
    EXPECT_EQ(static_cast<int>(read.packLevel()), 3);
    EXPECT_NE(read.ToString().find("packLevel:3,"), std::string::npos);

    for (int stored : {0, 7}) {
        const auto goods = RecordSchema::Make<GoodsRow>(
            1001, std::string("Coin"), static_cast<GoodsType>(stored), 0, "", 0, "");
        EXPECT_EQ(static_cast<int>(ReadRow<GoodsRow>(RowBytes(goods)).type()), stored);
    }
}

TEST(Rows, EmptyContainersAreOneCountByte) {
    const auto shop =
        RecordSchema::Make<ShopRow>(1, std::string("a"), std::string(), std::string(),
                                    std::vector<GoodsItem>{}, ProductType::Coin, 0.0f);
    const Bytes bytes = RowBytes(shop);
    // id, "a", "", "", the empty list, the product type, then four float bytes.
    EXPECT_EQ(bytes, (Bytes{0x01, 0x01, 'a', 0x00, 0x00, 0x00, 0x02, 0, 0, 0, 0}));
    EXPECT_TRUE(ReadRow<ShopRow>(bytes).goodsItems().empty());

    const auto pack = RecordSchema::Make<CardPackRow>(9001, 1, 1, 2, false,
                                                      std::map<std::int32_t, std::int32_t>{});
    const Bytes packBytes = RowBytes(pack);
    EXPECT_EQ(packBytes.back(), 0x00);
    EXPECT_TRUE(ReadRow<CardPackRow>(packBytes).cardRate().empty());
}

TEST(Rows, OverlongCountIsBoundedByUnreadBytes) {
    // A multiplier list claiming 1000 floats over 8 bytes: the count is cut down to 8, the
    // reading then runs out and fails instead of reserving for 1000.
    ByteWriter writer;
    writer.WriteUint(1);
    writer.WriteSize(1000);
    writer.WriteFloat(1.0f);
    writer.WriteFloat(2.0f);
    ByteBuf buf(writer.Bytes());
    EXPECT_FALSE(MultipleRow::Deserialize(buf).has_value());
}

TEST(Rows, RepeatedMapKeyFailsTheRow) {
    ByteWriter writer;
    for (int v : {9001, 1, 1, 2}) writer.WriteUint(v);
    writer.WriteBool(true);
    writer.WriteSize(2);
    for (int v : {5, 10, 5, 20}) writer.WriteUint(v);
    ByteBuf buf(writer.Bytes());
    EXPECT_FALSE(CardPackRow::Deserialize(buf).has_value());
}

TEST(ConfigTable, LayoutAndLookups) {
    const auto table = [] {
        const Bytes bytes = TableBytes(std::vector{Unlock(7, 20), Unlock(2, 5), Unlock(4, 9)});
        ByteBuf buf(bytes);
        return ConfigTable<UnlockRow>::Deserialize(buf).value();
    }();
    ASSERT_EQ(table.DataList().size(), 3u);
    EXPECT_EQ(table.DataList()[0].id(), 7);  // file order, not id order
    EXPECT_EQ(table.DataList()[2].id(), 4);
    EXPECT_EQ(table.DataMap().size(), 3u);
    EXPECT_EQ(table.Get(2).unlocklevel(), 5);
    EXPECT_EQ(table[4].unlocklevel(), 9);
    EXPECT_EQ(table.GetOrDefault(4), &table.DataList()[2]);
    EXPECT_EQ(table.GetOrDefault(1), nullptr);
    EXPECT_THROW(table.Get(1), std::out_of_range);
}

TEST(ConfigTable, RowCounts) {
    const Bytes zero = {0x00};
    ByteBuf zeroBuf(zero);
    EXPECT_TRUE(ConfigTable<UnlockRow>::Deserialize(zeroBuf).value().DataList().empty());

    const Bytes negative = {0xF0, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x02};
    ByteBuf negativeBuf(negative);
    EXPECT_TRUE(ConfigTable<UnlockRow>::Deserialize(negativeBuf).value().DataList().empty());

    const Bytes empty;
    ByteBuf emptyBuf(empty);
    EXPECT_FALSE(ConfigTable<UnlockRow>::Deserialize(emptyBuf).has_value());

    // Bytes after the last row are never read.
    Bytes trailing = TableBytes(std::vector{Unlock(1, 3)});
    trailing.push_back(0xAB);
    ByteBuf trailingBuf(trailing);
    EXPECT_EQ(ConfigTable<UnlockRow>::Deserialize(trailingBuf).value().DataList().size(), 1u);
}

TEST(ConfigTable, DuplicateIdsAndTruncationFailTheWholeTable) {
    const Bytes duplicate = TableBytes(std::vector{Unlock(1, 3), Unlock(2, 4), Unlock(1, 5)});
    ByteBuf duplicateBuf(duplicate);
    EXPECT_FALSE(ConfigTable<UnlockRow>::Deserialize(duplicateBuf).has_value());

    Bytes truncated = TableBytes(std::vector{Unlock(1, 3), Unlock(2, 400)});
    truncated.pop_back();
    ByteBuf truncatedBuf(truncated);
    EXPECT_FALSE(ConfigTable<UnlockRow>::Deserialize(truncatedBuf).has_value());

    // A row count far beyond the bytes fails on the missing rows without reserving for it.
    const Bytes huge = {0xEF, 0xFF, 0xFF, 0xFF, 0x01, 0x02};
    ByteBuf hugeBuf(huge);
    EXPECT_FALSE(ConfigTable<UnlockRow>::Deserialize(hugeBuf).has_value());
}

}  // namespace
}  // namespace quillo
