/*
 * Simulates an ad network inside the app's own window, with delayed loads, random no-fills,
 * banners and full-screen ads drawn as overlay canvases. The shared Core holds the timers, the
 * random source and the single full-screen show. A load waits in the timer list until the Update
 * hook fires it, and its answer leaves through Deliver, on the main thread's executor or a worker.
 * Showing an ad builds the overlay and pauses the host; Tick then counts down until Finish closes
 * the ad and resumes the host.
 */
#include "platform/SimulatedAds.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/EventSystem.h"
#include "engine/render/WindowRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "platform/WorkerThreads.h"

namespace platform {
namespace {

constexpr int kErrorInvalidRequest = 1;
constexpr int kErrorNotReady = 4;
constexpr int kErrorAlreadyShowing = 5;
// Above everything the game draws.
constexpr int kOverlayOrder = 32000;
// Lower than kOverlayOrder, so a full-screen ad covers a banner that is still showing.
constexpr int kBannerOrder = 31000;

constexpr float kEarnedFontSize = 60;

engine::Node* AddRect(engine::Node* parent, const char* name, engine::Vector2 anchorMin,
                      engine::Vector2 anchorMax, engine::Vector2 position, engine::Vector2 size) {
    engine::Node* node = parent->AddChild(name);
    node->Rect().anchorMin = anchorMin;
    node->Rect().anchorMax = anchorMax;
    node->Rect().anchoredPosition = position;
    node->Rect().sizeDelta = size;
    return node;
}

engine::Text* AddLabel(engine::Node* parent, const char* name, engine::Vector2 position,
                       float fontSize, engine::Color color) {
    // The anchors span the parent's width, so the -40 makes the label 40 units narrower than its
    // parent, while 120 is its full height.
    engine::Node* node = AddRect(parent, name, {0, 0.5f}, {1, 0.5f}, position, {-40, 120});
    auto* text = node->AddComponent<engine::Text>();
    text->fontSize = fontSize;
    text->color = color;
    text->alignment = engine::TextAnchor::MiddleCenter;
    return text;
}

// A root canvas drawn over every camera.
engine::Node* AddOverlayCanvas(engine::Host& host, std::string_view name, int order,
                               bool designUnits) {
    engine::Node* root = host.Root().AddChild(std::string(name));
    // The canvas stays hidden while its children are added; BuildOverlay and the banner's Show
    // switch it on.
    root->SetActive(false);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::ScreenSpaceOverlay;
    canvas->sortingLayerName = "Toast";
    canvas->sortingOrder = order;
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    // With constant pixel size one canvas unit is one pixel, which lets the banner use its AdSize
    // height directly. The full-screen overlay keeps the scaler's default mode.
    if (!designUnits) scaler->uiScaleMode = engine::ScaleMode::ConstantPixelSize;
    return root;
}

}  // namespace

// Shared by the service, its ads and its banner views, which may outlive it: they keep a weak
// reference and go quiet once it is gone.
struct SimulatedAds::Core {
    // What one loaded full-screen ad keeps; shared with the show that is running it.
    struct AdState {
        FullScreenAdEvents events;
        // Cleared when a show starts and not set again, so each loaded ad can be shown once.
        bool canShow = true;
        // Set by Destroy and by the ad's destructor. A show already on screen runs on, but Finish
        // then delivers neither the reward nor the closed event, so the owner must keep the ad
        // until it has closed.
        bool destroyed = false;
    };
    struct FullScreenShow {
        bool rewarded = false;
        std::shared_ptr<AdState> state;
        std::function<void(const AdReward&)> onReward;
        double shownAt = 0;
        // Set once the countdown has run out. It keeps the one-time switch to the close button
        // from repeating on later ticks, and no close request is looked at before it.
        bool closeReady = false;
        // The key and button states seen on the previous check. CloseRequested compares them with
        // the current ones to notice a release.
        bool backHeld = false;
        bool mouseHeld = false;
        engine::Handle<engine::Node> overlay;
        engine::Handle<engine::Node> closeButton;
        engine::Handle<engine::Text> countdown;
    };
    struct Timer {
        // A point on the host's clock in seconds, not a remaining delay.
        double due;
        std::function<void()> fire;
    };

    Core(engine::Host& h, Executor& main, AdsSimulationSettings s)
        : host(h), mainThread(main), settings(std::move(s)), random(settings.seed) {}

