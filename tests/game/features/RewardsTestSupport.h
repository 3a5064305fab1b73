#pragma once

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "../lobby/LobbyTestSupport.h"
#include "engine/BuildSecrets.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/storage/EncryptedFile.h"
#include "game/config/GlobalConfigManager.h"
#include "game/config/IRemoteConfigSource.h"
#include "game/data/AssetDataManager.h"
#include "game/data/CardCollectQuery.h"
#include "game/data/GamePrefs.h"
#include "game/data/RemoteConfigManager.h"
#include "game/data/UserCacheData.h"
#include "game/data/schemas/AssetData.pb.h"
#include "game/frame/dialogs/DialogManager.h"
#include "game/services/DlgRewardAdLoading.h"
#include "game/services/RewardAdBehaviour.h"

namespace quillo::testing {

using namespace std::chrono;

// Remote "GlobalConfig" values while the object lives.
class RemoteGlobal final : public IRemoteConfigSource {
public:
    explicit RemoteGlobal(std::string json) : json_(std::move(json)) {
        GlobalConfigManager& config = GlobalConfigManager::Instance();
        config.SetRemoteConfigSource(this);
        config.ReloadRemoteConfig();
    }
    ~RemoteGlobal() override {
        GlobalConfigManager& config = GlobalConfigManager::Instance();
        json_ = "null";
        config.ReloadRemoteConfig();
        config.SetRemoteConfigSource(&RemoteConfigManager::Instance());
        config.ReloadRemoteConfig();
    }
    std::string GetGlobalConfig() const override { return json_; }
    std::string GetAdStrategyConfig() const override { return {}; }
    std::string GetAdAreaConfig() const override { return {}; }

private:
    std::string json_;
};

// The whole app in a lobby whose rewards are all unlocked, on a manual wall clock that starts at
// 2026-06-10 10:00 local time (UTC + 2).
class RewardsApp : public ::testing::Test {
protected:
    static constexpr seconds kOffset = hours(2);

    explicit RewardsApp(bool draw = false)
        : clock_(std::make_shared<engine::ManualWallClock>(
              engine::WallClock::SysTime{sys_days{2026y / 6 / 10}} + hours(8), kOffset)),
          draw_(draw) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quillo-rewards-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no temporary folder";
        folder_ = pattern;
        app_.emplace(TableApp::Options{.draw = draw_, .wallClock = clock_, .dataDir = folder_});
    }
    ~RewardsApp() override {
        app_.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    void SetUp() override {
        ASSERT_TRUE(app_->WaitForFirstScene());
        OutsideASeason();
        while (GamePrefs::Instance().GetTotalPlayCount() < 8)
            GamePrefs::Instance().AddTotalPlayCount();
        ASSERT_TRUE(EnterIdleLobby(*app_));
    }

    // The app goes and starts again on its folder and clock, as after a kill, up to its lobby.
    bool Restart() {
        app_.reset();
        app_.emplace(TableApp::Options{.draw = draw_, .wallClock = clock_, .dataDir = folder_});
        if (!app_->WaitForFirstScene()) return false;
        OutsideASeason();
        return EnterIdleLobby(*app_);
    }

    // These runs are outside a card season (their packs are paid as coins), although their
    // games have reached the collection's unlock.
    static void OutsideASeason() {
        CardCollectQuery::Install([] { return false; });
    }

    void Advance(seconds by) { clock_->Advance(duration_cast<microseconds>(by)); }
    static DialogManager& Dialogs() { return *DialogManager::Instance(); }
    static std::int64_t Coins() { return AssetDataManager::Instance().GetCoins(); }

    template <class T>
    T* Open() {
        Dialogs().OpenDialog<T>(nullptr, DialogPriority::Low);
        app_->RunFor(0.6);
        return Dialogs().DialogAlreadyOpened<T>();
    }
    bool Tap(engine::Node* node) {
        if (!node) return false;
        const std::string path = node->Path();
        const auto slash = path.find('/');
        const bool tapped =
            slash != std::string::npos && app_->Events().Tap(path.substr(slash + 1));
        app_->Host().Step(TableApp::kFrame);
        return tapped;
    }
    // The video asked for is watched to its end. A loaded one plays as an overlay that pauses
    // the app until it closes by itself; without one the network answers at once.
    void EarnVideo(RewardedScene scene) {
        RewardAdBehaviour* rewarded = RewardAdBehaviour::Instance();
        ASSERT_NE(rewarded, nullptr);
        ASSERT_TRUE(rewarded->HasCallbacks(scene));
        if (app_->Host().IsPaused()) {
            for (int tick = 0; tick < 60 * 60 && app_->Host().IsPaused(); ++tick)
                app_->Host().Run(1);
            ASSERT_FALSE(app_->Host().IsPaused());
            app_->RunFor(0.6);
            return;
        }
        rewarded->OnRewardedAdEarned(scene);
        rewarded->OnRewardedAdClosed();
        // No video was loaded in the headless app: its loading dialog goes with the answer.
        Dialogs().CloseDialog<DlgRewardAdLoading>();
        app_->RunFor(0.6);
    }

    // What the save files hold, as a restart would read them.
    template <class Message>
    Message OnDisk(std::string_view path) const {
        engine::EncryptedFile file(app_->DataDir(), std::string(path),
                                   engine::BuildSecrets::WalletPassword);
        Message record;
        if (auto bytes = file.Read())
            record.ParseFromArray(bytes->data(), static_cast<int>(bytes->size()));
        return record;
    }
    UserCacheProto::PUserCache CacheOnDisk() const {
        return OnDisk<UserCacheProto::PUserCache>(UserCacheData::kPath);
    }
    Lumora::Proto::PAssetSummary WalletOnDisk() const {
        return OnDisk<Lumora::Proto::PAssetSummary>(AssetDataManager::FileName);
    }
    static bool HoldsKey(const Lumora::Proto::PAssetSummary& wallet, const std::string& key) {
        for (const auto& held : wallet.grant_keys())
            if (held == key) return true;
        return false;
    }
    static bool Pending(const UserCacheProto::PUserCache& cache, const std::string& key) {
        for (const auto& grant : cache.pending_grants())
            if (grant.key() == key) return true;
        return false;
    }
    // Both stores written as they stand in memory.
    static void SaveAll() {
        UserCacheData::Instance().Save();
        AssetDataManager::Instance().SetCoins(Coins());
    }

    std::shared_ptr<engine::ManualWallClock> clock_;
    bool draw_;
    std::filesystem::path folder_;
    std::optional<TableApp> app_;
};

}  // namespace quillo::testing
