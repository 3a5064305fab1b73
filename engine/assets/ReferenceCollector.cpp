/*
 * Keeps a list of keyed bindings to nodes or assets and a hash table from key to list position.
 * When a template is built, SetProperties fills the list from JSON, reporting bad entries to the
 * context and carrying on, then rebuilds the table. Code that changes the list directly must call
 * Rebuild before the next lookup, as the stored positions would be stale.
 */
#include "engine/assets/ReferenceCollector.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/TemplateContext.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Font.h"
#include "engine/render/Sprite.h"

namespace engine {

void ReferenceCollector::Rebuild() {
    lookup_.clear();
    // try_emplace leaves an existing key alone, so keys A, B, A give A position 0 and B position
    // 1.
    for (std::size_t i = 0; i < data.size(); ++i) lookup_.try_emplace(data[i].key, i);
}

void ReferenceCollector::Add(std::string key, Node* node) {
    data.push_back({std::move(key), Handle<Node>(node), nullptr, typeid(void)});
    Rebuild();
}

const ReferenceCollectorData* ReferenceCollector::GetObject(std::string_view key) const {
    // The table is keyed by std::string without a transparent hash, so the view is copied for the
    // lookup.
    auto it = lookup_.find(std::string(key));
    return it == lookup_.end() ? nullptr : &data[it->second];
}

Node* ReferenceCollector::GetTreeNode(std::string_view key) const {
    const ReferenceCollectorData* entry = GetObject(key);
    return entry ? entry->node.Get() : nullptr;
}

namespace {

template <class T>
void BindAsset(ReferenceCollectorData& entry, TemplateContext& ctx, const std::string& address) {
    std::shared_ptr<T> asset = ctx.Load<T>(address);
    if (!asset) return;
    // Asset and type are set together: GetAsset compares the type exactly before casting the void
    // pointer back. After a failed load both keep their empty values.
    entry.asset = std::move(asset);
    entry.assetType = typeid(T);
}

void SetProperties(ReferenceCollector& rc, const nlohmann::json& props, TemplateContext& ctx) {
    rc.data.clear();
    const nlohmann::json* list = props.contains("data") ? &props["data"] : nullptr;
    if (list && !list->is_array()) {
        ctx.Error("data must be a list of {\"key\": ..., \"node\" | \"sprite\" | ...: ...}");
        list = nullptr;
    }
    Node& self = rc.GetNode();
    for (const nlohmann::json& item : list ? *list : nlohmann::json::array()) {
        if (!item.is_object() || !item.contains("key") || !item["key"].is_string()) {
            ctx.Error("an entry without a \"key\"");
            continue;
        }
        ReferenceCollectorData entry{item["key"].get<std::string>(), {}, nullptr, typeid(void)};
        // The first kind present wins, so an entry with both "node" and "sprite" binds the node.
        if (item.contains("node")) {
            std::string path = ctx.Read(item, "node", std::string());
            Node* target = path.empty() || path == "." ? &self : self.Find(path);
            if (!target) ctx.Error("key " + entry.key + ": no child \"" + path + "\"");
            entry.node = Handle<Node>(target);
        } else if (item.contains("sprite")) {
            BindAsset<Sprite>(entry, ctx, ctx.Read(item, "sprite", std::string()));
        } else if (item.contains("texture")) {
            BindAsset<Texture>(entry, ctx, ctx.Read(item, "texture", std::string()));
        } else if (item.contains("font")) {
            BindAsset<Font>(entry, ctx, ctx.Read(item, "font", std::string()));
        } else if (item.contains("audio")) {
            BindAsset<AudioClip>(entry, ctx, ctx.Read(item, "audio", std::string()));
        } else {
            ctx.Error("key " + entry.key + " binds nothing");
        }
        // An entry whose target was not found is still added; GetObject then finds the key, while
        // GetTreeNode gives null.
        rc.data.push_back(std::move(entry));
    }
    rc.Rebuild();
}

}  // namespace

void ReferenceCollector::Register(ComponentRegistry& registry) {
    registry.Register<ReferenceCollector>("ReferenceCollector", SetProperties);
}

}  // namespace engine
