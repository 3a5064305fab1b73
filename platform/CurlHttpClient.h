#pragma once

#include "platform/Executor.h"
#include "platform/Network.h"
#include "platform/WorkerThreads.h"

namespace platform {

// HTTP through libcurl, one worker thread per request. Certificates and host names are always
// verified; only http and https are spoken, and redirects (at most 5) only go to https. Requests
// still running when the client is destroyed are aborted and get no answer.
class CurlHttpClient final : public HttpClient {
public:
    explicit CurlHttpClient(Executor& completions);

    void Get(HttpRequest request, std::function<void(const HttpResult&)> onDone) override;

    // The request itself, on the calling thread; stop aborts it.
    static HttpResult Perform(const HttpRequest& request, std::stop_token stop = {});

private:
    Executor& completions_;
    WorkerThreads workers_;
};

}  // namespace platform
