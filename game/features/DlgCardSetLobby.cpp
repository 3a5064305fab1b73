/*
 * Shows the card sets as a grid and leads on to the crown center, the help and the shop. Awake
 * binds the widgets and gives the list its cell factory; Start reads the sets once and starts the
 * list, whose cells the factory builds and Start's callback fills. ShowCrowns draws the spare
 * crowns at the start and again whenever the crown event arrives, until OnDestroy unregisters the
 * listener. Closing and opening the crown center both pass through an interstitial first, so their
 * callbacks check a handle in case the lobby has gone.
 */
#include "game/features/DlgCardSetLobby.h"

#include <fmt/format.h>

#include <memory>
#include <string>

#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "game/config/NumberText.h"
#include "game/data/UserCacheData.h"
#include "game/features/CardCollectEndTimer.h"
#include "game/features/CardCollectManager.h"
#include "game/features/CardSetLobbyItem.h"
#include "game/features/CrownCenterRedPoint.h"
#include "game/features/DlgCardSetHelp.h"
#include "game/features/DlgCrownCenter.h"
#include "game/features/DlgShop.h"
#include "game/frame/dialogs/DialogManager.h"
#include "game/frame/events/AnalyticsLogger.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/ui/LumoBannerSafeArea.h"
#include "game/frame/ui/LumoSafeArea.h"
#include "game/frame/ui/LumoSceneBg.h"
#include "game/services/InterstitialAdBehaviour.h"

