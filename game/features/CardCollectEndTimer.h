#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Tween.h"
#include "engine/ui/Text.h"
#include "game/frame/events/LumoEventBus.h"

namespace quillo {

// Turns its text label into the season's count-down: "2d 5h", "3h 4m", "5m 6s", "59s" after the
// prefix, and "ENDED" once the season is over (then it stops and sends OnCardCollectEnded). A
// fetched remote value can move the end, so a fetch updates it at once. Main thread only.
class CardCollectEndTimer final : public engine::Component {
public:
    // Empty unless the owner sets it (the collection lobby: "END IN: ").
    std::string prefix;

    // The label's text for that much time left; none or negative: "ENDED".
    static std::string FormatRemaining(std::string_view prefix,
                                       std::optional<std::chrono::seconds> remaining);
    void Refresh();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Handle<engine::Text> label_;
    engine::Tween timer_;
    std::shared_ptr<IEventListener> fetchListener_;
    bool ended_ = false;
};

}  // namespace quillo
