#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/config/rows/ConfigEnums.h"
#include "game/frame/startup/AssetGroup.h"

namespace engine {
class Image;
}

namespace quillo {

// Sets the card-pack pictures of the lobby (the rooms and the level start) while a collection
// season runs, and hides them otherwise. On the lobby scene's root; the sprites it loaded are
// released with it. Main thread only.
class LobbyPackManager final : public engine::Component {
public:
    static LobbyPackManager* Instance() { return instance_.Get(); }

    void SetPackImageSpriteByRoomPackLevel(engine::Image* image, PackLevel packLevel);
    void SetPackImageSpriteByMultiWinnings(engine::Image* image, int exponent);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetPackImage(engine::Image* image, std::int32_t goodsId);

    static inline engine::Handle<LobbyPackManager> instance_;
    AssetGroup assets_;
};

}  // namespace quillo
