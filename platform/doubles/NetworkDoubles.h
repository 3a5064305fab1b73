/*
 * Offers in-memory versions of the HTTP client, the resolver and the pinger, so that code using
 * them can be tested without a network. Each request records what was asked, copies the result set
 * at that moment and leaves the callback to the object's own Answerer. Changing a result later
 * therefore does not touch answers still on their way. Until a test sets a result, all three
 * report failure.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/Network.h"
#include "platform/doubles/Answerer.h"

namespace platform {

// Answers each URL with the result set for it, others with the default result (a connection
// error unless set).
class HttpClientDouble final : public HttpClient {
public:
    explicit HttpClientDouble(Executor& completions, const engine::Clock* clock = nullptr)
        : answers_(completions, clock) {}

    Answerer& Answers() { return answers_; }
    void SetDefaultResult(HttpResult result) { defaultResult_ = std::move(result); }
    void SetResult(const std::string& url, HttpResult result) { results_[url] = std::move(result); }
    const std::vector<HttpRequest>& Requests() const { return requests_; }

    void Get(HttpRequest request, std::function<void(const HttpResult&)> onDone) override {
        auto found = results_.find(request.url);
        // URLs match by their exact text, so one that differs by a single character gets the
        // default result.
        HttpResult result = found != results_.end() ? found->second : defaultResult_;
        // Must come after the lookup, because the move leaves request.url unspecified.
        requests_.push_back(std::move(request));
        answers_.Answer(
            [onDone = std::move(onDone), result = std::move(result)] { onDone(result); });
    }

private:
    HttpResult defaultResult_ = std::unexpected(HttpError{HttpErrorKind::Connect, "no network"});
    std::map<std::string, HttpResult> results_;
    std::vector<HttpRequest> requests_;
    Answerer answers_;
};

// Gives the same result for every host; the name is recorded but does not affect the answer.
class ResolverDouble final : public Resolver {
public:
    using Result = std::expected<std::vector<IpAddress>, Error>;

    explicit ResolverDouble(Executor& completions, const engine::Clock* clock = nullptr)
        : answers_(completions, clock) {}

    Answerer& Answers() { return answers_; }
    void SetResult(Result result) { result_ = std::move(result); }
    // Sets the result from address texts; texts that are not addresses are skipped.
    void SetAddresses(const std::vector<std::string>& texts) {
        std::vector<IpAddress> addresses;
        for (const std::string& text : texts) {
            if (auto address = ParseIpAddress(text)) addresses.push_back(*address);
        }
        // If no text parses, this stores a successful but empty list, not an error. Two texts of
        // which one parses give a list of one.
        result_ = std::move(addresses);
    }
    const std::vector<std::string>& Hosts() const { return hosts_; }

    void Resolve(std::string host, std::function<void(Result)> onDone) override {
        hosts_.push_back(std::move(host));
        answers_.Answer([onDone = std::move(onDone), result = result_] { onDone(result); });
    }

private:
    Result result_ = std::unexpected(Error{"no network"});
    std::vector<std::string> hosts_;
    Answerer answers_;
};

// Gives the same result for every address and ignores the duration passed to Ping; a slow ping is
// made with the timing of Answers().
class PingerDouble final : public Pinger {
public:
    explicit PingerDouble(Executor& completions, const engine::Clock* clock = nullptr)
        : answers_(completions, clock) {}

    Answerer& Answers() { return answers_; }
    void SetResult(PingResult result) { result_ = std::move(result); }
    const std::vector<std::string>& Addresses() const { return addresses_; }

    void Ping(std::string address, std::chrono::milliseconds,
              std::function<void(const PingResult&)> onDone) override {
        addresses_.push_back(std::move(address));
        answers_.Answer([onDone = std::move(onDone), result = result_] { onDone(result); });
    }

private:
    PingResult result_ = std::unexpected(Error{"no network"});
    std::vector<std::string> addresses_;
    Answerer answers_;
};

}  // namespace platform
