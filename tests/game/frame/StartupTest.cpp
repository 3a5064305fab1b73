// The app's whole start-up on the headless host: the launch modules in dependency order, the
// first scene, the loading bar and the save files a first start writes. The game's services are
// process-wide and bound to their data folder, so each start runs in a process of its own.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/GameStartup.h"
#include "engine/storage/SaveWriter.h"
#include "engine/BuildSecrets.h"
#include "engine/assets/StreamingAssets.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/storage/EncryptedFile.h"
#include "engine/ui/UiSystem.h"
#include "game/config/DataPath.h"
#include "game/data/AssetDataManager.h"
#include "game/data/GoodsManager.h"
#include "game/data/LevelProgressManager.h"
#include "game/data/UserCacheData.h"
#include "game/data/schemas/AssetData.pb.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/startup/LaunchContext.h"
#include "game/frame/startup/LauncherLoading.h"
#include "game/frame/startup/StartScene.h"
#include "game/lobby/GameBoardLauncherArgs.h"
#include "game/services/AfterFirstSceneLaunched.h"

namespace quillo::test {
namespace {

namespace fs = std::filesystem;

fs::path FreshFolder() {
    std::string pattern = (fs::temp_directory_path() / "quillo-startup-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no temporary folder";
    return pattern;
}

// Every file under "Data/", relative to the data folder.
std::set<std::string> SaveFiles(const fs::path& data) {
    engine::SaveWriter::FlushAll();
    std::set<std::string> files;
    if (!fs::exists(data / "Data")) return files;
    for (const auto& entry : fs::recursive_directory_iterator(data / "Data")) {
        if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), data).string());
    }
    return files;
}

const std::set<std::string> kFirstStartFiles = {"Data/AssetData.d", "Data/GamePrefs.d",
                                                "Data/Level/LevelFragment_0.d",
                                                "Data/LevelSummary.d", "Data/UserCache.d"};

// One run of the app as build/quillo starts it, headless, over the built package.
class AppRun {
public:
    explicit AppRun(fs::path data) : data_(std::move(data)) {
        engine::StreamingAssets::Initialize(QUILLO_BINARY_DIR);
        DataPath::SetRoot(data_);
        trace_ = engine::AddLogListener([this](const std::string& line, engine::LogType type) {
            if (type != engine::LogType::Log) return;
            for (const char* prefix : {"Launch: ", "Scene: ", "Dialog: "}) {
                if (line.starts_with(prefix)) lines.push_back(line);
            }
        });
    }
    ~AppRun() {
        engine::RemoveLogListener(trace_);
        startup_.reset();
        host.Shutdown();
    }

    void Start() {
        startup_.emplace(host, StartupOptions{data_, {}, {}, false, 7, true});
        host.Root().AddChild("StartScene")->AddComponent<StartScene>();
    }
    // Frames with a little real time between them for the worker threads; false when done()
    // never held within about ten seconds of frames.
    bool RunUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 600; ++i) {
            if (done()) return true;
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    void Step() { host.Step(1.0 / 60); }
    int Frame() { return host.GetTime().FrameCount(); }

    // Position of the first trace line holding the text, or -1.
    int IndexOf(const std::string& text) const {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].find(text) != std::string::npos) return static_cast<int>(i);
        }
        return -1;
    }

    engine::Host host;
    engine::NullRenderer screen{450, 1000};
    engine::UiSystem ui{host, screen};
    std::vector<std::string> lines;

private:
    fs::path data_;
    engine::LogListenerId trace_ = 0;
    std::optional<GameStartup> startup_;
};

std::int64_t InitialCoins() {
    return GoodsManager::Instance().GetInitialCount(GoodsId::Coin);
}

// Ends the process (a death test's child) with the test's verdict.
[[noreturn]] void Verdict() {
    std::fflush(stdout);
    std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
}

