#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/frame/startup/AssetGroup.h"
#include "game/rummy/rules/GameModel.h"

namespace quillo {

class Player0GroupFrame;

// The frames of the human's groups, on the hand's child "FrameManager": a free list of sequence
// frames (children named "SeqGroupFrame...") and one of set frames ("SetGroupFrame..."). A frame
// is either taken by a group or free; a freed frame keeps showing until UpdateFrames. The table
// may bring frames of its own; the manager makes the rest from the templates
// "GameBoards_SeqGroupFrame" and "GameBoards_SetGroupFrame", so that each kind has as many frames
// as a 14-card hand can need at once.
class Player0GroupFrameManager : public engine::Component {
public:
    static constexpr int FramesPerKind =
        rummy::GameModel::PlayerMaxCardNum / rummy::GameModel::MinSetNum;
    static constexpr std::string_view SeqFramePrefix = "SeqGroupFrame";
    static constexpr std::string_view SetFramePrefix = "SetGroupFrame";
    static constexpr std::string_view SeqFrameTemplate = "GameBoards_SeqGroupFrame";
    static constexpr std::string_view SetFrameTemplate = "GameBoards_SetGroupFrame";

    // Takes the first free frame of that kind, shows it at the world position with the size
    // (width, 60) and the sorting order; null (logged) when none is free.
    Player0GroupFrame* UseSeqFrame(engine::Vector3 worldPosition, int order, float width);
    Player0GroupFrame* UseSetFrame(engine::Vector3 worldPosition, int order, float width);
    // Puts a frame back into its kind's free list, once; null is ignored.
    void RecycleFrames(Player0GroupFrame* frame);
    // Hides the free frames still marked in use.
    void UpdateFrames();

    int FreeCount(rummy::HandGroupType kind) const;
    std::vector<Player0GroupFrame*> Frames() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    using FreeList = std::vector<engine::Handle<Player0GroupFrame>>;

    void Bind(rummy::HandGroupType kind, std::string_view prefix, std::string_view address);
    Player0GroupFrame* Use(FreeList& list, engine::Vector3 worldPosition, int order, float width);
    FreeList& ListOf(rummy::HandGroupType kind);

    FreeList seqFrames_;
    FreeList setFrames_;
    std::vector<engine::Handle<Player0GroupFrame>> all_;
    AssetGroup assetGroup_;
};

}  // namespace quillo
