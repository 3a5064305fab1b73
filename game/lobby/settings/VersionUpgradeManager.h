#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/data/UpgradeConfig.h"
#include "game/frame/events/IEventListener.h"

namespace quillo {

// Whether the lobby shows the update notice: the remote "UpgradeConfig" entry of the running app
// version, read when the service is created and again after every successful fetch. A reading
// that fails or finds no entry keeps the earlier selection. An unforced notice is due once per
// app version (the version it was last shown for is kept in the user cache); a forced one at
// every lobby entry. Main thread only.
class VersionUpgradeManager {
public:
    static VersionUpgradeManager& Instance();
    // Drops the service, so that the next Instance() reads anew; the start-up of every run does.
    static void ResetInstance();

    VersionUpgradeManager();
    ~VersionUpgradeManager();
    VersionUpgradeManager(const VersionUpgradeManager&) = delete;
    VersionUpgradeManager& operator=(const VersionUpgradeManager&) = delete;

    void ReadUpgradeConfig();

    bool IsUpgrade() const { return selected_ && selected_->upgrade; }
    bool IsForce() const { return selected_ && selected_->force; }
    std::string GetInfo() const { return selected_ ? selected_->info.value_or("") : ""; }
    bool ShouldShowUpgradeNotice() const;
    // Keeps the running version as the one the notice was shown for, and saves it.
    void StoreShownVersion() const;

private:
    std::optional<UpgradeEntry> selected_;
    std::shared_ptr<IEventListener> fetchListener_;
};

}  // namespace quillo
