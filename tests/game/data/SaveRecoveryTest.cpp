/*
 * Damages the save file of each store in turn and checks what the next run reads, which bytes are
 * kept, what is logged and whether saving stays allowed. Run plays one run for the store that owns
 * a given file, with or without a change to save; Stores lists the expected values. A round saves,
 * reads back, breaks the file, then runs again under a LogLines listener. Pending writes must be
 * flushed before a file is broken or removed.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "PersistTestSupport.h"
#include "engine/core/Log.h"
#include "game/data/AssetDataManager.h"
#include "game/data/GamePrefs.h"
#include "game/data/SaveRecovery.h"
#include "game/data/schemas/RemoteConfigData.pb.h"

namespace quillo {
namespace {

namespace fs = std::filesystem;

// Every line the log gets while it lives.
class LogLines {
public:
    LogLines() {
        id_ = engine::AddLogListener(
            [this](const std::string& message, engine::LogType) { lines.push_back(message); });
    }
    ~LogLines() { engine::RemoveLogListener(id_); }
    // The registered listener holds this object's address, and its id is to be removed once, so
    // copies are ruled out.
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    // A line counts when it holds both texts. A result of 1 therefore also proves that the message
    // was not repeated.
    int Containing(std::string_view a, std::string_view b) const {
        int n = 0;
        for (const std::string& line : lines)
            if (line.find(a) != std::string::npos && line.find(b) != std::string::npos) ++n;
        return n;
    }

    std::vector<std::string> lines;

private:
    engine::LogListenerId id_ = 0;
};

// One store: how a run leaves a file of it with a value off the defaults, and what the next run
// reads back.
struct Store {
    const char* name;
    // Path under the data folder. It also picks the branch in Run and is searched for in the log.
    std::string_view file;
    // What Run returns with a change, and again from the file afterwards. It must differ from
    // fallback, or a reset would not show.
    std::int64_t saved;
    std::int64_t fallback;
    std::string_view reset;
};

// The wallet's reset text in Stores spells out the same amount, so the two change together.
constexpr std::int64_t kInitialCoins = 60000;

class SaveRecoveryTest : public test::PersistTest {
protected:
    SaveRecoveryTest() { test::LoadBuiltGoodsTable(goods); }

    // The value the store's start-up reads, as the next run would.
    std::int64_t Run(std::string_view file, const std::function<void()>& change = {}) {
        // The change argument works as a flag: it is tested for being set but not called, and each
        // branch makes its own change. With it, the result is the value in memory; a later call
        // without it starts the store anew from its file, which proves the save.
        DropSingletons();
        if (file == AssetDataManager::FileName) {
            AssetDataManager wallet(folder.Path(), goods, engine::FolderSync::Off);
            Started(wallet);
            if (change) wallet.SetCoins(777);
            return wallet.GetCoins();
        }
        if (file == GamePrefs::FileName) {
            GamePrefs prefs(folder.Path(), engine::FolderSync::Off);
            Started(prefs);
            if (change) {
                for (int i = 0; i < 5; ++i) prefs.AddTotalPlayCount();
                prefs.SaveIfChanged();
            }
            return prefs.GetTotalPlayCount();
        }
        if (file == UserCacheData::kPath) {
            UserCacheData& cache = LoadUserCache();
            if (change) cache.SetPlayerNumber(4);
            return cache.GetPlayerNumber();
        }
        // The change goes straight into the file before the manager starts, with no fetch
        // involved. The text {"a":"b"} has 9 characters, the number returned here; a cleared cache
        // gives 0.
        if (file == RemoteConfigManager::kPath) {
            if (change) {
                Lumora::Proto::PRemoteConfigCache cache;
                auto* item = cache.add_config_items();
                item->set_key("UtmSourceConfig");
                item->set_value("{\"a\":\"b\"}");
                fs::create_directories(folder / "Data");
                engine::EncryptedFile out(folder.Path(), RemoteConfigManager::kPath,
                                          engine::BuildSecrets::RemoteCacheKey);
                EXPECT_TRUE(out.Write(engine::AsBytes(cache.SerializeAsString())));
            }
            RemoteConfigManager& remote = RemoteConfigManager::Instance();
            Started(remote);
            return static_cast<std::int64_t>(remote.GetCachedUtmSourceConfig().size());
        }
        // Both level files end up here. One LevelPassed(3) gives a total of 1 for the summary and
        // 3 stars at index 0 for the fragment, the saved values in Stores.
        LevelProgressManager& levels = LevelProgressManager::Instance();
        if (change) levels.LevelPassed(3);
        return file == LevelSummary::kPath ? levels.GetTotalPassed() : levels.GetStars(0);
    }

    void Started(ILaunchModule& module) {
        int reports = 0;
        module.AsyncInitialize([&](ILaunchModule&, LaunchDepend) { ++reports; });
        EXPECT_TRUE(test::RunUntil(host, [&] { return reports == 1; }));
        Step(2);
    }

    GoodsManager goods;
};

const std::vector<Store>& Stores() {
    static const std::vector<Store> stores = {
        {"wallet", AssetDataManager::FileName, 777, kInitialCoins,
         "coins reset to the 60000 starting coins"},
        {"preferences", GamePrefs::FileName, 5, 0, "preferences and counters reset"},
        {"user cache", UserCacheData::kPath, 4, 2, "feature states reset to their defaults"},
        {"remote cache", RemoteConfigManager::kPath, 9, 0, "cached remote values cleared"},
        {"level summary", LevelSummary::kPath, 1, 0, "levels passed reset to 0"},
        {"level fragment", "Data/Level/LevelFragment_0.d", 3, 0,
         "stars of levels 1 to 500 reset to 0"},
    };
    return stores;
}

// What must follow a fault. KeptAside: the bytes are found in one kept copy and saving goes on.
// LeftAlone: the path is not touched and the run may not save. Nothing: no file was there, so
// there is no copy and no damage message.
enum class Expect { KeptAside, LeftAlone, Nothing };

struct Fault {
    const char* name;
    std::function<void(const fs::path& path, const fs::path& other)> apply;
    Expect expect;
};

TEST_F(SaveRecoveryTest, EveryStoreKeepsADamagedFileAsideAndNeverResetsOneItCannotRead) {
    const std::vector<Fault> faults = {
        {"truncated",
         [](const fs::path& path, const fs::path&) {
             fs::resize_file(path, fs::file_size(path) - 5);
         },
         Expect::KeptAside},
        {"one byte flipped",
         [](const fs::path& path, const fs::path&) {
             // Flips one bit of the middle byte. The length stays the same, so a size check would
             // not notice.
             engine::Bytes bytes = test::ReadBytes(path);
             bytes[bytes.size() / 2] ^= 0x01;
             test::WriteBytes(path, bytes);
         },
         Expect::KeptAside},
        {"another file's content",
         [](const fs::path& path, const fs::path& other) {
             fs::copy_file(other, path, fs::copy_options::overwrite_existing);
         },
         Expect::KeptAside},
        {"a folder",
         [](const fs::path& path, const fs::path&) {
             // The folder is not empty, so a plain fs::remove on it fails.
             fs::remove(path);
             fs::create_directories(path / "inside");
         },
         Expect::LeftAlone},
        {"unreadable",
         [](const fs::path& path, const fs::path&) { fs::permissions(path, fs::perms::none); },
         Expect::LeftAlone},
        {"missing", [](const fs::path& path, const fs::path&) { fs::remove(path); },
         Expect::Nothing},
    };
    // Six stores by six faults make 36 rounds, or 30 as root, where the unreadable ones are
    // skipped.
    for (const Store& store : Stores()) {
        for (const Fault& fault : faults) {
            SCOPED_TRACE(std::string(store.name) + ", " + fault.name);
            // Permissions do not stop root.
            if (std::string_view(fault.name) == "unreadable" && ::geteuid() == 0) continue;
            // Writes still queued from the last round could otherwise land in the emptied folder,
            // and a LeftAlone round has closed the gate.
            engine::SaveWriter::FlushAll();
            fs::remove_all(folder / "Data");
            SaveFilesGate::Open();
            // For the wallet, this call sets and returns 777, the next reads 777 from the file,
            // and the run after the damage returns 60000.
            ASSERT_EQ(Run(store.file, [] {}), store.saved);
            ASSERT_EQ(Run(store.file), store.saved) << "the file holds the change";
            const fs::path path = folder / store.file;
            const fs::path other = folder / "Data/Other.d";
            {
                engine::EncryptedFile foreign(folder.Path(), "Data/Other.d",
                                              engine::BuildSecrets::WalletPassword);
                ASSERT_TRUE(foreign.Write(engine::AsBytes("another file")));
            }
            // A save still queued here could overwrite the damage.
            engine::SaveWriter::FlushAll();
            fault.apply(path, other);
            const bool folderInPlace = fs::is_directory(path);
            const engine::Bytes before = folderInPlace ? engine::Bytes{} : test::ReadBytes(path);

            // Listens from here on, so the counts below leave out the setup runs.
            LogLines log;
            EXPECT_EQ(Run(store.file), store.fallback);

            const auto kept = SaveRecovery::KeptCopies(path);
            switch (fault.expect) {
                case Expect::KeptAside:
                    ASSERT_EQ(kept.size(), 1u);
                    EXPECT_EQ(test::ReadBytes(kept[0]), before) << "the damaged bytes are kept";
                    EXPECT_EQ(log.Containing(store.file, store.reset), 1) << "logged once";
                    EXPECT_TRUE(SaveFilesGate::WritesAllowed());
                    break;
                case Expect::LeftAlone:
                    EXPECT_TRUE(kept.empty());
                    EXPECT_EQ(fs::is_directory(path), folderInPlace);
                    if (!folderInPlace) {
                        EXPECT_EQ(test::ReadBytes(path), before);
                    }
                    EXPECT_EQ(log.Containing(store.file, "without saving"), 1);
                    EXPECT_FALSE(SaveFilesGate::WritesAllowed()) << "the run saves nothing";
                    break;
                case Expect::Nothing:
                    EXPECT_TRUE(kept.empty());
                    // The fallback value is the same as after damage, so the log and the kept
                    // copies are what tell a missing file from a damaged one.
                    EXPECT_EQ(log.Containing(store.file, "damaged"), 0);
                    break;
            }
            if (fs::is_regular_file(path)) fs::permissions(path, fs::perms::owner_all);
        }
    }
}

TEST_F(SaveRecoveryTest, EachDamageIsKeptUnderItsOwnNameAndTheOldestGoesPastTheLimit) {
    const fs::path path = folder / AssetDataManager::FileName;
    std::vector<engine::Bytes> damaged;
    for (int i = 0; i < SaveRecovery::kKeptCopies + 1; ++i) {
        SCOPED_TRACE("damage " + std::to_string(i + 1));
        ASSERT_EQ(Run(AssetDataManager::FileName, [] {}), 777);
        // Cuts 1 byte in the first round, 2 in the second and so on, so the damaged contents
        // differ and a copy can be matched to its round.
        fs::resize_file(path, fs::file_size(path) - 1 - i);
        damaged.push_back(test::ReadBytes(path));
        EXPECT_EQ(Run(AssetDataManager::FileName), kInitialCoins);
    }
    const auto kept = SaveRecovery::KeptCopies(path);
    ASSERT_EQ(kept.size(), static_cast<std::size_t>(SaveRecovery::kKeptCopies));
    // One damage more than the limit was made, so damaged[0] is gone: copy 0 matches damaged[1],
    // copy 1 matches damaged[2], and so on.
    for (std::size_t i = 0; i < kept.size(); ++i)
        EXPECT_EQ(test::ReadBytes(kept[i]), damaged[i + 1]) << "copy " << i << ", oldest first";
}

}  // namespace
}  // namespace quillo
