// The progress chest on the whole headless app: the bar catching up with the levels passed,
// the weighted prize draw, a damaged record, and the prize paid once when the chest opens.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "LobbyTestSupport.h"
#include "engine/render/Screenshot.h"
#include "game/config/rows/ByteWriter.h"
#include "game/config/rows/RecordSchema.h"
#include "game/data/AssetDataManager.h"
#include "game/data/GoodsItemUI.h"
#include "game/data/GoodsLedger.h"
#include "game/data/LevelProgressManager.h"
#include "game/data/UserCacheData.h"
#include "game/features/DlgCongratulation.h"
#include "game/frame/dialogs/DialogManager.h"
#include "game/lobby/FirstEntrance.h"
#include "game/lobby/LobbyEntrance.h"
#include "game/lobby/LobbyScene.h"
#include "game/lobby/ProgressChestManager.h"
#include "game/lobby/ProgressChestUI.h"

namespace quillo::testing {
namespace {

// Builds a prize table from weights alone. Ids count from 1 in the order given, so an expected id
// is the position plus one, and each prize is the same 100 coins.
std::vector<ProgressChestRow> Rows(const std::vector<int>& weights) {
    std::vector<ProgressChestRow> rows;
    int id = 1;
    for (int weight : weights) {
        const GoodsItem goods = RecordSchema::Make<GoodsItem>(GoodsId::Coin, std::int64_t{100});
        rows.push_back(RecordSchema::Make<ProgressChestRow>(id++, RewardItem(goods, weight)));
    }
    return rows;
}

TEST(ProgressChestDraw, TheDrawWalksTheRunningSumsAndSkipsRowsWithoutWeight) {
    // The running sums are 40, 70, 85, 95 and 100. A draw r takes the first row whose sum is above
    // r, so 39 gives row 1, 40 gives row 2, 69 still row 2 and 99 the last row.
    const auto shipped = Rows({40, 30, 15, 10, 5});
    EXPECT_EQ(ProgressChestManager::TotalWeight(shipped), 100);
    const std::pair<int, int> draws[] = {{0, 1}, {39, 1}, {40, 2}, {69, 2}, {99, 5}};
    for (const auto& [r, id] : draws) {
        const ProgressChestRow* row = ProgressChestManager::PickPrizeRow(shipped, r);
        ASSERT_NE(row, nullptr) << r;
        EXPECT_EQ(row->id(), id) << "r " << r;
    }
    // A negative weight counts as none: the total is 20, not 15. The sums that matter are 10 at id
    // 2 and 20 at id 4, so 0 gives id 2, 10 gives id 4, and 20 lies past the end and gives null.
    const auto gaps = Rows({0, 10, -5, 10});
    EXPECT_EQ(ProgressChestManager::TotalWeight(gaps), 20);
    EXPECT_EQ(ProgressChestManager::PickPrizeRow(gaps, 0)->id(), 2);
    EXPECT_EQ(ProgressChestManager::PickPrizeRow(gaps, 10)->id(), 4);
    EXPECT_EQ(ProgressChestManager::PickPrizeRow(gaps, 20), nullptr);
    const auto none = Rows({0, 0});
    EXPECT_EQ(ProgressChestManager::TotalWeight(none), 0);
    // With a total of zero even the smallest draw finds no row, so callers must be ready for null.
    EXPECT_EQ(ProgressChestManager::PickPrizeRow(none, 0), nullptr);
}

// Leaves the lobby entry to each test, because some need it to reach idle and others stop it while
// a dialog is open.
class ProgressChestTest : public ::testing::Test {
protected:
    explicit ProgressChestTest(bool draw = false) : app_({.draw = draw}) {}

    void SetUp() override { ASSERT_TRUE(app_.WaitForFirstScene()); }

