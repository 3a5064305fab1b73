/*
 * Exercises the preference store against real files in a scratch folder: values written by one
 * store are read by another opened on the same folder. Around that round trip it covers reads of
 * the wrong type, a half-written temporary file beside a good one, and file contents that do not
 * parse or do not fit.
 */
#include <gtest/gtest.h>

#include "ScratchFolder.h"
#include "engine/storage/PreferenceStore.h"

namespace engine {
namespace {

class PreferenceStoreTest : public ::testing::Test {
protected:
    std::filesystem::path Folder() const { return folder.Path() / "engine"; }
    test::ScratchFolder folder;
};

TEST_F(PreferenceStoreTest, ValuesSurviveARestart) {
    {
        // The block ends this store's life before the next one opens the same folder.
        PreferenceStore prefs(Folder());
        EXPECT_EQ(prefs.GetInt("Key_Sound_Mute"), 0);
        EXPECT_EQ(prefs.GetInt("Key_Sound_Mute", 7), 7);
        EXPECT_EQ(prefs.GetString("Name", "none"), "none");
        prefs.SetInt("Key_Sound_Mute", 1);
        prefs.SetInt("Key_Music_Mute", -3);
        prefs.SetFloat("Volume", 0.1f);
        // A float with no fraction must still come back as a float: GetInt on it below has to give
        // the default, so the stored form needs to keep 2.0 apart from 2.
        prefs.SetFloat("Whole", 2.0f);
        prefs.SetString("Name", "caf\xC3\xA9 \"quoted\"\n");
    }
    const PreferenceStore prefs(Folder());
    EXPECT_EQ(prefs.GetInt("Key_Sound_Mute"), 1);
    EXPECT_EQ(prefs.GetInt("Key_Music_Mute"), -3);
    EXPECT_EQ(prefs.GetFloat("Volume"), 0.1f) << "floats come back bit for bit";
    EXPECT_EQ(prefs.GetFloat("Whole"), 2.0f);
    EXPECT_EQ(prefs.GetString("Name"), "caf\xC3\xA9 \"quoted\"\n");
    // Another type than the one set reads as the default.
    EXPECT_EQ(prefs.GetFloat("Key_Sound_Mute", -1.0f), -1.0f);
    EXPECT_EQ(prefs.GetInt("Whole", -1), -1);
    EXPECT_EQ(prefs.GetString("Volume", "d"), "d");
}

TEST_F(PreferenceStoreTest, TornTemporaryFileLeavesTheOldValues) {
    {
        PreferenceStore prefs(Folder());
        prefs.SetInt("Key_Sound_Mute", 1);
        prefs.SetInt("Key_Music_Mute", 1);
    }
    // What a save killed halfway through its temporary file leaves behind.
    const auto path = Folder() / PreferenceStore::FileName;
    // The torn text says 0 where the real file says 1, so a store that picked it up would show at
    // once.
    test::WriteRaw(TemporaryPathFor(path), AsBytes("{\"Key_Sound_Mute\": 0, \"Key_Mu"));

    PreferenceStore prefs(Folder());
    EXPECT_EQ(prefs.GetInt("Key_Sound_Mute"), 1);
    EXPECT_EQ(prefs.GetInt("Key_Music_Mute"), 1);
    prefs.SetInt("Key_Music_Mute", 0);
    EXPECT_FALSE(std::filesystem::exists(TemporaryPathFor(path)));
    // The default of 5 tells a stored 0 from a missing key.
    EXPECT_EQ(PreferenceStore(Folder()).GetInt("Key_Music_Mute", 5), 0);
}

TEST_F(PreferenceStoreTest, UnreadableFileGivesDefaults) {
    const auto path = Folder() / PreferenceStore::FileName;
    for (std::string_view content :
         {"{\"Key_Sound_Mute\": 1", "[1, 2]", "", "{\"Key_Sound_Mute\": 99999999999, \"Ok\": 2}"}) {
        // In turn: an object cut short, a root that is no object, an empty file, and a number
        // above the 32-bit limit of 2147483647.
        test::WriteRaw(path, AsBytes(content));
        PreferenceStore prefs(Folder());
        EXPECT_EQ(prefs.GetInt("Key_Sound_Mute", 4), 4) << content;
    }
    // Reads the last content of the loop, which is still on disk.
    EXPECT_EQ(PreferenceStore(Folder()).GetInt("Ok"), 2) << "a bad entry does not spoil the rest";
}

}  // namespace
}  // namespace engine
