// Pictures of the three rewards' dialogs, written to build/screenshots for a look by eye.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "RewardsTestSupport.h"
#include "engine/render/Screenshot.h"
#include "game/config/RandomUtil.h"
#include "game/features/DlgDailyBonus.h"
#include "game/features/DlgFreeCoin.h"
#include "game/features/DlgLuckyWheel2.h"
#include "game/features/FreeCoinManager.h"

namespace quillo::testing {
namespace {

// Passes true for drawing, which the base fixture leaves off by default, so that Shoot has a
// picture to write.
class RewardsPictures : public RewardsApp {
protected:
    RewardsPictures() : RewardsApp(true) {}
    void Shoot(const std::string& name) { app_->Shoot(name); }
    template <class T>
    void CloseAll() {
        // Closes the dialog of type T and runs 0.8 s, so that it is out of the way of the next
        // picture.
        Dialogs().CloseDialog<T>();
        app_->RunFor(0.8);
    }
};

TEST_F(RewardsPictures, TheFreeCoinCellsTheBonusCardsAndTheWheel) {
    // The seed fixes the draws, so pictures from two runs can be compared.
    RandomUtil::SetSeed(9);
    FreeCoinManager& coins = FreeCoinManager::Instance();
    // Both rewards are collected before the dialog opens, so its cells show different states in
    // one picture.
    ASSERT_TRUE(coins.CollectFreeReward());
    ASSERT_TRUE(coins.CollectAdReward(coins.AdRewardIds()[0]));
    app_->RunFor(0.2);
    // Freezing, Watched, Ready and Waiting side by side.
    ASSERT_NE(Open<DlgFreeCoin>(), nullptr);
    Shoot("rewards_free_coins.png");
    CloseAll<DlgFreeCoin>();

    DlgDailyBonus* bonus = Open<DlgDailyBonus>();
    ASSERT_NE(bonus, nullptr);
    Shoot("rewards_bonus_closed.png");
    ASSERT_TRUE(Tap(&bonus->Card(4)->TapTarget()->GetNode()));
    ASSERT_TRUE(app_->RunUntil([&] { return !bonus->Claiming(); }, 5));
    Shoot("rewards_bonus_flipped.png");
    CloseAll<DlgDailyBonus>();

    DlgLuckyWheel2* wheel = Open<DlgLuckyWheel2>();
    ASSERT_NE(wheel, nullptr);
    Shoot("rewards_wheel_idle.png");
    ASSERT_TRUE(Tap(&wheel->SpinButton()->GetNode()));
    // 1.5 s is well inside the spin, which is given up to 12 s to end below.
    app_->RunFor(1.5);
    Shoot("rewards_wheel_spinning.png");
    ASSERT_TRUE(app_->RunUntil([&] { return !wheel->Spinning(); }, 12));
    // A short run after the wheel stops gives the prize popup time to appear.
    app_->RunFor(0.3);
    Shoot("rewards_wheel_prize_x2.png");
}

}  // namespace
}  // namespace quillo::testing
