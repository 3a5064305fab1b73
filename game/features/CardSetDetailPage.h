#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/config/TbTables.h"
#include "game/frame/startup/AssetGroup.h"

namespace engine {
class ListView;
class Node;
}  // namespace engine

namespace quillo {

class DlgCardSetDetail;

// The twelve cards of one set in a grid of three columns, collected ones in colour and new ones
// marked. Main thread only.
class CardSetDetailPage final : public engine::Component {
public:
    static constexpr int kCells = 12;
    static constexpr int kColumns = 3;

    void SetDialog(DlgCardSetDetail* dialog);
    // Keeps the set and reads its cards; rebuild makes the twelve cells, otherwise the cells on
    // screen are refreshed.
    void SetItemData(const CardSetRow& set, bool rebuild);
    engine::Node* Cell(int index) const;
    const std::vector<CardRow>& Cards() const { return cards_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Node* MakeCell(engine::Node& content, const std::string& name);
    engine::Node* Provide(engine::ListView& view, int row, int column);

    engine::Handle<DlgCardSetDetail> dialog_;
    engine::Handle<engine::ListView> list_;
    std::optional<CardSetRow> set_;
    std::vector<CardRow> cards_;
    AssetGroup assets_;
};

}  // namespace quillo
