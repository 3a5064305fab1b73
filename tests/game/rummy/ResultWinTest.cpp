// The win dialog on the real table: the card pack found in play, the review prompt or the coin
// multiplier, and where Next, Rematch and Home lead; pictures of the dialog over the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RoundTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/GlobalConfigManager.h"
#include "game/config/NumberText.h"
#include "game/data/AssetDataManager.h"
#include "game/data/GamePrefs.h"
#include "game/data/LevelProgressManager.h"
#include "game/data/RemoteConfigManager.h"
#include "game/data/UserCacheData.h"
#include "game/features/CardCollectManager.h"
#include "game/features/DlgShop.h"
#include "game/features/MultipleBehaviour.h"
#include "game/features/MultipleManager.h"
#include "game/frame/dialogs/DialogManager.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/scenes/SceneLoader.h"
#include "game/frame/startup/LaunchContext.h"
#include "game/frame/ui/LumoAudioManager.h"
#include "game/frame/ui/LumoButton.h"
#include "game/lobby/LobbySceneArgs.h"
#include "game/lobby/MatchLoadingManager.h"
#include "game/lobby/TablePack.h"
#include "game/rummy/DlgGameDeclare.h"
#include "game/rummy/DlgGameWin.h"
#include "game/rummy/GamePackManager.h"
#include "game/rummy/RummyEvents.h"
#include "game/services/RewardAdBehaviour.h"

namespace quillo::testing {
namespace {

// Null both when the dialog manager is gone and when no win dialog is open, so waiting loops can
// call it on any frame, even during a scene change.
DlgGameWin* WinDialog() {
    DialogManager* dialogs = DialogManager::Instance();
    return dialogs ? dialogs->DialogAlreadyOpened<DlgGameWin>() : nullptr;
}

// The count of a goods in the wallet, without adding an empty entry.
std::int64_t Owned(std::int32_t goodsId) {
    // Walks the list instead of asking for one id. A goods that has no entry yet counts as 0.
    for (const AssetItem& item : AssetDataManager::Instance().GetAllItems())
        if (item.id == goodsId) return item.count;
    return 0;
}

// "card_pack_from_game_everyday" set remotely while the object lives.
class DailySetting final : public IRemoteConfigSource {
public:
    // The value is stored before the object registers itself, because the reload asks the source
    // for its text. The expectation stops a wrong key or format from passing as a setting.
    explicit DailySetting(int packs) : packs_(packs) {
        GlobalConfigManager& config = GlobalConfigManager::Instance();
        config.SetRemoteConfigSource(this);
        config.ReloadRemoteConfig();
        EXPECT_EQ(config.GetCardPackFromGameEveryday(), packs);
    }
    // An empty remote text would keep the value; a JSON null drops it.
    ~DailySetting() override {
        // The order matters: the first reload must still read this object, now answering null, to
        // drop the value. Then the usual source goes back in, so the config keeps no pointer to a
        // destroyed object, and the second reload takes up its text.
        GlobalConfigManager& config = GlobalConfigManager::Instance();
        cleared_ = true;
        config.ReloadRemoteConfig();
        config.SetRemoteConfigSource(&RemoteConfigManager::Instance());
        config.ReloadRemoteConfig();
    }
    // With packs_ at 2 the text is {"card_pack_from_game_everyday": 2}; after cleared_ is set it
    // is the bare word null.
    std::string GetGlobalConfig() const override {
        if (cleared_) return "null";
        return "{\"card_pack_from_game_everyday\": " + std::to_string(packs_) + "}";
    }
    std::string GetAdStrategyConfig() const override { return {}; }
    std::string GetAdAreaConfig() const override { return {}; }

private:
    int packs_;
    bool cleared_ = false;
};

// Base of the win dialog tests. It skips the card play: a game-over event for the human brings up
// the declare board, and the board is pushed on to the win dialog.
class WinTest : public RoundTest {
protected:
    // Both flags go straight to RoundTest. AutoWinTest turns on the first, WinPictures the second.
    explicit WinTest(bool autoPlay = false, bool draw = false) : RoundTest(autoPlay, draw) {}

