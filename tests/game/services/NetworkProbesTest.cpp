// The address, name, ping and website probes, against servers on 127.0.0.1 and doubles.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "ServicesTestSupport.h"
#include "game/services/ClientIPManager.h"
#include "game/services/PingChecker.h"
#include "game/services/WebsiteChecker.h"
#include "platform/CurlHttpClient.h"
#include "platform/doubles/NetworkDoubles.h"

namespace quillo::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// What one address-echo server does with the probe.
struct Echo {
    // The raw bytes the server sends back, status line included, so a malformed answer can be
    // described as easily as a proper one.
    std::string reply;
    // When set, the probe ends through the request timeout and not through an answer, so the reply
    // stays empty.
    bool hang = false;
};

Echo Answer(int status, const std::string& body) {
    return {HttpReply(status, body)};
}
// The bytes do not begin with an HTTP status line, so even a finished transfer carries nothing a
// probe could take for an answer.
Echo Garbage() {
    return {"\x01\x02 this is no HTTP\r\n\r\n"};
}
Echo Hang() {
    return {"", true};
}

class ProbesTest : public ServicesTest {
protected:
    ProbesTest() {
        keepAlive = host.Root().AddChild("LumoKeepALive");
        preferences =
            std::make_shared<engine::PreferenceStore>(folder.path, engine::FolderSync::Off);
    }

    // The real HTTP client towards the given servers; a short timeout so a hang ends soon.
    void InstallHttp(const std::string& v4, const std::string& v6, const std::string& page) {
        // The whole service set is built anew and replaces the installed one, while resolver,
        // pinger and preferences are the fixture's own. A test can therefore call this once per
        // case with other URLs and still steer the same doubles and see the same stored values.
        LaunchServices services;
        services.http = std::make_shared<platform::CurlHttpClient>(executor);
        services.resolver = resolver;
        services.pinger = pinger;
        services.preferences = preferences;
        services.probes.ipv4EchoUrl = v4;
        services.probes.ipv6EchoUrl = v6;
        services.probes.pageUrl = page;
        services.probes.hostName = "probe.test";
        // This address comes from a range reserved for documentation. The pinger double only has
        // to record it, and the ping tests compare it afterwards.
        services.probes.pingAddress = "192.0.2.1";
        // This bounds the hang cases: a server that never answers costs about 300 ms of real time
        // before the probe counts as failed.
        services.probes.requestTimeout = 300ms;
        LaunchServices::Install(std::move(services));
    }

    engine::Node* keepAlive = nullptr;
    std::shared_ptr<engine::PreferenceStore> preferences;
    // Default member initialisers run after the base class is built and before the constructor
    // body, so executor and host exist here, and both doubles exist when a derived constructor
    // calls InstallHttp.
    std::shared_ptr<platform::ResolverDouble> resolver =
        std::make_shared<platform::ResolverDouble>(executor, &host.GetClock());
    std::shared_ptr<platform::PingerDouble> pinger =
        std::make_shared<platform::PingerDouble>(executor, &host.GetClock());
};

