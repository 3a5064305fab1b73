/*
 * Runs the HTTP client, resolver and pinger against loopback, then their scripted doubles. The
 * asynchronous calls hand their work to a worker and send the answer back through the loop's
 * executor, so tests run the loop until a captured optional or counter changes. The blocking
 * static calls return their result directly and carry the table of failures. Two tests destroy a
 * client in the middle of a request, which must end promptly and without an answer.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "../support/LoopbackServer.h"
#include "PlatformTestSupport.h"
#include "platform/CurlHttpClient.h"
#include "platform/GetaddrinfoResolver.h"
#include "platform/IcmpPinger.h"
#include "platform/doubles/NetworkDoubles.h"

namespace platform {
namespace {

using namespace std::chrono_literals;
using testing::Loop;

using testsupport::HttpReply;
using testsupport::LoopbackServer;

// A port nothing listens on: bound, then closed.
int ClosedPort() {
    // The port number is copied out before the server is destroyed, which frees the port.
    // Connecting to it is then refused.
    LoopbackServer server(HttpReply(200, ""));
    return server.Port();
}

TEST(CurlHttpClient, AnswersLoopbackRequestsThroughTheExecutor) {
    LoopbackServer server(HttpReply(200, "203.0.113.7\n"));
    Loop loop;
    CurlHttpClient client(loop.executor);
    std::optional<HttpResult> result;
    client.Get(HttpRequest{server.Url("/ip")}, [&](const HttpResult& answer) { result = answer; });
    // Even a fast loopback reply may not answer inside the call.
    EXPECT_FALSE(result);
    ASSERT_TRUE(loop.RunUntil([&] { return result.has_value(); }));
    // The streamed message is evaluated only when the assertion fails, so error() is never read
    // from a result that holds a value.
    ASSERT_TRUE(*result) << result->error().message;
    EXPECT_EQ((*result)->status, 200);
    EXPECT_TRUE((*result)->IsSuccess());
    // The body is handed over unchanged, with its trailing newline.
    EXPECT_EQ((*result)->body, "203.0.113.7\n");
}

TEST(CurlHttpClient, StatusesBodiesAndTransportFailures) {
    LoopbackServer failing(HttpReply(500, "oops"));
    LoopbackServer large(HttpReply(200, std::string(5000, 'x')));
    LoopbackServer garbage("this is not HTTP at all\r\n\r\n");
    LoopbackServer hanging("", true);
    int closed = ClosedPort();

    // A 500 is still an answer: the result holds a response, and only IsSuccess tells it from a
    // good one. Errors are kept for requests that got no usable response.
    auto status = CurlHttpClient::Perform(HttpRequest{failing.Url()});
    ASSERT_TRUE(status);
    EXPECT_EQ(status->status, 500);
    EXPECT_FALSE(status->IsSuccess());

    // The third field caps the body. 5000 bytes against a cap of 1000 fail as a whole instead of
    // being cut short, while a cap of exactly 5000 below lets the same body through.
    auto capped = CurlHttpClient::Perform(HttpRequest{large.Url(), 5s, 1000});
    ASSERT_FALSE(capped);
    EXPECT_EQ(capped.error().kind, HttpErrorKind::BodyTooLarge);
    EXPECT_TRUE(CurlHttpClient::Perform(HttpRequest{large.Url(), 5s, 5000}));

    EXPECT_FALSE(CurlHttpClient::Perform(HttpRequest{garbage.Url()}));

    // This server accepts but never replies, so only the 200 ms limit can end the request.
    auto late = CurlHttpClient::Perform(HttpRequest{hanging.Url(), 200ms});
    ASSERT_FALSE(late);
    EXPECT_EQ(late.error().kind, HttpErrorKind::Timeout);

    auto refused = CurlHttpClient::Perform(
        HttpRequest{"http://127.0.0.1:" + std::to_string(closed) + "/", 5s});
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().kind, HttpErrorKind::Connect);

    // TLS to a server that does not speak it fails; it is never taken as an answer.
    auto https = CurlHttpClient::Perform(
        HttpRequest{"https://127.0.0.1:" + std::to_string(failing.Port()) + "/", 5s});
    EXPECT_FALSE(https);

    // These must be turned down as addresses, not as failed transfers. The transfer library can
    // itself read file and ftp addresses, so the client has to limit the schemes.
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/", "not a url", ""}) {
        auto refusedScheme = CurlHttpClient::Perform(HttpRequest{url, 2s});
        ASSERT_FALSE(refusedScheme) << url;
        EXPECT_EQ(refusedScheme.error().kind, HttpErrorKind::InvalidUrl) << url;
    }
}

TEST(CurlHttpClient, GoingAwayAbortsARunningRequestWithoutAnAnswer) {
    LoopbackServer hanging("", true);
    Loop loop;
    bool answered = false;
    {
        CurlHttpClient client(loop.executor);
        // The limit is far longer than the test should take, so a destructor that waited for the
        // request would show up as a long stall.
        client.Get(HttpRequest{hanging.Url(), 60s}, [&](const HttpResult&) { answered = true; });
        // Gives the worker time to get into the request, so that the abort hits a running transfer
        // and not one still to start.
        std::this_thread::sleep_for(50ms);
    }
    // Runs whatever the worker may have queued before it was stopped; none of it may reach the
    // callback.
    loop.Frames(2);
    EXPECT_FALSE(answered);
}

// A lookup that hangs until the test lets it go, as a resolver with no answer does. Shared with
// the lookup's thread, which outlives the client.
struct HangingLookup : std::enable_shared_from_this<HangingLookup> {
    std::mutex mutex;
    std::condition_variable released;
    bool open = false;
    // Read by the test without the mutex while the lookup's thread is blocked, hence atomic.
    std::atomic<int> calls{0};

    CurlHttpClient::NameLookup Function() {
        // The returned function holds a shared pointer to this object, so the mutex and condition
        // stay alive for as long as the thread uses them. The object must already be owned by a
        // shared_ptr, or shared_from_this throws.
        return [self = shared_from_this()](
                   const std::string&) -> std::expected<std::vector<IpAddress>, Error> {
            // Counted before blocking, so that a count of 1 tells the test the lookup has begun.
            ++self->calls;
            std::unique_lock lock(self->mutex);
            // The predicate covers both a release that comes before the wait and a spurious
            // wakeup.
            self->released.wait(lock, [&] { return self->open; });
            return std::unexpected(Error{"released"});
        };
    }
    void Release() {
        std::lock_guard lock(mutex);
        open = true;
        released.notify_all();
    }
};

TEST(CurlHttpClient, NamesAreLookedUpThroughItsLookupAndNeverHoldUpGoingAway) {
    LoopbackServer server(HttpReply(200, "named"));
    // The .invalid domain is reserved and never resolves, so a connection can only come from the
    // lookup passed in.
    const std::string url = "http://quillo.invalid:" + std::to_string(server.Port()) + "/";
    CurlHttpClient::NameLookup loopback = [](const std::string& host) {
        // The lookup gets the bare host, without scheme or port.
        EXPECT_EQ(host, "quillo.invalid");
        return std::expected<std::vector<IpAddress>, Error>(
            std::vector<IpAddress>{*ParseIpAddress("127.0.0.1")});
    };
    auto named = CurlHttpClient::Perform(HttpRequest{url, 5s}, {}, loopback);
    ASSERT_TRUE(named) << named.error().message;
    EXPECT_EQ(named->body, "named");

    // A lookup that succeeds with no addresses leaves nothing to connect to, and counts as a
    // connection failure.
    CurlHttpClient::NameLookup none = [](const std::string&) {
        return std::expected<std::vector<IpAddress>, Error>(std::vector<IpAddress>{});
    };
    auto unknown = CurlHttpClient::Perform(HttpRequest{url, 5s}, {}, none);
    ASSERT_FALSE(unknown);
    EXPECT_EQ(unknown.error().kind, HttpErrorKind::Connect);

    // A lookup that never ends: the client goes at once, and its answer is never given.
    auto hanging = std::make_shared<HangingLookup>();
    Loop loop;
    bool answered = false;
    {
        CurlHttpClient client(loop.executor, hanging->Function());
        client.Get(HttpRequest{"https://quillo.invalid/", 60s},
                   [&](const HttpResult&) { answered = true; });
        // Destroying the client before the lookup has begun would not test the blocked case, so
        // wait until it is inside.
        ASSERT_TRUE(loop.RunUntil([&] { return hanging->calls.load() == 1; }));
    }
    loop.Frames(2);
    EXPECT_FALSE(answered);
    // Lets the leftover thread finish. Its own reference to the lookup keeps this valid although
    // the client is gone.
    hanging->Release();
}

TEST(ParseIpAddress, NumericAddressesOnly) {
    struct Case {
        const char* text;
        std::optional<AddressFamily> family;
        const char* printed;
    };
    // An empty family marks a text that must be refused; its printed form is then not looked at. A
    // trailing newline or an octet of 256 is enough for refusal.
    const Case cases[] = {
        {"127.0.0.1", AddressFamily::IPv4, "127.0.0.1"},
        {"2001:db8::1", AddressFamily::IPv6, "2001:db8::1"},
        {"::ffff:192.0.2.5", AddressFamily::IPv6, "::ffff:192.0.2.5"},
        {"192.0.2.5\n", std::nullopt, ""},
        {"256.0.0.1", std::nullopt, ""},
        {"localhost", std::nullopt, ""},
        {"", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto address = ParseIpAddress(c.text);
        // Stops here on a mismatch, since the next lines read the address.
        ASSERT_EQ(address.has_value(), c.family.has_value());
        if (!address) continue;
        EXPECT_EQ(address->family, *c.family);
        EXPECT_EQ(address->ToString(), c.printed);
    }
    auto mapped = ParseIpAddress("::ffff:192.0.2.5");
    EXPECT_TRUE(mapped->IsIPv4MappedIPv6());
    EXPECT_EQ(mapped->Unmapped().family, AddressFamily::IPv4);
    EXPECT_EQ(mapped->Unmapped().ToString(), "192.0.2.5");
    EXPECT_FALSE(ParseIpAddress("2001:db8::1")->IsIPv4MappedIPv6());
    EXPECT_FALSE(ParseIpAddress(std::string_view("1.2.3.4\0x", 9)));
}

TEST(GetaddrinfoResolver, ResolvesNumericHostsOnAWorker) {
    Loop loop;
    GetaddrinfoResolver resolver(loop.executor);
    // Two layers: the optional says whether an answer has come, the expected whether the lookup
    // succeeded.
    std::optional<std::expected<std::vector<IpAddress>, Error>> v4, mapped, empty;
    resolver.Resolve("127.0.0.1", [&](auto answer) { v4 = answer; });
    resolver.Resolve("::ffff:127.0.0.1", [&](auto answer) { mapped = answer; });
    resolver.Resolve("", [&](auto answer) { empty = answer; });
    // Waits for all three, so the test does not depend on the order in which they finish.
    ASSERT_TRUE(loop.RunUntil([&] { return v4 && mapped && empty; }));
    ASSERT_TRUE(*v4);
    // getaddrinfo can list one address once per socket type, so a single entry means that repeats
    // are not passed on.
    ASSERT_EQ((*v4)->size(), 1u);
    EXPECT_EQ((*v4)->front().ToString(), "127.0.0.1");
    ASSERT_TRUE(*mapped);
    ASSERT_EQ((*mapped)->size(), 1u);
    EXPECT_TRUE((*mapped)->front().IsIPv4MappedIPv6());
    EXPECT_FALSE(*empty);
}

TEST(IcmpPinger, PingsLoopbackOrFailsCleanlyWithoutPermission) {
    // Opening an ICMP socket may not be permitted where the tests run. Both outcomes pass, but a
    // failure has to explain itself.
    auto result = IcmpPinger::PingOnce("127.0.0.1", 2s);
    if (result) {
        EXPECT_GE(result->count(), 0);
    } else {
        EXPECT_FALSE(result.error().message.empty());
    }
    // Host names are turned down, even one as common as localhost, with an error that says a
    // numeric address is needed.
    auto named = IcmpPinger::PingOnce("localhost", 1s);
    ASSERT_FALSE(named);
    EXPECT_NE(named.error().message.find("numeric"), std::string::npos);

    Loop loop;
    IcmpPinger pinger(loop.executor);
    int answers = 0;
    pinger.Ping("127.0.0.1", 2s, [&](const PingResult&) { ++answers; });
    ASSERT_TRUE(loop.RunUntil([&] { return answers > 0; }));
    loop.Frames(2);
    // Success and failure both count as an answer, and the extra frames show that it comes exactly
    // once.
    EXPECT_EQ(answers, 1);
}

TEST(NetworkDoubles, AnswerAsSetAndRecordTheirCalls) {
    Loop loop;
    HttpClientDouble http(loop.executor, &loop.clock);
    http.SetResult("https://ok/", HttpResponse{200, "1.2.3.4"});
    http.Answers().SetTiming(AnswerTiming::After(20));
    std::vector<HttpResult> answers;
    http.Get(HttpRequest{"https://ok/"}, [&](const HttpResult& r) { answers.push_back(r); });
    // No result was set for this address, so the double answers with a connection error.
    http.Get(HttpRequest{"https://other/"}, [&](const HttpResult& r) { answers.push_back(r); });
    loop.clock.Advance(20);
    loop.Frame();
    // Both requests were due at 20, so one frame delivers both, in the order they were made.
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0]->body, "1.2.3.4");
    EXPECT_EQ(answers[1].error().kind, HttpErrorKind::Connect);
    EXPECT_EQ(http.Requests().size(), 2u);

    ResolverDouble resolver(loop.executor, &loop.clock);
    resolver.SetAddresses({"192.0.2.1", "2001:db8::2", "::ffff:192.0.2.3", "junk"});
    std::vector<IpAddress> resolved;
    resolver.Resolve("example.test", [&](auto answer) { resolved = *answer; });
    // Texts that do not parse as addresses are left out: four go in, "junk" is dropped, three
    // remain.
    EXPECT_EQ(resolved.size(), 3u);
    EXPECT_EQ(resolver.Hosts(), std::vector<std::string>{"example.test"});

    PingerDouble pinger(loop.executor, &loop.clock);
    pinger.Answers().SetTiming(AnswerTiming::Never());
    bool pinged = false;
    pinger.Ping("192.0.2.1", 1s, [&](const PingResult&) { pinged = true; });
    loop.Frames(2);
    EXPECT_FALSE(pinged);
    EXPECT_EQ(pinger.Answers().Withheld(), 1u);
}

}  // namespace
}  // namespace platform
