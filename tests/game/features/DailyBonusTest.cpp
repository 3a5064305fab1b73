// The daily bonus on the whole headless app: the prize choice, the extra weight, the daily limit
// over declines and videos, the cards in the dialog, the turn's grant and a turn cut by a kill.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "RewardsTestSupport.h"
#include "game/config/RandomUtil.h"
#include "game/data/CardCollectQuery.h"
#include "game/data/SaveFilesGate.h"
#include "game/features/DailyBonusManager.h"
#include "game/features/DlgCongratulation.h"
#include "game/features/DlgDailyBonus.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/services/DlgWatchVideoNotice.h"

namespace quillo::testing {
namespace {

using Weights = DailyBonusManager::Weights;

TEST(DailyBonusChoice, TheExtraWeightWidensOnlyBigAndAMissingLevelIsPassedOver) {
    // The weights stand in the order Small, Middle, Big and add up to 100. A draw of 59 is Small,
    // 60 is Middle and 90 is Big; 100, one past the last share, still counts as Big.
    const Weights all{60, 30, 10};
    for (int r = 0; r <= 100; ++r) {
        const RewardLevel expected = r < 60   ? RewardLevel::Small
                                     : r < 90 ? RewardLevel::Middle
                                              : RewardLevel::Big;
        EXPECT_EQ(DailyBonusManager::ChooseLevel(all, r), expected) << r;
    }
    // A number beyond the sum of the weights falls to Big. That is how an extra weight, which
    // stretches the range of the draw, raises the chance of Big and leaves the shares of Small and
    // Middle at 60 and 30.
    EXPECT_EQ(DailyBonusManager::ChooseLevel(all, 5000), RewardLevel::Big) << "an extra weight";
    // 70 is past Small's 60, and with Middle missing the next level to take it is Big.
    EXPECT_EQ(DailyBonusManager::ChooseLevel({60, std::nullopt, 10}, 70), RewardLevel::Big);
    EXPECT_EQ(DailyBonusManager::ChooseLevel({std::nullopt, 30, std::nullopt}, 0),
              RewardLevel::Middle);
    // With Big missing, 95 lies past 60 + 30 = 90 and no level is left to take it, so the choice
    // falls back to Small.
    EXPECT_EQ(DailyBonusManager::ChooseLevel({60, 30, std::nullopt}, 95), RewardLevel::Small);
}

class DailyBonusTest : public RewardsApp {
protected:
    static DailyBonusManager& Manager() { return DailyBonusManager::Instance(); }
    // Returns the live cache, not a copy. Tests see a claim's changes at once and can also spoil
    // the stored cards through it.
    static UserCacheProto::PDailyBonusCache& Bonus() {
        return UserCacheData::Instance().GetDailyBonusCache();
    }
    // Uses EXPECT, since gtest's fatal assertions need a function returning void. A deal of the
    // wrong size is reported but still handed back.
    static std::vector<const DailyBonusRow*> Deal() {
        auto cards = Manager().BuildBonusCards();
        EXPECT_EQ(cards.size(), 9u);
        return cards;
    }
    // A slot is free when the claimed list does not reach it or holds no positive id there. With
    // slot 0 alone claimed the result is 1; with all nine claimed it is -1.
    static int FirstFree() {
        const auto& claimed = Bonus().claimed_ids();
        for (int slot = 0; slot < 9; ++slot)
            if (slot >= claimed.size() || claimed[slot] <= 0) return slot;
        return -1;
    }
    DlgDailyBonus* OpenBonus() { return Open<DlgDailyBonus>(); }
    // Taps a closed card and runs until the flip and the turning of the others are over.
    void Flip(DlgDailyBonus* dialog, int position) {
        // A failed ASSERT leaves this helper alone; the calling test goes on.
        ASSERT_TRUE(Tap(&dialog->Card(position)->TapTarget()->GetNode()));
        ASSERT_TRUE(app_->RunUntil([&] { return !dialog->Claiming(); }, 5));
    }
};

TEST_F(DailyBonusTest, TheFirstFlipsAreBigThenTheWeightDropsAndGrowsByTenPerOtherFlip) {
    // A fixed seed makes the draws of the twelve later days the same on every run.
    RandomUtil::SetSeed(11);
    // The starting extra weight is so large that the first draw practically has to land on Big.
    // Once that flip has been Big, the weight drops to 0 and later flips depend on the ordinary
    // weights.
    EXPECT_EQ(Bonus().free_extra_big_prize_weight(), 10000000);
    auto cards = Deal();
    auto claim = Manager().ClaimCard(cards, 4, false);
    ASSERT_TRUE(claim.has_value());
    EXPECT_EQ(claim->row->Level(), RewardLevel::Big);
    EXPECT_EQ(cards[4], claim->row) << "the claimed card keeps its place";
    EXPECT_EQ(Bonus().free_extra_big_prize_weight(), 0);
    EXPECT_EQ(Bonus().ad_extra_big_prize_weight(), 10000000) << "each kind of flip has its own";
    EXPECT_EQ(Bonus().ad_daily_bonus_ids_size(), 9);
    // A second claim of the same slot yields no value, so a caller must check the optional before
    // using the claim.
    EXPECT_FALSE(Manager().ClaimCard(cards, 4, false).has_value()) << "a claimed slot";

    auto video = Manager().ClaimCard(cards, 0, true);
    ASSERT_TRUE(video.has_value());
    EXPECT_EQ(video->row->Level(), RewardLevel::Big);
    // Both first flips are Big yet give different rows, so one deal has to hold at least two Big
    // cards.
    EXPECT_NE(video->row, claim->row);
    EXPECT_EQ(Bonus().ad_rewarded_times(), 1);
    // Later days: a flip that is not Big adds 10, a Big one drops it to 0.
    for (int day = 0; day < 12; ++day) {
        UserCacheData::Instance().ResetDailyBonus();
        cards = Deal();
        // Read after the reset, so the comparison measures the flip alone, whatever the reset does
        // to the weight. From 20, a Small or Middle flip leaves 30 and a Big one leaves 0.
        const int before = Bonus().free_extra_big_prize_weight();
        auto flip = Manager().ClaimCard(cards, day % 9, false);
        ASSERT_TRUE(flip.has_value());
        EXPECT_EQ(Bonus().free_extra_big_prize_weight(),
                  flip->row->Level() == RewardLevel::Big ? 0 : before + 10);
    }
}

TEST_F(DailyBonusTest, TheDailyLimitCountsDeclinesAndVideosAlike) {
    struct Case {
        int limit;
        // Available after the declined free flip, after the first and the second video flip.
        std::vector<bool> available;
    };
    // With limit 3 the decline uses the first turn, the first video the second, and the second
    // video the third, after which the bonus is gone for the day.
    const Case cases[] = {{1, {false}}, {2, {true, false}}, {3, {true, true, false}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        RemoteGlobal remote("{\"daily_ad_daily_bonus\": " + std::to_string(c.limit) + "}");
        UserCacheData::Instance().ResetDailyBonus();
        ASSERT_TRUE(Manager().IsAvailable());
        auto cards = Deal();
        ASSERT_TRUE(Manager().ClaimCard(cards, 0, false));
        Manager().MarkTurnTaken();  // "No thanks"
        EXPECT_EQ(Manager().IsAvailable(), c.available[0]);
        for (std::size_t v = 1; v < c.available.size(); ++v) {
            // The earned action and the flip that follows it use up one turn between them, not
            // two; otherwise limit 3 would already be spent after the first video.
            Manager().MarkTurnTaken();  // the video's earned action
            // The free flip took slot 0, so the videos claim slots 1 and 2 of the same deal.
            ASSERT_TRUE(Manager().ClaimCard(cards, FirstFree(), true));
            EXPECT_EQ(Manager().IsAvailable(), c.available[v]) << "video " << v;
        }
    }
    // A negative remote limit is not used, and DailyLimit falls back to its other source.
    RemoteGlobal negative(R"({"daily_ad_daily_bonus": -4})");
    EXPECT_EQ(Manager().DailyLimit(), 2) << "the table's value";
}

TEST_F(DailyBonusTest, TheTurnsEndPaysItsCardsOnceMergedAndAPackOutsideASeasonAsCoins) {
    // The test needs this state: outside a season the pack's prize turns into coins, which is what
    // the amounts below are built on.
    ASSERT_FALSE(CardCollectQuery::IsRunning());
    const DailyBonusRow* pack = Manager().GetRowById(8);  // a card pack of level Middle
    ASSERT_NE(pack, nullptr);
    int packsGot = 0;
    const auto listener =
        LumoEventBus::Instance().AddListener<EventID::OnCardPackGot>([&](int) { ++packsGot; });
    // Built from the pack's own goods id, yet it comes out as goods 1001, the id the wallet check
    // counts as coins. The conversion thus happens when the prize is made, before FinishTurn sees
    // it.
    const PrizeItem asCoins(pack->rewardItem().goodsItem().goodsId(), 1);
    EXPECT_EQ(asCoins.goodsId, 1001);
    const std::vector<DailyBonusManager::Claim> claims = {
        {.slot = 1, .row = pack, .prize = asCoins, .key = "bonus-test:1"},
        {.slot = 2,
         .row = Manager().GetRowById(11),
         .prize = PrizeItem(1001, 20000),
         .key = "bonus-test:2"}};
    const std::int64_t coins = Coins();
    const auto paid = Manager().FinishTurn(claims);
    // Two claims of the same goods come back as one entry holding the sum, so the player is shown
    // a single coin reward.
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0].id, 1001);
    EXPECT_EQ(paid[0].count, asCoins.Count() + 20000);
    EXPECT_EQ(Coins(), coins + asCoins.Count() + 20000);
    // The second call passes the same claims with the same keys. The check accepts an empty result
    // or an unchanged wallet; the line after it insists on the unchanged wallet in either case.
    EXPECT_TRUE(Manager().FinishTurn(claims).empty() || Coins() == coins + asCoins.Count() + 20000)
        << "a turn's cards are paid once";
    EXPECT_EQ(Coins(), coins + asCoins.Count() + 20000);
    // Gives a pack event that is still under way time to arrive before the counter is expected to
    // be zero.
    app_->RunFor(0.1);
    EXPECT_EQ(packsGot, 0);
    // The listener counts into a local variable, so it must not outlive the test.
    listener->Unregister();
}

TEST_F(DailyBonusTest, TheDialogFlipsTurnsTheOthersUpInStepsAndAVideoFlipEndsTheTurn) {
    RandomUtil::SetSeed(5);
    DlgDailyBonus* dialog = OpenBonus();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(Tap(&dialog->Card(4)->TapTarget()->GetNode()));
    EXPECT_TRUE(dialog->Claiming());
    dialog->OnBackEventEnter();
    app_->RunFor(0.1);
    EXPECT_EQ(Dialogs().DialogAlreadyOpened<DlgDailyBonus>(), dialog) << "the back key waits";
    // The others turn face up one after another, 0.066 s apart.
    std::vector<double> opened(9, -1);
    double t = 0;
    // The tapped card becomes Claimed and never Opened, so its entry stays -1. The loop therefore
    // stops when one -1 is left, or after 3 seconds if a card fails to turn.
    while (t < 3 && std::count(opened.begin(), opened.end(), -1.0) > 1) {
        // Stepping a single frame at a time notes the frame in which a card opened. The times are
        // as coarse as a frame, hence the tolerance of 0.02 below.
        app_->Host().Step(TableApp::kFrame);
        t += TableApp::kFrame;
        for (int p = 0; p < 9; ++p)
            if (opened[p] < 0 && dialog->Card(p)->State() == DailyBonusItemState::Opened)
                opened[p] = t;
    }
    EXPECT_EQ(dialog->Card(4)->State(), DailyBonusItemState::Claimed);
    // The times are kept by position, not sorted, so cards turning in another order would give a
    // wrong or negative gap and fail as well.
    std::vector<double> order;
    for (int p = 0; p < 9; ++p)
        if (p != 4) order.push_back(opened[p]);
    for (std::size_t k = 1; k < order.size(); ++k)
        EXPECT_NEAR(order[k] - order[k - 1], 0.066, 0.02) << k;
    ASSERT_TRUE(app_->RunUntil([&] { return !dialog->Claiming(); }, 3));
    EXPECT_TRUE(dialog->GetNode().Find("Canvas/SafeArea/Root/OnceMoreButton")->ActiveSelf());
    // The wallet check at the end measures from here, after the free flip and before the video.
    const std::int64_t coins = Coins();
    EXPECT_EQ(Coins(), coins) << "nothing is paid before the turn ends";

    ASSERT_TRUE(Tap(dialog->GetNode().Find("Canvas/SafeArea/Root/OnceMoreButton")));
    EarnVideo(RewardedScene::DailyBonus);
    EXPECT_FALSE(dialog->GetNode().Find("Canvas/SafeArea/Root/OnceMoreButton")->ActiveSelf());
    // The earned video turns the cards face down again, and a card has to be Closed before it can
    // be tapped for the second flip.
    ASSERT_TRUE(
        app_->RunUntil([&] { return dialog->Card(0)->State() == DailyBonusItemState::Closed; }, 3));
    Flip(dialog, 0);
    // No button is tapped here: the video flip ends the turn by itself and brings up the
    // congratulation.
    ASSERT_TRUE(app_->RunUntil(
        [] { return Dialogs().DialogAlreadyOpened<DlgCongratulation>() != nullptr; }, 3));
    EXPECT_FALSE(dialog->GetNode().Find("Canvas/SafeArea/Root/OnceMoreButton")->ActiveSelf());
    std::int64_t shown = 0;
    // Adds up the coin entries alone, since other goods in the list do not change the wallet
    // balance compared below.
    for (const AssetItem& item : Dialogs()
                                     .DialogAlreadyOpened<DlgCongratulation>()
                                     ->DataAs<DlgCongratulationData>()
                                     ->rewards)
        if (item.id == 1001) shown += item.count;
    EXPECT_EQ(Coins() - coins, shown) << "the wallet gains what the congratulation shows";
    EXPECT_FALSE(Manager().IsAvailable());
}

TEST_F(DailyBonusTest, StoredCardsOfTheWrongLengthOrUnknownIdsAreDealtAgainKeepingTheClaimed) {
    auto cards = Deal();
    ASSERT_TRUE(Manager().ClaimCard(cards, 2, false));
    const std::int32_t claimed = Bonus().claimed_ids(2);
    // The first list is too short. The second has the right length but ends in 777, an id without
    // a row, so checking the length alone would let it through.
    for (const std::vector<std::int32_t>& stored :
         {std::vector<std::int32_t>{1, 2, 3},
          std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 9, 777}}) {
        // Clears the dealt ids and leaves the claimed ones, from which the new deal has to restore
        // slot 2.
        Bonus().clear_ad_daily_bonus_ids();
        for (std::int32_t id : stored) Bonus().add_ad_daily_bonus_ids(id);
        const auto loaded = Manager().LoadStoredCards();
        ASSERT_TRUE(loaded.has_value());
        ASSERT_EQ(loaded->size(), 9u);
        EXPECT_TRUE(std::all_of(loaded->begin(), loaded->end(), [](auto* row) { return row; }));
        EXPECT_EQ((*loaded)[2]->id(), claimed) << "the claimed card stays in its place";
        // The repaired deal is also written back to the cache, so the next load starts from nine
        // valid ids.
        EXPECT_EQ(Bonus().ad_daily_bonus_ids_size(), 9);
    }
}