    // The namespace is spelled out because this member hides the free function of the same name. A
    // failed ASSERT in here leaves only this helper, and the test body goes on.
    void EnterLobby() { ASSERT_TRUE(testing::EnterLobby(app_)); }
    void EnterIdleLobby() { ASSERT_TRUE(testing::EnterIdleLobby(app_)); }
    // Walks from the current lobby on every call, since the chest widget is replaced with each
    // lobby entry.
    static ProgressChestUI* Chest() { return LobbyScene::Instance()->Entrance()->First()->Chest(); }
    // A reference to the live record, so the tests can set its fields directly and see what the
    // manager writes back.
    static UserCacheProto::PProgressChestCache& Record() {
        return UserCacheData::Instance().GetProgressChestCache();
    }
    // Reads the total again for each level, because the pass before has moved it on.
    static void PassLevels(int count) {
        LevelProgressManager& progress = LevelProgressManager::Instance();
        for (int i = 0; i < count; ++i) {
            progress.SetCurLevel(progress.GetTotalPassed());
            progress.LevelPassed(1);
        }
    }
    static DialogManager& Dialogs() { return *DialogManager::Instance(); }
    // Closes the congratulation as its tap would.
    void CloseCongratulation() {
        auto* dialog = Dialogs().DialogAlreadyOpened<DlgCongratulation>();
        ASSERT_NE(dialog, nullptr);
        // Passes on the close callback stored in the dialog's data, as the entry flow continues
        // from that callback; closing without it would leave the flow waiting.
        dialog->Close(dialog->DataAs<DlgCongratulationData>()->onClose);
        app_.RunFor(0.6);
    }

