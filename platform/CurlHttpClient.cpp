/*
 * Carries out HTTP GETs with curl's multi interface, each on its own worker thread. Get hands the
 * request to a worker, which runs Perform and posts the result to the executor unless a stop was
 * requested meanwhile. Perform checks the address, resolves a named host itself, pins the
 * addresses found with CURLOPT_RESOLVE and then drives the transfer in a loop that a stop can
 * wake. Curl's callbacks and Perform share one Transfer on Perform's stack, so the handle is
 * driven only while that frame is alive.
 */
#include "platform/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/GetaddrinfoResolver.h"

namespace platform {
namespace {

// What curl's callbacks share with Perform. Perform fills it by position, so the order of the
// fields matters.
struct Transfer {
    std::string body;
    std::size_t maxBodyBytes = 0;
    bool tooLarge = false;
    std::stop_token stop;
};

// A body of exactly maxBodyBytes passes. With a cap of 10 and 8 bytes held, a chunk of 3 would
// make 11, so nothing of it is kept and tooLarge is set. Curl reports only a write error for this,
// and the flag lets Perform tell the real reason.
std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    std::size_t bytes = size * count;
    if (transfer->body.size() + bytes > transfer->maxBodyBytes) {
        transfer->tooLarge = true;
        return 0;  // makes curl fail the transfer
    }
    transfer->body.append(data, bytes);
    return bytes;
}

// A non-zero answer makes curl abort the transfer, which covers a stop that arrives while
// curl_multi_perform is busy.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->stop.stop_requested() ? 1 : 0;
}

