#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "game/config/TbTables.h"
#include "game/frame/dialogs/DialogBehaviour.h"

namespace engine {
class Text;
}  // namespace engine

namespace quillo {

class CardSetDetailPage;
class CardSetLobbyItem;
class LumoButton;
class NumberText;

// The argument of DlgCardSetDetail: the set shown (its index among the table's sets, 1 to 10)
// and what runs as it opens and once it has been left.
struct DlgCardSetDetailData {
    int setIndex = 1;
    std::function<void()> onOpened;
    std::function<void()> onClosed;
};

// One card set: its header, its twelve cards, its prize and paging through the sets. Opened on
// a complete set whose prize is unpaid, it locks itself and presents the prize until the player
// collects it. The service pays; the dialog asks and shows. Main thread only.
class DlgCardSetDetail final : public DialogBehaviour {
public:
    static constexpr std::string_view kAddress = "CardCollect_DialogCardSetDetail";
    static constexpr int kLastSetIndex = 10;
    static constexpr float kPresentDelay = 2;
    static constexpr float kAutoPlayDelay = 3;
    static constexpr float kHeaderScale = 0.6f;

    bool WaitingCollectPrize() const { return waitingCollectPrize_; }
    int SetIndex() const { return setIndex_; }
    // The amount "TmpSetPrizes" shows: the set's coins, and the season's when it is the last
    // unpaid set of the table.
    static std::int64_t PrizeAmount(int setIndex);

    void OnCloseClick();
    void OnPreviousClick();
    void OnNextClick();
    void OnCollectClick();
    void OnGetPacksClick();
    // The back key does nothing here.
    void OnBackEventEnter() override {}

protected:
    void Awake() override;
    void Start() override;

private:
    bool ReadSet(int index);
    void ShowPrize();
    void ShowPaging();
    void PresentPrize();
    void AfterPrize();
    void Page(int step);
    void ClearNewFlags();

    std::shared_ptr<DlgCardSetDetailData> data_;
    int setIndex_ = 0;
    std::optional<CardSetRow> row_;
    bool waitingCollectPrize_ = false;
    bool collected_ = false;
    bool leaving_ = false;
    engine::Vector3 headerWorld_{};

    engine::Handle<LumoButton> close_;
    engine::Handle<LumoButton> previous_;
    engine::Handle<LumoButton> next_;
    engine::Handle<LumoButton> collect_;
    engine::Handle<NumberText> setPrizes_;
    engine::Handle<engine::Node> completed_;
    engine::Handle<engine::Node> prize_;
    engine::Handle<engine::Node> prizeParent_;
    engine::Handle<CardSetLobbyItem> header_;
    engine::Handle<engine::Node> top_;
    engine::Handle<engine::Node> prizeBg_;
    engine::Handle<CardSetDetailPage> page_;
};

}  // namespace quillo
