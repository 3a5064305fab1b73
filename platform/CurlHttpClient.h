#pragma once

#include <functional>

#include "platform/Executor.h"
#include "platform/Network.h"
#include "platform/WorkerThreads.h"

namespace platform {

// HTTP through libcurl, one worker thread per request. Certificates and host names are always
// verified; only http and https are spoken, and redirects (at most 5) only go to https. Requests
// still running when the client is destroyed are aborted at once and get no answer: the host
// name is looked up on a thread of its own that is never waited for (a lookup cannot be
// interrupted), and the transfer wakes as soon as it is told to stop.
class CurlHttpClient final : public HttpClient {
public:
    using NameLookup =
        std::function<std::expected<std::vector<IpAddress>, Error>(const std::string& host)>;

    // lookup: how host names are resolved; getaddrinfo when empty.
    explicit CurlHttpClient(Executor& completions, NameLookup lookup = {});

    void Get(HttpRequest request, std::function<void(const HttpResult&)> onDone) override;

    // The request itself, on the calling thread; stop aborts it, the name lookup included.
    static HttpResult Perform(const HttpRequest& request, std::stop_token stop = {},
                              const NameLookup& lookup = {});

private:
    Executor& completions_;
    NameLookup lookup_;
    WorkerThreads workers_;
};

}  // namespace platform
