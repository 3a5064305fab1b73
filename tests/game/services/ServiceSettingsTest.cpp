// The settings file of the services after the first scene.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/services/LaunchServices.h"

namespace quillo {
namespace {

TEST(ServiceSettingsTest, ShippedFileReadsAndEmptyObjectKeepsTheDefaults) {
    // Reads the real file from the source tree, so an edit to the shipped settings is checked here
    // too.
    auto shipped = LoadServiceSettings(std::filesystem::path(QUILLO_SOURCE_DIR) / "assets" /
                                       ServiceSettings::kFileName);
    ASSERT_TRUE(shipped.has_value()) << shipped.error().message;
    EXPECT_EQ(shipped->installReferrer.responseCode,
              platform::InstallReferrerClient::FEATURE_NOT_SUPPORTED);

    auto defaults = ParseServiceSettings("{}");
    ASSERT_TRUE(defaults.has_value());
    EXPECT_EQ(defaults->probes.requestTimeout, std::chrono::seconds(20));
    // The built-in default and the shipped file must name the same ping address; changing one
    // means changing the other.
    EXPECT_EQ(defaults->probes.pingAddress, shipped->probes.pingAddress);
    EXPECT_FALSE(defaults->installReferrer.details.has_value());
}

TEST(ServiceSettingsTest, ValuesAreReadAndBadMembersAreNamed) {
    auto read = ParseServiceSettings(R"({
        "probes": {"pageUrl": "https://example.test/", "pingAddress": "::1",
                   "requestTimeoutSeconds": 0.25},
        "installReferrer": {"responseCode": "OK", "referrer": "utm_source=a",
                            "installBeginTimestampSeconds": 7}})");
    ASSERT_TRUE(read.has_value()) << read.error().message;
    EXPECT_EQ(read->probes.pageUrl, "https://example.test/");
    // Fractions of a second are kept: 0.25 becomes 250 ms and is not cut to zero.
    EXPECT_EQ(read->probes.requestTimeout, std::chrono::milliseconds(250));
    EXPECT_EQ(read->installReferrer.responseCode, platform::InstallReferrerClient::OK);
    ASSERT_TRUE(read->installReferrer.details.has_value());
    EXPECT_EQ(read->installReferrer.details->installReferrer, "utm_source=a");
    EXPECT_EQ(read->installReferrer.details->installBeginTimestampSeconds, 7);
    // The response code may be given by name, as "OK" above, or by number: 3 reads as
    // DEVELOPER_ERROR.
    EXPECT_EQ(ParseServiceSettings(R"({"installReferrer": {"responseCode": 3}})")
                  ->installReferrer.responseCode,
              platform::InstallReferrerClient::DEVELOPER_ERROR);

    // The second string is a piece of text the error message must contain. For a bad member it is
    // the member's name, so whoever edits the file can find the entry. A timeout of 0 is refused,
    // and so is a host name where "::1" is accepted.
    struct Case {
        const char* text;
        const char* named;
    } bad[] = {
        {"[1, 2", "not valid JSON"},
        {"[]", "not a JSON object"},
        {R"({"probes": {"pingAddress": "dns.example"}})", "pingAddress"},
        {R"({"probes": {"requestTimeoutSeconds": 0}})", "requestTimeoutSeconds"},
        {R"({"probes": {"hostName": 5}})", "hostName"},
        {R"({"probes": []})", "probes"},
        {R"({"installReferrer": {"responseCode": "MAYBE"}})", "responseCode"},
    };
    for (const Case& c : bad) {
        SCOPED_TRACE(c.text);
        auto result = ParseServiceSettings(c.text);
        // Stops the test on an input that was wrongly accepted, because error() may only be read
        // when there is no value.
        ASSERT_FALSE(result.has_value());
        EXPECT_NE(result.error().message.find(c.named), std::string::npos)
            << result.error().message;
    }
}

}  // namespace
}  // namespace quillo
