#pragma once

#include <string_view>

#include "engine/core/Handle.h"
#include "game/frame/dialogs/DialogStyle1.h"
#include "game/frame/startup/AssetGroup.h"
#include "game/tictactoe/model/TttTypes.h"

namespace engine {
class Image;
}  // namespace engine

namespace quillo {

// What both result dialogs share: "ImageHome" goes back to the tic-tac-toe lobby and
// "ImageReplay" asks the board for a new game; either answers once per dialog. The back key
// does nothing.
class DlgTttGameResult : public DialogStyle1 {
public:
    void OnBackEventEnter() override {}
    void OnHomeClick();
    void OnReplayClick();
    bool Answered() const { return answered_; }

protected:
    void Awake() override;

    // The game this dialog reports on: vs "Robot" or "Player", and its board size.
    static std::string_view OpponentName();
    static int BoardSize();

private:
    bool answered_ = false;
};

// The end of a drawn game.
class DlgTttGameResultDraw final : public DlgTttGameResult {
public:
    static constexpr std::string_view kAddress = "TicTacToe_DialogTttResultDraw";

protected:
    void Start() override;
};

// The end of a won game, with the winner's badge ("ImagePlayerNumber"); its argument is a
// TttResultArgs.
class DlgTttGameResultWin final : public DlgTttGameResult {
public:
    static constexpr std::string_view kAddress = "TicTacToe_DialogTttResultWin";

    void ShowWinnerBadge(TttPlayer winner);
    engine::Image* Badge() const { return badge_.Get(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Handle<engine::Image> badge_;
    AssetGroup assets_;
};

}  // namespace quillo
