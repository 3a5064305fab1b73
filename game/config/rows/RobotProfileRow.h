/*
 * Describes one robot as read-only data. Fields() pairs each name with a member, and the inherited
 * Deserialize and ToString hand the type to RecordSchema, which works from that list, so a member
 * left out of it keeps its initial value.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "game/config/rows/ConfigEnums.h"
#include "game/config/rows/TableRecord.h"

namespace quillo {

// A robot shown at matchmaking and at the table.
class RobotProfileRow final : public TableRecord<RobotProfileRow> {
public:
    static constexpr int kTypeId = 921745022;
    static constexpr std::string_view kAssetName = "lumora_tbrobotprofile";

    std::int32_t id() const { return id_; }
    const std::string& nickName() const { return nickName_; }
    // An AvatarRow avatarName.
    const std::string& avatarName() const { return avatarName_; }
    Gender gender() const { return gender_; }

    static constexpr auto Fields() {
        return std::tuple{Field("id", &RobotProfileRow::id_),
                          Field("nickName", &RobotProfileRow::nickName_),
                          Field("avatarName", &RobotProfileRow::avatarName_),
                          Field("gender", &RobotProfileRow::gender_)};
    }

private:
    friend class RecordSchema;
    // Private, so only this class and its friend RecordSchema can start from an empty row.
    RobotProfileRow() = default;

    std::int32_t id_ = 0;
    std::string nickName_;
    std::string avatarName_;
    // The braces give Gender's zero value, not an indeterminate one.
    Gender gender_{};
};

}  // namespace quillo
