/*
 * Runs each blocking name lookup on a detached thread of its own and posts the answer to an
 * executor. The thread never touches the resolver itself: both hold one shared block with a mutex
 * and the executor pointer. The destructor clears that pointer, and a worker that finds it null
 * drops its answer.
 */
#include "platform/GetaddrinfoResolver.h"

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <thread>

namespace platform {

struct GetaddrinfoResolver::Shared {
    std::mutex mutex;
    Executor* completions = nullptr;  // null once the resolver is gone
};

GetaddrinfoResolver::GetaddrinfoResolver(Executor& completions)
    : shared_(std::make_shared<Shared>()) {
    shared_->completions = &completions;
}

GetaddrinfoResolver::~GetaddrinfoResolver() {
    // Waits for a worker that is posting right now; once this returns, no worker uses the executor
    // any more.
    std::lock_guard lock(shared_->mutex);
    shared_->completions = nullptr;
}

void GetaddrinfoResolver::Resolve(
    std::string host, std::function<void(std::expected<std::vector<IpAddress>, Error>)> onDone) {
    std::thread([shared = shared_, host = std::move(host), onDone = std::move(onDone)] {
        auto result = Lookup(host);
        // Locked only after the lookup, so a slow one cannot hold up the destructor, and held
        // through Post so the executor cannot go away between the check and the call.
        std::lock_guard lock(shared->mutex);
        if (shared->completions == nullptr) return;
        shared->completions->Post([onDone, result = std::move(result)] { onDone(result); });
    }).detach();
}

std::expected<std::vector<IpAddress>, Error> GetaddrinfoResolver::Lookup(const std::string& host) {
    // c_str() ends at the first zero byte, so a name holding one would be looked up cut short.
    if (host.empty() || host.find('\0') != std::string::npos) {
        return std::unexpected(Error{"no host name to resolve"});
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // Without a socket type, getaddrinfo lists the same address once per type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    int code = ::getaddrinfo(host.c_str(), nullptr, &hints, &found);
    if (code != 0) {
        return std::unexpected(Error{"cannot resolve " + host + ": " + ::gai_strerror(code)});
    }
    std::vector<IpAddress> addresses;
    for (addrinfo* entry = found; entry != nullptr; entry = entry->ai_next) {
        IpAddress address;
        if (entry->ai_family == AF_INET) {
            auto* v4 = reinterpret_cast<const sockaddr_in*>(entry->ai_addr);
            std::memcpy(address.bytes.data(), &v4->sin_addr, 4);
        } else if (entry->ai_family == AF_INET6) {
            auto* v6 = reinterpret_cast<const sockaddr_in6*>(entry->ai_addr);
            address.family = AddressFamily::IPv6;
            std::memcpy(address.bytes.data(), &v6->sin6_addr, 16);
        } else {
            continue;
        }
        if (std::ranges::find(addresses, address) == addresses.end()) addresses.push_back(address);
    }
    ::freeaddrinfo(found);
    return addresses;
}

}  // namespace platform
