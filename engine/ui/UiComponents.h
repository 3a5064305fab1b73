#pragma once

#include <nlohmann/json.hpp>

namespace engine {

class ComponentRegistry;
class TemplateContext;
class Graphic;
class Image;
class Text;
class Selectable;

// Registers the UI widgets, canvases, cameras, layout and audio components under their class
// names, each reading its public fields by the same names:
//   {"type": "Image", "sprite": "Common_ButtonGreen", "type": "Sliced", "color": "#FFFFFF"}
// Enum fields take their value names ("Sliced", "MiddleCenter"); references to other nodes of
// the template are child paths from the template's root.
void RegisterUiComponents(ComponentRegistry& registry);

// The property readers of the widget bases, for components built on them.
void ApplyGraphicProperties(Graphic& graphic, const nlohmann::json& props, TemplateContext& ctx);
void ApplyImageProperties(Image& image, const nlohmann::json& props, TemplateContext& ctx);
void ApplyTextProperties(Text& text, const nlohmann::json& props, TemplateContext& ctx);
void ApplySelectableProperties(Selectable& selectable, const nlohmann::json& props,
                               TemplateContext& ctx);

}  // namespace engine
