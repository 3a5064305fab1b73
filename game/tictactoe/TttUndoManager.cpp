/*
 * Keeps the undo history and turns a button press into a request to the runtime. Each change of
 * stack_ is followed by UpdateUndoButton, so the button keeps in step. A press removes nothing: it
 * hands the runtime copies of the top records, and records leave the stack only through PopRecords
 * or Reset.
 */
#include "game/tictactoe/TttUndoManager.h"

#include "engine/core/Node.h"
#include "engine/core/WeakCallback.h"
#include "game/frame/ui/LumoButton.h"
#include "game/frame/ui/NodeLookup.h"
#include "game/tictactoe/TttGameRuntime.h"

namespace quillo {

void TttUndoManager::Awake() {
    if (engine::Node* node = FindRequired(GetNode(), "ImageUndo", "TttUndoManager")) {
        button_ = node->GetOrAddComponent<LumoButton>();
        button_->onClick.AddListener(*this,
                                     engine::BindWeak(this, &TttUndoManager::OnUndoButtonClick));
    }
    UpdateUndoButton();
}

void TttUndoManager::Bind(TttGameRuntime& runtime) {
    runtime_ = engine::Handle<TttGameRuntime>(&runtime);
}

void TttUndoManager::PushUndoData(TttUndoData record) {
    stack_.push_back(record);
    UpdateUndoButton();
}

void TttUndoManager::Reset() {
    stack_.clear();
    UpdateUndoButton();
}

void TttUndoManager::UpdateUndoButton() {
    if (LumoButton* button = button_.Get()) button->SetInteractable(!stack_.empty());
}

bool TttUndoManager::PopRecords(const std::vector<TttUndoData>& records) {
    if (records.empty() || records.size() > stack_.size()) return false;
    // records[0] is matched with the top and later entries go downwards: with three on the stack
    // and two records, indexes 2 and 1 are compared. Nothing is removed until all of them match.
    for (std::size_t i = 0; i < records.size(); ++i)
        if (stack_[stack_.size() - 1 - i] != records[i]) return false;
    stack_.resize(stack_.size() - records.size());
    UpdateUndoButton();
    return true;
}

void TttUndoManager::OnUndoButtonClick() {
    TttGameRuntime* runtime = runtime_.Get();
    if (stack_.empty() || !runtime) return;
    // When Player0's own move is on top, or the robot's is the only one, a single record goes.
    std::vector<TttUndoData> records{stack_.back()};
    // Against the robot its answer goes together with the player's move before it.
    if (runtime->VsRobot() && stack_.back().player != TttPlayer::Player0 && stack_.size() > 1)
        records.push_back(stack_[stack_.size() - 2]);
    runtime->OnUndoClick(std::move(records));
}

}  // namespace quillo
