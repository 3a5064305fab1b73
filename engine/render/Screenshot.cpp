/*
 * Lays out and renders the host's UI into a temporary software renderer sized to its screen, then
 * writes a PNG; a host without UI gives an error.
 */
#include "engine/render/Screenshot.h"

#include "engine/render/SoftwareRenderer.h"
#include "engine/ui/UiSystem.h"

namespace engine {

std::expected<void, MediaError> SaveScreenshot(Host& host, const std::string& path) {
    UiSystem* ui = UiSystem::Of(host);
    if (!ui) return std::unexpected(MediaError{"screenshot: the host has no UI"});
    Vector2 size = ui->ScreenSize();
    SoftwareRenderer frame(static_cast<int>(size.x), static_cast<int>(size.y));
    ui->Layout();
    ui->Render(frame);
    return frame.SavePng(path);
}

}  // namespace engine