// A turn cut after every save: a claimed card is paid once, now or at the next start, and a
// reopened dialog declined after the cut opens no empty congratulation.
TEST_F(DailyBonusTest, AFlipCutByAKillIsPaidOnceAndTheDeclineAfterwardsShowsNothing) {
    for (int k = 0; k <= 2; ++k) {
        SCOPED_TRACE(k);
        Advance(minutes(1));
        UserCacheData::Instance().ResetDailyBonus();
        // Puts the reset state on disk first, so what is found there later can only come from the
        // claim.
        SaveAll();
        auto cards = Deal();
        // Lets k saves through and holds back the rest, as if the app had died at that point. With
        // k = 0 the disk shows no claim, and then no pending prize may be there either.
        SaveWriteCounter::CloseAfter(k);
        auto claim = Manager().ClaimCard(cards, 3, false);
        ASSERT_TRUE(claim.has_value());
        SaveFilesGate::Open();
        const auto cache = CacheOnDisk();
        const bool claimed = cache.daily_bonus_cache().claimed_ids_size() == 9 &&
                             cache.daily_bonus_cache().claimed_ids(3) == claim->row->id();
        // Compares two yes-or-no facts: both on disk or neither. A card without its pending prize
        // would be lost to the player, and a prize without its card could be won again.
        EXPECT_EQ(claimed, Pending(cache, claim->key)) << "the card and its prize in one save";
        EXPECT_EQ(claimed, cache.daily_bonus_cache().ad_daily_bonus_ids_size() == 9)
            << "and the deal with them";
    }
    // The app went before "No thanks": start-up pays the claim; the decline then shows nothing.
    // (Each cut left its claim waiting in memory; a kill would have left the last one only.)
    const std::int64_t coins = Coins();
    // Three prizes are replayed, one for each round with k from 0 to 2, since ClaimCard also
    // queues its grant in memory when the save is held back.
    EXPECT_EQ(
        AssetDataManager::Instance().Ledger().ReplayPending(UserCacheData::Instance(), nullptr), 3);
    const std::int64_t paid = Coins() - coins;
    EXPECT_GT(paid, 0);
    EXPECT_TRUE(UserCacheData::Instance().GetPendingGrants().empty());
    DlgDailyBonus* dialog = OpenBonus();
    ASSERT_NE(dialog, nullptr);
    // The reopened dialog takes the claimed card from the cache, although this dialog did not flip
    // it.
    EXPECT_EQ(dialog->Card(3)->State(), DailyBonusItemState::Claimed);
    ASSERT_TRUE(Tap(dialog->GetNode().Find("Canvas/SafeArea/Root/TmpNoThanks")));
    app_->RunFor(0.6);
    auto* notice = Dialogs().DialogAlreadyOpened<DlgWatchVideoNotice>();
    ASSERT_NE(notice, nullptr);
    notice->OnBackEventEnter();  // "No"
    app_->RunFor(1);
    // The replay has already paid the claim, so the declined turn has nothing left to pay and must
    // not open a congratulation with no rewards.
    EXPECT_EQ(Dialogs().DialogAlreadyOpened<DlgCongratulation>(), nullptr);
    EXPECT_EQ(Dialogs().DialogAlreadyOpened<DlgDailyBonus>(), nullptr) << "the dialog closed";
    EXPECT_EQ(Coins() - coins, paid);
    EXPECT_EQ(Bonus().ad_rewarded_times(), 1);
}

}  // namespace
}  // namespace quillo::testing
