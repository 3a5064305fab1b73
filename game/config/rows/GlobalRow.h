/*
 * Holds the game-wide settings as one wide row: reward timing, daily limits, review and
 * notification switches, an ad unit and the card-collection season. RecordSchema fills the fields
 * in the order of Fields(), where whole-number settings carry a lower bound of zero for authored
 * data. The season end goes through DateField, since its authored form differs from its stored
 * number.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "game/config/rows/TableRecord.h"

namespace quillo {

// Global settings; only the first row is read, each field replaceable by a remote value.
class GlobalRow final : public TableRecord<GlobalRow> {
public:
    static constexpr int kTypeId = 1132188034;
    static constexpr std::string_view kAssetName = "lumora_tbglobal";

    std::int32_t id() const { return id_; }
    // Seconds from a free-coin claim to the next free reward.
    std::int32_t freeRewardRefreshTime() const { return freeRewardRefreshTime_; }
    std::int32_t dailyAdLuckyWheel() const { return dailyAdLuckyWheel_; }
    std::int32_t dailyAdDailyBonus() const { return dailyAdDailyBonus_; }
    std::int32_t dailyMultipleFrequency() const { return dailyMultipleFrequency_; }
    // The three review switches are separate stored booleans next to each other, so their order in
    // Fields() alone decides which byte sets which switch.
    bool autoPopInAppReview10() const { return autoPopInAppReview10_; }
    bool autoPopInAppReview30() const { return autoPopInAppReview30_; }
    bool autoPopInAppReview50() const { return autoPopInAppReview50_; }
    std::int32_t newbieGameProtectCount() const { return newbieGameProtectCount_; }
    std::int32_t firstOpenAdGap() const { return firstOpenAdGap_; }
    bool notificationSupport() const { return notificationSupport_; }
    // The reference points into this row, so code that needs the text after a reload has replaced
    // the table must keep its own copy.
    const std::string& admobInterstitialUnit() const { return admobInterstitialUnit_; }
    std::int32_t cardPackFromGameEveryday() const { return cardPackFromGameEveryday_; }
    // Season and revision, two integers joined by ".".
    const std::string& cardCollectVersion1() const { return cardCollectVersion1_; }
    // Season end as a packed date-time.
    std::int64_t cardCollectEndDateBinary1() const { return cardCollectEndDateBinary1_; }

    static constexpr auto Fields() {
        // FieldRange{0} sets the lower bound and leaves the upper one at the 64-bit maximum, even
        // for 32-bit settings. The id, switches and strings carry no bounds.
        return std::tuple{
            Field("id", &GlobalRow::id_),
            Field("freeRewardRefreshTime", &GlobalRow::freeRewardRefreshTime_, FieldRange{0}),
            Field("dailyAdLuckyWheel", &GlobalRow::dailyAdLuckyWheel_, FieldRange{0}),
            Field("dailyAdDailyBonus", &GlobalRow::dailyAdDailyBonus_, FieldRange{0}),
            Field("dailyMultipleFrequency", &GlobalRow::dailyMultipleFrequency_, FieldRange{0}),
            Field("autoPopInAppReview10", &GlobalRow::autoPopInAppReview10_),
            Field("autoPopInAppReview30", &GlobalRow::autoPopInAppReview30_),
            Field("autoPopInAppReview50", &GlobalRow::autoPopInAppReview50_),
            Field("newbieGameProtectCount", &GlobalRow::newbieGameProtectCount_, FieldRange{0}),
            Field("firstOpenAdGap", &GlobalRow::firstOpenAdGap_, FieldRange{0}),
            Field("notificationSupport", &GlobalRow::notificationSupport_),
            Field("admobInterstitialUnit", &GlobalRow::admobInterstitialUnit_),
            Field("cardPackFromGameEveryday", &GlobalRow::cardPackFromGameEveryday_, FieldRange{0}),
            Field("cardCollectVersion1", &GlobalRow::cardCollectVersion1_),
            DateField("cardCollectEndDateBinary1", &GlobalRow::cardCollectEndDateBinary1_)};
    }

private:
    friend class RecordSchema;
    GlobalRow() = default;

    std::int32_t id_ = 0;
    std::int32_t freeRewardRefreshTime_ = 0;
    std::int32_t dailyAdLuckyWheel_ = 0;
    std::int32_t dailyAdDailyBonus_ = 0;
    std::int32_t dailyMultipleFrequency_ = 0;
    bool autoPopInAppReview10_ = false;
    bool autoPopInAppReview30_ = false;
    bool autoPopInAppReview50_ = false;
    std::int32_t newbieGameProtectCount_ = 0;
    std::int32_t firstOpenAdGap_ = 0;
    bool notificationSupport_ = false;
    std::string admobInterstitialUnit_;
    std::int32_t cardPackFromGameEveryday_ = 0;
    // Kept as the raw text; splitting it into season and revision is left to the code that uses
    // it.
    std::string cardCollectVersion1_;
    // Read and Write treat this as an ordinary 64-bit integer. The DateField entry matters to
    // authored data, which gives the date as ISO text.
    std::int64_t cardCollectEndDateBinary1_ = 0;
};

}  // namespace quillo
