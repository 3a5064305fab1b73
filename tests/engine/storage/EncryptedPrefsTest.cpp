/*
 * Checks EncryptedPrefs, a typed key and value store kept in one encrypted file. Sets change
 * memory alone until a save, so the tests open a second store on the same file to see what was
 * really written. They also cover the type kept with each value, the tracking of unsaved changes,
 * and starting empty when the file cannot be read.
 */
#include <gtest/gtest.h>

#include <limits>

#include "ScratchFolder.h"
#include "engine/storage/EncryptedPrefs.h"

namespace engine {
namespace {

constexpr std::string_view Password = "prefs-password";
constexpr std::string_view Name = "Data/GamePrefs.d";

class EncryptedPrefsTest : public ::testing::Test {
protected:
    // The preferences file lies in this subfolder. The scratch folder is a member and so already
    // exists when the body runs.
    EncryptedPrefsTest() { std::filesystem::create_directories(folder.Path() / "Data"); }
    // Gives a new store on the same file, which plays the part of a restart or, with another
    // password, of a foreign reader.
    EncryptedPrefs Open(std::string_view password = Password) {
        return EncryptedPrefs(folder.Path(), Name, password);
    }
    test::ScratchFolder folder;
};

TEST_F(EncryptedPrefsTest, SavedValuesSurviveARestart) {
    {
        auto prefs = Open();
        EXPECT_FALSE(prefs.HasKey("KEY_TOTAL_PLAY_COUNT"));
        // A missing key gives 0, or the caller's default where one is passed.
        EXPECT_EQ(prefs.GetInt("KEY_TOTAL_PLAY_COUNT"), 0);
        EXPECT_EQ(prefs.GetInt("KEY_TOTAL_PLAY_COUNT", 5), 5);
        prefs.SetInt("KEY_TOTAL_PLAY_COUNT", 42);
        prefs.SetInt("KEY_NEGATIVE", -7);
        // The ends of the 32 and 64 bit ranges show that values keep their sign and full width.
        prefs.SetInt("KEY_MIN", std::numeric_limits<std::int32_t>::min());
        prefs.SetLong("KEY_FIRST_OPEN_TIME", std::numeric_limits<std::int64_t>::min() + 12345);
        prefs.SetLong("KEY_MAX", std::numeric_limits<std::int64_t>::max());
        prefs.SetBool("KEY_LUCK_WHEEL_UNLOCKED", true);
        prefs.SetBool("KEY_FALSE", false);
        // An empty string is a key like any other and must survive the save.
        prefs.SetInt("", 3);
        ASSERT_TRUE(prefs.Save());
    }
    // The first store went out of scope above, so these values can come only from the file.
    const auto prefs = Open();
    EXPECT_EQ(prefs.GetInt("KEY_TOTAL_PLAY_COUNT"), 42);
    EXPECT_EQ(prefs.GetInt("KEY_NEGATIVE"), -7);
    EXPECT_EQ(prefs.GetInt("KEY_MIN"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(prefs.GetLong("KEY_FIRST_OPEN_TIME"),
              std::numeric_limits<std::int64_t>::min() + 12345);
    EXPECT_EQ(prefs.GetLong("KEY_MAX"), std::numeric_limits<std::int64_t>::max());
    EXPECT_TRUE(prefs.GetBool("KEY_LUCK_WHEEL_UNLOCKED"));
    EXPECT_TRUE(prefs.HasKey("KEY_FALSE"));
    // Asks with a default of true, so a stored false is told apart from a missing key.
    EXPECT_FALSE(prefs.GetBool("KEY_FALSE", true));
    EXPECT_EQ(prefs.GetInt(""), 3);
}

TEST_F(EncryptedPrefsTest, ReadingAnotherTypeGivesTheDefault) {
    auto prefs = Open();
    prefs.SetInt("KEY_A", 9);
    // The value 9 would fit a long, but there is no conversion: a key read as another type counts
    // as missing.
    EXPECT_EQ(prefs.GetLong("KEY_A", -1), -1);
    EXPECT_TRUE(prefs.GetBool("KEY_A", true));
    // Setting another type replaces the entry, so the key now holds a long and reading it as an
    // int gives the default.
    prefs.SetLong("KEY_A", 10);
    EXPECT_EQ(prefs.GetLong("KEY_A"), 10);
    EXPECT_EQ(prefs.GetInt("KEY_A", -1), -1);
}

TEST_F(EncryptedPrefsTest, TracksUnsavedChanges) {
    auto prefs = Open();
    EXPECT_FALSE(prefs.HasUnsavedChanges());
    // False says that nothing was written; after a real change below, the same call gives true.
    EXPECT_EQ(prefs.SaveIfChanged(), false);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / Name)) << "nothing to write yet";

    prefs.SetInt("KEY_APP_OPEN_NUMBER", 1);
    EXPECT_TRUE(prefs.HasUnsavedChanges());
    EXPECT_EQ(Open().GetInt("KEY_APP_OPEN_NUMBER"), 0) << "sets stay in memory until saved";
    EXPECT_EQ(prefs.SaveIfChanged(), true);
    EXPECT_FALSE(prefs.HasUnsavedChanges());
    EXPECT_EQ(Open().GetInt("KEY_APP_OPEN_NUMBER"), 1);

    // The new value is compared with the stored one, so repeating it does not cause another save.
    prefs.SetInt("KEY_APP_OPEN_NUMBER", 1);
    EXPECT_FALSE(prefs.HasUnsavedChanges()) << "setting the same value changes nothing";
}

TEST_F(EncryptedPrefsTest, UnreadableFileGivesAnEmptyStoreThatCanBeSavedAgain) {
    {
        auto prefs = Open();
        prefs.SetInt("KEY_TOTAL_WIN_COUNT", 3);
        ASSERT_TRUE(prefs.Save());
    }
    // This store is not saved, so the file stays as the first password wrote it for the next step.
    auto foreign = Open("another-password");
    EXPECT_FALSE(foreign.HasKey("KEY_TOTAL_WIN_COUNT"));

    Bytes raw = test::ReadRaw(folder.Path() / Name);
    raw[raw.size() / 2] ^= 0x01;
    test::WriteRaw(folder.Path() / Name, raw);
    auto damaged = Open();
    // One flipped bit loses the whole store, not just one value, so the count falls back to 0 and
    // not 3.
    EXPECT_EQ(damaged.GetInt("KEY_TOTAL_WIN_COUNT"), 0);
    damaged.SetInt("KEY_TOTAL_WIN_COUNT", 1);
    ASSERT_TRUE(damaged.Save());
    EXPECT_EQ(Open().GetInt("KEY_TOTAL_WIN_COUNT"), 1);
}

}  // namespace
}  // namespace engine
