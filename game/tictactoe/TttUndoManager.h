#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/tictactoe/model/TttTypes.h"

namespace quillo {

class LumoButton;
class TttGameRuntime;

// The moves that can be taken back, newest on top, and the undo button "ImageUndo", which can
// be pressed exactly while there is one.
class TttUndoManager final : public engine::Component {
public:
    void Bind(TttGameRuntime& runtime);

    void PushUndoData(TttUndoData record);
    void Reset();
    void UpdateUndoButton();
    // Takes the records off the top when they are still there, newest first; false otherwise.
    bool PopRecords(const std::vector<TttUndoData>& records);
    void OnUndoButtonClick();

    const std::vector<TttUndoData>& Stack() const { return stack_; }
    LumoButton* UndoButton() const { return button_.Get(); }

protected:
    void Awake() override;

private:
    std::vector<TttUndoData> stack_;
    engine::Handle<LumoButton> button_;
    engine::Handle<TttGameRuntime> runtime_;
};

}  // namespace quillo
