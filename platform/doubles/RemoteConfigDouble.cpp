/*
 * Moves values through three stages: server_ as set by the test, fetched_ as copied by an Ok
 * fetch, and active_ as read by GetString. The fetch and activate answers do the moving, possibly
 * on a worker thread, so mutex_ guards the three maps and info_.
 */
#include "platform/doubles/RemoteConfigDouble.h"

namespace platform {

void RemoteConfigDouble::SetServerValue(const std::string& key, const std::string& value) {
    std::lock_guard lock(mutex_);
    server_[key] = value;
}

void RemoteConfigDouble::RemoveServerValue(const std::string& key) {
    std::lock_guard lock(mutex_);
    server_.erase(key);
}

void RemoteConfigDouble::SetActiveValue(const std::string& key, const std::string& value) {
    std::lock_guard lock(mutex_);
    active_[key] = value;
}

void RemoteConfigDouble::FetchAsync(std::chrono::seconds cacheExpiry,
                                    std::function<void(const FetchResult&)> onDone) {
    ++fetches_;
    lastExpiry_ = cacheExpiry;
    fetchAnswers_.Answer([this, onDone = std::move(onDone), result = fetchResult_] {
        {
            std::lock_guard lock(mutex_);
            if (result.outcome == FetchOutcome::Ok) {
                // Copied when the answer runs, so server values set after FetchAsync but before
                // its answer are included, while the result was fixed at the call.
                fetched_ = server_;
                info_ = infoAfterOk_;
            } else if (result.outcome == FetchOutcome::Error) {
                info_ = FetchInfo{LastFetchStatus::Failure};
            }
        }
        // Called with the lock released, since onDone may call GetString or GetInfo, which take
        // the same non-recursive mutex.
        onDone(result);
    });
}

std::optional<FetchInfo> RemoteConfigDouble::GetInfo() const {
    std::lock_guard lock(mutex_);
    return info_;
}

void RemoteConfigDouble::ActivateAsync(std::function<void(bool activated)> onDone) {
    ++activations_;
    activateAnswers_.Answer([this, onDone = std::move(onDone)] {
        bool activated = false;
        {
            std::lock_guard lock(mutex_);
            // A second activation without a new Ok fetch finds fetched_ empty, answers false and
            // leaves active_ alone.
            if (fetched_) {
                active_ = std::move(*fetched_);
                fetched_.reset();
                activated = true;
            }
        }
        if (onDone) onDone(activated);
    });
}

std::optional<std::string> RemoteConfigDouble::GetString(std::string_view key) const {
    std::lock_guard lock(mutex_);
    auto it = active_.find(key);
    if (it == active_.end()) return std::nullopt;
    return it->second;
}

}  // namespace platform
