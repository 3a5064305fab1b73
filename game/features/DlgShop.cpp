/*
 * Builds the shop's product list and closes the shop through an interstitial. Start reads the
 * season state once and FillList makes a cell for each listed row, keeping only the rows whose
 * cell could be made. The list view then draws on those ready cells through a factory and fills
 * them by index, so rows_ and templates_ must stay parallel. Closing by tap, back key or auto-play
 * timer goes through OnCloseClick, which acts once.
 */
#include "game/features/DlgShop.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/ScrollRect.h"
#include "game/config/BuildConfig.h"
#include "game/data/CardCollectQuery.h"
#include "game/features/ShopManager.h"
#include "game/features/ShopProductItem.h"
#include "game/frame/ui/NodeLookup.h"
#include "game/services/InterstitialAdBehaviour.h"
#include "game/services/RewardAdBehaviour.h"

namespace quillo {
namespace {

constexpr engine::Vector2 kCellSize{660, 180};
constexpr float kCellSpacing = 16;

}  // namespace

std::vector<ShopRow> DlgShop::ListedRows(bool seasonRunning) {
    ShopManager& shop = ShopManager::Instance();
    std::vector<ShopRow> rows;
    if (seasonRunning) rows = shop.GetPackProducts();
    // Coin rows are appended after the packs, so the order of the returned list is the order on
    // screen.
    for (ShopRow& row : shop.GetCoinProducts()) rows.push_back(std::move(row));
    return rows;
}

std::string DlgShop::GetCellTemplateName(ProductType type, bool seasonRunning) {
    // Outside a season the type is ignored, so even a pack row would get the coin template.
    if (!seasonRunning) return "CoinProductItem0";
    return type == ProductType::Pack ? "PackProductItem" : "CoinProductItem";
}

std::string DlgShop::CellAddress(std::string_view templateName) {
    return "Common_" + std::string(templateName);
}

void DlgShop::Awake() {
    DialogStyle1::Awake();
    if (engine::Node* list = BindChild("ListView")) {
        auto* view = list->GetOrAddComponent<engine::ListView>();
        view->cellSize = kCellSize;
        view->spacing = {0, kCellSpacing};
        view->padding = {0, 0, 0, 24};
        list_ = view;
    }
    if (engine::Node* reward = BindChild("AdReward"))
        adReward_ = reward->GetOrAddComponent<ShopAdReward>();
}

void DlgShop::Start() {
    DialogStyle1::Start();
    // Read once and passed on, so that the rows and their templates are chosen for the same state
    // even if the season ends meanwhile.
    const bool season = CardCollectQuery::IsRunning();
    RewardAdBehaviour::LoadRewardedAd();
    FillList(season);
    if (BuildConfig::AutoPlay()) {
        engine::Handle<DlgShop> self(this);
        autoClose_ = engine::DelayedCall(
            kAutoPlayDelay,
            [self] {
                if (DlgShop* shop = self.Get()) shop->OnCloseClick();
            },
            true);
        autoClose_.SetLink(GetNode());
    }
}

// Returns a bound cell under the content node, or null after logging why. Callers must treat null
// as a row that cannot be shown.
engine::Node* DlgShop::MakeCell(engine::Node& content, const std::string& templateName) {
    auto handle = assetGroup_.LoadAssetSync<engine::Template>(CellAddress(templateName));
    engine::Node* cell = handle.InstantiateSync(&content);
    if (!cell) {
        engine::LogError("DlgShop: the cell template {} cannot be made", CellAddress(templateName));
        return nullptr;
    }
    auto* item = cell->GetOrAddComponent<ShopProductItem>();
    if (!item->Bind()) {
        engine::LogError("DlgShop: the cell template {} lacks a child the cell needs",
                         CellAddress(templateName));
        // The cell already sits under the list's content, so a rejected one is removed at once and
        // does not linger among the good cells.
        cell->DestroyImmediate();
        return nullptr;
    }
    return cell;
}

void DlgShop::FillList(bool seasonRunning) {
    engine::ListView* view = list_.Get();
    engine::ScrollRect* scroll = view ? view->GetComponent<engine::ScrollRect>() : nullptr;
    engine::Node* content = scroll ? scroll->GetContent() : nullptr;
    if (!content) {
        engine::LogError("DlgShop: the list has no content to fill");
        return;
    }
    // Cells are made before the list is told its size. With three rows of which the second fails,
    // rows_ and templates_ hold the first and third as indices 0 and 1, and the list is opened
    // with a count of 2, without a gap.
    for (const ShopRow& row : ListedRows(seasonRunning)) {
        const std::string name = GetCellTemplateName(row.productType(), seasonRunning);
        engine::Node* cell = MakeCell(*content, name);
        if (!cell) continue;
        made_[name].push_back(cell);
        rows_.push_back(row);
        templates_.push_back(name);
    }
    engine::Handle<DlgShop> self(this);
    // Hands out the cells made above first, oldest first per template, and makes a new one when
    // that queue is empty. Any cell of the right template will do, because the row's data is set
    // afterwards by index.
    view->SetFactory([self](engine::Node& content, const std::string& name) -> engine::Node* {
        DlgShop* shop = self.Get();
        if (!shop) return nullptr;
        auto& ready = shop->made_[name];
        if (ready.empty()) return shop->MakeCell(content, name);
        engine::Node* cell = ready.front().Get();
        ready.pop_front();
        return cell;
    });
    view->Init(static_cast<int>(rows_.size()),
               [self](engine::ListView& list, int index, int, int) -> engine::Node* {
                   DlgShop* shop = self.Get();
                   if (!shop) return nullptr;
                   engine::Node* cell = list.NewItem(shop->templates_[index]);
                   auto* item = cell ? cell->GetComponent<ShopProductItem>() : nullptr;
                   if (item) item->SetItemData(shop->rows_[index]);
                   return cell;
               });
}

void DlgShop::OnCloseClick() {
    if (closeAsked_ || IsClosing()) return;
    // Not reset afterwards, so a second tap or the auto-play timer cannot ask for another
    // interstitial while the first is pending.
    closeAsked_ = true;
    autoClose_.Kill();
    engine::Handle<DlgShop> self(this);
    InterstitialAdBehaviour::ShowThen(InterstitialScene::ShopEnd, kCloseTag, [self] {
        DlgShop* shop = self.Get();
        if (!shop) return;
        // Read now: a shop closed before its first frame has not started yet.
        auto data = shop->DataAs<DlgShopData>();
        shop->Close(data ? data->onClosed : nullptr);
    });
}

void DlgShop::OnDestroy() {
    DialogStyle1::OnDestroy();
    // The timer is stopped here too, since the dialog can be destroyed without passing through
    // OnCloseClick.
    autoClose_.Kill();
    assetGroup_.ReleaseAll();
}

}  // namespace quillo
