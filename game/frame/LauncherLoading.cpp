/*
 * Publishes the live loading screen and reports its launch module once the minimum show time has
 * passed.
 */
#include "game/frame/LauncherLoading.h"

#include "engine/core/Task.h"

namespace quillo {

void LauncherLoading::Awake() {
    instance_ = engine::Handle<LauncherLoading>(this);
}

void LauncherLoading::OnDestroy() {
    // A newer screen may have taken the slot; it stays.
    if (instance_.Get() == this) instance_ = nullptr;
}

void LauncherLoading::AsyncInitialize(ReportCallback report) {
    engine::StartTask([this, report = std::move(report)]() -> engine::Task<> {
        co_await engine::Delay(kMinimumShowSeconds, false, DestroyToken());
        report(*this, LaunchDepend::None);
    }).Forget();
}

}  // namespace quillo
