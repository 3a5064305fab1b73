/*
 * Starts a device watchdog on a random share of launches, feeds it from the frame loop and polls
 * it for freeze reports. StartWatchDog reads the cached settings, then ApplyConfig draws once and
 * may call CreateWatchDog, which hooks the heartbeat and starts the timer behind PollReport. The
 * table has to be loaded before that, because ApplyConfig stays off without a row and does not
 * decide twice. A report can end in a restart, and a time mark on disk tells the next run about
 * it.
 */
#include "game/data/WatchDogManager.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "game/config/AppRestarter.h"
#include "game/config/DataPath.h"
#include "game/config/JsonUtil.h"
#include "game/config/RandomUtil.h"
#include "game/config/RemoteValue.h"
#include "game/config/TableAssetLoad.h"
#include "game/data/LocalCalendar.h"
#include "game/data/RemoteConfigManager.h"
#include "game/frame/events/AnalyticsLogger.h"
#include "game/frame/events/LumoEventBus.h"

namespace quillo {
namespace {

// At one poll every 2 s this lasts about 2,300 days, so the timer does not run out within a
// session.
constexpr int kPollRepeats = 100000000;

// A function-local static, so it is built on first use; ResetInstance empties it and the next
// Instance() call fills it again.
std::unique_ptr<WatchDogManager>& Slot() {
    static std::unique_ptr<WatchDogManager> instance;
    return instance;
}

// UTC, so that a change of time zone between two runs does not alter the age of a restart mark.
std::int64_t UtcMillisNow() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               LocalCalendar::Wall().UtcNow().time_since_epoch())
        .count();
}

}  // namespace

WatchDogManager& WatchDogManager::Instance() {
    if (!Slot()) Slot() = std::make_unique<WatchDogManager>(&LoadTableAssetAsync);
    return *Slot();
}

void WatchDogManager::ResetInstance() {
    Slot().reset();
}

WatchDogManager::WatchDogManager(AsyncAssetLoad load) : TableLaunchModule(std::move(load)) {
    fetchListener_ = LumoEventBus::Instance().AddListener<EventID::OnRemoteConfigFetchSucceed>(
        this, &WatchDogManager::OnRemoteConfigFetched);
}

WatchDogManager::~WatchDogManager() {
    // The listener and the poll timer both hold a raw pointer to this object, so both must be
    // stopped before it goes.
    fetchListener_->Unregister();
    pollTimer_.Kill();
    // At process exit the host may already be gone, and its hooks with it.
    if (heartbeatHook_ && engine::Host::Current() == heartbeatHost_)
        heartbeatHost_->RemovePhaseHook(heartbeatHook_);
}

void WatchDogManager::OnTableLoaded(bool) {
    const auto& table = GetTable();
    // Points into the table now held, so it must be set again on each load or it would dangle. An
    // empty or missing table gives null, which ApplyConfig takes as a reason to stay off.
    row_ = table && !table->DataList().empty() ? &table->DataList().front() : nullptr;
}

// --- Settings ------------------------------------------------------------------------------

void WatchDogManager::StartWatchDog() {
    LoadConfig();
    ApplyConfig();
}

void WatchDogManager::LoadConfig() {
    LoadConfig(RemoteConfigManager::Instance().GetCachedWatchDogConfig());
}

void WatchDogManager::LoadConfig(std::string_view text) {
    if (text.empty()) return;
    auto parsed = JsonUtil::Parse(text);
    if (!parsed) {
        engine::LogWarning("WatchDogConfig: {}; the earlier settings stay", parsed.error().message);
        return;
    }
    // A parse that succeeds without a value passes this check and empties settings_ below, so the
    // table values apply then too.
    if (*parsed && !(*parsed)->is_object()) {
        engine::LogWarning("WatchDogConfig: not a JSON object; the table values apply");
        settings_.reset();
        return;
    }
    settings_ = std::move(*parsed);
}

// Picks the source for this one key, so a missing or malformed key falls back to the table while
// its neighbours stay remote. The range applies to both sources: a remote check_interval of 50
// becomes 100. With neither a remote value nor a row the value is 0, which the clamp lifts to low.
int WatchDogManager::Parameter(std::string_view key, std::int32_t (WatchDogRow::*field)() const,
                               int low, int high) const {
    const nlohmann::json* settings = settings_ ? &*settings_ : nullptr;
    int value = 0;
    if (auto remote = RemoteValue<std::int32_t>(settings, key)) {
        value = *remote;
    } else {
        if (HoldsUnusableValue<std::int32_t>(settings, key))
            engine::LogWarning("WatchDogConfig: \"{}\" is not an integer; the table value applies",
                               key);
        value = row_ ? (row_->*field)() : 0;
    }
    const int clamped = std::clamp(value, low, high);
    if (clamped != value) engine::LogWarning("Watchdog: {} {} is taken as {}", key, value, clamped);
    return clamped;
}

