/*
 * Drives the out-of-coin dialog through a rewarded video, a dismissal and an early end, and counts
 * how often the caller's action runs. The fixture builds the dialog's nodes by hand, keeps its two
 * buttons and passes an action that adds to a counter. Tests invoke the buttons directly, then
 * step the host until the video or the closing is over. The callbacks registered for the scene
 * must be gone afterwards, however the dialog ended.
 */
#include <gtest/gtest.h>

#include "../services/AdsTestSupport.h"
#include "game/features/DlgOutOfCoin.h"
#include "game/frame/ui/LumoButton.h"

namespace quillo::test {
namespace {

class OutOfCoinTest : public AdsTest {
protected:
    // The dialog's tree as its template holds it.
    DlgOutOfCoin* Open() {
        engine::Node* root = host.Root().AddChild("DlgOutOfCoin");
        // Buttons and parents are in place before the dialog component is added, so it can find
        // them by their path.
        root->SetActive(false);
        engine::Node* panel = root->AddChild("Canvas")->AddChild("SafeArea")->AddChild("Root");
        closeButton = panel->AddChild("ImageClose")->AddComponent<LumoButton>();
        playButton = panel->AddChild("PlayButton")->AddComponent<LumoButton>();
        root->SetActive(true);
        auto* dialog = root->AddComponent<DlgOutOfCoin>();
        dialog->SetDialogData(
            std::make_shared<DlgOutOfCoinData>(DlgOutOfCoinData{[this] { ++earned; }}));
        Step();
        return dialog;
    }
    // Runs until the dialog's close animation has ended.
    void Settle() { Advance(1.0); }

    LumoButton* closeButton = nullptr;
    LumoButton* playButton = nullptr;
    int earned = 0;
};

TEST_F(OutOfCoinTest, EarnedVideoRunsTheCallersActionOnceAndCloses) {
    LoadRewardedVideo();
    // The handle turns false once the dialog is destroyed, so it can be tested after the close
    // where a plain pointer would dangle.
    engine::Handle<DlgOutOfCoin> dialog(Open());
    playButton->onClick.Invoke();
    playButton->onClick.Invoke();  // the second tap waits for the first video
    Step(4);
    Settle();
    EXPECT_EQ(earned, 1);
    EXPECT_FALSE(dialog);
    EXPECT_FALSE(rewarded->HasCallbacks(RewardedScene::CoinNotEnough));
}

TEST_F(OutOfCoinTest, BackKeyOrCloseImageNeverRewards) {
    // Both ways out run in one test on a fresh dialog, and the shared counter has to stay at 0
    // through both.
    for (bool back : {true, false}) {
        SCOPED_TRACE(back ? "back key" : "close image");
        engine::Handle<DlgOutOfCoin> dialog(Open());
        if (back)
            dialog.Get()->OnBackEventEnter();
        else
            closeButton->onClick.Invoke();
        Settle();
        EXPECT_FALSE(dialog);
        EXPECT_EQ(earned, 0);
    }
}

TEST_F(OutOfCoinTest, ADialogGoneBeforeTheVideoEndsLeavesNoCallbacks) {
    engine::Handle<DlgOutOfCoin> dialog(Open());
    playButton->onClick.Invoke();  // no video loaded: the loading dialog waits
    EXPECT_TRUE(rewarded->HasCallbacks(RewardedScene::CoinNotEnough));
    // The callbacks are registered while the dialog waits for a video. If they outlived its node,
    // a video ending later would call into a destroyed dialog, so its end has to remove them.
    dialog.Get()->GetNode().Destroy();
    Step(2);
    EXPECT_FALSE(rewarded->HasCallbacks(RewardedScene::CoinNotEnough));
    EXPECT_EQ(earned, 0);
}

}  // namespace
}  // namespace quillo::test
