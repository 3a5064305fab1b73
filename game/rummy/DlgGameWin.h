#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/Tween.h"
#include "engine/storage/Obscured.h"
#include "game/features/IMultipleCallback.h"
#include "game/frame/dialogs/DialogStyle1.h"
#include "game/rummy/TableContext.h"
#include "game/rummy/rules/GameModel.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace quillo {

class LumoButton;
class MultipleBehaviour;
class NumberText;

// What the win dialog shows; the table has already paid it.
struct DlgGameWinArgs {
    engine::Obscured<std::int64_t> coinsWon = 0;
    engine::Obscured<std::int64_t> bonusCoins = 0;
    // The game whose multiplier the dialog offers (its grant key derives from it).
    std::int64_t gameId = 0;
    rummy::GameMode mode = rummy::GameMode::Level;
    // The table won at: its pack found, review prompt, sounds and the arguments to play on with.
    TableContext table;
};

// The dialog after a round the human won: shows the coins won and the card pack found during
// the round (the table has granted both), offers the review prompt or else the coin multiplier, and
// leads on (Match: a rematch; Level: the next level, or the lobby). Next, Rematch and Home act once
// per dialog.
class DlgGameWin final : public DialogStyle1, public IMultipleCallback {
public:
    static constexpr std::string_view kAddress = "GameBoards_DialogGameWin";
    static constexpr float kCoinsDelay = 1;
    static constexpr float kAutoPlayDelay = 2;
    static constexpr float kPanelSeconds = 0.8f;
    static constexpr float kCountUpSeconds = 1.5f;
    // A rematch needs the coins a room asks at its entry: this many stakes.
    static constexpr std::int64_t kRematchStakes = 80;

    void OnBackEventEnter() override;

    void OnClaimClick(std::int64_t extraCoins) override;
    void OnNoThanksClick() override;

    // What the Replay (Next or Rematch) and Home buttons run.
    void OnReplayClick();
    void OnHomeClick();

    // The level the lobby offers after a won level: the next one, within the levels open.
    static int NextLevelAfterWin(int currentLevel, int totalPassed);

    MultipleBehaviour* Multiple() const { return multiple_.Get(); }
    LumoButton* ReplayButton() const { return replayButton_.Get(); }
    LumoButton* HomeButton() const { return homeButton_.Get(); }
    NumberText* EarnedValue() const { return earnedValue_.Get(); }
    bool IsLeaving() const { return leaving_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ShowWonCoins();
    void ShowOffer();
    void OnExtraCoinsEarned(std::int64_t extraCoins);
    void ResumeMultiple();
    void ClosePanel();
    void ShowButtons();
    void CountEarnedTo(std::int64_t target);

    engine::Handle<LumoButton> homeButton_;
    engine::Handle<LumoButton> replayButton_;
    engine::Handle<NumberText> earnedValue_;
    engine::Handle<MultipleBehaviour> multiple_;
    engine::Handle<engine::Text> replayLabel_;
    engine::Handle<engine::Image> packImage_;

    engine::Obscured<std::int64_t> coinsWon_{0};
    engine::Obscured<std::int64_t> bonusCoins_{0};
    std::int64_t gameId_ = 0;
    TableContext table_;
    rummy::GameMode mode_ = rummy::GameMode::Level;
    engine::Tween countUp_;
    // The video's reward may be reported more than once; it is paid once.
    bool extraCredited_ = false;
    // Next, Rematch, Home, the back key or auto-play has acted.
    bool leaving_ = false;
};

}  // namespace quillo