    double Now() const { return host.GetClock().Now(); }
    void After(double seconds, std::function<void()> fire) {
        timers.push_back({Now() + seconds, std::move(fire)});
    }
    void RunDueTimers() {
        // The due timers are moved out of the list before any of them runs, because a callback may
        // call After and grow the vector. A timer added that way waits for a later pass, even with
        // a delay of zero. Timers due in the same pass run in the order they were added, not by
        // their due times.
        double now = Now();
        std::vector<Timer> due;
        auto split = std::stable_partition(timers.begin(), timers.end(),
                                           [now](const Timer& t) { return t.due > now; });
        std::move(split, timers.end(), std::back_inserter(due));
        timers.erase(split, timers.end());
        for (Timer& t : due) engine::InvokeGuarded("simulated ads timer", t.fire);
    }
    // Hands an event to its receiver the way the phone's service would.
    void Deliver(std::function<void()> event) {
        // An event without a handler is dropped here. A lambda wrapped around a handler is itself
        // not empty, so such wrappers test the handler again inside.
        if (!event) return;
        if (raiseOnMainThread) {
            mainThread.Post(std::move(event));
        } else {
            workers.Run([event = std::move(event)](std::stop_token) { event(); });
        }
    }
    // The draw lies from 0 up to but not including 1, so a rate of 1 fills every request and a
    // rate of 0 fills none. The generator is seeded from the settings, so the same seed and order
    // of loads repeat the same results.
    bool Fill() { return std::uniform_real_distribution<double>(0, 1)(random) < settings.fillRate; }

    void BeginShow(bool rewarded, std::shared_ptr<AdState> state,
                   std::function<void(const AdReward&)> onReward);
    void BuildOverlay(FullScreenShow& show);
    void Pause();
    void Tick();
    bool CloseRequested(FullScreenShow& show);
    void Finish();
    void Redraw();

    engine::Host& host;
    Executor& mainThread;
    // Must stay declared before random: members are initialised in declaration order, and random
    // takes its seed from here.
    AdsSimulationSettings settings;
    std::mt19937 random;
    bool raiseOnMainThread = false;
    bool pausePending = false;
    std::vector<Timer> timers;
    // Holds a value exactly while a full-screen ad is up; StartShow refuses a second ad by testing
    // it.
    std::optional<FullScreenShow> show;
    // The ids of the hooks the service's constructor adds and its destructor removes.
    engine::Host::HookId timerHook = 0;
    engine::Host::HookId pauseHook = 0;
    engine::Host::HookId pausedHook = 0;
    WorkerThreads workers;
};

namespace {

// Carries what interstitial and rewarded ads have in common; the two subclasses differ only in the
// reward flag and callback they pass to StartShow. The state is held through a shared pointer
// because a running show still reads it after the ad object is gone.
template <class Base>
class SimulatedFullScreenAd : public Base {
public:
    using Core = SimulatedAds::Core;

    SimulatedFullScreenAd(std::weak_ptr<Core> core, std::int64_t valueMicros)
        : core_(std::move(core)),
          state_(std::make_shared<Core::AdState>()),
          valueMicros_(valueMicros) {}
    ~SimulatedFullScreenAd() override { state_->destroyed = true; }

