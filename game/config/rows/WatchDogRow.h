/*
 * Carries the numbers that tune the freeze watchdog, filled by RecordSchema through the inherited
 * Deserialize and then only read through the accessors. The ranges in Fields() state what the
 * numbers may be; the class itself checks nothing.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "game/config/rows/TableRecord.h"

namespace quillo {

// Freeze-watchdog settings; only the first row is read.
class WatchDogRow final : public TableRecord<WatchDogRow> {
public:
    // Type ids are signed, so a negative one is valid and GetTypeId returns it unchanged.
    static constexpr int kTypeId = -1802193908;
    static constexpr std::string_view kAssetName = "lumora_tbwatchdog";

    std::int32_t id() const { return id_; }
    std::int32_t timeoutCheckDuration() const { return timeoutCheckDuration_; }
    std::int32_t checkInterval() const { return checkInterval_; }
    // Percent chance that the watchdog runs in a launch.
    std::int32_t probability() const { return probability_; }

    static constexpr auto Fields() {
        // Durations have only a lower bound of 0, while probability is held to a percentage, 0 to
        // 100.
        return std::tuple{
            Field("id", &WatchDogRow::id_),
            Field("timeoutCheckDuration", &WatchDogRow::timeoutCheckDuration_, FieldRange{0}),
            Field("checkInterval", &WatchDogRow::checkInterval_, FieldRange{0}),
            Field("probability", &WatchDogRow::probability_, FieldRange{0, 100})};
    }

private:
    friend class RecordSchema;
    WatchDogRow() = default;

    std::int32_t id_ = 0;
    std::int32_t timeoutCheckDuration_ = 0;
    std::int32_t checkInterval_ = 0;
    std::int32_t probability_ = 0;
};

}  // namespace quillo
