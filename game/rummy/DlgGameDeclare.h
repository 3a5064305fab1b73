#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/core/Tween.h"
#include "game/frame/dialogs/DialogBehaviour.h"
#include "game/rummy/GameSettlement.h"
#include "game/rummy/TableContext.h"
#include "game/rummy/rules/GameModel.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace quillo {

class DeclarePlayerItem;

// What the declare board shows: the round's settlement, already applied by the table.
using DeclareSettlement = TableSettlement;

struct DlgGameDeclareArgs {
    rummy::PlayerNo winner = rummy::PlayerNo::Player0;
    DeclareSettlement settlement;
    std::int64_t gameId = 0;
    // The table the board shows the hands of; handed on to the result dialog.
    TableContext table;
};

// The board after a declare ("GameBoards_DialogGameDeclare"): it shows the settlement it is
// handed (it moves no coins), shows every seat's hand in its groups with its points and coins,
// counts down five seconds ("Tap to continue"), shows the Declare interstitial and leads on to the
// result.
class DlgGameDeclare final : public DialogBehaviour {
public:
    static constexpr int kRows = 5;
    static constexpr int kCountdownSeconds = 5;

    void OnBackEventEnter() override {}

    const DeclareSettlement& Settlement() const { return settlement_; }
    DeclarePlayerItem* Row(int index) const;
    int CountdownValue() const { return countdown_; }
    bool CountdownRunning() const { return countdownStarted_ && !proceeded_; }
    bool Proceeded() const { return proceeded_; }
    // A tap on the background, or the countdown reaching 0; only the first counts.
    void Proceed();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void TakeSettlement(const DlgGameDeclareArgs& args);
    void BindRows(const DlgGameDeclareArgs& args);
    void StartCountdown();
    void ShowCountdown();
    void OpenResult();

    std::array<engine::Handle<DeclarePlayerItem>, kRows> rows_;
    engine::Handle<engine::Button> imageBgButton_;
    engine::Handle<engine::Text> tapToContinue_;
    engine::Tween countdownTween_;
    DeclareSettlement settlement_;
    TableContext table_;
    std::int64_t gameId_ = 0;
    int countdown_ = kCountdownSeconds;
    bool countdownStarted_ = false;
    bool proceeded_ = false;
};

}  // namespace quillo