// A probe counts as found only if the body is an address of the family that was asked for. The
// trailing newline in the first case is tolerated, while a valid IPv6 address from the IPv4 echo
// counts as a miss. Two misses still give one event, IPIFY_UNKNOWN.
TEST_F(ProbesTest, AddressProbesReportThePairOnceBothHaveEnded) {
    struct Case {
        const char* name;
        Echo v4;
        Echo v6;
        const char* event;
    } cases[] = {
        {"both found", Answer(200, "203.0.113.7"), Answer(200, "2001:db8::1\n"), "IPIFY_IPV4_IPV6"},
        {"IPv6 server error", Answer(200, "203.0.113.7"), Answer(500, "2001:db8::1"), "IPIFY_IPV4"},
        {"IPv4 garbage", Garbage(), Answer(200, "2001:db8::1"), "IPIFY_IPV6"},
        {"not an address, and a hang until the timeout", Answer(200, "hello"), Hang(),
         "IPIFY_UNKNOWN"},
        {"each echo answers the other family", Answer(200, "2001:db8::1"),
         Answer(200, "203.0.113.7"), "IPIFY_UNKNOWN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        analytics->Clear();
        // Both servers live in the loop body, so they stay up until the wait below has seen both
        // probes end.
        LoopbackServer v4(c.v4.reply, c.v4.hang);
        LoopbackServer v6(c.v6.reply, c.v6.hang);
        InstallHttp(v4.Url(), v6.Url(), v4.Url());
        // The first case creates the component and later ones get the same one back, so each start
        // has to reset what the previous case left.
        auto* ip = keepAlive->GetOrAddComponent<ClientIPManager>();
        ip->StartGetIP();
        // From the second case on, the flag was true before the start. If StartGetIP did not clear
        // it, the wait below could end at once on old results.
        EXPECT_FALSE(ip->IsIPv4Done());
        ASSERT_TRUE(RunUntil([&] { return ip->IsIPv4Done() && ip->IsIPv6Done(); }));
        // Two more steps give a late or doubled event the chance to show up. The exact match then
        // also proves that the name lookup, with the resolver left at its default, adds no event
        // of its own.
        Step(2);
        EXPECT_THAT(analytics->EventNames(), ElementsAre(c.event));
    }
}

TEST_F(ProbesTest, NameLookupSortsMappedAddressesAsIPv4) {
    struct Case {
        const char* name;
        std::vector<std::string> addresses;
        std::vector<std::string> v4;
        std::vector<std::string> v6;
        const char* event;
    } cases[] = {
        {"IPv4 only", {"93.184.216.34"}, {"93.184.216.34"}, {}, "DNS_IPV4"},
        {"IPv6 only", {"2606:2800:220:1::1"}, {}, {"2606:2800:220:1::1"}, "DNS_IPV6"},
        {"mapped and IPv6",
         {"::ffff:10.1.2.3", "2001:db8::5"},
         {"10.1.2.3"},
         {"2001:db8::5"},
         "DNS_IPV4_IPV6"},
        {"no address", {}, {}, {}, "DNS_UNKNOWN"},
    };
    // Nothing is expected to listen on port 1, so the echo requests are refused quickly and only
    // the lookup has something to find.
    InstallHttp("http://127.0.0.1:1/", "http://127.0.0.1:1/", "http://127.0.0.1:1/");
    auto* ip = keepAlive->AddComponent<ClientIPManager>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        analytics->Clear();
        resolver->SetAddresses(c.addresses);
        ip->StartGetIP();
        Step(3);
        // One component serves all cases, so equality also shows that a new answer replaces the
        // old lists and is not appended to them.
        EXPECT_EQ(ip->DnsIPv4Addresses(), c.v4);
        EXPECT_EQ(ip->DnsIPv6Addresses(), c.v6);
        // Only the lookup's event is counted, because the IPIFY event of the failing echoes may
        // arrive before or after this point.
        EXPECT_EQ(Count(c.event), 1);
        // The echo probes run to their end here so that a late one does not fall into the next
        // case.
        RunUntil([&] { return ip->IsIPv4Done() && ip->IsIPv6Done(); });
    }
    EXPECT_THAT(resolver->Hosts(), ::testing::Each(std::string("probe.test")));
}

TEST_F(ProbesTest, FailedNameLookupReportsNothingAndAnswersFromAWorkerArePosted) {
    InstallHttp("http://127.0.0.1:1/", "http://127.0.0.1:1/", "http://127.0.0.1:1/");
    auto* ip = keepAlive->AddComponent<ClientIPManager>();
    // An error differs from an empty address list: the list gives DNS_UNKNOWN, the error gives no
    // DNS event, which leaves IPIFY_UNKNOWN alone below.
    resolver->SetResult(std::unexpected(platform::Error{"no such host"}));
    ip->StartGetIP();
    ASSERT_TRUE(RunUntil([&] { return ip->IsIPv4Done() && ip->IsIPv6Done(); }));
    Step(2);
    EXPECT_THAT(analytics->EventNames(), ElementsAre("IPIFY_UNKNOWN"));

    // The lookup's own thread: the lists are only touched once the answer is on the main thread.
    platform::InlineExecutor onWorker;
    auto workerResolver = std::make_shared<platform::ResolverDouble>(onWorker);
    workerResolver->Answers().SetTiming(platform::AnswerTiming::Worker());
    workerResolver->SetAddresses({"198.51.100.4"});
    // Starting from a copy of the current services keeps the HTTP client and URLs, and only the
    // resolver is exchanged.
    LaunchServices services = LaunchServices::Current();
    services.resolver = workerResolver;
    LaunchServices::Install(std::move(services));
    analytics->Clear();
    ip->StartGetIP();
    // The answer comes from another thread, so a fixed number of steps would not be reliable. The
    // wait is for the event itself.
    ASSERT_TRUE(RunUntil([&] { return Count("DNS_IPV4") == 1; }));
    EXPECT_THAT(ip->DnsIPv4Addresses(), ElementsAre("198.51.100.4"));
}

