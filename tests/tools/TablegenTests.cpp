/*
 * Checks the table codecs in both directions: JSON to packed bytes, and bytes back to JSON or to a
 * plain text dump, with ISO dates tested on their own. A test finds a codec by table name, feeds
 * it a small table and compares the exact bytes, or the beginning of the error. The unlock table
 * is the main sample: its first eight rows are shared, and each test adds a ninth that is either
 * good or has one mistake.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/config/rows/ConfigTable.h"
#include "game/config/rows/TableRowTypes.h"
#include "tools/tablegen/TableJson.h"

namespace quillo::tools {
namespace {

// The name must be one that FindTableCodec knows. Both a short form such as "unlock" and a full
// one such as "lumora_tbunlock" are used in these tests.
const TableCodec& Codec(std::string_view name) {
    const TableCodec* codec = FindTableCodec(name);
    EXPECT_NE(codec, nullptr) << name;
    return *codec;
}

// Converts JSON that must be refused and returns the message. The path is a label for the error
// text. If the codec accepts the JSON, the expectation fails here and the empty result also fails
// the caller's comparison.
std::string Error(std::string_view table, const std::string& json) {
    auto bytes = Codec(table).JsonToBytes(json, "t/" + std::string(table) + ".json");
    EXPECT_FALSE(bytes.has_value()) << json;
    return bytes ? std::string() : bytes.error();
}

// Rows for ids 1 to 8 without the brackets, so that a test can add more before closing the list.
// Rows are counted from 0, so an added ninth row is "row 8" in errors.
const std::string kUnlockRows = R"({"id":1,"unlocklevel":5},{"id":2,"unlocklevel":15},)"
                                R"({"id":3,"unlocklevel":3},{"id":4,"unlocklevel":6},)"
                                R"({"id":5,"unlocklevel":2},{"id":6,"unlocklevel":1},)"
                                R"({"id":7,"unlocklevel":3},{"id":8,"unlocklevel":4})";

TEST(Tablegen, WritesTheTableFormat) {
    auto bytes = Codec("unlock").JsonToBytes("[" + kUnlockRows + R"(,{"id":9,"unlocklevel":300}])",
                                             "unlock.json");
    ASSERT_TRUE(bytes.has_value()) << bytes.error();
    // The table starts with its row count.
    EXPECT_EQ(bytes->front(), 9);
    // The last row is id 9 in one byte and 300 in two. 300 is 0x12C: the high part 0x01 gets the
    // marker bit 0x80 and comes first as 0x81, then the low byte 0x2C.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes->end() - 3, bytes->end()),
              (std::vector<std::uint8_t>{9, 0x81, 0x2C}));

    // The same table found by its full name; the dump has one line for each row.
    auto text = Codec("lumora_tbunlock").BytesToText(*bytes);
    ASSERT_TRUE(text.has_value());
    EXPECT_TRUE(text->starts_with("{ id:1,unlocklevel:5,}\n{ id:2,unlocklevel:15,}\n"));
}

// Each refusal names the file, the row and the field, so the author can find it.
TEST(Tablegen, RefusesBadDataNamingWhere) {
    // Used without a closing bracket, to give text that is not valid JSON.
    const std::string nine = R"(,{"id":9,"unlocklevel":8})";
    // Each case holds the table, the JSON and how the error must begin. List positions count from
    // 0 as rows do, so the second value of player0Holes is reported as [1]. 4294967296 is 2 to the
    // power 32, one more than 32 unsigned bits can hold.
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {"unlock", "[" + kUnlockRows + R"(,{"id":3,"unlocklevel":8}])",
         R"(t/unlock.json: row 8: field "id": id 3 repeats row 2)"},
        {"unlock", "[" + kUnlockRows + R"(,{"id":9,"unlocklevel":8,"lvl":2}])",
         R"(t/unlock.json: row 8: field "lvl": unknown field)"},
        {"unlock", "[" + kUnlockRows + R"(,{"id":9}])",
         R"(t/unlock.json: row 8: field "unlocklevel": missing)"},
        {"unlock", "[" + kUnlockRows + R"(,{"id":9,"unlocklevel":-1}])",
         R"(t/unlock.json: row 8: field "unlocklevel": value -1 is below 0)"},
        {"unlock", "[" + kUnlockRows + R"(,{"id":9,"unlocklevel":4294967296}])",
         R"(t/unlock.json: row 8: field "unlocklevel": value 4294967296 is out of range)"},
        {"unlock", "[" + kUnlockRows + R"(,{"id":9,"unlocklevel":2.5}])",
         R"(t/unlock.json: row 8: field "unlocklevel": expected an integer, got 2.5)"},
        {"unlock", "[" + kUnlockRows + "]", "t/unlock.json: missing required row with id 9"},
        {"unlock", "[" + kUnlockRows + R"(,{"id":9,"unlocklevel":1,"id":9}])",
         R"(t/unlock.json: key "id" appears twice in one object)"},
        {"unlock", "[" + kUnlockRows + nine, "t/unlock.json: not valid JSON"},
        {"entrance", R"([{"id":1,"cost":50,"feeRate":10,"level":1,"packLevel":"Three"}])",
         R"(t/entrance.json: row 0: field "packLevel": unknown member "Three")"},
        {"entrance", R"([{"id":1,"cost":50,"feeRate":150,"level":1,"packLevel":"One"}])",
         R"(t/entrance.json: row 0: field "feeRate": value 150 is out of range)"},
        {"progresschest",
         R"([{"id":1,"rewardItem":{"goodsItem":{"goodsId":1001,"num":-5},"weight":1}}])",
         R"(t/progresschest.json: row 0: field "rewardItem.goodsItem.num": value -5 is below 0)"},
        {"dealcards",
         R"([{"id":1,"minCoin":0,"maxCoin":10,"player0Holes":[1,14],"player0JokerProbability":5,)"
         R"("player0HoleReuseProbability":5,"player0HoleReuseCountRatio":5,"robotHoles":[1],)"
         R"("robotJokerProbability":5}])",
         R"(t/dealcards.json: row 0: field "player0Holes[1]": value 14 is above 13)"},
        {"multiple", R"([{"id":1,"items":[1,2,3,2]}])",
         R"(t/multiple.json: row 0: field "items": the multiplier bar needs five values)"},
        {"cardpack",
         R"([{"id":9001,"crownLevel":1,"cardNumMin":1,"cardNumMax":2,"newFlag":false,)"
         R"("cardRate":{"1":5,"x":2}}])",
         R"(t/cardpack.json: row 0: field "cardRate": key "x" is not an integer)"},
        {"global", "[]", "t/global.json: needs at least 1 row, has 0"},
    };
    for (const auto& [table, json, expected] : cases) {
        const std::string error = Error(table, json);
        // Only the beginning is compared, so the codec may add detail after it.
        EXPECT_TRUE(error.starts_with(expected)) << error;
    }
}

TEST(Tablegen, DatesAreIsoTextOfPackedLocalTimes) {
    const auto packed = ParseIsoDate("2027-12-31T23:59:59Z");
    ASSERT_TRUE(packed.has_value());
    // Bit 63 marks a local time; the rest counts 100-ns ticks since 0001-01-01 of the UTC instant.
    EXPECT_EQ(static_cast<std::uint64_t>(*packed),
              (std::uint64_t{1} << 63) | 639'658'943'990'000'000ull);
    EXPECT_EQ(FormatIsoDate(*packed), "2027-12-31T23:59:59Z");

    // 01:59:59 at two hours ahead of UTC is 23:59:59 UTC on the day before, so both texts pack to
    // the same value and the offset itself is not kept.
    EXPECT_EQ(ParseIsoDate("2028-01-01T01:59:59+02:00"), packed);
    // A quarter of a second is 2,500,000 ticks and survives the round trip; whole seconds, as
    // above, are written without a fraction.
    EXPECT_EQ(FormatIsoDate(ParseIsoDate("2027-06-01T12:00:00.25Z").value()),
              "2027-06-01T12:00:00.25Z");
    EXPECT_EQ(FormatIsoDate(0), std::nullopt);  // "never" stays a number
    // In order: no zone, a day that February does not have, a space instead of the T, hour 24, and
    // plain words.
    for (const char* bad : {"2027-12-31T23:59:59", "2027-02-30T00:00:00Z", "2027-12-31 23:59:59Z",
                            "2027-12-31T24:00:00Z", "soon"})
        EXPECT_FALSE(ParseIsoDate(bad).has_value()) << bad;
}

TEST(Tbdump, JsonKeepsNumbersWithoutMembersAndOddDates) {
    // An asset written by something else: packLevel 3 has no member, and a zero date.
    ByteWriter writer;
    // A hand-made table: the row count first, then one row, the same layout the codec writes.
    writer.WriteSize(1);
    RecordSchema::Write(writer, RecordSchema::Make<EntranceRow>(1, std::int64_t{50}, 0.1f, 0,
                                                                static_cast<PackLevel>(3)));
    auto json = Codec("entrance").BytesToJson(writer.Bytes());
    ASSERT_TRUE(json.has_value());
    EXPECT_NE(json->find(R"("packLevel": 3)"), std::string::npos) << *json;
    EXPECT_NE(json->find(R"("feeRate": 0.1)"), std::string::npos) << *json;
    auto again = Codec("entrance").JsonToBytes(*json, "entrance.json");
    ASSERT_TRUE(again.has_value()) << again.error();
    // The dump must turn back into the very same bytes. This needs packLevel to accept the bare
    // number 3, although an unknown name such as "Three" is refused.
    EXPECT_EQ(*again, writer.Bytes());

    // Without its last byte the only row is incomplete, so reading must fail rather than return
    // part of a table. No file name is passed here, so the error starts with the full table name.
    const std::vector<std::uint8_t> truncated(writer.Bytes().begin(), writer.Bytes().end() - 1);
    auto failed = Codec("entrance").BytesToJson(truncated);
    ASSERT_FALSE(failed.has_value());
    EXPECT_TRUE(failed.error().starts_with("lumora_tbentrance: ")) << failed.error();
}

}  // namespace
}  // namespace quillo::tools