    void SetEvents(FullScreenAdEvents events) override { state_->events = std::move(events); }
    bool CanShowAd() const override { return state_->canShow && !state_->destroyed; }
    void Destroy() override { state_->destroyed = true; }

protected:
    void StartShow(bool rewarded, std::function<void(const AdReward&)> onReward) {
        auto core = core_.lock();
        // Once the service is gone or the ad destroyed, the call ends without any event, not even
        // failedToShow.
        if (!core || state_->destroyed) return;
        auto fail = [&](int code, const char* message) {
            core->Deliver([failed = state_->events.failedToShow, code, message] {
                if (failed) failed(AdError{code, message});
            });
        };
        if (!state_->canShow) return fail(kErrorNotReady, "the ad was shown already");
        // This test comes before canShow is cleared, so an ad refused because another is on screen
        // stays loaded and can be shown later.
        if (core->show) return fail(kErrorAlreadyShowing, "another full-screen ad is on screen");
        state_->canShow = false;
        const FullScreenAdEvents& events = state_->events;
        // Opened, impression and paid are taken from the handlers set at this moment, while closed
        // is read from the state when the show ends. Handlers for the first three must therefore
        // be set before Show.
        core->Deliver(events.opened);
        core->Deliver(events.impression);
        core->Deliver(
            [paid = events.paid, value = AdValue{valueMicros_, core->settings.currencyCode,
                                                 AdValue::Precision::Precise}] {
                if (paid) paid(value);
            });
        core->BeginShow(rewarded, state_, std::move(onReward));
    }

private:
    std::weak_ptr<Core> core_;
    std::shared_ptr<Core::AdState> state_;
    std::int64_t valueMicros_;
};

class SimulatedInterstitial final : public SimulatedFullScreenAd<InterstitialAd> {
public:
    using SimulatedFullScreenAd::SimulatedFullScreenAd;
    void Show() override { StartShow(false, nullptr); }
};

class SimulatedRewarded final : public SimulatedFullScreenAd<RewardedAd> {
public:
    using SimulatedFullScreenAd::SimulatedFullScreenAd;
    void Show(std::function<void(const AdReward&)> onReward) override {
        StartShow(true, std::move(onReward));
    }
};

// A strip across the top or bottom edge on its own canvas. It reaches its nodes through handles
// and tests them before use, since the scene may drop the nodes first.
class SimulatedBanner final : public BannerView {
public:
    SimulatedBanner(std::weak_ptr<SimulatedAds::Core> core, std::string adUnitId, AdSize size,
                    AdPosition position)
        : core_(std::move(core)),
          adUnitId_(std::move(adUnitId)),
          size_(size),
          alive_(std::make_shared<bool>(true)) {
        auto c = core_.lock();
        // Without a service no nodes are built; the handles stay empty and the later calls do
        // nothing with them.
        if (!c) return;
        engine::Node* root =
            AddOverlayCanvas(c->host, SimulatedAds::kBannerName, kBannerOrder, false);
        engine::Node* strip = root->AddChild("Strip");
        strip->AddComponent<engine::Image>()->color = {0.93f, 0.93f, 0.9f, 1};
        engine::Text* label = AddLabel(strip, "TmpBanner", {0, 0},
                                       std::max(12.0f, static_cast<float>(size.height) * 0.4f),
                                       {0.2f, 0.2f, 0.2f, 1});
        label->text = "Test banner ad";
        // Replaces the inset and fixed height from AddLabel, so that the text area fills the strip
        // at whatever height SetPosition gives it.
        label->GetNode().Rect().sizeDelta = {0, 0};
        label->GetNode().Rect().anchorMin = {0, 0};
        label->GetNode().Rect().anchorMax = {1, 1};
        strip_ = strip;
        root_ = root;
        SetPosition(position);
    }
    ~SimulatedBanner() override { Destroy(); }

    void SetEvents(BannerEvents events) override { events_ = std::move(events); }

