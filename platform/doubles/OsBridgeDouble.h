#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/OsBridge.h"

namespace platform {

// Records what would be opened. It refuses what the desktop refuses, and can be made to fail
// like a phone without a browser or mail program.
class OsBridgeDouble final : public OsBridge {
public:
    void SetFailure(std::optional<Error> failure) { failure_ = std::move(failure); }
    void SetDeviceName(std::string name) { deviceName_ = std::move(name); }
    void SetInstalledPackages(std::vector<std::string> packages) {
        packages_ = std::move(packages);
    }

    const std::vector<std::string>& OpenedUrls() const { return opened_; }
    const std::vector<MailRequest>& Mails() const { return mails_; }

    std::expected<void, Error> OpenUrl(std::string_view url) override {
        if (auto allowed = CheckOpenableUrl(url); !allowed) return allowed;
        if (failure_) return std::unexpected(*failure_);
        opened_.emplace_back(url);
        return {};
    }
    std::expected<void, Error> SendMail(const MailRequest& mail) override {
        if (failure_) return std::unexpected(*failure_);
        mails_.push_back(mail);
        return {};
    }
    std::string DeviceName() const override { return deviceName_; }
    std::vector<std::string> InstalledPackages() const override { return packages_; }

private:
    std::optional<Error> failure_;
    std::string deviceName_ = "Test Device";
    std::vector<std::string> packages_;
    std::vector<std::string> opened_;
    std::vector<MailRequest> mails_;
};

}  // namespace platform