    // The human declares: the board settles, then leads to the win dialog.
    DlgGameWin* WinRound() {
        // The event is deferred, so nothing is open when this call returns; the frames run below
        // deliver it.
        LumoEventBus::DispatchDeferred<EventID::OnGameOver>(PlayerNo::Player0);
        DlgGameDeclare* board = nullptr;
        // A running countdown is taken as the sign that the board has settled and may be told to
        // go on. EXPECT is used because ASSERT cannot return from a function that yields a value.
        EXPECT_TRUE(app_.RunUntil(
            [&] {
                DialogManager* dialogs = DialogManager::Instance();
                board = dialogs->DialogAlreadyOpened<DlgGameDeclare>();
                return board && board->CountdownRunning();
            },
            10));
        // The failure is already recorded, so null goes back and the caller's ASSERT_NE ends the
        // test before a missing dialog is used.
        if (!board) return nullptr;
        board->Proceed();
        EXPECT_TRUE(app_.RunUntil([] { return WinDialog() && WinDialog()->HasStarted(); }, 10))
            << "no win dialog";
        return WinDialog();
    }

    // Runs until the Replay button shows; a multiplier offered (a video left loaded by the
    // app) is declined.
    bool ButtonsShown(DlgGameWin* dialog, double seconds = 5) {
        // Kept outside the lambda so that the decline is sent once, even if the panel still
        // reports running on the following frames.
        bool declined = false;
        return app_.RunUntil(
            [&] {
                if (!declined && dialog->Multiple()->IsRunning()) {
                    declined = true;
                    dialog->OnNoThanksClick();
                }
                return dialog->ReplayButton()->GetNode().ActiveInHierarchy();
            },
            seconds);
    }

    // Played games enough for the multiplier's unlock, and a rewarded video loaded.
    void MakeMultiplierAvailable() {
        // The counter has to go up before the availability check at the end, which needs both the
        // plays and a loaded video.
        for (int i = 0; i < 4; ++i) GamePrefs::Instance().AddTotalPlayCount();
        // The simulated network may not fill at once; its retries come every 30 s.
        RewardAdBehaviour::LoadRewardedAd();
        // The 200 s are simulated and leave room for six retries at 30 s each. A failed ASSERT
        // here ends just this helper, not the test that called it.
        ASSERT_TRUE(app_.RunUntil([] { return RewardAdBehaviour::IsRewardAdReady(); }, 200));
        ASSERT_TRUE(MultipleManager::Instance().IsAvailable());
    }

    // Waits for a table other than the one given to be up.
    bool NewTableOpened(engine::Handle<GameRuntime>& old) {
        return app_.RunUntilRealTime(
            [&] {
                GameRuntime* now = GameRuntime::Instance();
                return now && !old && now->HasStarted();
            },
            15);
    }

    // Frames as the app's own loop runs them: while a full-screen ad pauses the app, only the
    // ad's timer ticks.
    bool RunLoopUntil(const std::function<bool()>& done, double seconds) {
        // The limit is counted in frames of kFrame seconds, one per pass, and not read from a
        // clock. The condition is tested before each frame and once more after the last, so a
        // result reached on the final frame still counts.
        for (double t = 0; t < seconds; t += TableApp::kFrame) {
            if (done()) return true;
            app_.Host().Run(1);
        }
        return done();
    }

    // Lines of the analytics log naming the event.
    int EventCount(std::string_view name) {
        // The file is read from the start on each call, so the count covers the log as written so
        // far. A file that cannot be opened gives no lines and a count of 0.
        std::ifstream in(app_.DataDir() / "analytics.jsonl");
        // The closing quote is part of the needle, so a longer event name with the same beginning
        // is not counted. The match also relies on the log writing no space after the colon.
        const std::string needle = "\"event\":\"" + std::string(name) + "\"";
        int count = 0;
        for (std::string line; std::getline(in, line);)
            if (line.find(needle) != std::string::npos) ++count;
        return count;
    }

    // The pointer is borrowed from the launch context, so callers must not keep or delete it. It
    // is null when the lobby was entered without such arguments, as after the shop in the rematch
    // test.
    LobbySceneArgs* LobbyArgs() {
        return LaunchContext::Instance().sceneData.As<LobbySceneArgs>().get();
    }

