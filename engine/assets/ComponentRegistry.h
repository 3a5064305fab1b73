#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Node.h"

namespace engine {

class TemplateContext;

// Maps the component type names of templates to C++ components. Each type registers a name and
// a setter that applies the component's JSON properties; engine widgets and game components
// register themselves before the templates that use them are loaded. Main thread only.
//
//   ComponentRegistry::Global().Register<Image>("Image", [](Image& image, const nlohmann::json& p,
//                                                           TemplateContext& ctx) {
//       image.sprite = ctx.Load<Sprite>(ctx.Read(p, "sprite", std::string()));
//       image.color = ctx.Read(p, "color", image.color);
//   });
class ComponentRegistry {
public:
    using Factory = std::function<Component*(Node&)>;
    using Setter = std::function<void(Component&, const nlohmann::json&, TemplateContext&)>;
    struct Entry {
        std::string name;
        Factory add;
        Setter set;  // may be empty: the type has no properties
    };

    // The registry templates are read with; it knows ReferenceCollector and the UI components
    // (engine/ui/UiComponents.h) from the start.
    static ComponentRegistry& Global();

    // A later registration of a name replaces the earlier one.
    template <class T>
    void Register(std::string name,
                  std::function<void(T&, const nlohmann::json&, TemplateContext&)> setter = {}) {
        Setter erased;
        if (setter) {
            erased = [setter = std::move(setter)](Component& c, const nlohmann::json& props,
                                                  TemplateContext& ctx) {
                setter(static_cast<T&>(c), props, ctx);
            };
        }
        Add({name, [](Node& node) -> Component* { return node.AddComponent<T>(); },
             std::move(erased)});
    }

    const Entry* Find(std::string_view name) const;
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    std::vector<std::string> Names() const;

private:
    void Add(Entry entry);

    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace engine
