/*
 * Keeps one pool of group frames per kind, filled at Awake and hidden at Start. Taking a frame
 * removes it from the front of its free list, and recycling appends it at the back without hiding
 * it. A later UpdateFrames hides what is still free, so a frame recycled and taken again before
 * that call stays visible. The complete list all_ keeps its entries whether frames are free or
 * taken.
 */
#include "game/rummy/Player0GroupFrameManager.h"

#include <algorithm>
#include <string>

#include "engine/assets/Template.h"
#include "engine/core/Node.h"
#include "game/rummy/Player0GroupFrame.h"

namespace quillo {

using rummy::HandGroupType;

void Player0GroupFrameManager::Awake() {
    Bind(HandGroupType::Seq, SeqFramePrefix, SeqFrameTemplate);
    Bind(HandGroupType::Set, SetFramePrefix, SetFrameTemplate);
}

// Adopts matching children first, then makes up the shortage from the template. If the template or
// an instance fails, the frames gathered so far stay usable.
void Player0GroupFrameManager::Bind(HandGroupType kind, std::string_view prefix,
                                    std::string_view address) {
    FreeList& list = ListOf(kind);
    auto adopt = [&](engine::Node& node) {
        auto* frame = node.GetComponent<Player0GroupFrame>();
        if (!frame) frame = node.AddComponent<Player0GroupFrame>();
        // RecycleFrames picks the list by this field, so it must match the list the frame is put
        // in.
        frame->GroupType = kind;
        list.emplace_back(frame);
        all_.emplace_back(frame);
    };
    for (engine::Node* child : GetNode().Children()) {
        if (child->Name().starts_with(prefix)) adopt(*child);
    }
    if (static_cast<int>(list.size()) >= FramesPerKind) return;
    auto handle = assetGroup_.LoadAssetSync<engine::Template>(address);
    if (!handle.Result()) {
        engine::LogError("Player0GroupFrameManager: {} frames only, no template \"{}\": {}",
                         list.size(), address, handle.Error());
        return;
    }
    // Numbering goes on from the adopted count: with two frames found and four needed, the new
    // nodes end in 2 and 3.
    for (int i = static_cast<int>(list.size()); i < FramesPerKind; ++i) {
        engine::Node* node = handle.InstantiateSync(&GetNode());
        if (!node) {
            engine::LogError("Player0GroupFrameManager: cannot make a frame from \"{}\"", address);
            return;
        }
        node->SetName(std::string(prefix) + std::to_string(i));
        adopt(*node);
    }
}

void Player0GroupFrameManager::Start() {
    for (const auto& frame : all_) {
        if (frame) frame->Show(false);
    }
}

void Player0GroupFrameManager::OnDestroy() {
    assetGroup_.ReleaseAll();
}

Player0GroupFrameManager::FreeList& Player0GroupFrameManager::ListOf(HandGroupType kind) {
    // Every kind but Set maps to the sequence list, Single included.
    return kind == HandGroupType::Set ? setFrames_ : seqFrames_;
}

Player0GroupFrame* Player0GroupFrameManager::UseSeqFrame(engine::Vector3 worldPosition, int order,
                                                         float width) {
    return Use(seqFrames_, worldPosition, order, width);
}

Player0GroupFrame* Player0GroupFrameManager::UseSetFrame(engine::Vector3 worldPosition, int order,
                                                         float width) {
    return Use(setFrames_, worldPosition, order, width);
}

Player0GroupFrame* Player0GroupFrameManager::Use(FreeList& list, engine::Vector3 worldPosition,
                                                 int order, float width) {
    // Destroyed frames are dropped first, so an entry at the front is live and an empty list
    // really means none is left.
    std::erase_if(list, [](const engine::Handle<Player0GroupFrame>& f) { return !f; });
    if (list.empty()) {
        engine::LogError("Player0GroupFrameManager: no free frame left for a group");
        return nullptr;
    }
    Player0GroupFrame* frame = list.front().Get();
    list.erase(list.begin());
    frame->Show(true);
    frame->Rect().SetPosition(worldPosition);
    frame->UpdateSizeDelta(width, 60);
    frame->UpdateOrder(order);
    frame->InUse = true;
    return frame;
}

void Player0GroupFrameManager::RecycleFrames(Player0GroupFrame* frame) {
    if (!frame) return;
    FreeList& list = ListOf(frame->GroupType);
    engine::Handle<Player0GroupFrame> handle(frame);
    // A second entry for the same frame would let two groups take it at once.
    if (std::find(list.begin(), list.end(), handle) != list.end()) return;
    list.push_back(handle);
}

void Player0GroupFrameManager::UpdateFrames() {
    for (FreeList* list : {&seqFrames_, &setFrames_}) {
        for (const auto& frame : *list) {
            if (!frame || !frame->InUse) continue;
            // Clearing the mark makes the next call skip this frame until it is taken again.
            frame->InUse = false;
            frame->Show(false);
        }
    }
}

int Player0GroupFrameManager::FreeCount(HandGroupType kind) const {
    const FreeList& list = kind == HandGroupType::Set ? setFrames_ : seqFrames_;
    // Dead handles stay in the list until the next Use, so they are left out of the count here.
    return static_cast<int>(std::count_if(list.begin(), list.end(),
                                          [](const auto& f) { return static_cast<bool>(f); }));
}

std::vector<Player0GroupFrame*> Player0GroupFrameManager::Frames() const {
    std::vector<Player0GroupFrame*> frames;
    for (const auto& frame : all_) {
        if (frame) frames.push_back(frame.Get());
    }
    return frames;
}

}  // namespace quillo