    // The lobby is up; its tree is read on a worker thread, in real time.
    bool InLobby(double seconds = 20) {
        SceneLoader* loader = SceneLoader::Instance();
        // Two clocks are needed: the switch itself follows simulated frames, while the worker
        // thread takes real time that stepping the manual clock would not give it.
        return app_.RunUntil([&] { return loader->CurrentScene() == SceneID::SceneLobby; },
                             seconds) &&
               app_.RunUntilRealTime([&] { return !loader->IsLoading(); }, 10);
    }

    // A pack manager of its own on the table, as a new game would have.
    GamePackManager& FreshPackManager() {
        // The counter lives across calls, so the nodes get distinct names: Packs1, Packs2 and so
        // on.
        static int made = 0;
        engine::Node& runtime = GameRuntime::Instance()->GetNode();
        return *runtime.AddChild("Packs" + std::to_string(++made))->AddComponent<GamePackManager>();
    }

    void Save(const char* name) {
        // Pictures go below the build directory. Creating the folder is harmless when it already
        // exists, and a picture that cannot be written fails the test.
        const auto path = std::filesystem::path(QUILLO_BINARY_DIR) / "screenshots" / name;
        std::filesystem::create_directories(path.parent_path());
        ASSERT_TRUE(engine::SaveScreenshot(app_.Host(), path.string()).has_value());
    }
};

// Match tables go by the pack level alone: level One with exponent 2 stays 9001, and an unset
// level also gives 9001. Level tables go by the exponent alone: 0, 1 and 2 give 9001, 9002 and
// 9004, even with pack level Four set, and exponent 3 falls back to 9001.
TEST(WinRules, PackByTableAndTheDailyAllowance) {
    struct Case {
        GameMode mode;
        PackLevel packLevel;
        int exponent;
        std::int32_t pack;
    };
    const PackLevel unset = static_cast<PackLevel>(0);
    for (Case c :
         {Case{GameMode::Match, PackLevel::One, 2, 9001},
          Case{GameMode::Match, PackLevel::Two, 0, 9002},
          Case{GameMode::Match, PackLevel::Four, 0, 9004}, Case{GameMode::Match, unset, 1, 9001},
          Case{GameMode::Level, unset, 0, 9001}, Case{GameMode::Level, PackLevel::Four, 1, 9002},
          Case{GameMode::Level, unset, 2, 9004}, Case{GameMode::Level, unset, 3, 9001}})
        EXPECT_EQ(PackForTable(c.mode, c.packLevel, c.exponent), c.pack)
            << static_cast<int>(c.mode) << " " << static_cast<int>(c.packLevel) << " "
            << c.exponent;
    // The comparison includes the setting itself: with a setting of 3 and 3 granted today a fourth
    // may still be found, and at 4 the search ends.
    EXPECT_TRUE(GamePackManager::MayFindMoreToday(3, 3));
    EXPECT_FALSE(GamePackManager::MayFindMoreToday(4, 3));
    // The lobby's level start after a won level: the next one, never past the levels open.
    EXPECT_EQ(DlgGameWin::NextLevelAfterWin(0, 1), 1);
    // The result is the current level plus one, capped by the second argument: 2 of 9 gives 3,
    // while 3 of 3 stays at 3 and 0 of 0 stays at 0.
    EXPECT_EQ(DlgGameWin::NextLevelAfterWin(2, 9), 3);
    EXPECT_EQ(DlgGameWin::NextLevelAfterWin(3, 3), 3);
    EXPECT_EQ(DlgGameWin::NextLevelAfterWin(0, 0), 0);
}

TEST_F(WinTest, APackFoundInPlayReachesTheWalletOnlyThroughAWin) {
    GamePrefs& prefs = GamePrefs::Instance();
    prefs.SetCardCollectUnlocked();
    ASSERT_TRUE(CardCollectManager::Instance().IsRunning());
    // The count is compared with this starting value and not with a fixed number, so packs counted
    // earlier do not matter.
    const int today = prefs.GetCardPackCountToday();

    // Found at a discard of a level game with exponent 2, then the robot declares.
    ASSERT_TRUE(OpenTable(TableArgs(GameMode::Level, 3, 1000, 2)));
    GamePackManager* packs = GameRuntime::Instance()->gamePackManager();
    // One call may find nothing, so up to 200 are made and the loop stops at the first pack.
    // Exponent 2 on a level table makes it 9004.
    for (int i = 0; i < 200 && packs->PackIDGot() == 0; ++i) packs->CollectPack();
    ASSERT_EQ(packs->PackIDGot(), 9004);
    // The picture hangs beside the runtime's node, not below it, so the search starts at the
    // parent.
    engine::Node* tablePack = GameRuntime::Instance()->GetNode().Parent()->Find(
        "LumoSafeArea/FixedBannerSafeArea/PackImage");
    ASSERT_NE(tablePack, nullptr);
    EXPECT_TRUE(tablePack->ActiveSelf());
    EXPECT_NE(tablePack->GetComponent<engine::Image>()->sprite, nullptr);
    packs->CollectPack();  // one pack per game
    LumoEventBus::DispatchDeferred<EventID::OnGameOver>(PlayerNo::Player1);
    // The board is looked up again on each frame and told to go on as soon as its countdown runs;
    // the wait ends once it reports that it has.
    ASSERT_TRUE(app_.RunUntil(
        [] {
            auto* board = DialogManager::Instance()->DialogAlreadyOpened<DlgGameDeclare>();
            if (board && board->CountdownRunning()) board->Proceed();
            return board && board->Proceeded();
        },
        10));
    // The checks below expect something not to happen, so a wrongly opened dialog or a late grant
    // gets two seconds to show itself.
    app_.RunFor(2);
    EXPECT_EQ(WinDialog(), nullptr);
    EXPECT_EQ(Owned(9004), 0);
    // The day's count follows grants, not finds: the pack lost with the game leaves it unchanged.
    EXPECT_EQ(prefs.GetCardPackCountToday(), today);

    // The same found in a won game is granted once, whoever asks again.
    ASSERT_TRUE(OpenTable(TableArgs(GameMode::Level, 3, 1000, 2)));
    // The second table has its own manager, so the pointer must be fetched again; the old one
    // belongs to the table that was replaced.
    packs = GameRuntime::Instance()->gamePackManager();
    for (int i = 0; i < 200 && packs->PackIDGot() == 0; ++i) packs->CollectPack();
    DlgGameWin* dialog = WinRound();
    ASSERT_NE(dialog, nullptr);
    // The dialog has already granted the pack, so this extra request must change neither the
    // wallet nor the day's count.
    packs->PackGot("game:test:pack");
    EXPECT_EQ(Owned(9004), 1);
    EXPECT_EQ(prefs.GetCardPackCountToday(), today + 1);
    engine::Node* shown = dialog->GetNode().Find("Canvas/SafeArea/Root/PackImage");
    EXPECT_TRUE(shown->ActiveSelf());
    EXPECT_NE(shown->GetComponent<engine::Image>()->sprite, nullptr);
}

TEST_F(WinTest, PacksAreFoundUntilTodaysCountPassesTheDailySetting) {
    GamePrefs& prefs = GamePrefs::Instance();
    prefs.SetCardCollectUnlocked();
    ASSERT_TRUE(OpenTable(TableArgs(GameMode::Match, 2, 100)));
    // Raises the count to at least 1, so that the lower setting, today - 1, cannot go below 0.
    // From a count of 0 the two settings tried are 1 and 0.
    prefs.AddCardPackCountToday();
    const int today = prefs.GetCardPackCountToday();

    // The daily setting N, given remotely: N granted today still lets one more be found.
    {
        // The inner block ends this setting before the next one registers, so the config has one
        // test source at a time.
        DailySetting setting(today);
        // A manager that has found its pack finds no second one, so each setting needs a new
        // manager that starts with none.
        GamePackManager& stillFinds = FreshPackManager();
        for (int i = 0; i < 200 && stillFinds.PackIDGot() == 0; ++i) stillFinds.CollectPack();
        EXPECT_EQ(stillFinds.PackIDGot(), 9001) << "setting " << today << ", " << today << " today";
    }
    DailySetting lower(today - 1);
    GamePackManager& findsNothing = FreshPackManager();
    // No early exit here: all 200 tries, as many as the search above was allowed, must come back
    // empty.
    for (int i = 0; i < 200; ++i) findsNothing.CollectPack();
    EXPECT_EQ(findsNothing.PackIDGot(), 0) << "setting " << today - 1 << ", " << today << " today";
}

TEST_F(WinTest, FirstGamesHaveNoHomeAndNextPlaysTheNextLevelAtOnce) {
    ASSERT_TRUE(OpenTable(TableArgs(GameMode::Level, 2, 1000)));
    const int plays = GamePrefs::Instance().GetTotalPlayCount();
    // The Home button is missing just in the first games, so the counter must still be low. The
    // tests that expect Home add three plays beforehand.
    ASSERT_TRUE(plays == 1 || plays == 2) << plays;
    LevelProgressManager& levels = LevelProgressManager::Instance();
    // Read before the win, because the check at the end expects exactly one level more, however
    // many taps were made.
    const int level = levels.GetCurLevel();
    DlgGameWin* dialog = WinRound();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(ButtonsShown(dialog));
    EXPECT_FALSE(dialog->HomeButton()->GetNode().ActiveSelf());
    // With Home hidden the remaining button sits in the middle, at x = 0; the next test expects it
    // off centre when both show.
    EXPECT_EQ(dialog->ReplayButton()->GetNode().Rect().anchoredPosition.x, 0);
    EXPECT_EQ(dialog->GetNode()
                  .Find("Canvas/SafeArea/Root/ReplayButton/TmpReplay")
                  ->GetComponent<engine::Text>()
                  ->GetText(),
              "Next");

    // The handle turns empty when the old table is destroyed. Without that check the finished
    // table, which is still there and started, would pass as the new one.
    engine::Handle<GameRuntime> old(GameRuntime::Instance());
    // Collecting has to begin before the tap, or a switch made at once would be missed. The list
    // must stay empty: this path goes from table to table without the lobby.
    LogLines lobby("Scene: switch to SceneLobby");
    bool matchmaking = false;
    // Taps as fast as a finger gives them, and the back key: one Next.
    dialog->ReplayButton()->onClick.Invoke();
    dialog->ReplayButton()->onClick.Invoke();
    dialog->OnBackEventEnter();
    ASSERT_TRUE(app_.RunUntilRealTime(
        [&] {
            // Remembered across frames, because the matchmaking screen may be gone again by the
            // time the new table has started.
            matchmaking = matchmaking || MatchLoadingManager::Instance().IsShowing();
            GameRuntime* now = GameRuntime::Instance();
            return now && !old && now->HasStarted();
        },
        15));
    EXPECT_TRUE(matchmaking);
    EXPECT_TRUE(lobby.lines.empty());
    EXPECT_EQ(levels.GetCurLevel(), level + 1);
    EXPECT_EQ(EventCount("DlgLevelGameWin_Next"), 1);
}

TEST_F(WinTest, LaterLevelWinsLeadToTheNextLevelStartInTheLobbyOnce) {
    // These plays take the counter past the first games, so Home is offered and Replay leads to
    // the lobby instead of straight to a table.
    for (int i = 0; i < 3; ++i) GamePrefs::Instance().AddTotalPlayCount();
    ASSERT_TRUE(OpenTable(TableArgs(GameMode::Level, 3, 1000)));
    DlgGameWin* dialog = WinRound();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(ButtonsShown(dialog));
    EXPECT_TRUE(dialog->HomeButton()->GetNode().ActiveSelf());
    EXPECT_NE(dialog->ReplayButton()->GetNode().Rect().anchoredPosition.x, 0);

    // Worked out after the win and before the tap, from the level and the total passed as they
    // stand while the dialog is open.
    LevelProgressManager& levels = LevelProgressManager::Instance();
    const int expected =
        DlgGameWin::NextLevelAfterWin(levels.GetCurLevel(), levels.GetTotalPassed());
    // The text names no scene, so a second switch to whatever scene would be caught too.
    LogLines switches("Scene: switch to");
    dialog->ReplayButton()->onClick.Invoke();
    dialog->HomeButton()->onClick.Invoke();
    dialog->ReplayButton()->onClick.Invoke();
    ASSERT_TRUE(InLobby());
    // One more second lets a second switch, asked for by the later taps, appear before the lines
    // are counted.
    app_.RunFor(1);
    EXPECT_EQ(switches.lines.size(), 1u);
    LobbySceneArgs* args = LobbyArgs();
    ASSERT_NE(args, nullptr);
    EXPECT_TRUE(args->afterWin);
    EXPECT_TRUE(args->openLevelStart);
    EXPECT_EQ(args->level, expected);
    // Home logs this event, as the next test shows, so a count of 0 means that the Home tap
    // between the two Replay taps was ignored.
    EXPECT_EQ(EventCount("DlgLevelGameWin_Replay"), 0);
}

TEST_F(WinTest, HomeLeadsToTheLobbyAtTheCurrentLevel) {
    for (int i = 0; i < 3; ++i) GamePrefs::Instance().AddTotalPlayCount();
    ASSERT_TRUE(OpenTable(TableArgs(GameMode::Level, 2, 1000)));
    DlgGameWin* dialog = WinRound();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(ButtonsShown(dialog));
    // Home hands over the current level as it is, without the step to the next one that Replay
    // takes, and asks for no level start.
    const int level = LevelProgressManager::Instance().GetCurLevel();
    dialog->HomeButton()->onClick.Invoke();
    ASSERT_TRUE(InLobby());
    LobbySceneArgs* args = LobbyArgs();
    ASSERT_NE(args, nullptr);
    EXPECT_FALSE(args->afterWin);
    EXPECT_FALSE(args->openLevelStart);
    EXPECT_EQ(args->level, level);
    // The name says Replay, but it is the Home button that is pressed here and logs it.
    EXPECT_EQ(EventCount("DlgLevelGameWin_Replay"), 1);
}

TEST_F(WinTest, ARematchNeedsEightyStakesElseTheShopOpensOverTheTableThenTheLobby) {
    constexpr std::int64_t kStake = 100;
    AssetDataManager& wallet = AssetDataManager::Instance();
    ASSERT_TRUE(OpenTable(TableArgs(GameMode::Match, 3, kStake, 0, 10)));
    DlgGameWin* dialog = WinRound();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(ButtonsShown(dialog));
    EXPECT_EQ(dialog->GetNode()
                  .Find("Canvas/SafeArea/Root/ReplayButton/TmpReplay")
                  ->GetComponent<engine::Text>()
                  ->GetText(),
              "Rematch");
    // 80 stakes of 100 make 8000, exactly the least that allows a rematch. The balance is set
    // after the win so that its prize does not lift it.
    wallet.SetCoins(80 * kStake);
    engine::Handle<GameRuntime> old(GameRuntime::Instance());
    bool matchmaking = false;
    dialog->ReplayButton()->onClick.Invoke();
    ASSERT_TRUE(app_.RunUntilRealTime(
        [&] {
            matchmaking = matchmaking || MatchLoadingManager::Instance().IsShowing();
            GameRuntime* now = GameRuntime::Instance();
            return now && !old && now->HasStarted();
        },
        15));
    EXPECT_TRUE(matchmaking);
    EXPECT_EQ(Model().Mode(), GameMode::Match);
    EXPECT_EQ(Model().Stake(), kStake);
    // This table came from the Rematch button and not from OpenTable, so the test itself waits
    // until the dealing steps are over and play has begun before it declares.
    ASSERT_TRUE(app_.RunUntil(
        [] {
            GameRuntime* r = GameRuntime::Instance();
            return r && r->actionQueue().HeadType() == GameActionType::CatchAndDrop;
        },
        20));

    // The first dialog went away with its table, so the pointer is replaced before it is used
    // again.
    dialog = WinRound();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(ButtonsShown(dialog));
    // 8000 less one stake is 7900, just under the limit.
    wallet.SetCoins(80 * kStake - kStake);
    dialog->ReplayButton()->onClick.Invoke();
    // The shop opens over the finished table, and the lobby follows when it closes.
    DlgShop* shop = nullptr;
    ASSERT_TRUE(app_.RunUntil(
        [&] {
            shop = DialogManager::Instance()->DialogAlreadyOpened<DlgShop>();
            return shop != nullptr;
        },
        3));
    EXPECT_NE(GameRuntime::Instance(), nullptr);
    EXPECT_EQ(EventCount("CoinsNotEnough_Rematch"), 1);
    shop->OnCloseClick();
    ASSERT_TRUE(InLobby());
    // This way into the lobby carries no win arguments, unlike Home and Replay, which pass a
    // level.
    EXPECT_EQ(LobbyArgs(), nullptr);
}

TEST_F(WinTest, TheMultiplierNeverOpensWhileTheReviewIsDue) {
    // A video is ready and the plays are enough, so the review prompt is left as the one thing
    // that holds the multiplier back.
    MakeMultiplierAvailable();
    for (int i = 0; i < 8; ++i) GamePrefs::Instance().AddTotalWinCount();
    ASSERT_TRUE(OpenTable(TableArgs(GameMode::Level, 2, 1000)));
    DlgGameWin* dialog = WinRound();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(ButtonsShown(dialog));
    EXPECT_FALSE(dialog->Multiple()->GetNode().ActiveSelf());
    EXPECT_TRUE(GamePrefs::Instance().IsRateUsPoppedFirst());
    // The video is still unused, which rules out a missing ad as the cause of the hidden panel.
    EXPECT_TRUE(RewardAdBehaviour::IsRewardAdReady());
}

TEST_F(WinTest, ClaimedExtraCoinsArePaidOnceAndCountUp) {
    MakeMultiplierAvailable();
    ASSERT_TRUE(OpenTable(TableArgs(GameMode::Level, 2, 1000)));
    DlgGameWin* dialog = WinRound();
    ASSERT_NE(dialog, nullptr);
    MultipleBehaviour* panel = dialog->Multiple();
    ASSERT_TRUE(app_.RunUntil([&] { return panel->IsRunning(); }, 3));
    EXPECT_FALSE(dialog->ReplayButton()->GetNode().ActiveSelf());
    const std::int64_t shown = dialog->EarnedValue()->GetNumber();
    AssetDataManager& wallet = AssetDataManager::Instance();
    // Read once the panel runs, after the win's own prize, so a later change of the balance is the
    // claim alone.
    const std::int64_t before = wallet.GetCoins();
    const int used = UserCacheData::Instance().GetAdMultipleUsed();

    panel->GetNode().Find("ClaimButton")->GetComponent<LumoButton>()->onClick.Invoke();
    // The panel reports the whole multiplied sum, of which the shown part is already paid. With
    // 1000 shown and a sum of 3000, the claim would owe 2000.
    const std::int64_t extra = panel->MultipliedCoins() - shown;
    ASSERT_GT(extra, 0);
    std::int64_t atCredit = -1;
    // The claim plays a full-screen video that pauses the app, so the frames must go through the
    // app's own loop for the ad's timer to tick.
    ASSERT_TRUE(RunLoopUntil(
        [&] {
            if (wallet.GetCoins() == before) return false;
            // Taken on the very frame the balance changes. The label must still be behind then:
            // the wallet is credited first and the number climbs afterwards.
            atCredit = dialog->EarnedValue()->GetNumber();
            return true;
        },
        30));
    EXPECT_EQ(wallet.GetCoins(), before + extra);
    EXPECT_LT(atCredit, shown + extra);
    // The extra 0.1 s takes the count-up past its end, so the label shows the exact final sum.
    app_.RunFor(DlgGameWin::kCountUpSeconds + 0.1);
    EXPECT_EQ(dialog->EarnedValue()->GetNumber(), shown + extra);

    // The placement's reward reported again while the dialog lives pays nothing more.
    RewardAdBehaviour::Instance()->OnRewardedAdEarned(RewardedScene::GameResult);
    EXPECT_EQ(wallet.GetCoins(), before + extra);
    EXPECT_EQ(UserCacheData::Instance().GetAdMultipleUsed(), used + 1);
    ASSERT_TRUE(ButtonsShown(dialog));
    EXPECT_FALSE(panel->GetNode().ActiveSelf());
    EXPECT_EQ(EventCount("Multiple_PrizeGot"), 1);
}

// The window root's own two sounds, as the app ships them: the coins counting up on the win
// and a button's click.
TEST_F(WinTest, TheCoinsCountUpAndAButtonsClickAreHeard) {
    ASSERT_TRUE(OpenTable(TableArgs(GameMode::Level, 2, 1000)));
    LumoAudioManager* audio = LumoAudioManager::Instance();
    ASSERT_NE(audio, nullptr);
    auto source = [&](std::string_view name) {
        // A missing node gives null instead of a crash, and the assertion on both sources then
        // reports it.
        engine::Node* node = audio->GetNode().Find(name);
        return node ? node->GetComponent<engine::AudioSource>() : nullptr;
    };
    engine::AudioSource* coins = source("CoinCollectAudio");
    engine::AudioSource* click = source("ButtonClickAudio");
    ASSERT_TRUE(coins && click);
    ASSERT_NE(coins->clip, nullptr);
    ASSERT_NE(click->clip, nullptr);
    // The coin sound is the longer of the two, so clips assigned the wrong way round would fail
    // here.
    EXPECT_GT(coins->clip->Length(), click->clip->Length());
    // Silence before the win ties the sound heard later to the dialog.
    EXPECT_FALSE(coins->IsPlaying());

    DlgGameWin* dialog = WinRound();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(app_.RunUntil([&] { return coins->IsPlaying(); }, 3));
    ASSERT_TRUE(ButtonsShown(dialog));
    // Waits longer than the click lasts, so a click sound from before cannot be taken for the one
    // the tap should start.
    app_.RunFor(click->clip->Length() + 0.1);
    ASSERT_FALSE(click->IsPlaying());
    const std::string path = dialog->ReplayButton()->GetNode().Path();
    // Tap wants the path without its first part: Root/Canvas/Button becomes Canvas/Button. A path
    // without a slash stays whole, since npos + 1 wraps to 0. The tap passes through the event
    // system, which calling onClick directly would skip.
    ASSERT_TRUE(app_.Events().Tap(path.substr(path.find('/') + 1)));
    app_.RunFor(TableApp::kFrame);
    EXPECT_TRUE(click->IsPlaying());
}

class AutoWinTest : public WinTest {
protected:
    AutoWinTest() : WinTest(true) {}
};

TEST_F(AutoWinTest, NextRunsByItselfAfterTwoSeconds) {
    ASSERT_TRUE(OpenTable(TableArgs(GameMode::Level, 2, 1000)));
    DlgGameWin* dialog = WinRound();
    ASSERT_NE(dialog, nullptr);
    // Checks 0.1 s on either side of the delay, so both an early and a late start of Next are
    // caught.
    app_.RunFor(DlgGameWin::kAutoPlayDelay - 0.1);
    EXPECT_FALSE(dialog->IsLeaving());
    app_.RunFor(0.2);
    EXPECT_TRUE(dialog->IsLeaving());
    // Auto-play logs the same event as a tap on Next, and logs it once.
    EXPECT_EQ(EventCount("DlgLevelGameWin_Next"), 1);
}

class WinPictures : public WinTest {
protected:
    WinPictures() : WinTest(false, true) {}
};

TEST_F(WinPictures, CoinsThenMultiplierThenButtonsWithAPack) {
    MakeMultiplierAvailable();
    ASSERT_TRUE(OpenTable(TableArgs(GameMode::Level, 4, 1000, 2)));
    GamePrefs::Instance().SetCardCollectUnlocked();
    GamePackManager& packs = *GameRuntime::Instance()->gamePackManager();
    for (int i = 0; i < 200 && packs.PackIDGot() == 0; ++i) packs.CollectPack();
    ASSERT_EQ(packs.PackIDGot(), 9004);
    app_.RunFor(0.6);
    Save("table-pack-found.png");

    DlgGameWin* dialog = WinRound();
    ASSERT_NE(dialog, nullptr);
    // The waits in this test pick moments of the animation. If the dialog's timing changes, they
    // must be moved too, or the pictures show another stage.
    app_.RunFor(0.9);
    Save("win-coins.png");
    ASSERT_TRUE(app_.RunUntil([&] { return dialog->Multiple()->IsRunning(); }, 3));
    app_.RunFor(2.8);  // the pointer on its way back, the count-down on
    Save("win-multiplier.png");
    dialog->OnNoThanksClick();
    ASSERT_TRUE(ButtonsShown(dialog));
    app_.RunFor(0.2);
    Save("win-buttons.png");
}

}  // namespace
}  // namespace quillo::testing