class PingTest : public ProbesTest {
protected:
    PingTest() {
        InstallHttp("http://127.0.0.1:1/", "http://127.0.0.1:1/", "http://127.0.0.1:1/");
        checker = keepAlive->AddComponent<PingChecker>();
        bus = std::make_shared<int>(0);
        // The listener holds its own share of the counter. Should the bus call it after the
        // fixture is gone, the int it increments is still alive.
        LumoEventBus::Instance().AddListener<EventID::OnPingPassed>([count = bus] { ++*count; });
    }
    PingChecker* checker = nullptr;
    std::shared_ptr<int> bus;
};

// The checker looks for an answer once a second. The answer arrives at 2.5 s, is still unreported
// at 2.9 s, and is picked up by the poll at 3 s, before the clock reaches 3.2 s.
TEST_F(PingTest, AnsweredPingIsReportedAtTheNextPoll) {
    struct Case {
        const char* name;
        platform::PingResult result;
        PingState state;
        const char* event;
    } cases[] = {
        {"reply", std::chrono::milliseconds(12), PingState::Succeed, "PingResult_Succeed"},
        {"no reply", std::unexpected(platform::Error{"not permitted"}), PingState::Failed,
         "PingResult_Failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        analytics->Clear();
        *bus = 0;
        pinger->SetResult(c.result);
        pinger->Answers().SetTiming(platform::AnswerTiming::After(2.5));
        checker->StartPing();
        EXPECT_EQ(checker->GetPingState(), PingState::Pinging);
        Advance(2.9);
        EXPECT_THAT(analytics->EventNames(), IsEmpty()) << "polls at 1 s and 2 s found nothing";
        Advance(0.3);
        EXPECT_EQ(checker->GetPingState(), c.state);
        EXPECT_THAT(analytics->EventNames(), ElementsAre(c.event));
        Step(2);
        // Both cases expect one OnPingPassed, the failed one too: the event tells that an answer
        // came, not that the ping succeeded.
        EXPECT_EQ(*bus, 1);
        // Ten more seconds go beyond the ten-poll limit, so polling that had not stopped would
        // have added a second event by now.
        Advance(10);
        EXPECT_EQ(analytics->EventNames().size(), 1u) << "the polling has ended";
    }
    EXPECT_THAT(pinger->Addresses(), ElementsAre("192.0.2.1", "192.0.2.1"));
}

TEST_F(PingTest, UnansweredPingFailsAfterTenPollsAndASecondStartIsIgnored) {
    pinger->Answers().SetTiming(platform::AnswerTiming::Never());
    checker->StartPing();
    Advance(5);
    checker->StartPing();
    EXPECT_EQ(pinger->Addresses().size(), 1u);
    Advance(4.9);
    EXPECT_THAT(analytics->EventNames(), IsEmpty());
    Advance(0.3);
    EXPECT_EQ(checker->GetPingState(), PingState::Failed);
    EXPECT_THAT(analytics->EventNames(), ElementsAre("PingResult_Failed"));
    Step(2);
    EXPECT_EQ(*bus, 0) << "only an answered ping passes";
    // Failed is not Pinging, so a new start pings again.
    checker->StartPing();
    EXPECT_EQ(pinger->Addresses().size(), 2u);
}

// The order of the cases matters. Preferences are shared between them, so only the first case
// meets a fresh install and expects the extra event; the others leave it null.
TEST_F(ProbesTest, WebsiteCheckReportsEveryResultAndTheFirstOfTheInstallOnce) {
    struct Case {
        const char* name;
        Echo page;
        WebsiteCheckResult result;
        const char* event;
        const char* first;
    } cases[] = {
        {"page loads on a fresh install", Answer(200, "<html></html>"),
         WebsiteCheckResult::NetworkReady, "WebsiteCheckSucceed", "FirstWebsiteCheckSucceed"},
        {"server error", Answer(500, "oops"), WebsiteCheckResult::NoNetwork, "WebsiteCheckFailed",
         nullptr},
        {"garbage", Garbage(), WebsiteCheckResult::NoNetwork, "WebsiteCheckFailed", nullptr},
        {"hang until the timeout", Hang(), WebsiteCheckResult::NoNetwork, "WebsiteCheckFailed",
         nullptr},
    };
    // The checker is added before any services of a case are installed, so it has to pick up the
    // page URL when a check starts.
    auto* checker = keepAlive->AddComponent<WebsiteChecker>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        analytics->Clear();
        LoopbackServer page(c.page.reply, c.page.hang);
        InstallHttp(page.Url(), page.Url(), page.Url("/index.html"));
        checker->StartWebsiteCheck();
        // The result must be back at Unknown after a start, since the wait below ends as soon as
        // it is anything else.
        EXPECT_EQ(checker->CheckResult(), WebsiteCheckResult::Unknown);
        ASSERT_TRUE(
            RunUntil([&] { return checker->CheckResult() != WebsiteCheckResult::Unknown; }));
        Step(2);
        EXPECT_EQ(checker->CheckResult(), c.result);
        // The general event comes first and the first-of-install event after it, and the
        // comparison is exact in order and number.
        std::vector<std::string> expected{c.event};
        if (c.first) expected.emplace_back(c.first);
        EXPECT_EQ(analytics->EventNames(), expected);
        EXPECT_EQ(preferences->GetInt(WebsiteChecker::kFirstReportKey), 1);
    }
}