namespace quillo {

void DlgCardSetLobby::Awake() {
    DialogBehaviour::Awake();
    if (engine::Node* safe = BindChild("SafeArea")) safe->GetOrAddComponent<LumoSafeArea>();
    if (engine::Node* banner = BindChild("BannerSafeArea"))
        banner->GetOrAddComponent<LumoBannerSafeArea>();
    if (engine::Node* grid = BindChild("SetList")) {
        engine::ListView* list = grid->GetOrAddComponent<engine::ListView>();
        list->lines = kColumns;
        list->cellSize = {210, 250};
        list->spacing = {16, 14};
        list->padding.left = 7;
        list->padding.top = 6;
        // The cells share one template; the requested name is only given to the node and plays no
        // part in loading.
        list->SetFactory([this](engine::Node& content, const std::string& name) -> engine::Node* {
            auto tree = assets_.LoadAssetSync<engine::Template>(CardSetLobbyItem::kAddress);
            engine::Node* node = tree.Result() ? tree.InstantiateSync(&content) : nullptr;
            if (!node) {
                engine::LogError("DlgCardSetLobby: \"{}\" could not be created",
                                 CardSetLobbyItem::kAddress);
                // The callback in Start checks for a null node before filling it, so a failed cell
                // stays empty.
                return nullptr;
            }
            node->SetName(name);
            // The cell's art is drawn for the set detail's header, larger than a grid cell.
            node->Rect().SetUniformScale(kCellScale);
            // Gives the cell its way back to this lobby; its set arrives later, from the callback
            // in Start.
            node->GetOrAddComponent<CardSetLobbyItem>()->SetLobby(this);
            return node;
        });
        list_ = list;
    }
    BindButton("ImageClose", &DlgCardSetLobby::OnCloseClick);
    BindButton("ImageCrownCenter", &DlgCardSetLobby::OnCrownCenterClick);
    BindButton("ImageHelp", &DlgCardSetLobby::OnHelpClick);
    BindButton("ImageGetPacks", &DlgCardSetLobby::OnGetPacksClick);
    if (engine::Node* total = BindChild("TmpTotalPrizes"))
        total->GetOrAddComponent<NumberText>()->SetNumber(
            CardCollectManager::Instance().GetSeasonCoinPrize(), true);
    if (engine::Node* timer = BindChild("TmpCountDownTimer"))
        timer->GetOrAddComponent<CardCollectEndTimer>()->prefix = "END IN: ";
    if (engine::Node* count = BindChild("TmpCrownCount"))
        crownCount_ = count->GetOrAddComponent<engine::Text>();
    if (engine::Node* dot = BindChild("CrownCenterRedPoint"))
        dot->GetOrAddComponent<CrownCenterRedPoint>();
    prize_ = BindChild("Prize");
    completed_ = BindChild("TmpCompleted");
    if (engine::Node* bg = BindChild("LumoSceneBg")) bg->GetOrAddComponent<LumoSceneBg>();
}

void DlgCardSetLobby::Start() {
    DialogBehaviour::Start();
    // Registered before the first ShowCrowns below, so no change can fall between that drawing and
    // the listening.
    crownListener_ = LumoEventBus::Instance().AddListener<EventID::OnRedundantCrownNumChanged>(
        this, &DlgCardSetLobby::ShowCrowns);
    const std::vector<CardSetRow> sets = CardCollectManager::Instance().GetCardSets();
    if (engine::ListView* list = list_.Get()) {
        // Row 0 of the table is the season's and gets no cell: 11 rows make 10 cells and 5 rows
        // make 4. The inner max turns an empty table into 0 cells instead of -1.
        const int count = std::min(kCells, std::max(0, static_cast<int>(sets.size()) - 1));
        // Captures its own copy of the rows, because the list may call it after Start has
        // returned.
        list->Init(count, [sets](engine::ListView& view, int, int row, int column) {
            engine::Node* node = view.NewItem(fmt::format("row_{}_column_{}", row, column));
            // The added 1 skips the season's row: row 0, column 0 is set 1, and row 2, column 1 is
            // 2 * 3 + 1 + 1 = 8.
            const int setIndex = row * kColumns + column + 1;
            if (node && setIndex < static_cast<int>(sets.size()))
                node->GetOrAddComponent<CardSetLobbyItem>()->SetItemData(
                    sets[static_cast<std::size_t>(setIndex)], setIndex, true);
            return node;
        });
    }
    ShowCrowns();
    // Either the prize or the completed label shows, never both. This is read only in Start, so a
    // season paid while the lobby is open does not switch them.
    const bool paid = UserCacheData::Instance().IsTotalPrized();
    if (engine::Node* prize = prize_.Get()) prize->SetActive(!paid);
    if (engine::Node* completed = completed_.Get()) completed->SetActive(paid);
    AnalyticsLogger::LogEvent("CC_CardSetLobby_Start");
}

void DlgCardSetLobby::OnDestroy() {
    DialogBehaviour::OnDestroy();
    // The listener is null when Start has not run. Otherwise it has to go here, since it calls a
    // method of this dialog.
    if (crownListener_) crownListener_->Unregister();
    assets_.ReleaseAll();
}

// Reads the count afresh from the manager instead of taking it from the event, so the same method
// serves the first drawing and later changes.
void DlgCardSetLobby::ShowCrowns() {
    if (engine::Text* count = crownCount_.Get())
        count->SetText(std::to_string(CardCollectManager::Instance().GetSpareCrowns()));
}

void DlgCardSetLobby::RefreshItems() {
    if (engine::ListView* list = list_.Get()) list->RefreshAllShownItems();
}

engine::Node* DlgCardSetLobby::Cell(int index) const {
    engine::ListView* list = list_.Get();
    return list ? list->GetShownItem(index) : nullptr;
}

void DlgCardSetLobby::OnCloseClick() {
    if (leaving_) return;
    // Set before the ad is asked for and not cleared again, so repeated taps or back presses lead
    // to one ad and one Close.
    leaving_ = true;
    LumoEventBus::DispatchDeferred<EventID::OnCardCollectNewFlagChanged>();
    engine::Handle<DlgCardSetLobby> self(this);
    InterstitialAdBehaviour::ShowThen(InterstitialScene::CCLobbyEnd, "CCLobbyEnd", [self] {
        if (DlgCardSetLobby* dialog = self.Get()) dialog->Close(nullptr);
    });
}

void DlgCardSetLobby::OnCrownCenterClick() {
    engine::Handle<DlgCardSetLobby> self(this);
    InterstitialAdBehaviour::ShowThen(InterstitialScene::CCCrownStart, "CCCrownStart", [self] {
        auto data = std::make_shared<DlgCrownCenterData>();
        // The lobby is hidden from this callback and not before the dialog is asked for, so it
        // stays visible when the crown center does not open. It is only made inactive and still
        // exists, which lets onClosed show it again.
        data->onOpened = [self] {
            if (DlgCardSetLobby* dialog = self.Get()) dialog->GetNode().SetActive(false);
        };
        data->onClosed = [self] {
            if (DlgCardSetLobby* dialog = self.Get()) dialog->GetNode().SetActive(true);
        };
        if (DialogManager* dialogs = DialogManager::Instance())
            dialogs->OpenDialog<DlgCrownCenter>(data, DialogPriority::Low);
    });
}

// The help reads no data, so an empty argument is enough.
void DlgCardSetLobby::OnHelpClick() {
    if (DialogManager* dialogs = DialogManager::Instance())
        dialogs->OpenDialog<DlgCardSetHelp>({}, DialogPriority::Low);
}

void DlgCardSetLobby::OnGetPacksClick() {
    if (DialogManager* dialogs = DialogManager::Instance())
        dialogs->OpenDialog<DlgShop>({}, DialogPriority::Low);
}

}  // namespace quillo
