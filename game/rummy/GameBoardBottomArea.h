#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Tween.h"
#include "game/frame/events/IEventListener.h"
#include "game/frame/startup/AssetGroup.h"
#include "game/rummy/TableContext.h"

namespace engine {
class Text;
}

namespace quillo {

class LumoButton;

// The table's bottom bar ("BottomArea"): the Sort, Discard and Declare buttons of the human's
// hand, the points of the hand as shown and the coin balance.
class GameBoardBottomArea final : public engine::Component {
public:
    static constexpr float kDeclareFrameStep = 0.3f;
    static constexpr float kDisabledLabelAlpha = 0.45f;
    static constexpr float kDisabledShade = 0.6f;

    void BindTable(const TableContext& table) { table_ = table; }
    void BestSortButtonInteractable(bool interactable);
    // Only while the Declare button is usable: once pressed it keeps its visibility.
    void ShowDeclareButton(bool show);
    engine::Vector3 GetBestSortPosition() const;
    engine::Vector3 GetDeclarePosition() const;
    engine::Vector3 GetDiscardPosition() const;
    void OnButtonBestSortClick();
    void OnButtonDeclareClick();
    void OnButtonDiscardClick();

    LumoButton* SortButton() const { return sortButton_.Get(); }
    LumoButton* DiscardButton() const { return discardButton_.Get(); }
    LumoButton* DeclareButton() const { return declareButton_.Get(); }
    engine::Text* PointText() const { return tmpPoint_.Get(); }
    // The plates of the points and coin labels, which a guide's bubble over the buttons leaves
    // readable.
    std::vector<engine::Handle<engine::Node>> LabelPlates() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnGamePointUpdate(int points);
    void StartDeclareAnimation();
    static engine::Vector3 PositionOf(const engine::Handle<LumoButton>& button);

    TableContext table_;
    engine::Handle<LumoButton> sortButton_;
    engine::Handle<LumoButton> discardButton_;
    engine::Handle<LumoButton> declareButton_;
    engine::Handle<engine::Text> tmpPoint_;
    engine::Handle<engine::Text> tmpCoinNumber_;
    std::shared_ptr<IEventListener> pointListener_;
    AssetGroup assetGroup_;
    engine::Sequence declareAnimation_;
};

}  // namespace quillo
