/*
 * Feeds the asset format readers small inputs built in memory and checks what they accept and
 * refuse. Bundles go through a write and read round trip and are then damaged one way at a time;
 * manifests and font materials are JSON literals. The refusal tests run a table of inputs with one
 * defect each and print the label or the input itself when one is wrongly accepted. The
 * StreamingAssets test sets a static root, which stays in force after it ends.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/PackageManifest.h"
#include "engine/assets/StreamingAssets.h"
#include "engine/render/FontMaterial.h"

namespace engine::test {
namespace {

// The name of the first entry is part of the contract with RefusesDamagedFiles, which reaches the
// kind byte by counting past its five characters.
Bytes Sample() {
    return AssetBundle::Write(
        {{"A_One", AssetKind::Text, {1, 2, 3}}, {"A_Two", AssetKind::Template, Bytes{'{', '}'}}});
}

TEST(AssetBundleTest, RoundTripsItsEntries) {
    auto bundle = AssetBundle::LoadFromMemory(Sample(), "a.bundle");
    ASSERT_TRUE(bundle) << bundle.error().message;
    const AssetBundle::Entry* one = (*bundle)->Find("A_One");
    ASSERT_TRUE(one);
    EXPECT_EQ(one->kind, AssetKind::Text);
    EXPECT_EQ(Bytes(one->bytes.begin(), one->bytes.end()), (Bytes{1, 2, 3}));
    EXPECT_EQ((*bundle)->Find("A_Two")->kind, AssetKind::Template);
    EXPECT_EQ((*bundle)->Find("A_Three"), nullptr);
}

TEST(AssetBundleTest, RefusesDamagedFiles) {
    Bytes good = Sample();
    struct Case {
        const char* what;
        Bytes bytes;
    };
    // Each edit works on a fresh copy of the good image, so a case carries its own damage and
    // nothing from the case before.
    auto edited = [&](auto edit) {
        Bytes b = good;
        edit(b);
        return b;
    };
    // The offsets follow the written image: magic from byte 0, version at 4, entry count in 8 to
    // 11, first entry from 12. Two bytes come ahead of its name and A_One takes five, so its kind
    // is byte 12 + 2 + 5 = 19. The last case needs no edit: Write accepts two entries with one
    // address, and it is the loader that must refuse them.
    std::vector<Case> cases = {
        {"empty", {}},
        {"wrong magic", edited([](Bytes& b) { b[0] = 'X'; })},
        {"other version", edited([](Bytes& b) { b[4] = 9; })},
        {"data cut short", edited([](Bytes& b) { b.pop_back(); })},
        {"bytes after the end", edited([](Bytes& b) { b.push_back(0); })},
        {"huge entry count", edited([](Bytes& b) { b[8] = b[9] = b[10] = b[11] = 0xff; })},
        {"unknown kind", edited([](Bytes& b) { b[12 + 2 + 5] = 0x7f; })},
        {"duplicate address",
         AssetBundle::Write({{"Same", AssetKind::Text, {}}, {"Same", AssetKind::Text, {}}})},
    };
    for (const Case& c : cases) {
        auto bundle = AssetBundle::LoadFromMemory(c.bytes, "bad.bundle");
        EXPECT_FALSE(bundle) << c.what;
        // EXPECT_FALSE lets the test go on, so error() is read only when there is one.
        if (!bundle) {
            EXPECT_NE(bundle.error().message.find("bad.bundle"), std::string::npos);
        }
    }
}

// Both arguments are pasted between the brackets as they are: the caller writes the commas, and an
// empty string gives an empty list. The fields around them stay valid, so a refusal comes from the
// pasted part.
std::string ManifestWith(const std::string& bundles, const std::string& assets) {
    return R"({"package": "P", "format": 1, "bundles": [)" + bundles + R"(], "assets": [)" +
           assets + "]}";
}

TEST(PackageManifestTest, ParsesAndIndexes) {
    auto m = PackageManifest::Parse(
        ManifestWith(R"({"name": "art_x.bundle", "hash": "00ff", "size": 3})",
                     R"({"address": "X_Atlas", "kind": "atlas", "bundle": "art_x.bundle"},
                        {"address": "X_Coin", "kind": "sprite", "bundle": "art_x.bundle",
                         "atlas": "X_Atlas", "sprite": "Coin"})"),
        "m.json");
    ASSERT_TRUE(m) << m.error().message;
    EXPECT_EQ(m->FindAsset("X_Coin")->sprite, "Coin");
    EXPECT_EQ(m->FindBundle("art_x.bundle")->hash, "00ff");
    EXPECT_EQ(m->FindAsset("X_None"), nullptr);
}

// The hash is checked as strictly as the name because BuiltinFileName puts both into the file
// name; a hash of "../x" could otherwise lead out of the package folder.
TEST(PackageManifestTest, RefusesNamesThatLeaveThePackageAndBrokenLinks) {
    // A valid bundle entry, so the cases that use it can be refused only for their asset entries.
    const std::string bundle = R"({"name": "b.bundle", "hash": "ab"})";
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"not json", "{"},
        {"climbing bundle name", ManifestWith(R"({"name": "../b.bundle", "hash": "ab"})", "")},
        {"bundle in a folder", ManifestWith(R"({"name": "x/b.bundle", "hash": "ab"})", "")},
        {"hash not hex", ManifestWith(R"({"name": "b.bundle", "hash": "../x"})", "")},
        {"unknown bundle",
         ManifestWith(bundle, R"({"address": "A", "kind": "text", "bundle": "c.bundle"})")},
        {"unknown kind",
         ManifestWith(bundle, R"({"address": "A", "kind": "movie", "bundle": "b.bundle"})")},
        {"sprite without atlas",
         ManifestWith(
             bundle,
             R"({"address": "A", "kind": "sprite", "bundle": "b.bundle", "atlas": "Z", "sprite": "s"})")},
        {"address twice",
         ManifestWith(bundle, R"({"address": "A", "kind": "text", "bundle": "b.bundle"},
                                                  {"address": "A", "kind": "text", "bundle": "b.bundle"})")},
    };
    for (const auto& [what, text] : cases) {
        auto m = PackageManifest::Parse(text, "m.json");
        EXPECT_FALSE(m) << what;
    }
}

TEST(StreamingAssetsTest, NamesStayInsideTheRoot) {
    StreamingAssets::Initialize("/srv/app");
    EXPECT_EQ(StreamingAssets::Resolve("DefaultPackage/Manifest.json"),
              std::filesystem::path("/srv/app/DefaultPackage/Manifest.json"));
    // The last name starts inside the root, but its first ".." cancels "a" and the second climbs
    // above the root, so looking only at the start of a name would miss it.
    for (const char* bad : {"", "../etc/passwd", "/etc/passwd", "a/../../x"}) {
        EXPECT_FALSE(StreamingAssets::Resolve(bad)) << bad;
        EXPECT_FALSE(StreamingAssets::ReadAllBytes(bad)) << bad;
    }
    // This name is well formed and resolves inside the root; the read fails because no such file
    // is there.
    EXPECT_FALSE(StreamingAssets::ReadAllText("VersionNo.txt"));
}

// The hash goes in front of the last dot only: "a.b.bundle" splits into "a.b" and the extension,
// giving "a.b_00.bundle". A name without a dot still ends in ".bundle".
TEST(PackageManifestTest, BuiltinFileNameDropsTheLastExtension) {
    EXPECT_EQ(PackageManifest::BuiltinFileName("ui_main.bundle", "3f2a"), "ui_main_3f2a.bundle");
    EXPECT_EQ(PackageManifest::BuiltinFileName("a.b.bundle", "00"), "a.b_00.bundle");
    EXPECT_EQ(PackageManifest::BuiltinFileName("plain", "00"), "plain_00.bundle");
}

TEST(FontMaterialTest, ParsesItsFieldsAndRefusesBadOnes) {
    auto full = FontMaterial::Parse(
        R"({"faceColor": "#FF000080", "outlineWidth": 3, "underlayOffset": [1, -1]})", "Look");
    ASSERT_TRUE(full) << full.error();
    EXPECT_EQ((*full)->name, "Look");
    // The last two digits are the alpha: 0x80 is 128, so it reads as 128 / 255, about 0.502.
    EXPECT_EQ((*full)->faceColor, (Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ((*full)->outlineColor, Color::Black()) << "a field left out keeps its default";
    EXPECT_EQ((*full)->underlayOffset.x, 1);
    for (const char* bad : {"", "[]", R"({"faceColor": "red"})", R"({"outlineColor": "#12345"})",
                            R"({"outlineWidth": -1})", R"({"underlayOffset": [1]})"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(FontMaterial::Parse(bad, "Bad"));
    }
}

}  // namespace
}  // namespace engine::test
