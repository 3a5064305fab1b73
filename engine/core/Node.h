#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"

namespace engine {

class Host;

// One element of the object tree: owns its children and its components. Every node hangs below
// the host's root; create nodes with AddChild. Tree edits take effect at once, from any callback.
//
// To build a tree whose components must see their siblings and settings in Awake (a template),
// build it under an inactive node and activate or reparent it when complete: Awake and OnEnable
// then run depth first, in component order.
class Node final : public Object {
public:
    ~Node() override;

    Host& GetHost() const { return *host_; }
    RectTransform& Rect() { return rect_; }
    const RectTransform& Rect() const { return rect_; }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // Names from the root down, joined by '/', for log lines.
    std::string Path() const;

    // --- Activity ---
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // --- Tree ---
    Node* Parent() const { return parent_; }
    Node* AddChild(std::string name = "Node");
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Node* GetChild(int index) const;
    // The children as they are now; safe to keep while the tree changes (pointers may die, so
    // use it within the current callback only).
    std::vector<Node*> Children() const;
    // Moves this node to the end of the new parent's children (the root when null). With
    // worldPositionStays the world position, z rotation and scale are kept.
    void SetParent(Node* parent, bool worldPositionStays = true);
    bool IsChildOf(const Node* ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() {
        SetSiblingIndex(static_cast<int>(parent_ ? parent_->children_.size() : 0));
    }
    // Relative path of child names ("a/b/c"); inactive children are found too. Null when absent.
    Node* Find(std::string_view path) const;

    // --- Components ---
    // Constructs T(args...), attaches it, and runs its Awake (and OnEnable) inside the call when
    // the node is active in the hierarchy.
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetOrAddComponent();
    // Depth first, this node first; only nodes active in the hierarchy unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This node, then its ancestors.
    template <class T>
    T* GetComponentInParent() const;
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    Component* GetComponentAt(int index) const;

    // --- Destruction ---
    // Marks the node: it stays in the tree, findable and counted, until the end of the frame,
    // when it and its children are removed, children first, each component's OnDestroy once.
    void Destroy();
    // True from Destroy() on this node or an ancestor until the node is gone.
    bool IsDestroyRequested() const;
    // Removes the node now; only for places where the frame boundary cannot matter (tests).
    void DestroyImmediate();
    CancelToken DestroyToken() const { return CancelToken::Of(this); }
    Handle<Node> GetHandle() { return Handle<Node>(this); }

private:
    friend class Host;
    friend class Component;

    Node(Host& host, Node* parent, std::string name);

    void AttachComponent(std::unique_ptr<Component> component);
    void RefreshActivity();
    void CollectActivityChanges(std::vector<Handle<Node>>& changed);
    void CollectUnnotified(std::vector<Handle<Node>>& postOrder);
    // Removes a child from this node and hands over its ownership.
    std::unique_ptr<Node> Release(Node* child);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    Host* host_;
    Node* parent_;
    std::string name_;
    RectTransform rect_{*this};
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyRequested_ = false;
    bool destroyNotified_ = false;
};

template <class T, class... Args>
T* Node::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* component = owned.get();
    AttachComponent(std::move(owned));
    return component;
}

template <class T>
T* Node::GetComponent() const {
    for (const auto& c : components_) {
        if (auto* match = dynamic_cast<T*>(c.get())) return match;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Node::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (auto* match = dynamic_cast<T*>(c.get())) out.push_back(match);
    }
    return out;
}

template <class T>
T* Node::GetOrAddComponent() {
    if (T* existing = GetComponent<T>()) return existing;
    return AddComponent<T>();
}

template <class T>
void Node::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_) {
        if (auto* match = dynamic_cast<T*>(c.get())) {
            out.push_back(match);
            if (firstOnly) return;
        }
    }
    for (const auto& child : children_) {
        child->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* Node::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, true);
    return found.empty() ? nullptr : found.front();
}

template <class T>
std::vector<T*> Node::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, false);
    return found;
}

template <class T>
T* Node::GetComponentInParent() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (T* match = n->GetComponent<T>()) return match;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return node_->GetComponent<T>();
}

}  // namespace engine
