/*
 * Reads a JSON template into a tree of specs and builds live node trees from it. Parse checks
 * structure, field types and component type names and stops at the first error, so it yields
 * either a whole template or none. Instantiate then works in two passes: BuildNodes creates every
 * node, and afterwards the components are added and their setters run. Problems reported by
 * setters do not stop the build; they are returned with the instance. The specs are only read
 * while building, so one template can be instantiated repeatedly.
 */
#include "engine/assets/Template.h"

#include <set>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ReferenceCollector.h"
#include "engine/assets/TemplateContext.h"
#include "engine/core/Host.h"

namespace engine {

namespace {

using nlohmann::json;

// The root counts as depth 0, so a node at depth 64 is accepted and one at 65 refused. This also
// bounds the recursion of BuildNodes, which walks the same tree.
constexpr int kMaxDepth = 64;

// Recursive reader whose methods return false after storing a message in error; callers pass the
// false straight up, so the first message survives.
struct Parser {
    const ComponentRegistry& registry;
    std::string error;

    bool Fail(const std::string& path, const std::string& why) {
        error = (path.empty() ? std::string("root") : path) + ": " + why;
        return false;
    }

    // An absent key succeeds and leaves out empty, which later means that the transform keeps its
    // own value. A three-part vector may be given as two numbers and gets 1 as its third, so a
    // localScale of [2, 2] becomes (2, 2, 1).
    template <class V>
    bool ReadVector(const json& rect, const char* key, std::optional<V>& out,
                    const std::string& path) {
        if (!rect.contains(key)) return true;
        const json& v = rect[key];
        constexpr std::size_t n = std::is_same_v<V, Vector2> ? 2 : 3;
        bool ok = v.is_array() && (v.size() == n || (n == 3 && v.size() == 2));
        // Each element is checked before the get calls below, which would throw on a text or null.
        // An earlier failed check skips the loop.
        for (std::size_t i = 0; ok && i < v.size(); ++i) ok = v[i].is_number();
        if (!ok)
            return Fail(path,
                        std::string("rect.") + key + " must be " + std::to_string(n) + " numbers");
        if constexpr (n == 2) {
            out = Vector2{v[0].get<float>(), v[1].get<float>()};
        } else {
            out = Vector3{v[0].get<float>(), v[1].get<float>(),
                          v.size() == 3 ? v[2].get<float>() : 1.0f};
        }
        return true;
    }

    bool ReadRect(const json& node, Template::RectSpec& r, const std::string& path) {
        if (!node.contains("rect")) return true;
        const json& rect = node["rect"];
        if (!rect.is_object()) return Fail(path, "rect must be an object");
        // Unknown names are errors, so a misspelt field such as "pivott" is reported instead of
        // silently having no effect.
        for (const auto& [key, value] : rect.items()) {
            static const std::set<std::string> known{
                "anchorMin", "anchorMax", "pivot",      "anchoredPosition", "sizeDelta",
                "offsetMin", "offsetMax", "localScale", "localEulerAngles", "localZ"};
            if (!known.contains(key)) return Fail(path, "unknown rect field " + key);
        }
        if (rect.contains("localZ")) {
            if (!rect["localZ"].is_number()) return Fail(path, "rect.localZ must be a number");
            r.localZ = rect["localZ"].get<float>();
        }
        // The chain stops at the first failing field, which keeps its message from being
        // overwritten.
        return ReadVector(rect, "anchorMin", r.anchorMin, path) &&
               ReadVector(rect, "anchorMax", r.anchorMax, path) &&
               ReadVector(rect, "pivot", r.pivot, path) &&
               ReadVector(rect, "anchoredPosition", r.anchoredPosition, path) &&
               ReadVector(rect, "sizeDelta", r.sizeDelta, path) &&
               ReadVector(rect, "offsetMin", r.offsetMin, path) &&
               ReadVector(rect, "offsetMax", r.offsetMax, path) &&
               ReadVector(rect, "localScale", r.localScale, path) &&
               ReadVector(rect, "localEulerAngles", r.localEulerAngles, path);
    }

