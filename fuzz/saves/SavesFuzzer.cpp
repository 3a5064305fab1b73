// The first byte picks a save file (the wallet, the user cache, the level summary or fragment,
// the remote-configuration cache, the game's preferences); the rest is its message, written with
// the store's own key so the store's start-up reads it as the next run would. Whatever the message
// holds, the store must load, answer its queries and keep running.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <thread>

#include <google/protobuf/stubs/logging.h>

#include "engine/BuildSecrets.h"
#include "engine/core/Host.h"
#include "engine/storage/EncryptedFile.h"
#include "fuzz/ScratchFolder.h"
#include "game/config/DataPath.h"
#include "game/data/AssetDataManager.h"
#include "game/data/GamePrefs.h"
#include "game/data/GoodsManager.h"
#include "game/data/LevelFragment.h"
#include "game/data/LevelProgressManager.h"
#include "game/data/LevelSummary.h"
#include "game/data/RemoteConfigManager.h"
#include "game/data/UserCacheData.h"
#include "game/data/WatchDogManager.h"
#include "game/data/schemas/LevelData.pb.h"
#include "game/frame/events/LumoEventBus.h"

namespace {

using namespace quillo;

// The parser's own complaints about bad text fields, like the stores' logs, only slow the fuzzer.
[[maybe_unused]] const bool kQuietParser = [] {
    if (std::getenv("QUILLO_FUZZ_LOG") == nullptr) google::protobuf::SetLogHandler(nullptr);
    return true;
}();

const std::filesystem::path& Folder() {
    [[maybe_unused]] static const bool rooted = [] {
        DataPath::SetRoot(fuzz::ScratchFolder("saves"));
        return true;
    }();
    return fuzz::ScratchFolder("saves");
}

struct SaveFile {
    std::string path;
    std::string_view password;
};

const SaveFile kFiles[] = {
    {std::string(AssetDataManager::FileName), engine::BuildSecrets::WalletPassword},
    {std::string(UserCacheData::kPath), engine::BuildSecrets::WalletPassword},
    {std::string(LevelSummary::kPath), engine::BuildSecrets::SummaryPassword},
    {"Data/Level/" + LevelFragment::FileName(0), engine::BuildSecrets::FragmentPassword},
    {std::string(RemoteConfigManager::kPath), engine::BuildSecrets::RemoteCacheKey},
    {std::string(GamePrefs::FileName), engine::BuildSecrets::WalletPassword},
};
constexpr std::size_t kCount = std::size(kFiles);
constexpr std::size_t kSummary = 2;
constexpr std::size_t kFragment = 3;

// Runs a launch module's start-up to its report, stepping frames for its worker.
void Launch(engine::Host& host, ILaunchModule& module) {
    bool reported = false;
    module.AsyncInitialize([&](ILaunchModule&, LaunchDepend) { reported = true; });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!reported && std::chrono::steady_clock::now() < deadline) {
        host.Step(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    if (!reported) __builtin_trap();  // a start-up that never reports hangs the launcher
    host.Step(1.0 / 60);
}

auto NoTable() {
    return [](std::string_view, auto onLoaded) { onLoaded(std::nullopt); };
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static engine::Host host;
    static engine::EncryptedFile* files[kCount] = {};
    const auto file = [](std::size_t index) -> engine::EncryptedFile& {
        if (!files[index])
            files[index] = new engine::EncryptedFile(
                Folder(), kFiles[index].path, kFiles[index].password, engine::FolderSync::Off);
        return *files[index];
    };
    const std::size_t pick = data[0] % kCount;
    // Each input starts from a data folder holding its one file, whatever the last one left.
    std::filesystem::remove_all(Folder() / "Data");
    std::filesystem::create_directories(Folder() / "Data/Level");
    if (!file(pick).Write(engine::ByteView(data + 1, size - 1))) return 0;
    if (pick == kFragment) {
        // A player at level 20 of 40 passed, so that the stored counts are replayed over.
        Lumora::Proto::PLevelSummary summary;
        summary.set_cur_level(20);
        summary.set_total_passed(40);
        summary.set_total_stars(120);
        (void)file(kSummary).Write(engine::AsBytes(summary.SerializeAsString()));
    }

    LumoEventBus::Instance().ClearAll();
    switch (pick) {
        case 0: {
            // No goods table here: a wallet that does not read cannot start afresh, so it waits,
            // and what the player had must still be on disk (in place or kept aside).
            static const GoodsManager goods;
            AssetDataManager wallet(Folder(), goods, engine::FolderSync::Off);
            Launch(host, wallet);
            if (!wallet.IsLoaded()) {
                bool kept = false;
                const std::filesystem::path walletFile = Folder() / kFiles[0].path;
                for (const auto& entry :
                     std::filesystem::directory_iterator(walletFile.parent_path())) {
                    kept = kept || entry.path().filename().string().starts_with(
                                       walletFile.filename().string());
                }
                if (!kept) __builtin_trap();
                break;
            }
            (void)wallet.GetAllItems();
            wallet.AddCoins(1);
            break;
        }
        case 1: {
            Launch(host, UserCacheData::Instance());
            UserCacheData::Instance().RefreshMultipleDaily();
            UserCacheData::Instance().RefreshLuckyWheelDaily();
            UserCacheData::ResetInstance();
            break;
        }
        case 2:
        case 3: {
            LevelProgressManager progress(NoTable());
            for (int level = -1; level < 40; ++level) (void)progress.GetStars(level);
            (void)progress.SumStars(0, 200);
            (void)progress.GetTotalStars();
            progress.TakeSnapshot();
            (void)progress.GetStageStars();
            (void)progress.GetWinRow();
            // Playing on from the stored standing: a replay of the current level, then a pass
            // and a loss at the top.
            progress.LevelPassed(3);
            (void)progress.SetCurLevel(progress.GetTotalPassed());
            progress.LevelPassed(1);
            progress.LevelFailed();
            (void)progress.GetTotalStars();
            break;
        }
        case 4: {
            Launch(host, RemoteConfigManager::Instance());
            WatchDogManager watchDog(NoTable());
            watchDog.LoadConfig();
            (void)watchDog.GetProbability();
            (void)watchDog.GetCheckInterval();
            (void)watchDog.GetTimeoutCheckDuration();
            RemoteConfigManager::ResetInstance();
            break;
        }
        case 5: {
            GamePrefs prefs(Folder(), engine::FolderSync::Off);
            Launch(host, prefs);
            if (!prefs.IsLoaded()) __builtin_trap();
            (void)prefs.GetTotalPlayCount();
            prefs.AddTotalPlayCount();
            (void)prefs.IsDailyBonusAutoPoppedToday();
            (void)prefs.IsLuckyWheelAutoPoppedToday();
            (void)prefs.IsFreeCoinAutoPoppedToday();
            (void)prefs.GetFirstOpenTime();
            prefs.RecordFirstOpenTime();
            (void)prefs.GetLevelChestBigPrizeExtraWeight();
            prefs.AddCardPackCountToday();
            prefs.SaveIfChanged();
            break;
        }
    }
    host.Step(1.0 / 60);  // what a store left to the end of the frame leaves the tree
    LumoEventBus::Instance().ClearAll();
    return 0;
}
