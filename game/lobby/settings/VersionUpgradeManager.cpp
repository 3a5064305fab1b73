/*
 * Keeps the upgrade entry selected for the running version and decides whether its notice is due.
 * The first Instance() creates the service and reads the config, and each fetch event reads it
 * again. The version last shown lives in the user cache, which ShouldShowUpgradeNotice compares
 * and StoreShownVersion writes.
 */
#include "game/lobby/settings/VersionUpgradeManager.h"

#include "engine/core/Log.h"
#include "game/config/AppVersion.h"
#include "game/data/RemoteConfigManager.h"
#include "game/data/UserCacheData.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/lobby/LobbyScene.h"

namespace quillo {
namespace {

std::unique_ptr<VersionUpgradeManager>& Slot() {
    static std::unique_ptr<VersionUpgradeManager> slot;
    return slot;
}

}  // namespace

VersionUpgradeManager& VersionUpgradeManager::Instance() {
    if (!Slot()) {
        Slot() = std::make_unique<VersionUpgradeManager>();
        Slot()->ReadUpgradeConfig();
    }
    return *Slot();
}

void VersionUpgradeManager::ResetInstance() {
    Slot().reset();
}

// Only subscribes; the first reading is made by Instance().
VersionUpgradeManager::VersionUpgradeManager() {
    fetchListener_ =
        LumoEventBus::Instance().AddListener<EventID::OnRemoteConfigFetchSucceed>([this] {
            ReadUpgradeConfig();
            // Told after the reading, so the lobby sees the new selection.
            if (LobbyScene* lobby = LobbyScene::Instance()) lobby->OnUpgradeConfigRead();
        });
}

VersionUpgradeManager::~VersionUpgradeManager() {
    // The listener captures this object and must not outlive it.
    if (fetchListener_) fetchListener_->Unregister();
}

void VersionUpgradeManager::ReadUpgradeConfig() {
    const std::optional<std::string> text = RemoteConfigManager::Instance().GetUpgradeConfig();
    if (!text || text->empty()) return;
    auto entry = SelectUpgradeEntry(*text, AppVersion::ApplicationVersion());
    if (!entry) {
        engine::LogWarning("UpgradeConfig: {}; the earlier selection stays", entry.error().message);
        return;
    }
    // The result has two layers: an error was handled above, and an empty value here means that no
    // entry was found.
    if (*entry) selected_ = std::move(*entry);
}

bool VersionUpgradeManager::ShouldShowUpgradeNotice() const {
    // Asked before the stored version, so an earlier showing cannot silence a forced notice.
    if (IsForce()) return true;
    if (UserCacheData::Instance().GetUpgradeVersion() == AppVersion::ApplicationVersion())
        return false;
    return IsUpgrade();
}

void VersionUpgradeManager::StoreShownVersion() const {
    UserCacheData::Instance().SetUpgradeVersion(AppVersion::ApplicationVersion());
}

}  // namespace quillo
