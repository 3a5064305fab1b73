#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/config/TbTables.h"
#include "game/frame/startup/AssetGroup.h"

namespace engine {
class Image;
class Node;
class RawImage;
class Text;
}  // namespace engine

namespace quillo {

class DlgCardSetLobby;
class LumoButton;
struct DlgCardSetDetailData;

// One card set as a cell of the collection lobby, or as the set detail's header: its picture
// and name, how many of its twelve cards are collected, a done mark once all are, and in the
// lobby a "new" marker and a tap that opens the set. Main thread only.
class CardSetLobbyItem final : public engine::Component {
public:
    static constexpr std::string_view kAddress = "CardSetLobbyItem";
    static constexpr float kMaskWidth = 252;
    static constexpr float kMaskHeight = 76;

    void SetLobby(DlgCardSetLobby* lobby);
    // Keeps the three; the cell refreshes after the next frame.
    void SetItemData(const CardSetRow& set, int setIndex, bool inLobby);
    void Refresh();
    void HideDownFlag();
    void ShowDoneFlag();
    void OnImageButtonClick();

    int SetIndex() const { return setIndex_; }
    const std::shared_ptr<DlgCardSetDetailData>& OpenedData() const { return opened_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OpenDetail();

    engine::Handle<DlgCardSetLobby> lobby_;
    std::optional<CardSetRow> set_;
    int setIndex_ = 0;
    bool inLobby_ = true;
    std::shared_ptr<DlgCardSetDetailData> opened_;
    AssetGroup assets_;

    engine::Handle<LumoButton> button_;
    engine::Handle<engine::Text> progress_;
    engine::Handle<engine::Text> setName_;
    engine::Handle<engine::Node> newFlag_;
    engine::Handle<engine::Node> mask_;
    engine::Handle<engine::RawImage> picture_;
    engine::Handle<engine::Node> done_;
    engine::Handle<engine::Node> completed_;
    engine::Handle<engine::Node> progressBg_;
};

}  // namespace quillo
