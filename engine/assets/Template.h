#pragma once

#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetError.h"
#include "engine/core/Math.h"

namespace engine {

class AssetPackage;
class ComponentRegistry;
class Node;

// A stored object tree, read from one JSON file named by its address:
//
//   {"root": {"name": "Base_Toast", "active": true,
//             "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
//                      "anchoredPosition": [0, 0], "sizeDelta": [0, 0], "localScale": [1, 1, 1],
//                      "localEulerAngles": [0, 0, 0], "localZ": 0,
//                      "offsetMin": [0, 0], "offsetMax": [0, 0]},
//             "components": [{"type": "ReferenceCollector",
//                             "data": [{"key": "TmpToast", "node": "Bg/TmpToast"}]},
//                            {"type": "Image", "enabled": true, "sprite": "Common_ToastBg"}],
//             "children": [ ...nodes of the same shape... ]}}
//
// Every rect field is optional (the node keeps the engine's default); offsets apply last. A
// component is its "type", an optional "enabled" and the properties its registered setter reads.
class Template {
public:
    struct RectSpec {
        std::optional<Vector2> anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        std::optional<Vector2> offsetMin, offsetMax;
        std::optional<Vector3> localScale, localEulerAngles;
        std::optional<float> localZ;
    };
    struct ComponentSpec {
        std::string type;
        bool enabled = true;
        nlohmann::json properties;
    };
    struct NodeSpec {
        std::string name;
        bool active = true;
        RectSpec rect;
        std::vector<ComponentSpec> components;
        std::vector<NodeSpec> children;
    };

    // Refuses a broken tree (missing or misshapen fields, a child without a name, a name with
    // '/') and component types the registry does not know; the error names the address.
    static std::expected<std::shared_ptr<Template>, AssetError> Parse(
        std::string_view json, std::string address, const ComponentRegistry& registry);

    const std::string& Address() const { return address_; }
    const NodeSpec& Root() const { return root_; }

    struct Instance {
        Node* root = nullptr;
        std::vector<std::string> errors;  // property values the setters could not use
    };
    // Builds the tree under parent (the host's root when null) and only then activates it, so
    // that every component sees its settings, its siblings and the whole tree in Awake. A root
    // without a ReferenceCollector gets an empty one. Assets named by properties come from
    // package. Fails only when there is no host or the registry lost a type since parsing.
    std::expected<Instance, AssetError> Instantiate(Node* parent, AssetPackage* package,
                                                    const ComponentRegistry& registry) const;

private:
    std::string address_;
    NodeSpec root_;
};

}  // namespace engine
