#pragma once

#include <string_view>

#include "engine/core/Component.h"

namespace quillo {

enum class WebsiteCheckResult { Unknown = 0, NoNetwork = 1, NetworkReady = 2 };

// Reports whether an HTTPS page loads ("WebsiteCheckSucceed" or "WebsiteCheckFailed"), and the
// first check of the install once more ("FirstWebsiteCheck..."). Changes nothing in the game. On
// the keep-alive object; main thread only (the answer is posted here first).
class WebsiteChecker final : public engine::Component {
public:
    // Engine preference: 1 once a check has been reported on this install.
    static constexpr std::string_view kFirstReportKey = "KEY_FIRST_WEBCHECK_REPORT";

    WebsiteCheckResult CheckResult() const { return result_; }

    void StartWebsiteCheck();
    // The page request has ended; ok when it reported no error.
    void OnCheckDone(bool ok);

private:
    WebsiteCheckResult result_ = WebsiteCheckResult::Unknown;
    bool firstReported_ = false;
};

}  // namespace quillo
