#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Handle.h"
#include "game/frame/dialogs/DialogBehaviour.h"
#include "game/frame/events/IEventListener.h"
#include "game/frame/startup/AssetGroup.h"

namespace engine {
class ListView;
class Node;
class Text;
}  // namespace engine

namespace quillo {

// The card collection's home: the ten sets with their progress, the season's time left and
// coin prize, the spare crowns, and the ways to the crown exchange, the help and the shop.
// Main thread only.
class DlgCardSetLobby final : public DialogBehaviour {
public:
    static constexpr std::string_view kAddress = "CardCollect_DialogCardSetLobby";
    static constexpr int kCells = 10;
    static constexpr int kColumns = 3;
    static constexpr float kCellScale = 0.78f;

    // Refreshes the grid's cells on screen.
    void RefreshItems();
    engine::Node* Cell(int index) const;

    void OnCloseClick();
    void OnCrownCenterClick();
    void OnHelpClick();
    void OnGetPacksClick();
    void OnBackEventEnter() override { OnCloseClick(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ShowCrowns();

    engine::Handle<engine::ListView> list_;
    engine::Handle<engine::Text> crownCount_;
    engine::Handle<engine::Node> prize_;
    engine::Handle<engine::Node> completed_;
    std::shared_ptr<IEventListener> crownListener_;
    AssetGroup assets_;
    bool leaving_ = false;
};

}  // namespace quillo
