/*
 * Checks which addresses may be handed to the desktop, how mail is turned into an address, and how
 * the bridge starts its opener program. For the last part a fixture writes a small shell script
 * that stands in for the opener and records its arguments in a file, which the test waits for and
 * reads. Mail is encoded into a mailto address and opened the same way as a link. A double applies
 * the same address check but only records what would have been opened.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "PlatformTestSupport.h"
#include "platform/OsBridge.h"
#include "platform/doubles/OsBridgeDouble.h"

namespace platform {
namespace {

using testing::Loop;
using testing::TempFolder;

TEST(CheckOpenableUrl, OnlyHttpsAndMailto) {
    struct Case {
        std::string url;
        bool allowed;
    };
    // The scheme is matched without regard to case, and https needs a host. Spaces, line breaks
    // and zero bytes are refused, as is a leading dash, which a program could read as an option.
    // The 9020 character address fails for its length alone.
    const Case cases[] = {
        {"https://example.com/page?x=1#top", true},
        {"HTTPS://example.com", true},
        {"mailto:support@example.com?subject=Hi", true},
        {"MailTo:support@example.com", true},
        {"http://example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=x", false},
        {"-https://example.com", false},
        {"https://", false},
        {"https:///path", false},
        {"https://exa mple.com", false},
        {"https://example.com/\n--option", false},
        {std::string("https://example.com/\0x", 22), false},
        {"https://example.com/" + std::string(9000, 'a'), false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckOpenableUrl(c.url).has_value(), c.allowed) << c.url;
    }
}

TEST(MailtoUrl, PercentEncodesEveryField) {
    // Left as they are, the & and = in the body would start a new mail field. Spaces become %20,
    // not +, since mail programs may show a plus sign as it is.
    MailRequest mail{"support@example.com", "Pixel 7 :Quillo Feedback", "a&b=c?d\n"};
    EXPECT_EQ(MailtoUrl(mail),
              "mailto:support@example.com?subject=Pixel%207%20%3AQuillo%20Feedback"
              "&body=a%26b%3Dc%3Fd%0A");
    // The recipient is encoded too, so it cannot add a cc field: ? and = are escaped while @
    // stays. Empty fields are still written out.
    EXPECT_EQ(MailtoUrl({"a?cc=x@y", "", ""}), "mailto:a%3Fcc%3Dx@y?subject=&body=");
}

struct OpenerFixture : ::testing::Test {
    // Declared first because the two paths below are built from it, and members are initialised in
    // order of declaration.
    TempFolder folder;
    std::filesystem::path record = folder.path / "arguments";
    std::filesystem::path opener = folder.path / "fake-opener";

    // The script writes to a ".part" file and then renames it, so the record appears only once it
    // is complete. Without the rename a test could read half of it.
    void SetUp() override {
        // Writes the count of its arguments, then each on its own line.
        std::ofstream(opener) << "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; "
                                 "done; } > '"
                              << record.string() << ".part' && mv '" << record.string()
                              << ".part' '" << record.string() << "'\n";
        ::chmod(opener.c_str(), 0755);
    }
    // The opener runs as a separate process, so its record may appear some time after the call
    // returns. The loop is used only to wait for it.
    std::string Recorded() {
        Loop loop;
        EXPECT_TRUE(loop.RunUntil([&] { return std::filesystem::exists(record); }));
        std::ifstream in(record);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(OpenerFixture, StartsTheOpenerWithTheAddressAsItsOneArgument) {
    DesktopOsBridge bridge({opener, "", {}});
    // Full of characters that a shell would act on: separators, substitutions, quotes. They come
    // through unchanged only if the address goes straight to the program as an argument.
    const std::string url = "https://example.com/?q=a;b&c=$(touch${IFS}pwned)|`id`'\"";
    ASSERT_TRUE(bridge.OpenUrl(url));
    // The leading 1 is the argument count, which shows that the address was not split.
    EXPECT_EQ(Recorded(), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(folder.path / "pwned"));
}

TEST_F(OpenerFixture, MailGoesThroughTheOpenerAsAMailtoAddress) {
    DesktopOsBridge bridge({opener, "", {}});
    ASSERT_TRUE(bridge.SendMail({"support@example.com", "Device :Quillo Feedback", ""}));
    EXPECT_EQ(Recorded(),
              "1\nmailto:support@example.com?subject=Device%20%3AQuillo%20Feedback&body=\n");
}

TEST_F(OpenerFixture, RefusedAddressesNeverStartTheOpener) {
    DesktopOsBridge bridge({opener, "", {}});
    EXPECT_FALSE(bridge.OpenUrl("http://example.com"));
    EXPECT_FALSE(bridge.OpenUrl("file:///etc/passwd"));
    EXPECT_FALSE(std::filesystem::exists(record));
}

TEST(DesktopOsBridge, AMissingOpenerIsAnErrorNotACrash) {
    TempFolder folder;
    // Three ways to fail to start: a path that does not exist, a bare name to be searched for, and
    // an existing file that is not a program. Each must come back as an error from the call
    // itself.
    DesktopOsBridge missingPath({folder.path / "nothing-here", "", {}});
    EXPECT_FALSE(missingPath.OpenUrl("https://example.com"));
    DesktopOsBridge missingName({"quillo-no-such-opener", "", {}});
    EXPECT_FALSE(missingName.OpenUrl("https://example.com"));
    DesktopOsBridge notRunnable({"/etc/hostname", "", {}});
    EXPECT_FALSE(notRunnable.OpenUrl("https://example.com"));
}

TEST(DesktopOsBridge, DeviceNameAndPackages) {
    // With no name configured the bridge has to find one; a configured name takes precedence
    // below.
    DesktopOsBridge detected({});
    EXPECT_FALSE(detected.DeviceName().empty());
    DesktopOsBridge set({"xdg-open", "Bench Phone", {"com.example.social"}});
    EXPECT_EQ(set.DeviceName(), "Bench Phone");
    EXPECT_TRUE(set.IsPackageInstalled("com.example.social"));
    // Package names match whole and case-sensitively: neither another capital nor a prefix is
    // enough.
    EXPECT_FALSE(set.IsPackageInstalled("com.example.Social"));
    EXPECT_FALSE(set.IsPackageInstalled("com.example"));
}

TEST(OsBridgeDouble, RecordsWhatWouldOpenAndCanFail) {
    OsBridgeDouble bridge;
    EXPECT_TRUE(bridge.OpenUrl("https://example.com/a"));
    // Refused by the address check, since no failure has been set yet.
    EXPECT_FALSE(bridge.OpenUrl("http://example.com/b"));
    EXPECT_TRUE(bridge.SendMail({"a@b.c", "s", ""}));
    bridge.SetFailure(Error{"no mail program"});
    EXPECT_FALSE(bridge.SendMail({"a@b.c", "s", ""}));
    EXPECT_FALSE(bridge.OpenUrl("https://example.com/c"));
    // Only calls that succeeded are recorded, so the refused address and the one tried after the
    // failure was set are both absent.
    EXPECT_EQ(bridge.OpenedUrls(), std::vector<std::string>{"https://example.com/a"});
    EXPECT_EQ(bridge.Mails().size(), 1u);
}

}  // namespace
}  // namespace platform