int WatchDogManager::GetProbability() const {
    return Parameter("probability", &WatchDogRow::probability, kMinProbability, kMaxProbability);
}

int WatchDogManager::GetCheckInterval() const {
    return Parameter("check_interval", &WatchDogRow::checkInterval, kMinCheckIntervalMs,
                     kMaxCheckIntervalMs);
}

int WatchDogManager::GetTimeoutCheckDuration() const {
    return Parameter("timeout_check_duration", &WatchDogRow::timeoutCheckDuration, kMinTimeoutMs,
                     kMaxTimeoutMs);
}

void WatchDogManager::ApplyConfig() {
    if (applied_) return;
    // Set before the row check, so a call without a table also uses up this launch's one decision.
    applied_ = true;
    if (!row_) {
        engine::LogWarning("Watchdog: the watchdog table is not loaded; it stays off");
        return;
    }
    const int draw = RandomUtil::Range(0, 99);
    probability_ = GetProbability();
    checkInterval_ = GetCheckInterval();
    timeout_ = GetTimeoutCheckDuration();
    // The draw lies within 0 to 99: a probability of 0 never starts the watchdog, 100 always asks
    // for it, and 30 does so for draws 0 to 29. The three values are stored even when the draw
    // fails.
    if (draw < *probability_) CreateWatchDog(*timeout_, *checkInterval_);
}

// --- Running -------------------------------------------------------------------------------

void WatchDogManager::CreateWatchDog(int timeoutMs, int checkIntervalMs) {
    // A second call would otherwise add another hook and another timer.
    if (running_) return;
    engine::Host* host = engine::Host::Current();
    if (!watchDog_ || !host) {
        engine::LogWarning("Watchdog: {}; it stays off",
                           watchDog_ ? "no frame loop" : "no device watchdog");
        return;
    }
    watchDog_->Create(timeoutMs, checkIntervalMs);
    watchDog_->Start();
    running_ = true;
    // Remembered so that the destructor removes the hook only from the host that gave it.
    heartbeatHost_ = host;
    // The hook owns a share of the watchdog, so a heartbeat does not depend on this manager or on
    // a later SetWatchDog.
    heartbeatHook_ = host->AddPhaseHook(engine::FramePhase::Update,
                                        [watchDog = watchDog_] { watchDog->Heartbeat(); });
    pollTimer_ = engine::DelayedCall(
        kPollSeconds, [this] { PollReport(); }, true);
    pollTimer_.SetLoops(kPollRepeats);
}

void WatchDogManager::PollReport() {
    if (!running_) return;
    const std::string report = watchDog_->GetReport();
    if (report.empty()) return;
    watchDog_->ReportSent();
    engine::LogException("{}", report);
    AnalyticsLogger::LogEvent("WatchDogCatch");
    if (RestartedByWatchDogRecently()) {
        engine::LogWarning(
            "Watchdog: this run was itself started by a watchdog restart less than {} s ago; "
            "no second restart",
            kRestartLoopWindow.count());
        return;
    }
    // The mark has to be on disk before the restart, or the next run could not find it. If the
    // restart fails the mark remains, and a further report within 60 s is logged without another
    // attempt.
    MarkRestart();
    // A failed restart is logged by the restarter; the app then runs on.
    (void)AppRestarter::Restart();
}

void WatchDogManager::GenerateANROnMainThreadTEST() {
    if (watchDog_) watchDog_->GenerateANROnMainThreadTEST();
}

// --- Restart loop guard --------------------------------------------------------------------

std::filesystem::path WatchDogManager::RestartMarkPath() const {
    return DataPath::Root() / kRestartMarkFile;
}

bool WatchDogManager::RestartedByWatchDogRecently() const {
    const auto bytes = engine::ReadWholeFile(RestartMarkPath(), 64);
    if (!bytes) return false;
    const std::string_view text = engine::AsText(*bytes);
    std::int64_t markedAt = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), markedAt);
    // The whole text must be one number. A damaged mark, even one with a trailing line break,
    // counts as none, so a restart stays allowed.
    if (error != std::errc() || end != text.data() + text.size()) return false;
    const std::int64_t since = UtcMillisNow() - markedAt;
    // In milliseconds the window is 60,000: a mark 45,000 old is recent, one exactly 60,000 old is
    // not.
    const std::int64_t window =
        std::chrono::duration_cast<std::chrono::milliseconds>(kRestartLoopWindow).count();
    // A mark from the future (the clock was set back) counts as recent only within the window.
    return since > -window && since < window;
}

void WatchDogManager::MarkRestart() const {
    // Plain decimal digits, the form RestartedByWatchDogRecently parses. A failed write does not
    // hold up the restart.
    const std::string text = std::to_string(UtcMillisNow());
    (void)engine::ReplaceFileAtomically(RestartMarkPath(), engine::AsBytes(text),
                                        engine::FolderSync::On);
}

}  // namespace quillo
