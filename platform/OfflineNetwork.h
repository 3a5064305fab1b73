#pragma once

#include <memory>

#include "platform/Executor.h"
#include "platform/Network.h"

namespace platform {

// A machine without a network: every request, lookup and ping fails at once, through the
// executor. For runs that must never reach outside hosts (the tests of the whole app, CI).
class OfflineHttpClient final : public HttpClient {
public:
    explicit OfflineHttpClient(Executor& completions) : completions_(completions) {}
    void Get(HttpRequest, std::function<void(const HttpResult&)> onDone) override {
        completions_.Post([onDone = std::move(onDone)] {
            onDone(std::unexpected(HttpError{HttpErrorKind::Connect, "offline"}));
        });
    }

private:
    Executor& completions_;
};

class OfflineResolver final : public Resolver {
public:
    explicit OfflineResolver(Executor& completions) : completions_(completions) {}
    void Resolve(
        std::string host,
        std::function<void(std::expected<std::vector<IpAddress>, Error>)> onDone) override {
        completions_.Post([onDone = std::move(onDone), host = std::move(host)] {
            onDone(std::unexpected(Error{"offline: " + host + " not looked up"}));
        });
    }

private:
    Executor& completions_;
};

class OfflinePinger final : public Pinger {
public:
    explicit OfflinePinger(Executor& completions) : completions_(completions) {}
    void Ping(std::string, std::chrono::milliseconds,
              std::function<void(const PingResult&)> onDone) override {
        completions_.Post(
            [onDone = std::move(onDone)] { onDone(std::unexpected(Error{"offline"})); });
    }

private:
    Executor& completions_;
};

}  // namespace platform
