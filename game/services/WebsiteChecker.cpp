/*
 * Requests one page and reports the outcome to analytics, with an extra event for the first check
 * of an install. StartWebsiteCheck remembers whether a check was reported before, and OnCheckDone
 * uses that memory after the request ends. The answer is posted to the main thread through a
 * handle, so it is dropped if the component is gone.
 */
#include "game/services/WebsiteChecker.h"

#include "engine/core/Handle.h"
#include "game/frame/events/AnalyticsLogger.h"
#include "game/frame/events/MainThreadDispatcher.h"
#include "game/services/LaunchServices.h"

namespace quillo {

void WebsiteChecker::StartWebsiteCheck() {
    result_ = WebsiteCheckResult::Unknown;
    const LaunchServices& services = LaunchServices::Current();
    // Read now because OnCheckDone sets the key before it decides on the first-check event.
    // Without preferences the check counts as a first one.
    firstReported_ = services.preferences && services.preferences->GetInt(kFirstReportKey, 0) == 1;
    engine::Handle<WebsiteChecker> self(this);
    // With no HTTP service the check ends as failed, through the same posted route.
    if (!services.http) {
        MainThreadDispatcher::Post([self] {
            if (self) self->OnCheckDone(false);
        });
        return;
    }
    platform::HttpRequest request;
    request.url = services.probes.pageUrl;
    request.timeout = services.probes.requestTimeout;
    services.http->Get(std::move(request), [self](const platform::HttpResult& result) {
        // An error status counts as an error of the request, as a page that did not load.
        const bool ok = result && result->IsSuccess();
        // Only the flag is carried over, so the posted task does not depend on the lifetime of the
        // result.
        MainThreadDispatcher::Post([self, ok] {
            if (self) self->OnCheckDone(ok);
        });
    });
}

void WebsiteChecker::OnCheckDone(bool ok) {
    if (const auto& preferences = LaunchServices::Current().preferences) {
        preferences->SetInt(kFirstReportKey, 1);
    }
    result_ = ok ? WebsiteCheckResult::NetworkReady : WebsiteCheckResult::NoNetwork;
    AnalyticsLogger::LogEvent(ok ? "WebsiteCheckSucceed" : "WebsiteCheckFailed");
    if (!firstReported_) {
        AnalyticsLogger::LogEvent(ok ? "FirstWebsiteCheckSucceed" : "FirstWebsiteCheckFailed");
    }
}

}  // namespace quillo
