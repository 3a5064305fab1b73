/*
 * Pins the exact protobuf bytes of the save records, so a schema edit that would change stored
 * files fails here. Messages are built in code or parsed from hex, serialized by Bytes and
 * compared with golden text. A one-byte tag in that text is the field number times 8 plus the wire
 * type: 0 for a varint, 2 for a value with a length. proto3 leaves out singular number and string
 * fields that hold their default, so a golden text can be shorter than the fields set.
 */
#include <gtest/gtest.h>

#include <string>

#include "TestHex.h"
#include "engine/core/PackedTime.h"
#include "game/data/schemas/AssetData.pb.h"
#include "game/data/schemas/EventData.pb.h"
#include "game/data/schemas/LevelData.pb.h"
#include "game/data/schemas/RemoteConfigData.pb.h"
#include "game/data/schemas/UserCache.pb.h"

namespace {

using quillo::test::FromHex;
using quillo::test::ToHex;
namespace uc = Lumora::Proto::UserCache;

std::string Bytes(const google::protobuf::Message& message) {
    std::string bytes;
    EXPECT_TRUE(message.SerializeToString(&bytes));
    return bytes;
}

// 2024-01-01 00:00 local at UTC+00:00, and the same wall-clock time at UTC+05:30.
constexpr std::int64_t kMidnight2024Utc = static_cast<std::int64_t>(0x88DC0A5C9900C000);
// The packed value has its top bit set, and a varint carries 7 bits per byte: nine bytes hold 63
// bits and the tenth holds the last one.
constexpr const char* kMidnight2024UtcVarint = "80 80 83 C8 C9 CB 82 EE 88 01";
// Negative integers are sign-extended to 64 bits before encoding, so -1 takes ten bytes as well.
constexpr const char* kMinusOneVarint = "FF FF FF FF FF FF FF FF FF 01";

TEST(AssetDataSchema, WalletGoldenBytesRoundTrip) {
    Lumora::Proto::PAssetSummary empty;
    EXPECT_EQ(Bytes(empty), "");
    Lumora::Proto::PAssetSummary parsed;
    // Empty input is a valid message: a wallet of defaults serializes to no bytes and must read
    // back as zeros.
    ASSERT_TRUE(parsed.ParseFromString(""));
    EXPECT_EQ(parsed.coin(), 0);
    EXPECT_EQ(parsed.items_size(), 0);
    EXPECT_EQ(parsed.withholding_items_size(), 0);

    Lumora::Proto::PAssetSummary wallet;
    wallet.set_coin(1000);
    auto* adRemoval = wallet.add_items();
    adRemoval->set_id(1010);
    adRemoval->set_count(1);
    // 08 is field 1, and E8 07 is 0x68 + 7 * 128 = 1000. 12 05 opens an item of 5 bytes: 08 F2 07
    // is id 0x72 + 7 * 128 = 1010, and 10 01 is count 1. The type is 0 and not written.
    const std::string golden = FromHex("08 E8 07 12 05 08 F2 07 10 01");
    EXPECT_EQ(ToHex(Bytes(wallet)), ToHex(golden));

    ASSERT_TRUE(parsed.ParseFromString(golden));
    EXPECT_EQ(parsed.coin(), 1000);
    ASSERT_EQ(parsed.items_size(), 1);
    EXPECT_EQ(parsed.items(0).id(), 1010);
    EXPECT_EQ(parsed.items(0).count(), 1);
    EXPECT_EQ(parsed.items(0).type(), 0);
}

TEST(AssetDataSchema, FieldsOfALaterVersionSurviveTheNextSave) {
    // Known fields, then an unknown varint field 9 on the summary and field 4 inside the item.
    const std::string later = FromHex("08 E8 07 12 07 08 F2 07 10 01 20 07 48 2A");
    Lumora::Proto::PAssetSummary wallet;
    ASSERT_TRUE(wallet.ParseFromString(later));
    EXPECT_EQ(wallet.coin(), 1000);
    wallet.set_coin(1001);
    // The coin byte alone changes, E8 to E9. If unknown fields were dropped, the first save by
    // this build would erase a newer build's data.
    EXPECT_EQ(ToHex(Bytes(wallet)), "08 E9 07 12 07 08 F2 07 10 01 20 07 48 2A");
}

TEST(LevelDataSchema, NewSummaryWritesOnlyTheMinusOneRowStart) {
    Lumora::Proto::PLevelSummary summary;
    summary.set_win_row_start(-1);
    const std::string bytes = Bytes(summary);
    // One tag byte, 28 for field 5, plus ten bytes for -1.
    EXPECT_EQ(bytes.size(), 11u);
    EXPECT_EQ(ToHex(bytes), std::string("28 ") + kMinusOneVarint);
}

TEST(LevelDataSchema, AllZeroFragmentsGoldenBytes) {
    struct Case {
        int block;
        const char* head;
        std::size_t size;
    };
    // In block 0 the index and start are 0 and left out; end 500 (18 F4 03) and the list header
    // (22 F4 03) make 6 + 500 = 506 bytes. Block 1 adds index 1 (08 01) and start 500 (10 F4 03)
    // and ends at 1000 (18 E8 07), so 11 + 500 = 511.
    for (const Case& c :
         {Case{0, "18 F4 03 22 F4 03", 506}, Case{1, "08 01 10 F4 03 18 E8 07 22 F4 03", 511}}) {
        Lumora::Proto::PLevelFragment fragment;
        fragment.set_index(c.block);
        fragment.set_start(c.block * 500);
        fragment.set_end(c.block * 500 + 500);
        for (int i = 0; i < 500; ++i) fragment.add_level_stars(0);
        const std::string bytes = Bytes(fragment);
        const std::string head = FromHex(c.head);
        SCOPED_TRACE(c.block);
        EXPECT_EQ(bytes.size(), c.size);
        EXPECT_EQ(ToHex(bytes.substr(0, head.size())), ToHex(head));
        // Entries of a packed list are written even when 0, one byte each, so a level keeps its
        // position in the list.
        EXPECT_EQ(bytes.substr(head.size()), std::string(500, '\0'));
    }
}

TEST(LevelDataSchema, StarsAreReadPackedOrUnpacked) {
    // 22 is field 4 with a length, the three stars in one run. 20 is the same field as a varint,
    // its tag repeated for each star. Both forms must be read, but saving gives the packed one.
    Lumora::Proto::PLevelFragment packed;
    ASSERT_TRUE(packed.ParseFromString(FromHex("22 03 03 00 02")));
    Lumora::Proto::PLevelFragment unpacked;
    ASSERT_TRUE(unpacked.ParseFromString(FromHex("20 03 20 00 20 02")));
    for (const auto* fragment : {&packed, &unpacked}) {
        ASSERT_EQ(fragment->level_stars_size(), 3);
        EXPECT_EQ(fragment->level_stars(0), 3);
        EXPECT_EQ(fragment->level_stars(1), 0);
        EXPECT_EQ(fragment->level_stars(2), 2);
    }
    EXPECT_EQ(ToHex(Bytes(unpacked)), "22 03 03 00 02");
}

TEST(RemoteConfigDataSchema, EmptyValueIsWrittenWithItsKeyOnly) {
    Lumora::Proto::PRemoteConfigCache cache;
    cache.add_config_items()->set_key("UtmSourceConfig");
    const std::string bytes = Bytes(cache);
    // 0A 11 opens an item of 17 bytes and 0A 0F a key of 15 characters: 2 + 15 = 17.
    EXPECT_EQ(bytes, FromHex("0A 11 0A 0F") + "UtmSourceConfig");

    Lumora::Proto::PRemoteConfigCache read;
    ASSERT_TRUE(read.ParseFromString(bytes));
    ASSERT_EQ(read.config_items_size(), 1);
    EXPECT_EQ(read.config_items(0).key(), "UtmSourceConfig");
    EXPECT_EQ(read.config_items(0).value(), "");
}

TEST(UserCacheSchema, SubMessagesHoldingDefaultsArePresentAfterReading) {
    // A mutable accessor marks its sub-message present even if nothing is set in it. That costs
    // two bytes, a tag and length 0; fields 1 to 15 give the tags 0A to 7A in steps of 8.
    uc::PUserCache cache;
    cache.mutable_free_coins_cache();
    cache.mutable_level_start_cache();
    cache.mutable_ad_cache();
    cache.mutable_lucky_wheel_cache();
    cache.mutable_daily_bonus_cache();
    cache.mutable_dilay_multiple_cache();
    cache.mutable_avatar_cache();
    cache.mutable_daily_played_cache();
    cache.mutable_coin_pool();
    cache.mutable_version_upgrade_cache();
    cache.mutable_entrance_cache();
    cache.mutable_game_guide_cache();
    cache.mutable_progress_chest_cache();
    cache.mutable_card_collect_cache();
    cache.mutable_level_challenge_notification_cache();
    const std::string bytes = Bytes(cache);
    EXPECT_EQ(ToHex(bytes),
              "0A 00 12 00 1A 00 22 00 2A 00 32 00 3A 00 42 00 4A 00 52 00 5A 00 62 00 6A 00 72 00 "
              "7A 00");

    uc::PUserCache read;
    ASSERT_TRUE(read.ParseFromString(bytes));
    EXPECT_TRUE(read.has_free_coins_cache());
    EXPECT_TRUE(read.has_coin_pool());
    EXPECT_TRUE(read.has_card_collect_cache());
    EXPECT_TRUE(read.has_level_challenge_notification_cache());

    // Parsing clears the message first, so no presence is left over from the read above.
    ASSERT_TRUE(read.ParseFromString(bytes.substr(2)));  // the same without free_coins_cache
    EXPECT_FALSE(read.has_free_coins_cache());
    EXPECT_TRUE(read.has_level_start_cache());
}

TEST(UserCacheSchema, LocalTimeTakesTenBytesAndReadsBack) {
    // A fixed zero offset keeps the packed number independent of the time zone of the machine that
    // runs the test.
    const engine::UtcOffsetAt zero = [](engine::UtcTime) { return std::chrono::seconds{0}; };
    uc::PAdCache ad;
    ad.set_interstitial_last_show(engine::PackedTime::Pack(
        engine::LocalTime{std::chrono::local_days{std::chrono::year{2024} / 1 / 1}}, zero));
    EXPECT_EQ(ad.interstitial_last_show(), kMidnight2024Utc);
    const std::string bytes = Bytes(ad);
    EXPECT_EQ(ToHex(bytes), std::string("08 ") + kMidnight2024UtcVarint);

    uc::PAdCache read;
    ASSERT_TRUE(read.ParseFromString(bytes));
    EXPECT_EQ(engine::PackedTime::Unpack(read.interstitial_last_show(), zero),
              engine::LocalTime{std::chrono::local_days{std::chrono::year{2024} / 1 / 1}});
    // This field was not set and reads as 0, which unpacks to the first day of year 1. Code that
    // reads a time never stored gets that date.
    EXPECT_EQ(engine::PackedTime::Unpack(read.extra_reward_refresh_time(), zero),
              engine::LocalTime{std::chrono::local_days{std::chrono::year{1} / 1 / 1}});
}

TEST(UserCacheSchema, WorkedFieldExamplesGoldenBytes) {
    uc::PDailyBonusCache bonus;
    for (int slot = 0; slot < 9; ++slot) bonus.add_claimed_ids(slot == 4 ? 12 : -1);
    std::string claimed = "52 51";  // field 10, 81 bytes: eight ten-byte -1 entries and one 12
    for (int slot = 0; slot < 9; ++slot)
        claimed += std::string(" ") + (slot == 4 ? "0C" : kMinusOneVarint);
    EXPECT_EQ(ToHex(Bytes(bonus)), claimed);

    uc::PGameGuide guide;
    EXPECT_EQ(Bytes(guide), "");
    guide.set_last_done_step(uc::Declare);
    // Declare is number 6. Enum values are stored as plain varints, so renumbering the steps would
    // change what saved files mean.
    EXPECT_EQ(ToHex(Bytes(guide)), "08 06");
    ASSERT_TRUE(guide.ParseFromString(FromHex("08 09")));  // a step of a later version is kept
    EXPECT_EQ(guide.last_done_step(), 9);
    EXPECT_EQ(ToHex(Bytes(guide)), "08 09");

    uc::PDailyMultipleCacle multiple;
    multiple.set_last_refresh_time(kMidnight2024Utc);
    // 18 is field 3; the 10 in the last check is field 2. Both are varint tags.
    EXPECT_EQ(ToHex(Bytes(multiple)), std::string("18 ") + kMidnight2024UtcVarint);

    uc::PLevelChallengeNotification notification;
    notification.set_notification_id(-1);
    EXPECT_EQ(ToHex(Bytes(notification)), std::string("10 ") + kMinusOneVarint);
}

TEST(Schemas, FilesRegisterUnderTheirOwnNamesAndPackages) {
    struct Case {
        const google::protobuf::Descriptor* root;
        const char* file;
        const char* package;
    };
    for (const Case& c : {
             Case{Lumora::Proto::PAssetSummary::descriptor(), "AssetData.proto", "Lumora.Proto"},
             Case{Lumora::Proto::PLevelSummary::descriptor(), "LevelData.proto", "Lumora.Proto"},
             Case{Lumora::Proto::PRemoteConfigCache::descriptor(), "RemoteConfigData.proto",
                  "Lumora.Proto"},
             Case{uc::PUserCache::descriptor(), "UserCache.proto", "Lumora.Proto.UserCache"},
             Case{Lumora::Events::PMissionsData::descriptor(), "EventData.proto", "Lumora.Events"},
         }) {
        // The name and package are the ones compiled into the generated code, reached through one
        // message of each schema. The syntax check matters to the tests above: proto3 is what
        // leaves out default values and keeps unknown enum numbers in their field.
        EXPECT_EQ(c.root->file()->name(), c.file);
        EXPECT_EQ(c.root->file()->package(), c.package);
        EXPECT_EQ(c.root->file()->syntax(), google::protobuf::FileDescriptor::SYNTAX_PROTO3);
    }
}

}  // namespace
