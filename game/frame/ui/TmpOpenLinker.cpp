/*
 * Turns a click on a label into a link lookup, an address check and a call to the system bridge.
 * Awake picks the camera that the lookup needs to map the click onto the text. A failure at any
 * later step ends the click, with a warning once a link has been found.
 */
#include "game/frame/ui/TmpOpenLinker.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/frame/startup/LaunchContext.h"
#include "game/frame/startup/StartupServices.h"

namespace quillo {

void TmpOpenLinker::Awake() {
    eventCamera_ = engine::Camera::Main(GetHost());
    auto* label = GetComponent<engine::Text>();
    engine::Canvas* canvas = label ? label->GetCanvas() : nullptr;
    if (!canvas) return;
    if (canvas->RendersAsOverlay()) {
        // An overlay canvas is drawn without a camera, so the lookup gets null. For other canvases
        // the root's own camera replaces the main one, which stays as the fallback.
        eventCamera_ = nullptr;
    } else if (engine::Camera* own = canvas->RootCanvas()->GetWorldCamera()) {
        eventCamera_ = own;
    }
}

void TmpOpenLinker::OnPointerClick(engine::PointerEventData& data) {
    auto* label = GetComponent<engine::Text>();
    if (!label) return;
    int index = label->FindIntersectingLink(data.position, eventCamera_.Get());
    // A negative index means that the click hit no link.
    if (index < 0 || index >= static_cast<int>(label->Links().size())) return;
    const std::string& url = label->Links()[index].id;
    if (auto allowed = platform::CheckOpenableUrl(url); !allowed) {
        engine::LogWarning("A link that is not https or mailto was not opened: {}",
                           allowed.error().message);
        return;
    }
    const auto& bridge = LaunchContext::Instance().Services().osBridge;
    if (!bridge) {
        engine::LogWarning("No system bridge to open a link with");
        return;
    }
    if (auto opened = bridge->OpenUrl(url); !opened) {
        engine::LogWarning("The link could not be opened: {}", opened.error().message);
    }
}

}  // namespace quillo
