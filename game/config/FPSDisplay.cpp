/*
 * Builds a text label on its own overlay canvas when it wakes, then refreshes it each frame.
 * Update feeds the smoothed frame time and LateUpdate formats it, so the text includes the current
 * frame.
 */
#include "game/config/FPSDisplay.h"

#include <spdlog/fmt/fmt.h>
#include <cmath>

#include "engine/core/Host.h"
#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "game/config/BuildConfig.h"

namespace quillo {

namespace {
constexpr engine::Color kLabelColor{1, 0.92156863f, 0.015686275f, 1};
}

void FPSDisplay::Awake() {
    // The build type is read once, here, so a later SetType does not bring the label back or take
    // it away.
    if (BuildConfig::Type() == BuildType::Release) {
        GetNode().SetActive(false);
        return;
    }
    // Its own overlay canvas, drawn in screen pixels above everything else.
    engine::Node* overlay = GetNode().AddChild("FPSOverlay");
    auto* canvas = overlay->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::ScreenSpaceOverlay;
    canvas->overrideSorting = true;
    canvas->sortingLayerName = "Toast";
    canvas->sortingOrder = 32767;
    engine::Node* strip = overlay->AddChild("FPSLabel");
    strip->Rect().anchorMin = {0, 1};
    strip->Rect().anchorMax = {1, 1};
    strip->Rect().pivot = {0.5f, 1};
    auto* label = strip->AddComponent<engine::Text>();
    label->color = kLabelColor;
    label->alignment = engine::TextAnchor::UpperCenter;
    label->raycastTarget = false;
    label->richText = false;
    label_ = label;
}

void FPSDisplay::Update() {
    // Moves a tenth of the way to the newest frame time. From 0, steady 20 ms frames give 2 ms,
    // then 3.8 ms, so the first readings are too low.
    frameTime_ += (GetHost().GetTime().UnscaledDeltaTime() - frameTime_) * 0.1f;
}

void FPSDisplay::LateUpdate() {
    engine::Text* label = label_.Get();
    // Empty after a release build's Awake, which returns before it creates the label.
    if (!label) return;
    // Two percent of the screen height, in whole pixels: 1080 gives 21.6, so 21. It is worked out
    // each frame and so follows a resized window.
    const float height = std::floor(static_cast<float>(engine::Screen::Height()) * 2 / 100);
    label->Rect().sizeDelta = {0, height};
    label->Rect().anchoredPosition = {0, 0};
    label->fontSize = height;
    label->SetText(fmt::format("{:.1f} ms ({:.0f} fps)", frameTime_ * 1000.0f,
                               frameTime_ > 0 ? 1.0f / frameTime_ : 0.0f));
}

}  // namespace quillo