// A failed first check uses up the first report just as a successful one does: the stored flag is
// 1 either way, so a later success is not called the install's first.
TEST_F(ProbesTest, FirstFailedCheckOfAnInstallIsReportedAsSuch) {
    InstallHttp("http://127.0.0.1:1/", "http://127.0.0.1:1/", "http://127.0.0.1:1/");
    auto* checker = keepAlive->AddComponent<WebsiteChecker>();
    checker->StartWebsiteCheck();
    ASSERT_TRUE(RunUntil([&] { return checker->CheckResult() != WebsiteCheckResult::Unknown; }));
    EXPECT_THAT(analytics->EventNames(),
                ElementsAre("WebsiteCheckFailed", "FirstWebsiteCheckFailed"));
    // The next launch reads the stored report from the file.
    engine::PreferenceStore reread(folder.path, engine::FolderSync::Off);
    EXPECT_EQ(reread.GetInt(WebsiteChecker::kFirstReportKey), 1);
}

TEST_F(ProbesTest, WithoutNetworkServicesEveryProbeFailsQuietly) {
    // An empty set replaces what the fixture installed, so the three probes have to end by
    // themselves without anything to call.
    LaunchServices::Install({});
    auto* ip = keepAlive->AddComponent<ClientIPManager>();
    auto* ping = keepAlive->AddComponent<PingChecker>();
    auto* website = keepAlive->AddComponent<WebsiteChecker>();
    ping->StartPing();
    website->StartWebsiteCheck();
    ip->StartGetIP();
    // The ping needs all ten one-second polls before it gives up, so 10.5 s covers the slowest of
    // the three.
    Advance(10.5);
    // The probes end independently, so their order is left open. The lookup adds no DNS event, as
    // with a failed one.
    EXPECT_THAT(analytics->EventNames(),
                ::testing::UnorderedElementsAre("WebsiteCheckFailed", "FirstWebsiteCheckFailed",
                                                "IPIFY_UNKNOWN", "PingResult_Failed"));
}

}  // namespace
}  // namespace quillo::test