    TableApp app_;
};

TEST_F(ProgressChestTest, TheBarCatchesUpOneStepPerVisitAndAFullChestPaysWhenItOpens) {
    EnterIdleLobby();
    const int passedNow = LevelProgressManager::Instance().GetTotalPassed();
    // No record was set up by the test, so the three steps and the start level come from the lobby
    // entry itself.
    EXPECT_EQ(Record().total_progress(), 3) << "the first lobby entry starts a chest";
    EXPECT_EQ(Record().start_level(), passedNow);
    EXPECT_EQ(Chest()->BarWidth(), 0);

    // passed is how many levels lie behind the chest's start, doneBefore the steps already
    // counted. width is the bar after the visit, doneAfter the saved steps, which read 0 when the
    // chest opens because a new one has begun.
    struct Case {
        int passed, doneBefore;
        float width;
        int doneAfter;
        bool opens;
    };
    // The full bar is 352 wide and has three steps, so two levels give 352 x 2 / 3, about 234.67,
    // whatever the saved step count says.
    const Case cases[] = {
        {0, 0, 0, 0, false},
        {1, 0, 352.0f / 3, 1, false},
        {2, 0, 352.0f * 2 / 3, 1, false},  // one step per visit, the bar shows both
        {2, 1, 352.0f * 2 / 3, 2, false},
        {3, 2, 352, 0, true},
        {7, 0, 352, 0, true},  // more than the chest's steps counts as full
    };
    for (const Case& c : cases) {
        // Moves the chest's start back instead of passing more levels, so each case gets its own
        // distance from the same total.
        Record().set_start_level(LevelProgressManager::Instance().GetTotalPassed() - c.passed);
        Record().set_done_progress(c.doneBefore);
        // Set again for every case, since an opened chest leaves a newly drawn prize in the record
        // and the payment below must be a known sum.
        Record().set_prize_id(GoodsId::Coin);
        Record().set_prize_count(5000);
        // Kept before the update, because opening replaces the start level and the ledger key of
        // the paid prize is made from the old one.
        const int startLevel = Record().start_level();
        const std::int64_t coins = AssetDataManager::Instance().GetCoins();
        bool called = false;
        Chest()->UpdateProgress([&] { called = true; });
        // Read before any step runs, so the saved count cannot depend on the bar's animation
        // finishing.
        EXPECT_EQ(Record().done_progress(), c.doneAfter) << "saved at once, " << c.passed;
        app_.RunFor(1.05);
        EXPECT_NEAR(Chest()->BarWidth(), c.width, 0.01) << c.passed << "/" << c.doneBefore;
        if (!c.opens) {
            EXPECT_TRUE(called) << c.passed << "/" << c.doneBefore;
            EXPECT_EQ(AssetDataManager::Instance().GetCoins(), coins);
            // Without an opening the flow has already gone on and there is no dialog to close.
            continue;
        }
        // Paid with the next chest's start, before anything is shown.
        EXPECT_EQ(AssetDataManager::Instance().GetCoins(), coins + 5000);
        // The ledger entry under the old start level is the mark that this chest has been paid.
        EXPECT_TRUE(AssetDataManager::Instance().Ledger().Holds(
            ProgressChestManager::PrizeKey(startLevel)));
        EXPECT_EQ(Record().start_level(), LevelProgressManager::Instance().GetTotalPassed());
        EXPECT_EQ(Record().total_progress(), 3);
        ASSERT_TRUE(app_.RunUntil(
            [] { return Dialogs().DialogAlreadyOpened<DlgCongratulation>() != nullptr; }, 1.5));
        // The callback must be held back until the dialog closes, or the next step of the lobby
        // flow would run underneath it.
        EXPECT_FALSE(called) << "the flow waits for the congratulation";
        CloseCongratulation();
        EXPECT_TRUE(called);
        EXPECT_EQ(AssetDataManager::Instance().GetCoins(), coins + 5000)
            << "the close pays nothing";
        EXPECT_EQ(Chest()->BarWidth(), 0) << "the new chest, empty";
    }
}

TEST_F(ProgressChestTest, APrizePaidBeforeAKillIsNotPaidAgainAtTheNextEntry) {
    EnterIdleLobby();
    PassLevels(3);
    // Kept to prove later that a new chest has replaced this one.
    const int startLevel = Record().start_level();
    // Fixes the prize before the entry that opens the chest, so the payment can be checked to the
    // coin.
    Record().set_prize_id(GoodsId::Coin);
    Record().set_prize_count(8000);
    const std::int64_t coins = AssetDataManager::Instance().GetCoins();
    // The lobby entry after the third level: the chest opens during the entry flow.
    EnterLobby();
    ASSERT_TRUE(app_.RunUntil(
        [] { return Dialogs().DialogAlreadyOpened<DlgCongratulation>() != nullptr; }, 3));
    EXPECT_EQ(AssetDataManager::Instance().GetCoins(), coins + 8000);
    EXPECT_FALSE(AtAutoPop()) << "the flow waits for the congratulation";
    // The lobby goes with the congratulation still up (as a kill would end it): nothing is lost
    // and the next entry finds a fresh chest and pays nothing more.
    EnterIdleLobby();
    EXPECT_EQ(AssetDataManager::Instance().GetCoins(), coins + 8000);
    // Three levels were passed since the old chest began, so the new start level must differ from
    // the old one.
    EXPECT_NE(Record().start_level(), startLevel);
    EXPECT_EQ(Record().done_progress(), 0);
    EXPECT_EQ(Dialogs().DialogAlreadyOpened<DlgCongratulation>(), nullptr);
}

TEST_F(ProgressChestTest, ADamagedRecordStartsANewChest) {
    EnterIdleLobby();
    struct Case {
        int total, done, prize;
    };
    // Each case spoils one field: a total other than 3, a negative total, more steps done than the
    // chest has, a negative step count, and a prize id that the manager does not accept.
    const Case cases[] = {{7, 0, GoodsId::Coin},
                          {-1, 0, GoodsId::Coin},
                          {3, 4, GoodsId::Coin},
                          {3, -1, GoodsId::Coin},
                          {3, 1, 424242}};
    PassLevels(2);
    for (const Case& c : cases) {
        Record().set_total_progress(c.total);
        Record().set_done_progress(c.done);
        Record().set_prize_id(c.prize);
        // An unlikely start level as a marker: if the record were kept, -50 would still be there
        // after Initialize.
        Record().set_start_level(-50);
        EXPECT_TRUE(ProgressChestManager::Instance().Initialize());
        EXPECT_EQ(Record().total_progress(), 3) << c.total << "/" << c.done << "/" << c.prize;
        EXPECT_EQ(Record().done_progress(), 0);
        EXPECT_EQ(Record().start_level(), LevelProgressManager::Instance().GetTotalPassed());
        EXPECT_NE(Record().prize_id(), 424242);
    }
    // A sound record is kept.
    Record().set_done_progress(2);
    // Starts from the good record the last case left and changes only the steps and the start. A
    // negative start level does not count as damage, so both values must survive.
    Record().set_start_level(-1);
    EXPECT_TRUE(ProgressChestManager::Instance().Initialize());
    EXPECT_EQ(Record().done_progress(), 2);
    EXPECT_EQ(Record().start_level(), -1);
}

TEST_F(ProgressChestTest, APrizeTableWithoutWeightStartsNoChestAndTheFlowGoesOn) {
    EnterIdleLobby();
    ByteWriter writer;
    // Two rows with no weight: the table is not empty, yet no row can be drawn from it.
    const auto rows = Rows({0, 0});
    // The row count goes first and the rows follow, the order in which the table loader reads
    // them.
    writer.WriteSize(rows.size());
    for (const ProgressChestRow& row : rows) RecordSchema::Write(writer, row);
    ProgressChestManager::Instance().LoadTable(writer.Bytes());
    // Enough levels to fill a chest of three, so an opening would show here if a chest existed.
    PassLevels(3);
    EXPECT_FALSE(ProgressChestManager::Instance().StartChestUnsaved());
    // The failed start also leaves the record with zero steps, which stands for no chest.
    EXPECT_EQ(Record().total_progress(), 0);
    bool called = false;
    Chest()->UpdateProgress([&] { called = true; });
    app_.RunFor(0.05);
    // The callback has to come even when there is nothing to animate, or the lobby flow would stop
    // at this point.
    EXPECT_TRUE(called);
    EXPECT_EQ(Chest()->BarWidth(), 0);
    EXPECT_FALSE(Chest()->PrizeWidget()->GetNode().ActiveSelf()) << "no prize to show";
    // The shipped table comes back with the next lobby, and a chest with it.
    EnterIdleLobby();
    EXPECT_EQ(Record().total_progress(), 3);
    EXPECT_TRUE(Chest()->PrizeWidget()->GetNode().ActiveSelf());
}

// Pictures of the chest, looked at by hand.
class ProgressChestPictures : public ProgressChestTest {
protected:
    // Turns drawing on for the pictures.
    ProgressChestPictures() : ProgressChestTest(true) {}
    void Shoot(const std::string& name) { app_.Shoot(name); }
};

TEST_F(ProgressChestPictures, TheBarAtTwoThirdsAndTheChestOpening) {
    EnterIdleLobby();
    PassLevels(2);
    // One visit saves one step, so two entries are needed before the saved count matches the two
    // levels passed.
    EnterIdleLobby();
    EnterIdleLobby();
    app_.RunFor(1);
    Shoot("lobby_chest_two_thirds.png");
    // The third level fills the chest, and the next entry opens it; that entry stops at the
    // dialog, so the plain lobby entry is used.
    PassLevels(1);
    EnterLobby();
    ASSERT_TRUE(app_.RunUntil(
        [] { return Dialogs().DialogAlreadyOpened<DlgCongratulation>() != nullptr; }, 3));
    app_.RunFor(0.8);
    Shoot("lobby_chest_opened.png");
}

}  // namespace
}  // namespace quillo::testing
