/*
 * Carries the store's set-up answer to the game as a details object. The proxy receives the
 * response code and posts it to the main thread, where OnSetupFinished translates the code to a
 * name, reads the details for an OK or builds an error, and passes the result to the request's
 * callback.
 */
#include "game/services/InstallReferrerBridge.h"

#include <exception>
#include <utility>

#include "engine/core/Log.h"
#include "game/frame/events/MainThreadDispatcher.h"
#include "game/services/LaunchServices.h"
#include "platform/InstallReferrer.h"

namespace quillo {
namespace {

// Compared with the client's own name for a code, so the spelling must match its table exactly.
constexpr std::string_view kOk = "OK";
constexpr std::string_view kUnexpectedCode = "Unexpected response code arrived";

}  // namespace

void InstallReferrerStateListenerProxy::onInstallReferrerSetupFinished(int responseCode) {
    // The captured self keeps the proxy and its callback alive until the posted task has run, even
    // if a new request replaces the current listener meanwhile. The proxy must therefore be owned
    // by a shared_ptr, or shared_from_this throws.
    MainThreadDispatcher::Post([self = shared_from_this(), responseCode] {
        InstallReferrerBridge::OnSetupFinished(responseCode, self->callback_);
    });
}

platform::InstallReferrerClient* InstallReferrerBridge::GetClient() {
    return LaunchServices::Current().installReferrer.get();
}

const std::map<int, std::string>& InstallReferrerBridge::ResponseCodes() {
    // Turns the client's name-to-code list round, once, on first use. If two names share a code,
    // emplace keeps the first.
    static const std::map<int, std::string> codes = [] {
        std::map<int, std::string> byCode;
        for (const auto& [name, code] : platform::InstallReferrerClient::ResponseCodes()) {
            byCode.emplace(code, std::string(name));
        }
        return byCode;
    }();
    return codes;
}

std::optional<std::string_view> InstallReferrerBridge::ResponseCodeName(int responseCode) {
    auto found = ResponseCodes().find(responseCode);
    if (found == ResponseCodes().end()) return std::nullopt;
    // The view points into the static map, which does not change after it is built, so callers may
    // keep it.
    return found->second;
}

void InstallReferrerBridge::SetCurrentListener(
    std::shared_ptr<InstallReferrerStateListenerProxy> proxy) {
    currentListener_ = std::move(proxy);
}

void InstallReferrerBridge::OnSetupFinished(int responseCode,
                                            const InstallReferrerCallback& callback) {
    // Built first and handed over after, so a callback that throws is not called a second time
    // with that exception.
    std::optional<InstallReferrerDetails> result;
    try {
        const std::optional<std::string_view> name = ResponseCodeName(responseCode);
        // An empty name never equals kOk, so an unlisted code falls through to the last branch.
        if (name == kOk) {
            platform::InstallReferrerClient* client = GetClient();
            auto details = client ? client->GetInstallReferrer() : std::nullopt;
            if (!details) {
                engine::LogInfo("install referrer: the store has no details");
                return;
            }
            result = InstallReferrerDetails::Of(std::move(details->installReferrer),
                                                details->referrerClickTimestampSeconds,
                                                details->installBeginTimestampSeconds);
        } else if (name) {
            result = InstallReferrerDetails::Failed(responseCode);
        } else {
            result = InstallReferrerDetails::Failed(responseCode, std::string(kUnexpectedCode));
        }
    } catch (const std::exception& e) {
        // Keeps the service's code beside the message: if reading the details throws after an OK,
        // the error carries the OK code together with the exception's text.
        result = InstallReferrerDetails::Failed(responseCode, e.what());
    }
    if (callback) callback(*result);
}

}  // namespace quillo
