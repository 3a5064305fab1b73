#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Executor.h"
#include "platform/WorkerThreads.h"

namespace platform {

struct ReferrerDetails {
    std::string installReferrer;
    std::int64_t referrerClickTimestampSeconds = 0;
    std::int64_t installBeginTimestampSeconds = 0;
};

// The app store's install-referrer client.
class InstallReferrerClient {
public:
    // Response codes of the connection set-up.
    static constexpr int SERVICE_DISCONNECTED = -1;
    static constexpr int OK = 0;
    static constexpr int SERVICE_UNAVAILABLE = 1;
    static constexpr int FEATURE_NOT_SUPPORTED = 2;
    static constexpr int DEVELOPER_ERROR = 3;
    // The codes by name, as the client lists them.
    static const std::vector<std::pair<std::string_view, int>>& ResponseCodes();

    virtual ~InstallReferrerClient() = default;
    // Connects to the store; the set-up's response code comes through the executor. Throws
    // std::runtime_error when the connection cannot be started at all.
    virtual void StartConnection(std::function<void(int responseCode)> onSetupFinished) = 0;
    // After a set-up that answered OK: the details, none when the store has none. Throws
    // std::runtime_error when not connected.
    virtual std::optional<ReferrerDetails> GetInstallReferrer() = 0;
};

// Desktop: the answer comes from settings (by default the store does not offer the feature).
class SettingsInstallReferrer final : public InstallReferrerClient {
public:
    struct Settings {
        int responseCode = FEATURE_NOT_SUPPORTED;
        std::optional<ReferrerDetails> details;
    };

    SettingsInstallReferrer(Settings settings, Executor& completions);

    void StartConnection(std::function<void(int responseCode)> onSetupFinished) override;
    std::optional<ReferrerDetails> GetInstallReferrer() override;

private:
    Settings settings_;
    Executor& completions_;
    bool connected_ = false;
    WorkerThreads workers_;
};

}  // namespace platform