    // Reads one node and then its children, depth first. path is the parent's path and is empty
    // for the root; defaultName serves only the root, which takes the template's address when it
    // has no name.
    bool ReadNode(const json& node, Template::NodeSpec& out, const std::string& path, int depth,
                  const std::string& defaultName) {
        if (depth > kMaxDepth) return Fail(path, "tree deeper than " + std::to_string(kMaxDepth));
        if (!node.is_object()) return Fail(path, "a node must be an object");
        if (node.contains("name")) {
            if (!node["name"].is_string()) return Fail(path, "name must be a text");
            out.name = node["name"].get<std::string>();
        } else {
            out.name = defaultName;
        }
        if (out.name.empty()) return Fail(path, "node without a name");
        // Slashes join node names into paths such as "Content/TmpTitle", so a name containing one
        // would be ambiguous.
        if (out.name.find('/') != std::string::npos)
            return Fail(path, "'/' in node name " + out.name);
        // From here on errors carry the node's own path, since its name is now known to be usable.
        std::string here = path.empty() ? out.name : path + "/" + out.name;
        if (node.contains("active")) {
            if (!node["active"].is_boolean()) return Fail(here, "active must be true or false");
            out.active = node["active"].get<bool>();
        }
        if (!ReadRect(node, out.rect, here)) return false;
        if (node.contains("components")) {
            const json& list = node["components"];
            if (!list.is_array()) return Fail(here, "components must be a list");
            for (const json& c : list) {
                if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                    return Fail(here, "a component needs a \"type\"");
                }
                Template::ComponentSpec desc;
                desc.type = c["type"].get<std::string>();
                // The type must already be registered when the template is parsed, not just when
                // it is instantiated.
                if (!registry.Contains(desc.type)) {
                    return Fail(here, "unknown component type " + desc.type);
                }
                if (c.contains("enabled")) {
                    if (!c["enabled"].is_boolean())
                        return Fail(here, desc.type + ".enabled must be true or false");
                    desc.enabled = c["enabled"].get<bool>();
                }
                // The whole component object is kept, including "type" and "enabled", and is
                // handed to the setter unchanged.
                desc.properties = c;
                out.components.push_back(std::move(desc));
            }
        }
        if (node.contains("children")) {
            const json& list = node["children"];
            if (!list.is_array()) return Fail(here, "children must be a list");
            for (const json& child : list) {
                Template::NodeSpec desc;
                // The root may go without a name but a child may not, because it has no default to
                // fall back on.
                if (!child.is_object() || !child.contains("name")) {
                    return Fail(here, "a child needs a \"name\"");
                }
                if (!ReadNode(child, desc, here, depth + 1, "")) return false;
                out.children.push_back(std::move(desc));
            }
        }
        return true;
    }
};

void ApplyRect(RectTransform& rect, const Template::RectSpec& desc) {
    if (desc.anchorMin) rect.anchorMin = *desc.anchorMin;
    if (desc.anchorMax) rect.anchorMax = *desc.anchorMax;
    if (desc.pivot) rect.pivot = *desc.pivot;
    if (desc.anchoredPosition) rect.anchoredPosition = *desc.anchoredPosition;
    if (desc.sizeDelta) rect.sizeDelta = *desc.sizeDelta;
    if (desc.localScale) rect.localScale = *desc.localScale;
    if (desc.localEulerAngles) rect.localEulerAngles = *desc.localEulerAngles;
    if (desc.localZ) rect.localZ = *desc.localZ;
    // The offsets go through setters after the plain fields, so they act on the anchors, pivot and
    // size already assigned above.
    if (desc.offsetMin) rect.SetOffsetMin(*desc.offsetMin);
    if (desc.offsetMax) rect.SetOffsetMax(*desc.offsetMax);
}

// Creates the nodes below an existing one and records each with its spec, parents before children:
// a root with children A and B, where A has child C, gives root, A, C, B. The recorded spec
// pointers lead into the template, which must stay unchanged while order is in use. Name and
// active state of the top node are left to the caller.
void BuildNodes(Node& node, const Template::NodeSpec& desc,
                std::vector<std::pair<Node*, const Template::NodeSpec*>>& order) {
    ApplyRect(node.Rect(), desc.rect);
    order.emplace_back(&node, &desc);
    for (const auto& childSpec : desc.children) {
        Node* child = node.AddChild(childSpec.name);
        child->SetActive(childSpec.active);
        BuildNodes(*child, childSpec, order);
    }
}

}  // namespace

