#pragma once

#include "engine/assets/AssetHandle.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "game/frame/startup/AssetGroup.h"

namespace engine {
class Image;
}  // namespace engine

namespace quillo {

class TttGameRuntime;

// Builds the board: one cell a frame under "Cells", row by row, centred, then OnCellInitialized.
// Also gives "Cells" its board picture and "ImageTip" the picture of the win length.
class TttCellsManager final : public engine::Component {
public:
    static constexpr const char* kCellAddress = "TicTacToe_TttCell";

    static float CellSizeFor(int boardSize);
    static float CellGapFor(int boardSize);
    // The centre of the cell in the local space of "Cells".
    static engine::Vector2 CellCentre(int boardSize, int row, int col);

    void Bind(TttGameRuntime& runtime);
    float GetCellSize() const;
    engine::Node* CellsParent() const { return cells_.Get(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Task<> BuildCells(int n);
    void CreateCell(int n, int row, int col);

    engine::Handle<engine::Node> cells_;
    engine::Handle<engine::Image> tip_;
    engine::Handle<TttGameRuntime> runtime_;
    engine::AssetHandle<engine::Template> cellAsset_;
    AssetGroup assets_;
};

}  // namespace quillo
