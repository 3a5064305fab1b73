#pragma once

#include <map>
#include <mutex>

#include "platform/RemoteConfig.h"
#include "platform/doubles/Answerer.h"

namespace platform {

// Remote configuration with values set by the test. A fetch answers with the set result; an Ok
// fetch takes the server values and records the set fetch information (Success unless told
// otherwise). Activation makes them active when its own answer comes.
class RemoteConfigDouble final : public RemoteConfigService {
public:
    explicit RemoteConfigDouble(Executor& completions, const engine::Clock* clock = nullptr)
        : fetchAnswers_(completions, clock), activateAnswers_(completions, clock) {}

    Answerer& FetchAnswers() { return fetchAnswers_; }
    Answerer& ActivateAnswers() { return activateAnswers_; }

    // What the next fetches find on the "server".
    void SetServerValue(const std::string& key, const std::string& value);
    void RemoveServerValue(const std::string& key);
    // Makes a value active at once, as if fetched and activated earlier.
    void SetActiveValue(const std::string& key, const std::string& value);
    void SetFetchResult(FetchResult result) { fetchResult_ = std::move(result); }
    // The fetch information an Ok fetch leaves; none simulates a service that reports none.
    void SetInfoAfterOkFetch(std::optional<FetchInfo> info) { infoAfterOk_ = info; }

    int FetchCount() const { return fetches_; }
    std::chrono::seconds LastCacheExpiry() const { return lastExpiry_; }
    int ActivateCount() const { return activations_; }

    void FetchAsync(std::chrono::seconds cacheExpiry,
                    std::function<void(const FetchResult&)> onDone) override;
    std::optional<FetchInfo> GetInfo() const override;
    void ActivateAsync(std::function<void(bool activated)> onDone) override;
    std::optional<std::string> GetString(std::string_view key) const override;

private:
    using Values = std::map<std::string, std::string, std::less<>>;

    FetchResult fetchResult_;
    std::optional<FetchInfo> infoAfterOk_ = FetchInfo{LastFetchStatus::Success};
    int fetches_ = 0;
    int activations_ = 0;
    std::chrono::seconds lastExpiry_{-1};
    mutable std::mutex mutex_;  // answers may come on a worker
    Values server_;
    std::optional<Values> fetched_;
    Values active_;
    std::optional<FetchInfo> info_;
    Answerer fetchAnswers_;
    Answerer activateAnswers_;
};

}  // namespace platform
