#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "game/frame/events/IEventListener.h"
#include "game/frame/startup/AssetGroup.h"

namespace quillo {

// The player's avatar on the lobby's top bar ("Avatar"): its picture follows the choice made in
// the avatar dialog, which a click on it opens. Main thread only.
class LobbyAvatar final : public engine::Component {
public:
    static constexpr std::string_view kFallbackAvatar = "1";

    void LoadAvatar();
    void OnClick();

    engine::Image* Picture() const { return picture_.Get(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Handle<engine::Image> picture_;
    std::shared_ptr<IEventListener> changedListener_;
    AssetGroup assets_;
};

}  // namespace quillo
