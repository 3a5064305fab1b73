/*
 * Keeps a tree of nodes in which each parent owns its children through unique pointers and each
 * child holds a raw pointer back. A node caches whether it and its whole ancestor chain are
 * active; switching it on or off, or moving it, updates that cache down the subtree first and then
 * lets the affected components catch up. Moves re-link the owning pointer at once, whereas Destroy
 * only marks the node and queues it with the host. A node without a parent is the root, which can
 * be neither moved nor destroyed.
 */
#include "engine/core/Node.h"

#include <algorithm>

#include "engine/core/Host.h"

namespace engine {

Node::Node(Host& host, Node* parent, std::string name)
    : host_(&host), parent_(parent), name_(std::move(name)) {
    // The parent's cached flag already covers its own ancestors, so one step up is enough; a node
    // created under an inactive parent starts inactive.
    activeInHierarchy_ = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
}

// Emptied by hand because implicit destruction runs in reverse order of declaration and would take
// components_ before children_. Components go last to first.
Node::~Node() {
    // Children and components go before the node's own handles read null, children first.
    children_.clear();
    while (!components_.empty()) components_.pop_back();
}

std::string Node::Path() const {
    if (!parent_) return name_;
    std::string parentPath = parent_->Path();
    return parentPath + "/" + name_;
}

void Node::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActivity();
}

Node* Node::AddChild(std::string name) {
    // make_unique cannot reach the private constructor, hence the plain new. The returned pointer
    // survives growth of the vector because the node itself lives on the heap.
    children_.push_back(std::unique_ptr<Node>(new Node(*host_, this, std::move(name))));
    return children_.back().get();
}

Node* Node::GetChild(int index) const {
    if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
    return children_[index].get();
}

std::vector<Node*> Node::Children() const {
    std::vector<Node*> out;
    out.reserve(children_.size());
    for (const auto& c : children_) out.push_back(c.get());
    return out;
}

// Starts at the parent, so a node is not its own child; SetParent therefore tests that case
// separately.
bool Node::IsChildOf(const Node* ancestor) const {
    for (const Node* n = parent_; n; n = n->parent_) {
        if (n == ancestor) return true;
    }
    return false;
}

// Leaves the child's parent_ untouched, so the caller has to set it. Null when the node is not a
// direct child.
std::unique_ptr<Node> Node::Release(Node* child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const auto& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<Node> owned = std::move(*it);
    children_.erase(it);
    return owned;
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
    if (!parent_) {
        LogError("SetParent: the root node cannot be moved");
        return;
    }
    if (!parent) parent = &host_->Root();
    // Without this test a node could end up owned by its own subtree, and the upward walks over
    // parent_ would not end.
    if (parent == this || parent->IsChildOf(this)) {
        LogError("SetParent: '{}' cannot become a child of itself or its descendant '{}'", Path(),
                 parent->Path());
        return;
    }
    if (parent->host_ != host_) {
        LogError("SetParent: '{}' and '{}' belong to different hosts", Path(), parent->Path());
        return;
    }
    // World values depend on the ancestor chain, so they are read before parent_ changes.
    Vector3 worldPos = rect_.Position();
    float worldRot = rect_.WorldRotationZ();
    Vector3 worldScale = rect_.LossyScale();

    // The local owner keeps this node alive between leaving one child list and joining the other.
    std::unique_ptr<Node> self = parent_->Release(this);
    parent_ = parent;
    parent->children_.push_back(std::move(self));

    if (worldPositionStays) {
        Vector3 parentScale = parent->rect_.LossyScale();
        // A zero parent scale cannot be undone, so the world scale is then stored as it is.
        // Otherwise world 2 under parent 4 gives local 0.5.
        auto divide = [](float a, float b) { return b == 0 ? a : a / b; };
        rect_.localScale = {divide(worldScale.x, parentScale.x),
                            divide(worldScale.y, parentScale.y),
                            divide(worldScale.z, parentScale.z)};
        rect_.localEulerAngles.z = worldRot - parent->rect_.WorldRotationZ();
        rect_.SetPosition(worldPos);
    }
    RefreshActivity();
}

int Node::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return static_cast<int>(i);
    }
    return 0;
}

void Node::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    int current = GetSiblingIndex();
    // SetAsLastSibling passes the child count, which is clamped here to the last slot.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (index == current) return;
    std::unique_ptr<Node> self = std::move(siblings[current]);
    siblings.erase(siblings.begin() + current);
    // The index is the final position, counted after removal: moving A to 2 in A, B, C leaves B, C
    // and then gives B, C, A.
    siblings.insert(siblings.begin() + index, std::move(self));
}

// Takes the first child matching each name and does not go back to try a later sibling of the same
// name. An empty path gives this node, and empty parts are skipped, so "a//b" equals "a/b".
Node* Node::Find(std::string_view path) const {
    const Node* node = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        // The last part needs its own case: npos + 1 wraps to 0, which would keep the whole path
        // and loop forever.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const Node* next = nullptr;
        for (const auto& c : node->children_) {
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        }
        if (!next) return nullptr;
        node = next;
    }
    return const_cast<Node*>(node);
}

Component* Node::GetComponentAt(int index) const {
    if (index < 0 || index >= static_cast<int>(components_.size())) return nullptr;
    return components_[index].get();
}

// The back pointer and the list entry are set before SyncState, so callbacks run from it can
// already reach the node and find the component there.
void Node::AttachComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->node_ = this;
    components_.push_back(std::move(component));
    c->SyncState();
}

void Node::CollectActivityChanges(std::vector<Handle<Node>>& changed) {
    bool active = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    // Descendants derive their state from this flag, so an unchanged node ends the descent. A
    // child that is itself switched off is not recorded when its parent is hidden.
    if (active == activeInHierarchy_) return;
    activeInHierarchy_ = active;
    changed.emplace_back(this);
    for (const auto& c : children_) c->CollectActivityChanges(changed);
}

// Works in two passes, so the first callback already sees final flags across the subtree. Handles
// replace raw pointers because a callback may destroy nodes or components still to come.
void Node::RefreshActivity() {
    std::vector<Handle<Node>> changed;
    CollectActivityChanges(changed);
    // Callbacks may edit the tree; each component re-reads its node's state when its turn comes.
    for (const Handle<Node>& handle : changed) {
        Node* node = handle.Get();
        if (!node) continue;
        // Copied first, since a callback that adds or removes components would invalidate an
        // iteration over the live list.
        std::vector<Handle<Component>> components;
        components.reserve(node->components_.size());
        for (const auto& c : node->components_) components.emplace_back(c.get());
        for (const Handle<Component>& c : components) {
            if (Component* live = c.Get()) live->SyncState();
        }
    }
}

// Children come before their parent. A node already notified is left out, but its children are
// still visited.
void Node::CollectUnnotified(std::vector<Handle<Node>>& postOrder) {
    for (const auto& c : children_) c->CollectUnnotified(postOrder);
    if (!destroyNotified_) postOrder.emplace_back(this);
}

// Destroy sets the mark on one node only, so descendants learn of it by walking up.
bool Node::IsDestroyRequested() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (n->destroyRequested_) return true;
    }
    return false;
}

void Node::Destroy() {
    if (!parent_) {
        LogError("Destroy: the root node cannot be destroyed");
        return;
    }
    if (destroyRequested_) return;
    destroyRequested_ = true;
    host_->QueueDestroy(this, true);
}

void Node::DestroyImmediate() {
    if (!parent_) {
        LogError("DestroyImmediate: the root node cannot be destroyed");
        return;
    }
    host_->DestroyNodeNow(this);
}

}  // namespace engine
