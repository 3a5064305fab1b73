/*
 * Runs two address probes and a name lookup and boils them down to analytics events, one for the
 * pair of probes and one for the lookup. Answers are judged where they arrive and then posted to
 * the main thread, where the results are stored, so the fields need no lock. A missing HTTP
 * service is reported as nothing found, whereas a missing resolver or a failed lookup sends no DNS
 * event.
 */
#include "game/services/ClientIPManager.h"

#include <optional>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "game/frame/events/AnalyticsLogger.h"
#include "game/frame/events/MainThreadDispatcher.h"
#include "game/services/LaunchServices.h"

namespace quillo {
namespace {

// For " ab\n" the first kept index is 1 and the last is 2, so the length is 2 - 1 + 1 = 2. Text of
// blanks alone gives an empty view. The result points into the caller's text and must not outlive
// it.
std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The echo service's answer is the address alone; anything else finds none.
bool FoundAddress(const platform::HttpResult& result, platform::AddressFamily family) {
    // A transport error and an unsuccessful HTTP status both count as no address.
    if (!result || !result->IsSuccess()) return false;
    std::optional<platform::IpAddress> address = platform::ParseIpAddress(Trimmed(result->body));
    // The family must match, so an IPv4 answer to the IPv6 probe does not count as an IPv6
    // address.
    return address && address->family == family;
}

}  // namespace

void ClientIPManager::StartGetIP() {
    StartIpProbe(platform::AddressFamily::IPv4);
    StartIpProbe(platform::AddressFamily::IPv6);
    StartHostLookup();
}

void ClientIPManager::StartIpProbe(platform::AddressFamily family) {
    const bool v4 = family == platform::AddressFamily::IPv4;
    (v4 ? ipv4Done_ : ipv6Done_) = false;
    (v4 ? ipv4Found_ : ipv6Found_) = false;
    engine::Handle<ClientIPManager> self(this);
    const LaunchServices& services = LaunchServices::Current();
    if (!services.http) {
        // Takes the same route as a real answer, so the pair still completes and is reported.
        MainThreadDispatcher::Post([self, family] {
            if (self) self->OnIpProbeDone(family, false);
        });
        return;
    }
    platform::HttpRequest request;
    request.url = v4 ? services.probes.ipv4EchoUrl : services.probes.ipv6EchoUrl;
    request.timeout = services.probes.requestTimeout;
    services.http->Get(std::move(request), [self, family](const platform::HttpResult& result) {
        // Worked out here because only the yes or no is needed later; the response, passed by
        // reference, is not carried into the posted call.
        const bool found = FoundAddress(result, family);
        MainThreadDispatcher::Post([self, family, found] {
            if (self) self->OnIpProbeDone(family, found);
        });
    });
}

void ClientIPManager::OnIpProbeDone(platform::AddressFamily family, bool found) {
    if (family == platform::AddressFamily::IPv4) {
        ipv4Found_ = found;
        ipv4Done_ = true;
    } else {
        ipv6Found_ = found;
        ipv6Done_ = true;
    }
    ReportIpResult();
}

void ClientIPManager::ReportIpResult() {
    // The probes may finish in either order, and the first to do so stops here. If IPv4 is found
    // and IPv6 then fails, the second call logs IPIFY_IPV4.
    if (!ipv4Done_ || !ipv6Done_) return;
    if (ipv4Found_ && ipv6Found_) {
        AnalyticsLogger::LogEvent("IPIFY_IPV4_IPV6");
    } else if (ipv4Found_) {
        AnalyticsLogger::LogEvent("IPIFY_IPV4");
    } else if (ipv6Found_) {
        AnalyticsLogger::LogEvent("IPIFY_IPV6");
    } else {
        AnalyticsLogger::LogEvent("IPIFY_UNKNOWN");
    }
}

void ClientIPManager::StartHostLookup() {
    const LaunchServices& services = LaunchServices::Current();
    if (!services.resolver) return;
    engine::Handle<ClientIPManager> self(this);
    services.resolver->Resolve(
        services.probes.hostName,
        [self](std::expected<std::vector<platform::IpAddress>, platform::Error> result) {
            if (!result) {
                engine::LogInfo("network: name lookup failed: {}", result.error().message);
                return;
            }
            MainThreadDispatcher::Post([self, addresses = std::move(*result)] {
                if (self) self->OnHostResolved(addresses);
            });
        });
}

void ClientIPManager::OnHostResolved(const std::vector<platform::IpAddress>& addresses) {
    // Cleared first so that a repeated lookup does not add to the earlier addresses.
    dnsIPv4_.clear();
    dnsIPv6_.clear();
    for (const platform::IpAddress& address : addresses) {
        // Tested before the family, so that a mapped address is not listed as IPv6. One mapped and
        // one plain IPv6 address fill both lists and give DNS_IPV4_IPV6.
        if (address.IsIPv4MappedIPv6()) {
            dnsIPv4_.push_back(address.Unmapped().ToString());
        } else if (address.family == platform::AddressFamily::IPv4) {
            dnsIPv4_.push_back(address.ToString());
        } else {
            dnsIPv6_.push_back(address.ToString());
        }
    }
    ReportDnsResult();
}

void ClientIPManager::ReportDnsResult() {
    if (!dnsIPv4_.empty() && !dnsIPv6_.empty()) {
        AnalyticsLogger::LogEvent("DNS_IPV4_IPV6");
    } else if (!dnsIPv4_.empty()) {
        AnalyticsLogger::LogEvent("DNS_IPV4");
    } else if (!dnsIPv6_.empty()) {
        AnalyticsLogger::LogEvent("DNS_IPV6");
    } else {
        // Reached only when the lookup succeeded with an empty address list.
        AnalyticsLogger::LogEvent("DNS_UNKNOWN");
    }
}

}  // namespace quillo
