#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "platform/Network.h"

namespace quillo {

// Reports whether the device has a public IPv4 and/or IPv6 address (asked of two address-echo
// services) and what the name lookup of a well-known host returns. Changes nothing in the game.
// On the keep-alive object; main thread only (every answer is posted here first).
class ClientIPManager final : public engine::Component {
public:
    // The two address probes side by side, and the name lookup.
    void StartGetIP();

    bool IsIPv4Done() const { return ipv4Done_; }
    bool IsIPv4Found() const { return ipv4Found_; }
    bool IsIPv6Done() const { return ipv6Done_; }
    bool IsIPv6Found() const { return ipv6Found_; }
    const std::vector<std::string>& DnsIPv4Addresses() const { return dnsIPv4_; }
    const std::vector<std::string>& DnsIPv6Addresses() const { return dnsIPv6_; }

    // Sorts the addresses of the host into the two lists, IPv4 inside IPv6 as IPv4, and reports.
    void OnHostResolved(const std::vector<platform::IpAddress>& addresses);

private:
    void StartIpProbe(platform::AddressFamily family);
    void OnIpProbeDone(platform::AddressFamily family, bool found);
    // Once both probes are done: one event for the pair.
    void ReportIpResult();
    void ReportDnsResult();
    void StartHostLookup();

    bool ipv4Done_ = false;
    bool ipv4Found_ = false;
    bool ipv6Done_ = false;
    bool ipv6Found_ = false;
    std::vector<std::string> dnsIPv4_;
    std::vector<std::string> dnsIPv6_;
};

}  // namespace quillo