// A write error from OnBody would land in Other here, so Perform looks at tooLarge before using
// this mapping. CURLE_FILESIZE_EXCEEDED is the other way to hit the cap: curl's own size limit.
HttpErrorKind KindOf(CURLcode code) {
    switch (code) {
        case CURLE_URL_MALFORMAT:
        case CURLE_UNSUPPORTED_PROTOCOL:
            return HttpErrorKind::InvalidUrl;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT:
            return HttpErrorKind::Connect;
        case CURLE_OPERATION_TIMEDOUT:
            return HttpErrorKind::Timeout;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
            return HttpErrorKind::Tls;
        case CURLE_FILESIZE_EXCEEDED:
            return HttpErrorKind::BodyTooLarge;
        default:
            return HttpErrorKind::Other;
    }
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// Checked before curl sees the text, so nothing else is ever guessed into a request.
bool IsHttpUrl(std::string_view url) {
    if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://")) return false;
    return std::ranges::none_of(url, [](char c) {
        auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7f;
    });
}

using Lookup = std::expected<std::vector<IpAddress>, Error>;

// The host and port curl would connect to first, or none for a numeric host (nothing to look
// up) or an address curl cannot split.
struct Target {
    std::string host;
    long port = 0;
};

std::optional<Target> NamedTarget(const std::string& url) {
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parts(curl_url(), curl_url_cleanup);
    if (!parts || curl_url_set(parts.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        return std::nullopt;
    }
    // Curl allocates both strings and they are freed below on every path; curl_free accepts null
    // for a part that was not obtained.
    char* host = nullptr;
    char* port = nullptr;
    std::optional<Target> target;
    // CURLU_DEFAULT_PORT fills in the scheme's port when the address has none, so an https address
    // without a port gives 443.
    if (curl_url_get(parts.get(), CURLUPART_HOST, &host, 0) == CURLUE_OK &&
        curl_url_get(parts.get(), CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK) {
        std::string name = host;
        // Curl returns an IPv6 host in brackets, which the parser must not see: "[::1]" has 5
        // characters, and substr(1, 3) leaves "::1".
        std::string bare =
            name.size() > 2 && name.front() == '[' ? name.substr(1, name.size() - 2) : name;
        if (!ParseIpAddress(bare)) target = Target{name, std::atol(port)};
    }
    curl_free(host);
    curl_free(port);
    return target;
}

// Looks the host up on a thread that is left behind when stop comes first.
std::optional<Lookup> LookUpUnlessStopped(const std::string& host,
                                          const CurlHttpClient::NameLookup& lookup,
                                          std::stop_token stop) {
    // Owned jointly by the waiter and the lookup thread, so whichever finishes last frees it and a
    // late result still has somewhere to go.
    struct Shared {
        std::mutex mutex;
        std::condition_variable_any done;
        std::optional<Lookup> result;
    };
    auto shared = std::make_shared<Shared>();
    // Host and lookup are captured by value because the caller may have returned long before the
    // lookup ends. The lookup runs before the mutex is taken, so the waiter can give up meanwhile.
    std::thread([shared, host, lookup] {
        Lookup result = lookup ? lookup(host) : GetaddrinfoResolver::Lookup(host);
        std::lock_guard lock(shared->mutex);
        shared->result = std::move(result);
        shared->done.notify_all();
    }).detach();
    std::unique_lock lock(shared->mutex);
    // The wait returns the predicate's value, so a result that is already there is used even if
    // stop was requested too. No value means stopped; a failed lookup is a value that holds an
    // Error.
    if (!shared->done.wait(lock, stop, [&] { return shared->result.has_value(); })) {
        return std::nullopt;
    }
    return std::move(shared->result);
}

// Called from the constructor and from Perform, since Perform is static and can run without any
// client having been made.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

CurlHttpClient::CurlHttpClient(Executor& completions, NameLookup lookup)
    : completions_(completions), lookup_(std::move(lookup)) {
    InitCurlOnce();
}

// The worker uses completions_ and lookup_ through this; workers_ is declared after both, so it is
// destroyed before them. The posted action holds only copies of onDone and the result, so it does
// not need the client any more.
void CurlHttpClient::Get(HttpRequest request, std::function<void(const HttpResult&)> onDone) {
    workers_.Run(
        [this, request = std::move(request), onDone = std::move(onDone)](std::stop_token stop) {
            HttpResult result = Perform(request, stop, lookup_);
            // Once stop is requested there is no answer, even for a request that had just
            // completed.
            if (stop.stop_requested()) return;
            completions_.Post([onDone, result = std::move(result)] { onDone(result); });
        });
}

// Blocks until the transfer ends, fails or is stopped. Any HTTP status counts as a response: a 404
// comes back as a value, not as an HttpError.
HttpResult CurlHttpClient::Perform(const HttpRequest& request, std::stop_token stop,
                                   const NameLookup& lookup) {
    if (!IsHttpUrl(request.url)) {
        return std::unexpected(
            HttpError{HttpErrorKind::InvalidUrl, "not an http or https address"});
    }
    InitCurlOnce();
    const HttpError aborted{HttpErrorKind::Other, "request abandoned"};
    // curl's own lookup would hold up the abort (and the cleanup after it) until it ends.
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> resolved(nullptr,
                                                                         curl_slist_free_all);
    if (auto target = NamedTarget(request.url)) {
        auto found = LookUpUnlessStopped(target->host, lookup, stop);
        if (!found) return std::unexpected(aborted);
        if (!*found || (*found)->empty()) {
            return std::unexpected(
                HttpError{HttpErrorKind::Connect,
                          *found ? "no address for " + target->host : found->error().message});
        }
        std::string entry = target->host + ":" + std::to_string(target->port) + ":";
        for (std::size_t i = 0; i < (*found)->size(); ++i) {
            const IpAddress& address = (**found)[i];
            std::string text = address.ToString();
            if (i > 0) entry += ",";
            entry += address.family == AddressFamily::IPv6 ? "[" + text + "]" : text;
        }
        // The list copies the text, so entry may go out of scope. The list itself must outlive the
        // transfer, which is why resolved is declared before curl.
        resolved.reset(curl_slist_append(nullptr, entry.c_str()));
    }
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi(curl_multi_init(),
                                                                curl_multi_cleanup);
    if (!curl || !multi) {
        return std::unexpected(HttpError{HttpErrorKind::Other, "cannot start a request"});
    }
    // Zero or less selects the default, because curl would read 0 as no time limit at all.
    auto timeout = request.timeout.count() > 0 ? request.timeout : HttpRequest::kDefaultTimeout;
    Transfer transfer{{}, request.maxBodyBytes, false, stop};
    char details[CURL_ERROR_SIZE] = {};
    CURL* h = curl.get();
    curl_easy_setopt(h, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
    // Keeps curl from using signals for its timeouts, which would not suit a process with several
    // threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    // Lets curl refuse a body whose announced size is over the cap; OnBody counts the bytes that
    // really arrive, for servers that announce none.
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
    // Without this curl never calls OnProgress.
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, details);
    curl_easy_setopt(h, CURLOPT_USERAGENT, "Quillo");
    if (resolved) curl_easy_setopt(h, CURLOPT_RESOLVE, resolved.get());
#if LIBCURL_VERSION_NUM >= 0x075700
    // A redirect's own lookup is not waited for either when the request is dropped.
    curl_easy_setopt(h, CURLOPT_QUICK_EXIT, 1L);
#endif

    curl_multi_add_handle(multi.get(), h);
    CURLcode code = CURLE_OK;
    bool stopped = false;
    {
        CURLM* m = multi.get();
        // Runs on the thread that requests the stop, or right here if that already happened, and
        // ends a poll early. Its destructor waits for a call in progress, so the multi handle is
        // not in use by it after this block.
        std::stop_callback wake(stop, [m] { curl_multi_wakeup(m); });
        int running = 1;
        while (running > 0) {
            if (stop.stop_requested()) {
                stopped = true;
                break;
            }
            if (curl_multi_perform(m, &running) != CURLM_OK) {
                code = CURLE_FAILED_INIT;
                break;
            }
            // Skipped when nothing is running, or a finished transfer would wait for no reason.
            // The 1000 ms is only an upper bound; socket activity or the wakeup ends the wait
            // sooner.
            if (running > 0 && curl_multi_poll(m, nullptr, 0, 1000, nullptr) != CURLM_OK) {
                code = CURLE_FAILED_INIT;
                break;
            }
        }
        // The transfer's own result comes only through these messages; curl_multi_perform reports
        // just the state of the multi handle. They have to be read before the handle is removed.
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(m, &left)) {
            if (message->msg == CURLMSG_DONE) code = message->data.result;
        }
    }
    curl_multi_remove_handle(multi.get(), h);
    if (stopped) return std::unexpected(aborted);
    if (code != CURLE_OK) {
        HttpErrorKind kind = transfer.tooLarge ? HttpErrorKind::BodyTooLarge : KindOf(code);
        // Curl leaves the buffer empty for some failures, and the general text for the code is
        // used then.
        std::string message = details[0] != '\0' ? details : curl_easy_strerror(code);
        if (transfer.tooLarge) message = "body larger than the cap";
        return std::unexpected(HttpError{kind, std::move(message)});
    }
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    return HttpResponse{status, std::move(transfer.body)};
}

}  // namespace platform
