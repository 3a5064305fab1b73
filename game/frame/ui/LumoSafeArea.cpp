/*
 * Lowers the top edge by the unsafe pixels scaled to canvas units: 120 px on a 1440-wide screen
 * with design width 1080 gives 90.
 */
#include "game/frame/ui/LumoSafeArea.h"

#include "engine/core/Node.h"
#include "engine/ui/UiSystem.h"

namespace quillo {

void LumoSafeArea::Start() {
    float screenWidth = static_cast<float>(engine::Screen::Width());
    float screenHeight = static_cast<float>(engine::Screen::Height());
    float unsafe = screenHeight - engine::Screen::SafeArea().height;
    Rect().SetOffsetMax({0, -unsafe * designWidth_ / screenWidth});
}

}  // namespace quillo
