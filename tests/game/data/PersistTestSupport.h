#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "StoreTestSupport.h"
#include "engine/BuildSecrets.h"
#include "engine/core/Host.h"
#include "engine/core/WallClock.h"
#include "engine/storage/EncryptedFile.h"
#include "game/config/DataPath.h"
#include "game/config/TableLaunchModule.h"
#include "game/config/TbTables.h"
#include "game/config/rows/ByteWriter.h"
#include "game/config/rows/RecordSchema.h"
#include "game/data/LevelProgressManager.h"
#include "game/data/RemoteConfigManager.h"
#include "game/data/SaveFilesGate.h"
#include "game/data/UserCacheData.h"
#include "game/data/WatchDogManager.h"
#include "game/frame/events/LumoEventBus.h"

namespace quillo::test {

using namespace std::chrono;

// The wall clock of the tests' device: UTC + 5:30, so local midnight is not UTC's.
inline constexpr seconds kZoneOffset = hours(5) + minutes(30);

inline engine::WallClock::SysTime AtLocal(int y, unsigned m, unsigned d, int h, int min = 0) {
    return engine::WallClock::SysTime{sys_days{year{y} / m / d}} + hours(h) + minutes(min) -
           kZoneOffset;
}

// The table bytes of the given rows, as the table tool writes them.
template <class Row>
std::vector<std::uint8_t> TableBytes(const std::vector<Row>& rows) {
    ByteWriter out;
    out.WriteSize(static_cast<std::int32_t>(rows.size()));
    for (const Row& row : rows) RecordSchema::Write(out, row);
    return out.TakeBytes();
}

// A table asset that loads at once with the given bytes (none: a missing asset).
inline TableLaunchModule<TbUnlock>::AsyncAssetLoad AssetOf(
    std::optional<std::vector<std::uint8_t>> bytes) {
    return [bytes = std::move(bytes)](std::string_view, auto onLoaded) {
        if (bytes)
            onLoaded(std::span<const std::uint8_t>(*bytes));
        else
            onLoaded(std::nullopt);
    };
}

inline void LoadTable(ILaunchModule& module) {
    int reports = 0;
    module.AsyncInitialize([&](ILaunchModule&, LaunchDepend) { ++reports; });
    EXPECT_EQ(reports, 1);
}

// A fresh data folder and device clock per test, with the stores' singletons dropped before and
// after, so each test starts as a fresh install.
class PersistTest : public ::testing::Test {
protected:
    PersistTest() {
        host.SetWallClock(wall);
        DataPath::SetRoot(folder.Path());
        DropSingletons();
        LumoEventBus::Instance().ClearAll();
        SaveFilesGate::Open();
    }
    ~PersistTest() override {
        DropSingletons();
        LumoEventBus::Instance().ClearAll();
        SaveFilesGate::Open();
    }

    static void DropSingletons() {
        WatchDogManager::ResetInstance();
        LevelProgressManager::ResetInstance();
        RemoteConfigManager::ResetInstance();
        UserCacheData::ResetInstance();
    }

    // The user cache through its start-up, as the launcher runs it.
    UserCacheData& LoadUserCache() {
        UserCacheData& cache = UserCacheData::Instance();
        int reports = 0;
        cache.AsyncInitialize([&](ILaunchModule&, LaunchDepend id) {
            EXPECT_EQ(id, LaunchDepend::UserCacheData);
            ++reports;
        });
        EXPECT_TRUE(RunUntil(host, [&] { return reports == 1; }));
        return cache;
    }

    // Drops the user cache and loads it again from its file, as the next run would.
    UserCacheData& RestartUserCache() {
        UserCacheData::ResetInstance();
        return LoadUserCache();
    }

    // What "Data/UserCache.d" holds now.
    Lumora::Proto::UserCache::PUserCache UserCacheOnDisk() const {
        engine::EncryptedFile file(folder.Path(), UserCacheData::kPath,
                                   engine::BuildSecrets::WalletPassword);
        Lumora::Proto::UserCache::PUserCache record;
        auto bytes = file.Read();
        if (!bytes) {
            ADD_FAILURE() << "the user cache file does not read";
            return record;
        }
        EXPECT_TRUE(record.ParseFromArray(bytes->data(), static_cast<int>(bytes->size())));
        return record;
    }

    void WriteUserCacheFile(const Lumora::Proto::UserCache::PUserCache& record) const {
        std::filesystem::create_directories(folder / "Data");
        engine::EncryptedFile file(folder.Path(), UserCacheData::kPath,
                                   engine::BuildSecrets::WalletPassword);
        ASSERT_TRUE(file.Write(engine::AsBytes(record.SerializeAsString())).has_value());
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) host.Step(1.0 / 60);
    }

    TempDataFolder folder;
    std::shared_ptr<engine::ManualWallClock> wall =
        std::make_shared<engine::ManualWallClock>(AtLocal(2024, 5, 1, 10), kZoneOffset);
    engine::Host host;
};

}  // namespace quillo::test
