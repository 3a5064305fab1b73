#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "game/config/rows/ConfigEnums.h"
#include "game/config/rows/TableRecord.h"

namespace quillo {

// One avatar; its picture is "Avatar_" followed by avatarName.
class AvatarRow final : public TableRecord<AvatarRow> {
public:
    static constexpr int kTypeId = 969248568;
    static constexpr std::string_view kAssetName = "lumora_tbavatar";

    std::int32_t id() const { return id_; }
    const std::string& avatarName() const { return avatarName_; }
    bool locked() const { return locked_; }
    UnlockMethod unlockMethod() const { return unlockMethod_; }
    // Videos to watch for Ad, coins for Coin.
    std::int64_t unlockCost() const { return unlockCost_; }

    static constexpr auto Fields() {
        return std::tuple{
            Field("id", &AvatarRow::id_), Field("avatarName", &AvatarRow::avatarName_),
            Field("locked", &AvatarRow::locked_), Field("unlockMethod", &AvatarRow::unlockMethod_),
            Field("unlockCost", &AvatarRow::unlockCost_, FieldRange{0})};
    }

private:
    friend class RecordSchema;
    AvatarRow() = default;

    std::int32_t id_ = 0;
    std::string avatarName_;
    bool locked_ = false;
    UnlockMethod unlockMethod_{};
    std::int64_t unlockCost_ = 0;
};

}  // namespace quillo
