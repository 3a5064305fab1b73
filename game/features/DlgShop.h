#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Tween.h"
#include "engine/ui/ListView.h"
#include "game/config/TbTables.h"
#include "game/features/ShopAdReward.h"
#include "game/frame/dialogs/DialogStyle1.h"
#include "game/frame/startup/AssetGroup.h"

namespace quillo {

// The argument of DlgShop; the shop also opens without one.
struct DlgShopData {
    // Run once the shop has closed (a finished table leads on to the lobby from there).
    std::function<void()> onClosed;
};

// The shop: the free-coins cell above a list of product cells, card packs first while a
// card-collection season runs, then the coin products. It closes through the ShopEnd
// interstitial. It shows and asks; the purchases are granted by the shop's manager. Main thread
// only.
class DlgShop final : public DialogStyle1 {
public:
    static constexpr std::string_view kAddress = "Common_DialogShop";
    static constexpr const char* kCloseTag = "ShopEnd";
    // Under auto-play the shop closes by itself this long after it shows.
    static constexpr float kAutoPlayDelay = 3;

    // The rows the shop lists, in order.
    static std::vector<ShopRow> ListedRows(bool seasonRunning);
    // The cell template of a row: one kind outside a season, packs and coins apart during one.
    static std::string GetCellTemplateName(ProductType type, bool seasonRunning);
    // The template's asset address.
    static std::string CellAddress(std::string_view templateName);

    void OnBackEventEnter() override { OnCloseClick(); }
    void OnCloseClick() override;

    engine::ListView* List() const { return list_.Get(); }
    ShopAdReward* AdReward() const { return adReward_.Get(); }
    // The rows whose cells are in the list, in order.
    const std::vector<ShopRow>& Rows() const { return rows_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    struct Entry {
        std::string templateName;
        engine::Handle<engine::Node> cell;
    };
    void FillList(bool seasonRunning);
    engine::Node* MakeCell(engine::Node& content, const std::string& templateName);

    engine::Handle<engine::ListView> list_;
    engine::Handle<ShopAdReward> adReward_;
    std::vector<ShopRow> rows_;
    std::vector<std::string> templates_;
    // Cells made before the list asks for them, so that a broken template leaves its row out.
    std::map<std::string, std::deque<engine::Handle<engine::Node>>> made_;
    bool closeAsked_ = false;
    engine::Tween autoClose_;
    AssetGroup assetGroup_;
};

}  // namespace quillo
