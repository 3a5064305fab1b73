#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/services/InstallReferrerDetails.h"

namespace platform {
class InstallReferrerClient;
}  // namespace platform

namespace quillo {

using InstallReferrerCallback = std::function<void(const InstallReferrerDetails&)>;

// Stands in for the client's state listener during one request: the set-up answer may come on
// any thread, so it only hands the handling to the main thread.
class InstallReferrerStateListenerProxy final
    : public std::enable_shared_from_this<InstallReferrerStateListenerProxy> {
public:
    explicit InstallReferrerStateListenerProxy(InstallReferrerCallback callback)
        : callback_(std::move(callback)) {}

    void onInstallReferrerSetupFinished(int responseCode);

private:
    InstallReferrerCallback callback_;
};

// The game's side of the store's install-referrer client: the client, the listener of the
// current request and the names of the response codes. Main thread only.
class InstallReferrerBridge {
public:
    // The installed client (LaunchServices); null without one.
    static platform::InstallReferrerClient* GetClient();
    // The client's name of a response code; none for a code it does not list.
    static std::optional<std::string_view> ResponseCodeName(int responseCode);
    // Held until the next request replaces it.
    static void SetCurrentListener(std::shared_ptr<InstallReferrerStateListenerProxy> proxy);
    // The set-up has finished with this code: reads the details or builds the error, then calls
    // back once.
    static void OnSetupFinished(int responseCode, const InstallReferrerCallback& callback);

private:
    static const std::map<int, std::string>& ResponseCodes();

    static inline std::shared_ptr<InstallReferrerStateListenerProxy> currentListener_;
};

}  // namespace quillo
