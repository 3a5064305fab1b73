#pragma once

#include "platform/Executor.h"
#include "platform/Network.h"
#include "platform/WorkerThreads.h"

namespace platform {

// Ping through an unprivileged ICMP datagram socket, on a worker thread. Where the system does
// not let this user open one (net.ipv4.ping_group_range), the ping fails with that reason;
// nothing is retried and no privileged socket is tried. A ping still running when the pinger
// is destroyed is abandoned without an answer.
class IcmpPinger final : public Pinger {
public:
    explicit IcmpPinger(Executor& completions) : completions_(completions) {}

    void Ping(std::string address, std::chrono::milliseconds timeout,
              std::function<void(const PingResult&)> onDone) override;

    // The ping itself, on the calling thread; stop abandons it.
    static PingResult PingOnce(const std::string& address, std::chrono::milliseconds timeout,
                               std::stop_token stop = {});

private:
    Executor& completions_;
    WorkerThreads workers_;
};

}  // namespace platform
