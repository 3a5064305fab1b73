#pragma once

#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/config/TbTables.h"
#include "game/frame/events/IEventListener.h"
#include "game/frame/startup/AssetGroup.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace quillo {

class ExchangeButton;
class NumberText;

// One offer of the crown exchange: the goods, their amount, the price in crowns and a button
// that greys out while the crowns are too few. Main thread only.
class ExchangeItem final : public engine::Component {
public:
    void SetItemData(const CardCrownExchangeRow& row) { row_ = row; }
    const std::optional<CardCrownExchangeRow>& Row() const { return row_; }
    ExchangeButton* Button() const { return button_.Get(); }
    void Refresh();
    void OnButtonClick();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void RefreshButton();

    std::optional<CardCrownExchangeRow> row_;
    engine::Handle<engine::Image> goods_;
    engine::Handle<NumberText> goodsNumber_;
    engine::Handle<engine::Text> price_;
    engine::Handle<ExchangeButton> button_;
    std::shared_ptr<IEventListener> crownListener_;
    AssetGroup assets_;
};

}  // namespace quillo
