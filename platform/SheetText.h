#pragma once

#include "engine/core/Node.h"
#include "engine/ui/Text.h"

namespace platform {

// A centred label on one of the desktop stand-ins' own sheets (consent form, purchase sheet).
inline engine::Text* AddSheetText(engine::Node* parent, const char* name, engine::Vector2 position,
                                  engine::Vector2 size, float fontSize, engine::Color color) {
    engine::Node* node = parent->AddChild(name);
    node->Rect().anchoredPosition = position;
    node->Rect().sizeDelta = size;
    auto* text = node->AddComponent<engine::Text>();
    text->fontSize = fontSize;
    text->color = color;
    text->alignment = engine::TextAnchor::MiddleCenter;
    return text;
}

}  // namespace platform
