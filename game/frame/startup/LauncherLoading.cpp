#include "game/frame/startup/LauncherLoading.h"

#include <chrono>
#include <cstdint>

#include "engine/assets/ReferenceCollector.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/scenes/WindowManager.h"
#include "game/frame/ui/CanvasBinding.h"
#include "game/frame/ui/LumoBannerSafeArea.h"
#include "game/frame/ui/LumoSceneBg.h"

namespace quillo {
namespace {

constexpr int kForever = 10'000'000;
constexpr float kFirstBarSeconds = 0.8f;
constexpr float kCompleteSeconds = 0.2f;
constexpr float kReplayHoldSeconds = 1;
constexpr float kFractionMin = 0.8f;
constexpr float kFractionMax = 0.85f;

}  // namespace

void LauncherLoading::Awake() {
    instance_ = engine::Handle<LauncherLoading>(this);
    WindowManager* window = WindowManager::Instance();
    BindCanvases(GetNode(), window ? window->topCamera.Get() : nullptr, "Loading");
    auto* rc = GetComponent<engine::ReferenceCollector>();
    if (!rc) return;
    if (engine::Node* label = rc->GetTreeNode("TmpLoading")) {
        label_ = engine::Handle<engine::Text>(label->GetOrAddComponent<engine::Text>());
    }
    bar_ = engine::Handle<engine::Node>(rc->GetTreeNode("mask"));
    if (engine::Node* safeArea = rc->GetTreeNode("BannerSafeArea")) {
        safeArea->GetOrAddComponent<LumoBannerSafeArea>();
    }
    if (engine::Node* background = rc->GetTreeNode("LumoSceneBg")) {
        background->GetOrAddComponent<LumoSceneBg>();
    }
}

void LauncherLoading::Start() {
    SeedFromClock();
    StartDots();
    StartBar();
}

void LauncherLoading::OnDestroy() {
    if (instance_.Get() == this) instance_ = nullptr;
}

void LauncherLoading::AsyncInitialize(ReportCallback report) {
    engine::StartTask([this, report = std::move(report)]() -> engine::Task<> {
        co_await engine::Delay(kMinimumShowSeconds, false, DestroyToken());
        report(*this, LaunchDepend::None);
    }).Forget();
}

const std::string& LauncherLoading::ShownText() const {
    static const std::string kNone;
    return label_ ? label_->text : kNone;
}

void LauncherLoading::SeedFromClock() {
    if (auto fixed = GetHost().FixedSeed()) {
        GetHost().Rand().SetSeed(*fixed);
        return;
    }
    // The low 32 bits of the local time in ticks of 100 ns.
    auto local = GetHost().Wall().LocalNow().time_since_epoch();
    auto ticks = std::chrono::duration_cast<std::chrono::microseconds>(local).count() * 10;
    GetHost().Rand().SetSeed(static_cast<std::uint32_t>(static_cast<std::uint64_t>(ticks)));
}

float LauncherLoading::DrawFraction() {
    return GetHost().Rand().Range(kFractionMin, kFractionMax);
}

void LauncherLoading::StartDots() {
    dots_.Kill();
    engine::Handle<LauncherLoading> self(this);
    engine::Sequence loop = engine::NewSequence();
    loop.AppendInterval(kDotSeconds).AppendCallback([self] {
        if (self) self->NextDots();
    });
    loop.SetLoops(kForever).SetIgnoreTimeScale(true).SetLink(GetNode());
    dots_ = loop;
}

void LauncherLoading::NextDots() {
    dotIndex_ = (dotIndex_ + 1) % static_cast<int>(kDotTexts.size());
    if (label_) label_->text = kDotTexts[static_cast<std::size_t>(dotIndex_)];
}

void LauncherLoading::StartBar() {
    SeedFromClock();
    float fraction = DrawFraction();
    if (bar_) bar_->SetActive(true);
    AnimateBarTo(fraction);
}

void LauncherLoading::AnimateBarTo(float fraction) {
    if (!bar_) return;
    barTween_.Kill();
    barTween_ = engine::DoSizeDelta(*bar_, {fraction * kBarWidth, kBarHeight}, kFirstBarSeconds);
    barTween_.SetEase(engine::Ease::InCubic).SetLink(GetNode());
}

void LauncherLoading::DoProgressCompleteAnimation(std::function<void()> callback) {
    engine::Handle<LauncherLoading> self(this);
    auto finish = [self, callback = std::move(callback)] {
        if (LauncherLoading* screen = self.Get()) screen->GetNode().SetActive(false);
        if (callback) callback();
    };
    barTween_.Kill();
    if (!bar_) {
        finish();
        return;
    }
    barTween_ = engine::DoSizeDelta(*bar_, {kBarWidth, kBarHeight}, kCompleteSeconds);
    barTween_.SetEase(engine::Ease::InSine).SetLink(GetNode()).OnComplete(std::move(finish));
}

void LauncherLoading::DoLoadingAnimation() {
    GetNode().SetActive(true);
    if (bar_) bar_->Rect().sizeDelta = {0, kBarHeight};
    AnimateBarTo(DrawFraction());
    replayDelay_.Kill();
    engine::Handle<LauncherLoading> self(this);
    replayDelay_ = engine::DelayedCall(
        kReplayHoldSeconds,
        [self] {
            if (!self) return;
            self->DoProgressCompleteAnimation(
                [] { LumoEventBus::DispatchDeferred<EventID::OnAppOpenLauncherLoaded>(); });
        },
        true);
    replayDelay_.SetLink(GetNode());
}

void LauncherLoading::ShowFailure(const std::string& message) {
    dots_.Kill();
    if (label_) label_->text = message;
}

}  // namespace quillo