void FreshStart() {
    fs::path data = FreshFolder();
    AppRun app(data);
    int barDoneAt = -1;
    int launcherLoadedAt = -1;
    bool afterFirstSceneThere = false;
    auto listener = LumoEventBus::Instance().AddListener<EventID::OnLauncherLoaded>([&] {
        launcherLoadedAt = app.Frame();
        engine::Node* keepAlive = app.host.Root().Find("MainScene/LumoKeepALive");
        afterFirstSceneThere = keepAlive && keepAlive->GetComponent<AfterFirstSceneLaunched>();
    });
    app.Start();
    ASSERT_TRUE(app.RunUntil([&] {
        LauncherLoading* screen = LauncherLoading::Instance();
        if (barDoneAt < 0 && screen && screen->SplashLoaded()) barDoneAt = app.Frame();
        return launcherLoadedAt >= 0;
    }));

    // The launch order.
    const int globalConfig = app.IndexOf("GlobalConfigManager reported GlobalConfigManager");
    const int userCache = app.IndexOf("UserCacheData reported UserCacheData");
    const int remoteConfig = app.IndexOf("RemoteConfigManager reported RemoteConfigManager");
    ASSERT_GE(globalConfig, 0);
    ASSERT_GE(userCache, 0);
    ASSERT_GE(remoteConfig, 0);
    EXPECT_GT(app.IndexOf("start UserCacheData"), globalConfig);
    EXPECT_GT(app.IndexOf("start CardCollectManager"), std::max(globalConfig, userCache));
    EXPECT_GT(app.IndexOf("start WatchDogManager"), remoteConfig);
    int reports = 0;
    int lastReport = -1;
    for (std::size_t i = 0; i < app.lines.size(); ++i) {
        if (app.lines[i].find(" reported ") != std::string::npos) {
            ++reports;
            lastReport = static_cast<int>(i);
        }
    }
    EXPECT_EQ(reports, 18);
    EXPECT_GT(app.IndexOf("Scene: switch to SceneGame"), lastReport);
    EXPECT_GE(app.IndexOf("Scene: SceneGame ready"), 0);
    EXPECT_EQ(app.IndexOf("SceneLobby"), -1);

    // The first level's table, paid for up front.
    auto args = LaunchContext::Instance().sceneData.As<GameBoardLauncherArgs>();
    ASSERT_NE(args, nullptr);
    EXPECT_EQ(args->sceneId, SceneID::SceneGame);
    EXPECT_EQ(args->gameMode, GameMode::Level);
    EXPECT_EQ(args->playerNumber, 2);
    EXPECT_EQ(args->winningsExponent.Get(), 0);
    EXPECT_EQ(args->stake.Get(), LevelProgressManager::kLevelBaseCost);
    ASSERT_EQ(args->opponentProfiles.size(), 1u);
    EXPECT_NE(args->opponentProfiles[0].avatarName(),
              UserCacheData::Instance().GetAvatarCache().current_name());
    EXPECT_EQ(AssetDataManager::Instance().GetCoins(),
              std::max<std::int64_t>(0, InitialCoins() - LevelProgressManager::kLevelBaseCost));
    // Charged once, as the entry of the run's first game.
    EXPECT_EQ(args->gameId, 1);
    EXPECT_EQ(args->entryCharged, LevelProgressManager::kLevelBaseCost);
    EXPECT_TRUE(AssetDataManager::Instance().Ledger().Holds(GoodsLedger::GameKey(1, "entry")));

    // The bar completes, then OnLauncherLoaded comes one update later, after the services
    // that follow the first scene were added.
    EXPECT_EQ(launcherLoadedAt, barDoneAt + 1);
    EXPECT_TRUE(afterFirstSceneThere);
    EXPECT_FALSE(app.host.Root().Find("MainScene/LauncherLoading")->ActiveSelf());

    for (int i = 0; i < 30; ++i) app.Step();
    EXPECT_EQ(SaveFiles(data), kFirstStartFiles);
    listener->Unregister();
    std::error_code ec;
    fs::remove_all(data, ec);
    Verdict();
}

void StartWithALevelPassed() {
    fs::path data = FreshFolder();
    AppRun app(data);
    LevelProgressManager::Instance().LevelPassed(3);
    app.Start();
    ASSERT_TRUE(app.RunUntil([] {
        LauncherLoading* screen = LauncherLoading::Instance();
        return screen && screen->SplashLoaded();
    }));
    EXPECT_GE(app.IndexOf("Scene: switch to SceneLobby"), 0);
    EXPECT_EQ(app.IndexOf("SceneGame"), -1);
    EXPECT_FALSE(LaunchContext::Instance().sceneData.HasValue());
    EXPECT_EQ(AssetDataManager::Instance().GetCoins(), InitialCoins()) << "nothing is charged";
    std::error_code ec;
    fs::remove_all(data, ec);
    Verdict();
}

// A run killed after the user cache saved a won level's settlement, before the wallet did.
void StartWithAPendingSettlement() {
    fs::path data = FreshFolder();
    Lumora::Proto::UserCache::PUserCache cache;
    auto* grant = cache.add_pending_grants();
    grant->set_key("game:7:settle");
    auto* coins = grant->add_items();
    coins->set_id(GoodsId::Coin);
    coins->set_count(5000);
    grant->set_level_passed(0);
    grant->set_level_stars(3);
    fs::create_directories(data / "Data");
    engine::EncryptedFile file(data, UserCacheData::kPath, engine::BuildSecrets::WalletPassword);
    ASSERT_TRUE(file.Write(engine::AsBytes(cache.SerializeAsString())).has_value());

    AppRun app(data);
    app.Start();
    ASSERT_TRUE(app.RunUntil([] {
        LauncherLoading* screen = LauncherLoading::Instance();
        return screen && screen->SplashLoaded();
    }));
    // Paid and passed together, so the player is past the first level and nothing is charged.
    EXPECT_EQ(AssetDataManager::Instance().GetCoins(), InitialCoins() + 5000);
    EXPECT_EQ(LevelProgressManager::Instance().GetTotalPassed(), 1);
    EXPECT_GE(app.IndexOf("Scene: switch to SceneLobby"), 0);
    EXPECT_TRUE(AssetDataManager::Instance().Ledger().Holds("game:7:settle"));
    EXPECT_TRUE(UserCacheData::Instance().GetPendingGrants().empty());
    std::error_code ec;
    fs::remove_all(data, ec);
    Verdict();
}

