#include "game/lobby/MatchLoadingManager.h"

#include <memory>
#include <utility>

#include "game/data/UserCacheData.h"
#include "game/frame/MainThreadDispatcher.h"
#include "game/lobby/RobotProfileManager.h"

namespace quillo {
namespace {

int pendingPlayers = 2;

}  // namespace

MatchLoadingManager& MatchLoadingManager::Instance() {
    static MatchLoadingManager instance;
    return instance;
}

void MatchLoadingManager::Initialize() {}

void MatchLoadingManager::ShowMatchLoading(int playerNumber) {
    pendingPlayers = playerNumber;
}

void MatchLoadingManager::WaitMatchComplete(MatchCompleteCallback callback) {
    MainThreadDispatcher::Post([callback = std::move(callback)] {
        auto profiles = RobotProfileManager::Instance().PickRobotProfiles(
            UserCacheData::Instance().GetAvatarCache().current_name(), pendingPlayers - 1);
        if (callback) callback(profiles);
    });
}

void MatchLoadingManager::HideMatchLoading() {}

}  // namespace quillo
