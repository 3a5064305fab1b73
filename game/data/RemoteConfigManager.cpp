/*
 * Fetches remote values through the service, answers lookups by key and keeps two of the texts in
 * a file for the next launch. A successful fetch sets the shared flag that opens FetchedValue,
 * then queues the cache writes and the event. The plain getters ask the service at each call,
 * while the Cached ones answer from cache_, which LoadCache fills at start-up and Cache updates.
 * SetService has to come before FetchAsync for anything to be fetched, and AsyncInitialize has to
 * report before the cached texts are read.
 */
#include "game/data/RemoteConfigManager.h"

#include <chrono>
#include <utility>

#include "engine/BuildSecrets.h"
#include "engine/core/Log.h"
#include "game/config/AdStrategyManager.h"
#include "game/config/GlobalConfigManager.h"
#include "game/config/JsonUtil.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/events/MainThreadDispatcher.h"

namespace quillo {
namespace {

constexpr std::string_view kGlobalConfigKey = "GlobalConfig";
constexpr std::string_view kAdStrategyConfigKey = "AdStrategyConfig";
constexpr std::string_view kAdAreaConfigKey = "AdAreaConfig";
constexpr std::string_view kUpgradeConfigKey = "UpgradeConfig";
constexpr std::string_view kAdsLTVThresholdKey = "AdsLTVThreshold";
constexpr std::string_view kBackupIntervalKey = "GameDataAutoBackupIntervalMinutes";

std::unique_ptr<RemoteConfigManager>& Slot() {
    // A pointer in the static, so ResetInstance can empty it and the next Instance() builds a new
    // object.
    static std::unique_ptr<RemoteConfigManager> instance;
    return instance;
}

void PointSettingsAt(const IRemoteConfigSource* source) {
    GlobalConfigManager::Instance().SetRemoteConfigSource(source);
    AdStrategyManager::Instance().SetRemoteConfigSource(source);
}

}  // namespace

RemoteConfigManager& RemoteConfigManager::Instance() {
    if (!Slot()) {
        Slot() = std::make_unique<RemoteConfigManager>();
        PointSettingsAt(Slot().get());
    }
    return *Slot();
}

void RemoteConfigManager::ResetInstance() {
    if (!Slot()) return;
    // The settings providers were given a plain pointer to this object, so it is taken back before
    // the object is destroyed.
    PointSettingsAt(nullptr);
    Slot().reset();
}

RemoteConfigManager::RemoteConfigManager()
    : file_(std::make_unique<MessageFile>(kPath, engine::BuildSecrets::RemoteCacheKey)) {}

void RemoteConfigManager::SetService(std::shared_ptr<platform::RemoteConfigService> service) {
    service_ = std::move(service);
}

// --- Start-up ------------------------------------------------------------------------------

void RemoteConfigManager::AsyncInitialize(ReportCallback report) {
    // Without a file there is nothing to load: the report comes at once, on the calling thread,
    // and cache_ stays empty.
    if (!file_->Exists()) {
        report(*this, LaunchDepend::RemoteConfigManager);
        return;
    }
    // The report is posted only after LoadCache returns, so whoever waits for it finds cache_
    // settled. The lambda is mutable so that the callback can be moved on into the post.
    workers_.Run([this, report = std::move(report)](std::stop_token) mutable {
        LoadCache();
        MainThreadDispatcher::Post([this, report = std::move(report)]() {
            report(*this, LaunchDepend::RemoteConfigManager);
        });
    });
}

// --- Fetching ------------------------------------------------------------------------------

void RemoteConfigManager::FetchAsync() {
    if (!service_) {
        engine::LogWarning("Remote configuration: no service, nothing is fetched");
        return;
    }
    service_->FetchAsync(
        std::chrono::seconds(0),
        // Weak: the service must be able to go (and stop its worker) while a
        // fetch is still on its way.
        [service = std::weak_ptr(service_), fetch = fetch_, alive = std::weak_ptr<int>(alive_),
         self = this](const platform::FetchResult& result) {
            // The completion may run after the manager is gone: self is only passed along here,
            // and the shared fetch keeps the flag's memory valid.
            OnFetchCompleted(result, service, fetch, alive, self);
        });
}

void RemoteConfigManager::OnFetchCompleted(
    const platform::FetchResult& result,
    const std::weak_ptr<platform::RemoteConfigService>& weakService,
    const std::shared_ptr<FetchState>& fetch, std::weak_ptr<int> alive, RemoteConfigManager* self) {
    // Held for the rest of the function, so the service cannot go between GetInfo and
    // ActivateAsync.
    auto service = weakService.lock();
    if (!service) return;
    if (result.outcome != platform::FetchOutcome::Ok) {
        engine::LogWarning(
            "Remote configuration: the fetch {}{}",
            result.outcome == platform::FetchOutcome::Cancelled ? "was cancelled" : "failed: ",
            result.error);
        return;
    }
    // An Ok outcome is not enough: the service's own record of its last fetch must say success
    // too, or the flag stays as it was.
    const auto info = service->GetInfo();
    if (!info || info->lastFetchStatus != platform::LastFetchStatus::Success) {
        engine::LogWarning("Remote configuration: the fetch did not succeed");
        return;
    }
    service->ActivateAsync({});
    // Set before the posts, because both cache writes read through FetchedValue, which gives
    // nothing while the flag is false. It is never set back, so a later failed fetch leaves the
    // getters open.
    fetch->fetched.store(true);
    MainThreadDispatcher::Post([alive, self] {
        // alive_ goes with the manager, so once it has expired self must not be touched.
        if (!alive.expired()) self->CacheWatchDogConfig();
    });
    MainThreadDispatcher::Post([alive, self] {
        if (!alive.expired()) self->CacheUtmSourceConfig();
    });
    LumoEventBus::DispatchDeferred<EventID::OnRemoteConfigFetchSucceed>();
}

// --- Remote values -------------------------------------------------------------------------

std::optional<std::string> RemoteConfigManager::Value(std::string_view key) const {
    return service_ ? service_->GetString(key) : std::nullopt;
}

std::optional<std::string> RemoteConfigManager::FetchedValue(std::string_view key) const {
    return IsFetched() ? Value(key) : std::nullopt;
}

std::string RemoteConfigManager::GetGlobalConfig() const {
    return FetchedValue(kGlobalConfigKey).value_or("");
}

std::string RemoteConfigManager::GetAdStrategyConfig() const {
    return FetchedValue(kAdStrategyConfigKey).value_or("");
}

std::string RemoteConfigManager::GetAdAreaConfig() const {
    return FetchedValue(kAdAreaConfigKey).value_or("");
}

std::optional<std::string> RemoteConfigManager::GetUpgradeConfig() const {
    return FetchedValue(kUpgradeConfigKey);
}

std::optional<std::string> RemoteConfigManager::GetWatchDogConfig() const {
    return FetchedValue(kWatchDogConfigKey);
}

std::optional<std::string> RemoteConfigManager::GetUtmSourceConfig() const {
    return FetchedValue(kUtmSourceConfigKey);
}

std::optional<AdsLTVThresholdConfingWrapper> RemoteConfigManager::GetAdsLTVThreshold() const {
    const auto text = Value(kAdsLTVThresholdKey);
    if (!text) return std::nullopt;
    auto wrapper = JsonUtil::ToObject<AdsLTVThresholdConfingWrapper>(*text);
    if (!wrapper) {
        engine::LogWarning("Remote configuration: {} is unusable: {}", kAdsLTVThresholdKey,
                           wrapper.error().message);
        return std::nullopt;
    }
    return std::move(*wrapper);
}

std::int64_t RemoteConfigManager::GetGameDataAutoBackupIntervalMinutes() const {
    // The flag stays set when SetService later takes the service away, so both are tested.
    if (!IsFetched() || !service_) return kDefaultBackupIntervalMinutes;
    return service_->GetInt64(kBackupIntervalKey).value_or(kDefaultBackupIntervalMinutes);
}

// --- Cache ---------------------------------------------------------------------------------

void RemoteConfigManager::LoadCache() {
    Lumora::Proto::PRemoteConfigCache stored;
    // Only a whole parse replaces cache_. After a missing, damaged or unreadable file at start-up
    // it stays nullopt, and SaveCache writes nothing until Cache has created it.
    if (file_->Read(stored, "cached remote values cleared") == MessageFile::ReadOutcome::Ok)
        cache_ = std::move(stored);
}

void RemoteConfigManager::SaveCache() {
    if (cache_) file_->Write(*cache_);
}

void RemoteConfigManager::CacheWatchDogConfig() {
    Cache(kWatchDogConfigKey, GetWatchDogConfig(), true);
}

void RemoteConfigManager::CacheUtmSourceConfig() {
    Cache(kUtmSourceConfigKey, GetUtmSourceConfig(), false);
}

void RemoteConfigManager::Cache(std::string_view key, std::optional<std::string> text,
                                bool keepOnEmpty) {
    // For a fetched "" the WatchDogConfig call (keepOnEmpty true) returns here and the old text
    // stays, while the UtmSourceConfig call (false) goes on and stores "".
    if (!text || (keepOnEmpty && text->empty())) return;
    if (!cache_) cache_.emplace();
    Lumora::Proto::PConfigItem* item = nullptr;
    // An entry with this key is overwritten in place, so repeated fetches do not pile up entries
    // for the same key.
    for (auto& entry : *cache_->mutable_config_items()) {
        if (entry.key() == key) {
            item = &entry;
            break;
        }
    }
    if (!item) {
        item = cache_->add_config_items();
        item->set_key(std::string(key));
    }
    item->set_value(std::move(*text));
    // Rewrites the whole message, so the entry of the other key goes along unchanged.
    SaveCache();
}

// No cache, an unknown key and a stored empty text all look the same to the caller.
std::string RemoteConfigManager::Cached(std::string_view key) const {
    if (!cache_) return "";
    for (const auto& entry : cache_->config_items())
        if (entry.key() == key) return entry.value();
    return "";
}

std::string RemoteConfigManager::GetCachedWatchDogConfig() const {
    return Cached(kWatchDogConfigKey);
}

std::string RemoteConfigManager::GetCachedUtmSourceConfig() const {
    return Cached(kUtmSourceConfigKey);
}

}  // namespace quillo
