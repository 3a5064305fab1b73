/*
 * Lays out the tic-tac-toe board from the model of the bound runtime. Start loads the pictures and
 * the cell template, then BuildCells creates one cell per frame and announces the end with a
 * deferred event. Bind must come before Start, which otherwise builds nothing and sends no event.
 * The assets stay held in one group until the component is destroyed.
 */
#include "game/tictactoe/TttCellsManager.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/ui/NodeLookup.h"
#include "game/tictactoe/TttCell.h"
#include "game/tictactoe/TttGameRuntime.h"

namespace quillo {

namespace {

// Sizes other than 3, 6 and 9 share the picture for eleven, matching the default in CellSizeFor.
const char* BoardPicture(int boardSize) {
    switch (boardSize) {
        case 3:
            return "Three";
        case 6:
            return "Six";
        case 9:
            return "Nine";
        default:
            return "Eleven";
    }
}

}  // namespace

// Sizes and gaps belong together and keep the boards nearly equally wide: 3 * 216 + 2 * 6 = 660, 6
// * 104 + 5 * 6 = 654, 9 * 68 + 8 * 6 = 660 and 11 * 56 + 10 * 4 = 656. Change them together with
// the board pictures.
float TttCellsManager::CellSizeFor(int boardSize) {
    switch (boardSize) {
        case 3:
            return 216;
        case 6:
            return 104;
        case 9:
            return 68;
        default:
            return 56;
    }
}

float TttCellsManager::CellGapFor(int boardSize) {
    return boardSize == 11 ? 4 : 6;
}

// The origin is the middle of the board, x grows with the column and y falls with the row. An odd
// board has a cell on the origin: for n = 3 the step is 222, and cell (0, 0) lies at (-222, 222).
// An even board has none, so c shifts by half a step: for n = 6 the step is 110, and the corners
// (0, 0) and (5, 5) lie at (-275, 275) and (275, -275).
engine::Vector2 TttCellsManager::CellCentre(int n, int row, int col) {
    const float step = CellSizeFor(n) + CellGapFor(n);
    const float c = n % 2 == 0 ? step / 2 : 0;
    const int h = n / 2;
    return {-h * step + col * step + c, h * step - row * step - c};
}

void TttCellsManager::Awake() {
    engine::Node& node = GetNode();
    if (engine::Node* cells = FindRequired(node, "Cells", "TttCellsManager")) cells_ = cells;
    if (engine::Node* tip = FindRequired(node, "ImageTip", "TttCellsManager"))
        tip_ = tip->GetOrAddComponent<engine::Image>();
}

void TttCellsManager::Bind(TttGameRuntime& runtime) {
    runtime_ = engine::Handle<TttGameRuntime>(&runtime);
}

// Falls back to the size for a 3 by 3 board, 216, while there is no model.
float TttCellsManager::GetCellSize() const {
    const TttGameRuntime* runtime = runtime_.Get();
    return CellSizeFor(runtime && runtime->Model() ? runtime->Model()->boardSize : 3);
}

void TttCellsManager::Start() {
    const TttGameRuntime* runtime = runtime_.Get();
    const TttModel* model = runtime ? runtime->Model() : nullptr;
    if (!model || !IsPlayableSetup(model->setup)) return;
    // Loaded once here and instantiated for every cell, so it has to be set before BuildCells
    // runs.
    cellAsset_ = assets_.LoadAssetSync<engine::Template>(kCellAddress);
    if (engine::Node* cells = cells_.Get()) {
        auto board = assets_.LoadAssetSync<engine::Sprite>(std::string("TicTacToe_") +
                                                           BoardPicture(model->boardSize));
        if (auto* image = cells->GetOrAddComponent<engine::Image>()) image->sprite = board.Result();
    }
    if (engine::Image* tip = tip_.Get()) {
        auto sprite =
            assets_.LoadAssetSync<engine::Sprite>(fmt::format("TicTacToe_Tip{}", model->winLength));
        tip->sprite = sprite.Result();
        // The size is taken from the sprite, so it is left alone when the load gave none.
        if (tip->sprite) tip->SetNativeSize();
    }
    BuildCells(model->boardSize).Forget();
}

// Spreads the work over frames: a 3 by 3 board waits 9 times, an 11 by 11 board 121 times. Code
// that needs all cells should wait for the event, not for Start.
engine::Task<> TttCellsManager::BuildCells(int n) {
    const auto token = DestroyToken();
    for (int row = 0; row < n; ++row) {
        for (int col = 0; col < n; ++col) {
            CreateCell(n, row, col);
            co_await engine::NextFrame(token);
        }
    }
    LumoEventBus::DispatchDeferred<EventID::OnCellInitialized>();
}

void TttCellsManager::CreateCell(int n, int row, int col) {
    // Both handles are read again for each cell, because frames pass between calls and either
    // object may have gone. A failed cell is logged and skipped; the loop goes on to the next.
    engine::Node* parent = cells_.Get();
    TttGameRuntime* runtime = runtime_.Get();
    engine::Node* node =
        parent && cellAsset_.Result() ? cellAsset_.InstantiateSync(parent) : nullptr;
    if (!node || !runtime) {
        engine::LogError("TttCellsManager: no cell for {}_{}", row, col);
        return;
    }
    node->SetName(fmt::format("Cell{}_{}", row, col));
    const engine::Vector2 centre = CellCentre(n, row, col);
    node->Rect().SetLocalPosition({centre.x, centre.y, 0});
    node->Rect().localScale = engine::Vector3::One();
    node->Rect().localEulerAngles = {};
    TttCell* cell = node->GetOrAddComponent<TttCell>();
    cell->Row = row;
    cell->Col = col;
    const float size = CellSizeFor(n);
    cell->SetSizeDelta(size, size);
    cell->Bind(*runtime);
    // Cells begin closed to presses and stay so until SetClickable(true) is called on them.
    cell->SetClickable(false);
    // Comes last, so the runtime receives a cell that already has its row, column, size and
    // binding.
    runtime->AddCell(*cell);
}

void TttCellsManager::OnDestroy() {
    assets_.ReleaseAll();
}

}  // namespace quillo
