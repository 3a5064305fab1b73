/*
 * Keeps one replaceable yes-or-no callback in the launch context's services and asks it on demand.
 */
#include "game/data/CardCollectQuery.h"

#include <utility>

#include "game/frame/startup/LaunchContext.h"
#include "game/frame/startup/StartupServices.h"

namespace quillo {
namespace {

CardCollectQuery::Hook& Installed() {
    return LaunchContext::Instance().Services().Part<CardCollectQuery::Hook>();
}

}  // namespace

void CardCollectQuery::Install(std::function<bool()> isRunning) {
    Installed().isRunning = std::move(isRunning);
}

bool CardCollectQuery::IsRunning() {
    const auto& isRunning = Installed().isRunning;
    // An empty function would throw when called, so no installed answer means false.
    return isRunning && isRunning();
}

}  // namespace quillo
