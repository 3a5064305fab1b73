/*
 * Runs the real app again and again on one data folder, kills it with SIGKILL at a random moment,
 * and checks what is left on disk. The folder is carried from round to round, so each start builds
 * on what the last kill left behind. After a kill the save files are first read directly with
 * their keys, then the wallet is loaded through its own store and the two coin counts are
 * compared. The direct read comes first so that it sees the file as the kill left it.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/BuildSecrets.h"
#include "engine/core/Host.h"
#include "engine/storage/EncryptedFile.h"
#include "game/data/AssetDataManager.h"
#include "game/data/GoodsManager.h"
#include "game/data/SaveRecovery.h"
#include "game/data/schemas/AssetData.pb.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/events/MainThreadDispatcher.h"

namespace quillo {
namespace {

namespace fs = std::filesystem;

// The path is relative to the data folder. The password is a view that owns nothing, so the text
// behind it must outlive the list.
struct SaveFile {
    std::string path;
    std::string_view password;
};

// Every file the app saves during start-up and play, with its key.
std::vector<SaveFile> SaveFiles() {
    return {
        {"Data/AssetData.d", engine::BuildSecrets::WalletPassword},
        {"Data/UserCache.d", engine::BuildSecrets::WalletPassword},
        {"Data/GamePrefs.d", engine::BuildSecrets::WalletPassword},
        {"Data/LevelSummary.d", engine::BuildSecrets::SummaryPassword},
        {"Data/Level/LevelFragment_0.d", engine::BuildSecrets::FragmentPassword},
        {"Data/RemoteConfig.d", engine::BuildSecrets::RemoteCacheKey},
    };
}

// The number of rounds, 4 when the variable is not set. atoi turns text that is not a number into
// 0, and max lifts that and negatives to 1, so "abc" or "-3" still gives one round.
int Kills() {
    const char* text = std::getenv("QUILLO_SOAK_KILLS");
    return text != nullptr ? std::max(1, std::atoi(text)) : 4;
}

// Starts the app on the folder and SIGKILLs it after `after`; the log goes to `log`.
void RunAndKill(const fs::path& folder, std::chrono::milliseconds after, const fs::path& log) {
    // Built before the fork, so the child only has to pass pointers to execl.
    const std::string app = (fs::path(QUILLO_BINARY_DIR) / "quillo").string();
    const std::string dir = folder.string();
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // From here to _exit is the child. If execl fails, _exit(127) leaves without running the
        // test process's exit handlers, and the status check in the parent reports the 127 as a
        // failure.
        const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fd, 1);
        ::dup2(fd, 2);
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::execl(app.c_str(), app.c_str(), "--headless", "--autoplay", "--data-dir", dir.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // An app that has already ended stays a zombie until waitpid, so its pid cannot be reused and
    // the kill below cannot hit another process.
    std::this_thread::sleep_for(after);
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // An app that ended by itself before the kill must have ended well.
    if (!WIFSIGNALED(status)) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "see " << log;
    }
}

// The coins the wallet store reads from the folder, through its own start-up.
std::optional<std::int64_t> WalletThroughStore(const fs::path& folder) {
    GoodsManager goods;
    std::ifstream table(fs::path(QUILLO_BINARY_DIR) / "tables" / "lumora_tbgoods",
                        std::ios::binary);
    const std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(table), {});
    goods.LoadTable(std::span<const std::uint8_t>(bytes));
    engine::Host host;
    // The bus is one shared instance, so it is cleared before the store is built and again after
    // the load, to keep rounds apart.
    LumoEventBus::Instance().ClearAll();
    AssetDataManager wallet(folder, goods, engine::FolderSync::Off);
    bool reported = false;
    wallet.AsyncInitialize([&](ILaunchModule&, LaunchDepend) { reported = true; });
    // Each pass sleeps at least 1 ms, so a load that never reports gets at least five seconds
    // before the loop gives up.
    for (int i = 0; i < 5000 && !reported; ++i) {
        host.Step(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    host.Step(1.0 / 60);
    LumoEventBus::Instance().ClearAll();
    // An empty result never equals a coin count, so a load that failed or never reported also
    // fails the comparison in the test.
    if (!reported || !wallet.IsLoaded()) return std::nullopt;
    return wallet.GetCoins();
}

// The coins of the last wallet save that completed, withheld match coins already charged, as
// the next start charges them.
std::int64_t LastSavedCoins(engine::ByteView bytes) {
    Lumora::Proto::PAssetSummary summary;
    EXPECT_TRUE(summary.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())));
    std::int64_t coins = summary.coin();
    // Each charge is limited to what is left, and a negative count charges nothing. With 100 coins
    // and withheld counts of 30 and 90, the first leaves 70 and the second takes only those 70,
    // giving 0.
    for (const auto& withheld : summary.withholding_items())
        coins -= std::clamp<std::int64_t>(withheld.count(), 0, coins);
    return coins;
}

TEST(KillSoak, EverySaveSurvivesAKillAndTheWalletKeepsItsLastSave) {
    const fs::path app = fs::path(QUILLO_BINARY_DIR) / "quillo";
    ASSERT_TRUE(fs::exists(app)) << app;
    // mkdtemp writes the real name over the X's, so this must be a writable array and is read
    // again below as the folder.
    char pattern[] = "/tmp/quillo-soak-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const fs::path folder = pattern;
    const fs::path logs = folder.string() + "-logs";
    fs::create_directories(logs);

    std::mt19937 random(std::random_device{}());
    // Start-up writes its first files within the first second; play saves after that.
    std::uniform_int_distribution<int> moment(30, 2500);
    // Paths that were read back well at least once. A file may be absent before its first save,
    // but once listed here it must exist after every later kill.
    std::vector<std::string> seen;
    const int kills = Kills();
    int walletChecks = 0;
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        RunAndKill(folder, std::chrono::milliseconds(moment(random)),
                   logs / ("run" + std::to_string(kill) + ".log"));
        // A failed ASSERT inside RunAndKill only leaves that function, so the test has to stop
        // itself here.
        if (HasFatalFailure()) return;

        for (const SaveFile& save : SaveFiles()) {
            engine::EncryptedFile file(folder, save.path, save.password, engine::FolderSync::Off);
            const bool wasSeen = std::ranges::find(seen, save.path) != seen.end();
            if (!file.Exists()) {
                EXPECT_FALSE(wasSeen) << save.path << " vanished";
                continue;
            }
            auto bytes = file.Read();
            ASSERT_TRUE(bytes.has_value()) << save.path << " is torn: " << bytes.error().message;
            if (!wasSeen) seen.push_back(save.path);
        }
        EXPECT_TRUE(SaveRecovery::KeptCopies(folder / "Data/AssetData.d").empty())
            << "a kill never damages the wallet";

        engine::EncryptedFile walletFile(folder, "Data/AssetData.d",
                                         engine::BuildSecrets::WalletPassword,
                                         engine::FolderSync::Off);
        auto wallet = walletFile.Read();
        if (!wallet) continue;  // killed before the first save
        const std::int64_t ledger = LastSavedCoins(*wallet);
        EXPECT_EQ(WalletThroughStore(folder), ledger);
        ++walletChecks;
    }
    // Shows how many rounds really compared the wallet, since a round killed before the first save
    // passes without that check.
    std::cout << kills << " kills; the wallet was read back after " << walletChecks
              << " of them, the others came before its first save\n";
    // After a failure the data and the logs stay for inspection. The error code keeps a failed
    // removal from throwing.
    std::error_code ec;
    if (!HasFailure()) {
        fs::remove_all(folder, ec);
        fs::remove_all(logs, ec);
    }
}

}  // namespace
}  // namespace quillo
