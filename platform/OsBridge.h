#pragma once

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Error.h"

namespace platform {

struct MailRequest {
    std::string to;
    std::string subject;
    std::string body;
};

// What the operating system offers the app: opening addresses and mail, the device's name and
// the installed packages.
class OsBridge {
public:
    virtual ~OsBridge() = default;
    // Opens an https or mailto address in the system; anything else is refused.
    virtual std::expected<void, Error> OpenUrl(std::string_view url) = 0;
    // Opens a new mail in the system's mail program.
    virtual std::expected<void, Error> SendMail(const MailRequest& mail) = 0;
    virtual std::string DeviceName() const = 0;
    virtual std::vector<std::string> InstalledPackages() const = 0;

    // Exact comparison, as the phone's package manager does.
    bool IsPackageInstalled(std::string_view package) const;
};

// Refuses what the system must not be asked to open: other schemes, an https address without a
// host, blanks and control characters, overlong texts.
std::expected<void, Error> CheckOpenableUrl(std::string_view url);

// The mailto address of a mail, every field percent-encoded.
std::string MailtoUrl(const MailRequest& mail);

// Desktop: addresses open through xdg-open, started directly with the address as its one
// argument (never through a shell) and left running on its own.
class DesktopOsBridge final : public OsBridge {
public:
    struct Settings {
        std::filesystem::path opener = "xdg-open";  // a name looked up in PATH, or a path
        std::string deviceName;                     // empty: the machine's product name
        std::vector<std::string> installedPackages;
    };

    explicit DesktopOsBridge(Settings settings);

    std::expected<void, Error> OpenUrl(std::string_view url) override;
    std::expected<void, Error> SendMail(const MailRequest& mail) override;
    std::string DeviceName() const override { return deviceName_; }
    std::vector<std::string> InstalledPackages() const override {
        return settings_.installedPackages;
    }

private:
    Settings settings_;
    std::string deviceName_;
};

}  // namespace platform
