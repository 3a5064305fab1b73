// The first byte picks a save file; the rest is its message, written with the store's own key so
// the store's start-up reads it as the next run would. Whatever the message holds, the store must
// load, answer its queries and keep running.
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "engine/BuildSecrets.h"
#include "engine/core/Host.h"
#include "engine/storage/EncryptedFile.h"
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
#include "game/frame/LumoEventBus.h"

namespace {

using namespace quillo;

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() /
                    ("quillo-fuzz-saves-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path / "Data/Level");
        DataPath::SetRoot(path);
        return path;
    }();
    return folder;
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
};
constexpr std::size_t kCount = std::size(kFiles);

// Runs a launch module's start-up to its report, stepping frames for its worker.
void Launch(engine::Host& host, ILaunchModule& module) {
    bool reported = false;
    module.AsyncInitialize([&](ILaunchModule&, LaunchDepend) { reported = true; });
    for (int i = 0; i < 100000 && !reported; ++i) {
        host.Step(1.0 / 60);
        ::usleep(50);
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
    const std::size_t pick = data[0] % kCount;
    if (!files[pick])
        files[pick] = new engine::EncryptedFile(Folder(), kFiles[pick].path, kFiles[pick].password,
                                                engine::FolderSync::Off);
    for (const SaveFile& file : kFiles) std::filesystem::remove(Folder() / file.path);
    if (!files[pick]->Write(engine::ByteView(data + 1, size - 1))) return 0;

    LumoEventBus::Instance().ClearAll();
    switch (pick) {
        case 0: {
            static const GoodsManager goods;
            AssetDataManager wallet(Folder(), goods, engine::FolderSync::Off);
            Launch(host, wallet);
            if (!wallet.IsLoaded()) __builtin_trap();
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
    }
    LumoEventBus::Instance().ClearAll();
    return 0;
}