std::expected<std::shared_ptr<Template>, AssetError> Template::Parse(
    std::string_view text, std::string address, const ComponentRegistry& registry) {
    auto fail = [&](const std::string& why) {
        return std::unexpected(AssetError{"template " + address + ": " + why});
    };
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) return fail("not valid JSON");
    if (!doc.is_object() || !doc.contains("root")) return fail("no \"root\" object");
    auto result = std::make_shared<Template>();
    // Copied, not moved, because the fail lambda and the root's default name still use address.
    result->address_ = address;
    Parser parser{registry, {}};
    if (!parser.ReadNode(doc["root"], result->root_, "", 0, address)) return fail(parser.error);
    return result;
}

// Without a parent the tree goes under the current host's root node. An error return leaves no
// partly built tree behind, while setter errors come back inside a successful result.
std::expected<Template::Instance, AssetError> Template::Instantiate(
    Node* parent, AssetPackage* package, const ComponentRegistry& registry) const {
    if (!parent) {
        Host* host = Host::Current();
        if (!host)
            return std::unexpected(AssetError{"template " + address_ + ": no host to build in"});
        parent = &host->Root();
    }
    Node* root = parent->AddChild(root_.name);
    // Built inactive: nothing wakes until the whole tree and its settings are in place.
    root->SetActive(false);
    std::vector<std::pair<Node*, const NodeSpec*>> order;
    BuildNodes(*root, root_, order);

    TemplateContext ctx(address_, *root, package);
    // Components come only after all nodes exist, so a setter on the root, such as
    // ReferenceCollector's, can look up nodes deep in the tree.
    for (auto [node, desc] : order) {
        for (const ComponentSpec& c : desc->components) {
            // Checked again although Parse did so, because the registry passed here may be a
            // different one.
            const ComponentRegistry::Entry* entry = registry.Find(c.type);
            if (!entry) {
                root->DestroyImmediate();
                return std::unexpected(
                    AssetError{"template " + address_ + ": unknown component type " + c.type});
            }
            Component* component = entry->add(*node);
            if (!c.enabled) component->SetEnabled(false);
            // Set before the setter runs, so the context knows which node and component type are
            // being handled.
            ctx.SetCurrent(node, c.type);
            if (entry->set) {
                try {
                    // A throwing setter costs only the rest of its own settings: the component
                    // stays, the error is recorded and the loop goes on. Missing JSON fields read
                    // with at can end up here too.
                    entry->set(*component, c.properties, ctx);
                } catch (const std::exception& e) {
                    ctx.Error(std::string("setter failed: ") + e.what());
                } catch (...) {
                    ctx.Error("setter failed");
                }
            }
        }
    }
    // Guarantees a collector on the root even if the template lists none; its table is then empty
    // and lookups give null.
    if (!root->GetComponent<ReferenceCollector>()) root->AddComponent<ReferenceCollector>();
    Instance instance{root, ctx.Errors()};
    // A template whose root has "active" set to false is returned inactive, and the caller decides
    // when to switch it on.
    root->SetActive(root_.active);
    return instance;
}

}  // namespace engine
