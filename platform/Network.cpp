/*
 * Converts IP addresses between text and bytes through the system's inet functions and unwraps
 * IPv4 addresses carried inside IPv6 ones. Bytes are in network order.
 */
#include "platform/Network.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cstring>

namespace platform {

std::string IpAddress::ToString() const {
    char text[INET6_ADDRSTRLEN] = {};
    int af = family == AddressFamily::IPv4 ? AF_INET : AF_INET6;
    if (::inet_ntop(af, bytes.data(), text, sizeof text) == nullptr) return {};
    return text;
}

bool IpAddress::IsIPv4MappedIPv6() const {
    static constexpr std::uint8_t kPrefix[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
    return family == AddressFamily::IPv6 && std::equal(kPrefix, kPrefix + 12, bytes.begin());
}

IpAddress IpAddress::Unmapped() const {
    if (!IsIPv4MappedIPv6()) return *this;
    IpAddress v4;
    std::copy(bytes.begin() + 12, bytes.end(), v4.bytes.begin());
    return v4;
}

std::optional<IpAddress> ParseIpAddress(std::string_view text) {
    // inet_pton would stop at the zero byte and accept text with anything after it.
    if (text.find('\0') != std::string_view::npos) return std::nullopt;
    std::string copy(text);
    IpAddress address;
    if (::inet_pton(AF_INET, copy.c_str(), address.bytes.data()) == 1) return address;
    address.family = AddressFamily::IPv6;
    if (::inet_pton(AF_INET6, copy.c_str(), address.bytes.data()) == 1) return address;
    return std::nullopt;
}

}  // namespace platform
