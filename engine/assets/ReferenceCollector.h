#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"

namespace engine {

class ComponentRegistry;

// One named binding: a node of the template's tree, or an asset such as a sprite.
struct ReferenceCollectorData {
    std::string key;
    Handle<Node> node;
    std::shared_ptr<void> asset;
    std::type_index assetType = typeid(void);
};

// Orders entries by key, comparing the texts byte by byte.
struct ReferenceCollectorDataComparer {
    bool operator()(const ReferenceCollectorData& a, const ReferenceCollectorData& b) const {
        return a.key < b.key;
    }
};

// The name-to-object table on the root of every template; UI code binds its children by these
// keys. In a template:
//   {"type": "ReferenceCollector", "data": [{"key": "TmpTitle", "node": "Content/TmpTitle"},
//                                           {"key": "Icon", "sprite": "Common_Coin"}]}
// A node path is relative to the node carrying the collector ("" or "." for itself).
class ReferenceCollector : public Component {
public:
    std::vector<ReferenceCollectorData> data;

    // Makes lookups follow `data`; the first entry of a key wins.
    void Rebuild();
    void Add(std::string key, Node* node);
    template <class T>
    void AddAsset(std::string key, std::shared_ptr<T> asset) {
        data.push_back({std::move(key), {}, std::move(asset), typeid(T)});
        Rebuild();
    }

    // Null for an absent key.
    const ReferenceCollectorData* GetObject(std::string_view key) const;
    // The bound node; null when absent, empty or bound to an asset.
    Node* GetTreeNode(std::string_view key) const;
    // Node: the bound node. A component type: that component of the bound node. Any other type:
    // the bound asset when it is one. Null otherwise.
    template <class T>
    T* Get(std::string_view key) const;
    template <class T>
    std::shared_ptr<T> GetAsset(std::string_view key) const;

    static void Register(ComponentRegistry& registry);

private:
    std::unordered_map<std::string, std::size_t> lookup_;
};

template <class T>
T* ReferenceCollector::Get(std::string_view key) const {
    if constexpr (std::is_same_v<T, Node>) {
        return GetTreeNode(key);
    } else if constexpr (std::is_base_of_v<Component, T>) {
        Node* node = GetTreeNode(key);
        return node ? node->GetComponent<T>() : nullptr;
    } else {
        return GetAsset<T>(key).get();
    }
}

template <class T>
std::shared_ptr<T> ReferenceCollector::GetAsset(std::string_view key) const {
    const ReferenceCollectorData* entry = GetObject(key);
    if (!entry || !entry->asset || entry->assetType != typeid(T)) return nullptr;
    return std::static_pointer_cast<T>(entry->asset);
}

}  // namespace engine
