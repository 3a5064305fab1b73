/*
 * Pins down the small helpers for number text, parsing, natural ordering, JSON reading and the
 * version string, mostly through tables of inputs and exact results. The shared theme is bad
 * input: parsers hand back the caller's fallback or an empty result instead of throwing, and
 * formatters leave numbers outside their range ungrouped. Two tests change process-wide state, the
 * locale in one and the streaming assets root in the other, and put back what they found set.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <locale>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/assets/StreamingAssets.h"
#include "game/config/AppVersion.h"
#include "game/config/JsonUtil.h"
#include "game/config/MiscUtil.h"
#include "game/config/NumberFormat.h"
#include "game/config/ParseUtil.h"

namespace quillo {
namespace {

namespace fs = std::filesystem;

TEST(NumberFormatTest, GroupedInThrees) {
    struct Case {
        std::int64_t value;
        const char* text;
    };
    // Grouping covers 0 to 999999999999. A negative number or one with more than twelve digits
    // comes out as plain digits, down to INT64_MIN, whose positive counterpart does not fit the
    // type.
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1 000"},
        {1005, "1 005"},
        {999999, "999 999"},
        {1000000, "1 000 000"},
        {1234567890, "1 234 567 890"},
        {999999999999, "999 999 999 999"},
        {1000000000000, "1000000000000"},
        {-5000, "-5000"},
        {INT64_MIN, "-9223372036854775808"},
        {INT64_MAX, "9223372036854775807"},
    };
    for (const Case& c : cases) EXPECT_EQ(NumberFormat::FormatGrouped(c.value, " "), c.text);
    // A longer separator goes whole between groups and nowhere else.
    EXPECT_EQ(NumberFormat::FormatGrouped(1002003, ", "), "1, 002, 003");
    EXPECT_EQ(NumberFormat::FormatGrouped(999, ", "), "999");
}

TEST(NumberFormatTest, CoinsInIndianGroupsAndShortForms) {
    struct Case {
        std::int64_t value;
        const char* coins;
        const char* shortForm;
    };
    // Coins group the last three digits and then pairs, up to eleven digits. The short form
    // divides by 100000 for L, 10000000 for Cr and 1000000000 for B, and cuts to two decimals
    // instead of rounding: 9999999 / 100000 is 99.99999 and gives 99.99L, not 100L. Zero decimals
    // are dropped, as in 1L, and smaller or negative values stay plain digits.
    const Case cases[] = {
        {999, "999", "999"},
        {99999, "99,999", "99999"},
        {100000, "1,00,000", "1L"},
        {123456, "1,23,456", "1.23L"},
        {9999999, "99,99,999", "99.99L"},
        {12345678, "1,23,45,678", "1.23Cr"},
        {999999999, "99,99,99,999", "99.99Cr"},
        {1234567890, "1,23,45,67,890", "1.23B"},
        {99999999999, "99,99,99,99,999", "99.99B"},
        {100000000000, "100000000000", "100B"},
        {-1500, "-1500", "-1500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(NumberFormat::FormatCoins(c.value), c.coins);
        EXPECT_EQ(NumberFormat::FormatShort(c.value, true), c.shortForm);
        // With the flag off, the short form is the same as the coin form.
        EXPECT_EQ(NumberFormat::FormatShort(c.value, false), c.coins);
    }
}

TEST(ParseUtilTest, DoublesInTheClassicFormWhateverTheLocale) {
    struct Case {
        const char* text;
        double expected;
    };
    // The fallback 0.5 is not the proper value of any row, so a refusal cannot pass for a parse.
    // Blanks around the number are allowed, but the rest must be used up: "1.5x" is refused, not
    // read as 1.5. Words for nan and infinity and overflow such as 1e999 are refused too.
    const Case cases[] = {
        {"1.25", 1.25}, {"  -0.5\n", -0.5}, {"+2e3", 2000}, {"abc", 0.5}, {"", 0.5},
        {"   ", 0.5},   {"1,5", 0.5},       {"1.5x", 0.5},  {"nan", 0.5}, {"inf", 0.5},
        {"1e999", 0.5}, {"+-1", 0.5},       {"0.01", 0.01},
    };
    const auto check = [&] {
        for (const Case& c : cases)
            EXPECT_EQ(ParseUtil::ParseDouble(c.text, 0.5), c.expected) << c.text;
    };
    check();
    // Under a decimal-comma locale, of the C++ library and, where one is installed, of C.
    struct CommaPoint : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
    };
    // The locale owns the new facet and frees it. A locale built from a facet has no name, so
    // setting it globally leaves the C library's locale alone; that one is switched separately
    // below.
    const std::locale previous =
        std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
    check();
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE"}) {
        // setlocale returns null for a locale that is not installed, and one that works is enough.
        if (!std::setlocale(LC_ALL, name)) continue;
        SCOPED_TRACE(name);
        check();
        break;
    }
    // Both locales are process-wide and would change number handling in later tests.
    std::locale::global(previous);
    std::setlocale(LC_ALL, "C");
}

TEST(ParseUtilTest, IntegersAndSplits) {
    std::int32_t value = 0;
    EXPECT_TRUE(ParseUtil::TryParseInt(" -42 ", value, 7));
    EXPECT_EQ(value, -42);
    // One past INT32_MAX. On failure the output takes the fallback, so the -42 from the call
    // before does not linger.
    EXPECT_FALSE(ParseUtil::TryParseInt("2147483648", value, 7));
    EXPECT_EQ(value, 7);
    EXPECT_FALSE(ParseUtil::TryParseInt("", value, 3));
    EXPECT_EQ(value, 3);
    std::int64_t wide = 0;
    EXPECT_TRUE(ParseUtil::TryParseLong("+9223372036854775807", wide, 0));
    EXPECT_EQ(wide, INT64_MAX);
    EXPECT_EQ(ParseUtil::ParseInt("12.5"), 0);
    // Empty pieces are skipped, but a piece that is no number stays as 0: "3,,x,7" has four pieces
    // and gives three values.
    EXPECT_EQ(ParseUtil::SplitToInts("3,,x,7", ","), (std::vector<std::int32_t>{3, 0, 7}));
    EXPECT_EQ(ParseUtil::SplitToInts("1::2::", "::"), (std::vector<std::int32_t>{1, 2}));
    EXPECT_TRUE(ParseUtil::SplitToInts("", ",").empty());
    EXPECT_TRUE(ParseUtil::SplitToInts("1,2", "").empty());
    EXPECT_EQ(ParseUtil::ToBase64("Quillo"), "UXVpbGxv");
    EXPECT_EQ(ParseUtil::FromBase64("UXVpbGxv"), "Quillo");
    EXPECT_FALSE(ParseUtil::FromBase64("U*=="));
}

TEST(MiscUtilTest, NaturalOrder) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    // Digit runs compare as numbers, so 2 comes before 10 although the character 2 sorts after 1.
    // Leading zeros do not count, so a result of 0 does not mean that the texts are identical.
    const Case cases[] = {
        {"avatar_2", "avatar_10", -1},
        {"a01", "a1", 0},
        {"a", "a1", -1},
        {"b", "a9", 1},
        {"", "", 0},
        {"1", "", 1},
        {"x9y", "x9z", -1},
        // Digit runs beyond 32 bits compare by length, then digits.
        {"a99999999999", "a100000000000", -1},
        {"a100000000001", "a100000000000", 1},
        {"a00000000000000000000007", "a7", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(MiscUtil::NaturalCompare(c.a, c.b), c.sign);
        // Swapping the arguments must flip the sign, which sorting relies on.
        EXPECT_EQ(MiscUtil::NaturalCompare(c.b, c.a), -c.sign);
    }
    EXPECT_EQ(MiscUtil::Is64BitProcess(), sizeof(void*) == 8);
}

struct Threshold {
    double value = 0;
    std::string name;
};
// The JSON library finds this by argument lookup, so it must share the namespace of Threshold. A
// missing key or a wrong type throws here, and ToObject has to turn that into a failed result.
void from_json(const nlohmann::json& json, Threshold& t) {
    json.at("value").get_to(t.value);
    json.at("name").get_to(t.name);
}

TEST(JsonUtilTest, TypedReadsAndCodes) {
    // There are three outcomes to tell apart: blank text succeeds with no object, good text
    // succeeds with one, and bad text fails.
    const auto blank = JsonUtil::ToObject<Threshold>("   ");
    ASSERT_TRUE(blank);
    EXPECT_FALSE(*blank);
    auto read = JsonUtil::ToObject<Threshold>(R"({"value": 0.25, "name": "top"})");
    ASSERT_TRUE(read && *read);
    EXPECT_EQ((*read)->value, 0.25);
    EXPECT_EQ((*read)->name, "top");
    EXPECT_FALSE(JsonUtil::ToObject<Threshold>("{\"value\":"));
    // A number beyond a double is refused like bad syntax, not thrown.
    EXPECT_FALSE(JsonUtil::Parse(R"({"value": 1e3366})"));
    EXPECT_FALSE(JsonUtil::ToObject<Threshold>(R"({"value": -31e3366, "name": "x"})"));
    EXPECT_FALSE(JsonUtil::ToObject<Threshold>(R"({"value": "high", "name": "x"})"));
    EXPECT_EQ(JsonUtil::ToJson(std::optional<int>()), "");
    EXPECT_EQ(JsonUtil::ToJson(std::optional<int>(5)), "5");

    // Dereferences without a check, so it suits only texts that parse; the empty text is one of
    // them.
    const auto tree = [](const char* text) { return *JsonUtil::Parse(text); };
    EXPECT_TRUE(JsonUtil::IsSuccess(tree(R"({"Code": 0})")));
    EXPECT_FALSE(JsonUtil::IsSuccess(tree(R"({"Code": "0"})")));
    EXPECT_FALSE(JsonUtil::IsSuccess(tree("")));
    EXPECT_EQ(JsonUtil::GetCode(tree(R"({"Code": 12})"), -1), 12);
    // JSON reads 1e3 as a floating-point number, so it is no code even though it equals 1000.
    // 4294967296 cut to 32 bits would become 0 and pass for success, so it must give the fallback.
    EXPECT_EQ(JsonUtil::GetCode(tree(R"({"Code": 1e3})"), -1), -1);
    EXPECT_EQ(JsonUtil::GetCode(tree(R"({"Code": 4294967296})"), -1), -1);
    EXPECT_EQ(JsonUtil::GetCode(tree("[0]"), -1), -1);
    EXPECT_TRUE(JsonUtil::IsStatusSuccess(tree(R"({"StatusCode": 0, "Code": 3})")));
    EXPECT_EQ(JsonUtil::GetStatusCode(tree(R"({"StatusCode": 404})"), 0), 404);
}

// Points the streaming assets at a temporary folder for one test. An earlier root is remembered
// and set again before the folder is deleted.
class AppVersionTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("quillo-version-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
        previous_ = engine::StreamingAssets::IsInitialized()
                        ? std::optional(engine::StreamingAssets::Root())
                        : std::nullopt;
        engine::StreamingAssets::Initialize(root_);
    }
    void TearDown() override {
        if (previous_) engine::StreamingAssets::Initialize(*previous_);
        fs::remove_all(root_);
    }
    // The old file goes first, so that nullopt really means a missing file and not the text of the
    // case before. Binary mode keeps line ends exactly as given.
    void Write(const char* name, const std::optional<std::string>& text) {
        fs::remove(root_ / name);
        if (text) std::ofstream(root_ / name, std::ios::binary) << *text;
    }

    fs::path root_;
    std::optional<fs::path> previous_;
};

TEST_F(AppVersionTest, VersionTextFromTheTwoFiles) {
    struct Case {
        std::optional<std::string> versionNo, buildNo;
        const char* tail;
    };
    // The version text is used untrimmed, line break included, and only a missing file turns into
    // 0; an empty one stays empty. The build text is parsed as a number and shown as its last two
    // digits, so 307 gives 07 and -7 gives -07, while "x1" gives 00.
    const Case cases[] = {
        {"5", "307", ".5.07"},  {"5\n", " 7\r\n", ".5\n.07"}, {std::nullopt, std::nullopt, ".0.00"},
        {"12", "x1", ".12.00"}, {"1", "-7", ".1.-07"},        {"1", "4000000000", ".1.00"},
        {"", "99", "..99"},
    };
    const std::string app = AppVersion::ApplicationVersion();
    EXPECT_FALSE(app.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tail);
        Write("VersionNo.txt", c.versionNo);
        Write("BuildNo.txt", c.buildNo);
        EXPECT_EQ(AppVersion::GetFullVersion(), app + c.tail);
    }
}

}  // namespace
}  // namespace quillo