    void LoadAd(const AdRequest&) override {
        auto core = core_.lock();
        if (!core || destroyed_) return;
        // The timer can outlive the banner, and the lambda holds a bare this. The alive token
        // expires with the banner and must be tested before any member is touched; destroyed_
        // covers a banner that was destroyed but still exists.
        core->After(core->settings.loadSeconds, [this, alive = std::weak_ptr<bool>(alive_)] {
            if (!alive.lock()) return;
            auto c = core_.lock();
            if (!c || destroyed_) return;
            if (adUnitId_.empty()) {
                c->Deliver([failed = events_.loadFailed] {
                    if (failed) failed(AdError{kErrorInvalidRequest, "no ad unit id"});
                });
            } else if (c->Fill()) {
                // Set before the loaded event goes out, so a handler that calls Show at once finds
                // the payment waiting.
                paidPending_ = true;
                c->Deliver(events_.loaded);
            } else {
                c->Deliver([failed = events_.loadFailed] {
                    if (failed) failed(AdError{SimulatedAds::kErrorNoFill, "no fill"});
                });
            }
        });
    }
    void Show() override {
        auto core = core_.lock();
        if (!core || destroyed_ || !root_) return;
        root_->SetActive(true);
        // The exchange reads and clears the flag in one step, so hiding and showing the banner
        // again reports no second payment until another load succeeds.
        if (std::exchange(paidPending_, false)) {
            core->Deliver([paid = events_.paid, value = AdValue{core->settings.bannerValueMicros,
                                                                core->settings.currencyCode,
                                                                AdValue::Precision::Precise}] {
                if (paid) paid(value);
            });
        }
    }
    void Hide() override {
        if (root_) root_->SetActive(false);
    }
    void SetPosition(AdPosition position) override {
        if (!strip_) return;
        // The same y serves both anchors and the pivot, so the strip lies against its edge and
        // extends inward: 1 hangs it from the top, 0 stands it on the bottom. A width delta of 0
        // leaves it as wide as the screen.
        float y = position == AdPosition::Top ? 1.0f : 0.0f;
        engine::RectTransform& r = strip_->Rect();
        r.anchorMin = {0, y};
        r.anchorMax = {1, y};
        r.pivot = {0.5f, y};
        r.anchoredPosition = {0, 0};
        r.sizeDelta = {0, static_cast<float>(size_.height)};
    }
    void Destroy() override {
        // A load still waiting in the timers sees this flag and ends without an event, and later
        // Show and LoadAd calls return at once.
        destroyed_ = true;
        if (engine::Node* root = root_.Get()) root->Destroy();
    }
    float GetHeightInPixels() const override { return static_cast<float>(size_.height); }
    float GetWidthInPixels() const override { return static_cast<float>(size_.width); }

private:
    std::weak_ptr<SimulatedAds::Core> core_;
    std::string adUnitId_;
    AdSize size_;
    BannerEvents events_;
    engine::Handle<engine::Node> root_;
    engine::Handle<engine::Node> strip_;
    bool destroyed_ = false;
    bool paidPending_ = false;
    std::shared_ptr<bool> alive_;
};

}  // namespace

// The caller has already checked that no show is running. The show is stored before the pause,
// because Pause runs Tick, which returns at once when there is none. Inside a frame the pause
// waits for the Draw hook; outside one it happens right here.
void SimulatedAds::Core::BeginShow(bool rewarded, std::shared_ptr<AdState> state,
                                   std::function<void(const AdReward&)> onReward) {
    FullScreenShow s;
    s.rewarded = rewarded;
    s.state = std::move(state);
    s.onReward = std::move(onReward);
    s.shownAt = Now();
    BuildOverlay(s);
    show = std::move(s);
    engine::LogInfo("simulated ads: {} on screen", rewarded ? "rewarded video" : "interstitial");
    // A phone pauses the app once the ad's screen is up; inside a frame that is its end.
    if (host.InFrame()) {
        pausePending = true;
    } else {
        Pause();
    }
}

void SimulatedAds::Core::BuildOverlay(FullScreenShow& s) {
    engine::Node* root = AddOverlayCanvas(host, kOverlayName, kOverlayOrder, true);
    engine::Node* backdrop = AddRect(root, "Backdrop", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    backdrop->AddComponent<engine::Image>()->color = {0.07f, 0.08f, 0.12f, 1};
    AddLabel(root, "TmpTitle", {0, 300}, 72, engine::Color::White())->text = "Advertisement";
    AddLabel(root, "TmpKind", {0, 180}, 36, {0.7f, 0.75f, 0.85f, 1})->text =
        s.rewarded ? "Rewarded video (simulated)" : "Interstitial (simulated)";
    s.countdown = AddLabel(root, "TmpCountdown", {0, -60}, 96, {1, 0.85f, 0.3f, 1});
    engine::Node* close = AddRect(root, "ImageClose", {1, 1}, {1, 1}, {-80, -80}, {110, 110});
    // A light cross on a faint square, as ad networks draw it, rather than a grey tile.
    close->AddComponent<engine::Image>()->color = {1, 1, 1, 0.12f};
    engine::Text* cross = AddLabel(close, "TmpClose", {0, 0}, 72, engine::Color::White());
    cross->text = "\u2715";
    // AddLabel's inset would leave 70 of the button's 110 units for the cross; this gives it the
    // full square.
    cross->GetNode().Rect().sizeDelta = {0, 110};
    // Stays hidden until Tick finds the countdown finished.
    close->SetActive(false);
    s.overlay = root;
    s.closeButton = close;
    root->SetActive(true);
}

void SimulatedAds::Core::Pause() {
    pausePending = false;
    // The pause must precede the tick: a headless host with no show time left finishes the ad
    // within Tick, and the resume in Finish has to be the last word.
    host.SetPaused(true);
    Tick();
}

// Advances the show by one step, called once from Pause and then from the paused hook. It works
// from the clock rather than from counted calls, so uneven ticks do not stretch the countdown.
void SimulatedAds::Core::Tick() {
    if (!show) return;
    FullScreenShow& s = *show;
    double remaining = settings.showSeconds - (Now() - s.shownAt);
    if (remaining > 0) {
        if (engine::Text* text = s.countdown.Get()) {
            // Rounding up keeps the number at 1 or more while time remains: with 5 seconds to show
            // and 1.2 gone, 3.8 are left and the text reads 4.
            int seconds = static_cast<int>(std::ceil(remaining));
            text->text = (s.rewarded ? "Reward in " : "") + std::to_string(seconds);
        }
    } else if (!s.closeReady) {
        s.closeReady = true;
        if (engine::Text* text = s.countdown.Get()) {
            // One line across the screen: the countdown's digits are larger than this fits.
            text->fontSize = kEarnedFontSize;
            text->text = s.rewarded ? "Reward earned" : "";
        }
        if (engine::Node* close = s.closeButton.Get()) close->SetActive(true);
    }
    // A headless host has nobody to press the button, so the ad closes as soon as the time is up.
    // Otherwise input is polled, and only from the moment the close button is visible.
    bool closeNow = s.closeReady && (host.Headless() || CloseRequested(s));
    if (closeNow) {
        // Finish empties the optional that s refers to, so s must not be used after this call.
        Finish();
    } else {
        Redraw();
    }
}

// Reports a close on the release of Escape or of the left mouse button over the close button. It
// must run on each tick while the button is visible, as it finds a release by comparing with the
// states stored last time.
bool SimulatedAds::Core::CloseRequested(FullScreenShow& s) {
    bool requested = false;
    if (engine::EventSystem* events = engine::EventSystem::Of(host)) {
        bool back = events->GetKey(engine::KeyCode::Escape);
        if (s.backHeld && !back) requested = true;
        s.backHeld = back;
    }
    engine::UiSystem* ui = engine::UiSystem::Of(host);
    auto* window = ui ? dynamic_cast<engine::WindowRenderer*>(&ui->GetRenderer()) : nullptr;
    // The mouse is read from SDL directly, which makes sense only with a window renderer and a
    // started video system; without them Escape alone can close the ad.
    if (window && SDL_WasInit(SDL_INIT_VIDEO)) {
        int x = 0, y = 0;
        bool pressed = (SDL_GetMouseState(&x, &y) & SDL_BUTTON_LMASK) != 0;
        if (s.mouseHeld && !pressed) {
            engine::Vector2 point =
                window->WindowToScreen(static_cast<float>(x), static_cast<float>(y));
            auto hits = ui->RaycastAll(point);
            engine::Node* close = s.closeButton.Get();
            // Only the frontmost graphic counts, so anything drawn over the button blocks it. The
            // cross is a child of the button and lies on top of it, hence the IsChildOf test.
            if (!hits.empty() && close) {
                engine::Node& hit = hits.front().graphic->GetNode();
                if (&hit == close || hit.IsChildOf(close)) requested = true;
            }
        }
        s.mouseHeld = pressed;
    }
    return requested;
}

void SimulatedAds::Core::Finish() {
    // The show is taken out first, so IsShowingFullScreen is already false and another ad can
    // start by the time a handler runs.
    FullScreenShow s = std::move(*show);
    show.reset();
    if (engine::Node* overlay = s.overlay.Get()) overlay->DestroyImmediate();
    if (!s.state->destroyed) {
        // The reward is handed over ahead of the closed event. Finish runs only after the full
        // countdown, so no rewarded ad closes early and unpaid.
        if (s.rewarded && s.onReward) {
            Deliver([onReward = s.onReward] { onReward(AdReward{"coins", 1}); });
        }
        Deliver(s.state->events.closed);
    }
    engine::LogInfo("simulated ads: full-screen ad closed");
    host.SetPaused(false);
}

void SimulatedAds::Core::Redraw() {
    if (engine::UiSystem* ui = engine::UiSystem::Of(host)) {
        // Layout comes before Draw so that text and nodes changed in this tick are placed before
        // they are drawn.
        ui->Layout();
        ui->Draw();
    }
}

SimulatedAds::SimulatedAds(engine::Host& host, Executor& mainThread, AdsSimulationSettings settings)
    : core_(std::make_shared<Core>(host, mainThread, std::move(settings))) {
    // The hooks hold a bare pointer to Core, which is valid because the destructor removes them
    // before core_ is released. Update fires due timers, Draw carries out a pause held back during
    // the frame, and the paused hook drives the running show.
    Core* core = core_.get();
    core->timerHook =
        host.AddPhaseHook(engine::FramePhase::Update, [core] { core->RunDueTimers(); });
    core->pauseHook = host.AddPhaseHook(engine::FramePhase::Draw, [core] {
        if (core->pausePending) core->Pause();
    });
    core->pausedHook = host.AddPausedHook([core] { core->Tick(); });
}

SimulatedAds::~SimulatedAds() {
    Core& core = *core_;
    core.host.RemovePhaseHook(core.timerHook);
    core.host.RemovePhaseHook(core.pauseHook);
    core.host.RemovePhaseHook(core.pausedHook);
    // An ad still on screen is taken down without reward or closed events, and the host is resumed
    // so that it does not stay paused with nothing left to wake it.
    if (core.show) {
        if (engine::Node* overlay = core.show->overlay.Get()) overlay->DestroyImmediate();
        core.show.reset();
        core.host.SetPaused(false);
    }
}

void SimulatedAds::SetAppPauseOnFullScreenAd(bool) {
    // The desktop pauses for every full-screen ad, as the phone platforms do by default.
}

void SimulatedAds::SetRaiseAdEventsOnMainThread(bool onMainThread) {
    // Affects events delivered from now on. Until this is called with true, handlers run on worker
    // threads.
    core_->raiseOnMainThread = onMainThread;
}

void SimulatedAds::SetRequestConfiguration(RequestConfiguration configuration) {
    engine::LogInfo("simulated ads: {} test devices configured",
                    configuration.testDeviceIds.size());
}

void SimulatedAds::Initialize(InitializationCallback onDone) {
    Core* core = core_.get();
    // The timer may hold a bare Core pointer because Core owns the timer list: the callback is run
    // by Core or destroyed with it.
    core->After(core->settings.initSeconds, [core, onDone = std::move(onDone)] {
        InitializationStatus status;
        status.adapters[std::string(kAdapterName)] =
            AdapterStatus{AdapterStatus::State::Ready, "Simulated network", 0};
        core->Deliver([onDone, status] {
            if (onDone) onDone(status);
        });
    });
}

namespace {

// Serves both full-screen kinds; the callback gets either an ad or an error, and the other one
// stays empty. The lambda stores the weak reference only to pass it to the ad. Capturing the
// shared pointer instead would make Core own itself through its timer list while the load waits.
template <class Ad, class Callback>
void Load(const std::shared_ptr<SimulatedAds::Core>& core, const std::string& adUnitId,
          std::int64_t valueMicros, Callback onDone) {
    SimulatedAds::Core* c = core.get();
    std::weak_ptr<SimulatedAds::Core> weak = core;
    c->After(c->settings.loadSeconds, [c, weak, adUnitId, valueMicros, onDone = std::move(onDone)] {
        std::shared_ptr<Ad> ad;
        std::optional<AdError> error;
        // Tested before Fill, so a request without an id uses up no random draw and leaves the
        // results of later loads unchanged.
        if (adUnitId.empty()) {
            error = AdError{kErrorInvalidRequest, "no ad unit id"};
        } else if (c->Fill()) {
            ad = std::make_shared<Ad>(weak, valueMicros);
        } else {
            error = AdError{SimulatedAds::kErrorNoFill, "no fill"};
        }
        c->Deliver([onDone, ad, error] {
            if (onDone) onDone(ad, error);
        });
    });
}

}  // namespace

void SimulatedAds::LoadInterstitial(const std::string& adUnitId, const AdRequest&,
                                    InterstitialLoadCallback onDone) {
    Load<SimulatedInterstitial>(core_, adUnitId, core_->settings.interstitialValueMicros,
                                std::move(onDone));
}

void SimulatedAds::LoadRewarded(const std::string& adUnitId, const AdRequest&,
                                RewardedLoadCallback onDone) {
    Load<SimulatedRewarded>(core_, adUnitId, core_->settings.rewardedValueMicros,
                            std::move(onDone));
}

AdSize SimulatedAds::FullWidthAdaptiveBannerSize() const {
    engine::Vector2 screen = engine::UiSystem::ScreenSizeOf(core_->host);
    int width = static_cast<int>(screen.x);
    // Adaptive banners are about an eighth of the width tall, within the phone formats' range.
    int height = std::clamp(static_cast<int>(std::lround(screen.x * 0.125f)), 50, 90);
    return {width, height};
}

std::unique_ptr<BannerView> SimulatedAds::CreateBannerView(const std::string& adUnitId, AdSize size,
                                                           AdPosition position) {
    return std::make_unique<SimulatedBanner>(core_, adUnitId, size, position);
}

bool SimulatedAds::IsShowingFullScreen() const {
    return core_->show.has_value();
}

}  // namespace platform
