#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Tween.h"
#include "engine/storage/Obscured.h"
#include "game/frame/startup/AssetGroup.h"
#include "game/lobby/GameBoardLauncherArgs.h"
#include "game/rummy/TableContext.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace quillo {

// May find a card-collection pack while the human plays and keeps it until the win dialog
// grants it; a pack found in a lost game is never granted. On the table's runtime object; the
// pack's picture is the table's child "PackImage". Main thread only.
class GamePackManager final : public engine::Component {
public:
    // A discard finds a pack when RandomUtil::Range(0, 99) is at most this.
    static constexpr int kHighestFindingRoll = 29;
    static constexpr float kFlightSeconds = 0.5f;

    void BindTable(const TableContext& table) { table_ = table; }
    // After each landed discard of the human.
    void CollectPack();
    // The sprite named after the pack's goods image, or null without a pack.
    std::shared_ptr<engine::Sprite> GetPackSprite();
    // A won game grants the pack found, if any, once, under the grant key given.
    void PackGot(std::string_view key);

    // The goods id of the pack found in this game; 0 when none.
    std::int32_t PackIDGot() const { return packIdGot_; }

    // With `everyday` packs a day the setting lets one more be found (count above it stops).
    static bool MayFindMoreToday(int grantedToday, int everyday) {
        return grantedToday <= everyday;
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowFlight();

    TableContext table_;
    engine::ObscuredInt packIdGot_{0};
    bool granted_ = false;
    engine::Handle<engine::Image> packImage_;
    // Its own place, as anchored in the table (the layout is not known yet when it wakes).
    engine::Vector2 packHome_{};
    engine::Tween flight_;
    AssetGroup assets_;
};

}  // namespace quillo