// A run killed after the user cache saved a won match's settlement, while the wallet still
// withholds the match's stake: the win is paid and the stake released, never charged as a leave.
void StartWithAWonMatchCutOffBeforeTheWalletSaved() {
    fs::path data = FreshFolder();
    fs::create_directories(data / "Data");
    Lumora::Proto::PAssetSummary wallet;
    wallet.set_coin(20000);
    auto* withheld = wallet.add_withholding_items();
    withheld->set_id(GoodsId::Coin);
    withheld->set_count(4000);
    wallet.set_withheld_game_id(8);
    wallet.set_next_game_id(9);
    engine::EncryptedFile walletFile(data, AssetDataManager::FileName,
                                     engine::BuildSecrets::WalletPassword);
    ASSERT_TRUE(walletFile.Write(engine::AsBytes(wallet.SerializeAsString())).has_value());
    Lumora::Proto::UserCache::PUserCache cache;
    auto* grant = cache.add_pending_grants();
    grant->set_key("game:8:settle");
    auto* coins = grant->add_items();
    coins->set_id(GoodsId::Coin);
    coins->set_count(3000);
    grant->set_clear_withheld(true);
    grant->set_level_passed(-1);
    engine::EncryptedFile cacheFile(data, UserCacheData::kPath,
                                    engine::BuildSecrets::WalletPassword);
    ASSERT_TRUE(cacheFile.Write(engine::AsBytes(cache.SerializeAsString())).has_value());
    // Progress, so that start-up charges no first level over the figures.
    LevelProgressManager::Instance().LevelPassed(3);

    AppRun app(data);
    app.Start();
    ASSERT_TRUE(app.RunUntil([] {
        LauncherLoading* screen = LauncherLoading::Instance();
        return screen && screen->SplashLoaded();
    }));
    EXPECT_EQ(AssetDataManager::Instance().GetCoins(), 23000);
    EXPECT_EQ(AssetDataManager::Instance().GetWithheldCoins(), 0);
    EXPECT_TRUE(AssetDataManager::Instance().Ledger().Holds("game:8:settle"));
    std::error_code ec;
    fs::remove_all(data, ec);
    Verdict();
}

TEST(StartupTest, AFreshDataFolderLaunchesInOrderAndOpensTheFirstLevelsTable) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(FreshStart(), ::testing::ExitedWithCode(0), "");
}

TEST(StartupTest, APlayerWhoHasPassedALevelStartsInTheLobby) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(StartWithALevelPassed(), ::testing::ExitedWithCode(0), "");
}

TEST(StartupTest, ASettlementCutOffByAKillIsAppliedWithItsLevelAtTheNextStart) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(StartWithAPendingSettlement(), ::testing::ExitedWithCode(0), "");
}

TEST(StartupTest, AWonMatchCutOffBeforeTheWalletSavedIsPaidNotChargedAsALeave) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(StartWithAWonMatchCutOffBeforeTheWalletSaved(), ::testing::ExitedWithCode(0), "");
}

// What build/quillo itself prints and writes, as the README's headless command runs it.
TEST(StartupTest, TheHeadlessAppTracesItsStartAndWritesOnlyTheFirstStartsFiles) {
    fs::path data = FreshFolder();
    std::string command = std::string(QUILLO_BINARY_DIR) + "/quillo --headless --data-dir " +
                          data.string() + " --frames 600 --trace 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::vector<std::string> lines;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) {
        std::string line(buffer);
        if (!line.empty() && line.back() == '\n') line.pop_back();
        lines.push_back(line);
    }
    int status = pclose(pipe);
    EXPECT_EQ(status, 0);
    EXPECT_THAT(lines, ::testing::Contains("Launch: start GamePrefs"));
    EXPECT_THAT(lines, ::testing::Contains("Scene: switch to SceneGame"));
    EXPECT_THAT(lines, ::testing::Contains("Scene: SceneGame ready"));
    EXPECT_EQ(SaveFiles(data), kFirstStartFiles);
    std::error_code ec;
    fs::remove_all(data, ec);
}

}  // namespace
}  // namespace quillo::test
