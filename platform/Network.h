#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Error.h"

namespace platform {

// ---- HTTP

struct HttpRequest {
    static constexpr std::chrono::milliseconds kDefaultTimeout{20000};
    static constexpr std::size_t kDefaultMaxBodyBytes = 1u << 20;

    std::string url;
    // The whole request must end within this; zero or less takes the default.
    std::chrono::milliseconds timeout = kDefaultTimeout;
    // A longer body fails the request instead of growing without bound.
    std::size_t maxBodyBytes = kDefaultMaxBodyBytes;
};

struct HttpResponse {
    long status = 0;
    std::string body;
    bool IsSuccess() const { return status >= 200 && status < 300; }
};

enum class HttpErrorKind { InvalidUrl, Connect, Timeout, Tls, BodyTooLarge, Other };

struct HttpError {
    HttpErrorKind kind = HttpErrorKind::Other;
    std::string message;
};

using HttpResult = std::expected<HttpResponse, HttpError>;

// An answered request is a response, whatever its status; transport failures are errors.
class HttpClient {
public:
    virtual ~HttpClient() = default;
    // The answer comes through the client's executor.
    virtual void Get(HttpRequest request, std::function<void(const HttpResult&)> onDone) = 0;
};

// ---- Addresses and name resolution

enum class AddressFamily { IPv4, IPv6 };

struct IpAddress {
    AddressFamily family = AddressFamily::IPv4;
    std::array<std::uint8_t, 16> bytes{};  // the first 4 for IPv4

    std::string ToString() const;
    // ::ffff:a.b.c.d
    bool IsIPv4MappedIPv6() const;
    // The IPv4 address inside a mapped one; the address itself otherwise.
    IpAddress Unmapped() const;
    bool operator==(const IpAddress&) const = default;
};

// A numeric IPv4 or IPv6 address text; none for anything else (host names included).
std::optional<IpAddress> ParseIpAddress(std::string_view text);

class Resolver {
public:
    virtual ~Resolver() = default;
    // Every address of the host, each once, in the system's order; the answer comes through
    // the executor.
    virtual void Resolve(
        std::string host,
        std::function<void(std::expected<std::vector<IpAddress>, Error>)> onDone) = 0;
};

// ---- Ping

using PingResult = std::expected<std::chrono::milliseconds, Error>;

class Pinger {
public:
    virtual ~Pinger() = default;
    // One echo request to a numeric address; the round-trip time, or why there is none. The
    // answer comes through the executor.
    virtual void Ping(std::string address, std::chrono::milliseconds timeout,
                      std::function<void(const PingResult&)> onDone) = 0;
};

}  // namespace platform
