/*
 * Runs AssetGroup and AssetsDecryption against an encrypted package that FixturePackage builds on
 * disk. A group loads through the default package, keeps the handles, those of failed loads
 * included, and gives them up together. AssetsDecryption finds a bundle's file, at its load path
 * or as the builtin copy, and decrypts it. The asset system is global, so the fixture brings it up
 * and destroys it around each of its tests, while the package on disk is shared by the suite.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "../../engine/assets/FixturePackage.h"
#include "../../engine/assets/TestSupport.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/Host.h"
#include "engine/storage/Aes.h"
#include "game/frame/startup/AssetGroup.h"
#include "game/frame/startup/AssetsDecryption.h"

namespace quillo {
namespace {

using engine::test::FixturePackage;

constexpr double kFrame = 1.0 / 60.0;

class AssetGroupTest : public ::testing::Test {
protected:
    // Built once and shared, so a test must leave the package files as it found them.
    static void SetUpTestSuite() { fixture_ = new FixturePackage(); }
    static void TearDownTestSuite() {
        delete fixture_;
        fixture_ = nullptr;
    }

    void SetUp() override {
        engine::test::RegisterProbe();
        cache_ = fixture_->Root() / "cache";
        // The streaming root and the asset system have to be in place before the package is
        // initialised, and the package must be made the default, since AssetGroup is given no
        // package of its own.
        engine::StreamingAssets::Initialize(fixture_->Root());
        engine::AssetSystem::Initialize({cache_});
        package_ = &engine::AssetSystem::CreatePackage("DefaultPackage");
        engine::AssetSystem::SetDefaultPackage(*package_);
        package_->InitializeOffline(
            std::make_shared<AssetsDecryption>(std::string(FixturePackage::kKey)));
        // One frame is enough for the offline initialisation to finish, which the assertion below
        // relies on.
        host_.Step(kFrame);
        ASSERT_EQ(package_->Status(), engine::PackageStatus::Succeed);
    }
    void TearDown() override {
        engine::AssetSystem::Destroy();
        // The error_code overload keeps a failed removal from throwing out of TearDown.
        std::error_code ec;
        // The cache lies inside the shared fixture root, so files left here could be seen by the
        // next test.
        std::filesystem::remove_all(cache_, ec);
    }

    static FixturePackage* fixture_;
    std::filesystem::path cache_;
    engine::Host host_;
    engine::AssetPackage* package_ = nullptr;
};

FixturePackage* AssetGroupTest::fixture_ = nullptr;

TEST_F(AssetGroupTest, LoadsThroughTheDefaultPackageAndReleasesTogether) {
    AssetGroup group;
    auto tpl = group.LoadAssetSync<engine::Template>("Fixture_Panel");
    auto sprites = group.LoadSubAssetsSync<engine::Sprite>("Common_UI");
    auto bytes = group.LoadAssetAsync<engine::TextAsset>("Fixture_Bytes");
    auto missing = group.LoadAssetSync<engine::Sprite>("No_Such");
    EXPECT_TRUE(tpl.Result());
    EXPECT_TRUE(sprites.GetSubAssetObject("Coin"));
    // No frame has run since the call, so the async load is still pending.
    EXPECT_FALSE(bytes.IsDone());
    EXPECT_EQ(missing.Status(), engine::AssetStatus::Failed);
    // The three are the template, the pending bytes and the failed sprite: a failed load stays in
    // the list too. The sub-asset load is counted in a list of its own.
    EXPECT_EQ(group.AssetHandles().size(), 3u);
    EXPECT_EQ(group.SubAssetHandles().size(), 1u);
    // The load needs frames and real time, so the loop steps the host and sleeps 1 ms while
    // waiting. The limit of 10000 rounds makes a stuck load fail the check below instead of
    // hanging the run.
    for (int i = 0; i < 10000 && !bytes.IsDone(); ++i) {
        host_.Step(kFrame);
        if (!bytes.IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(bytes.Result());

    group.ReleaseAll();
    EXPECT_TRUE(group.AssetHandles().empty());
    EXPECT_TRUE(group.SubAssetHandles().empty());
    for (const engine::AssetHandleBase& h :
         {engine::AssetHandleBase(tpl), engine::AssetHandleBase(sprites),
          engine::AssetHandleBase(bytes), engine::AssetHandleBase(missing)}) {
        // These are the caller's own copies, so a release through the group has to invalidate them
        // as well.
        EXPECT_FALSE(h.IsValid());
    }
    // Unloading is a separate request for what no live handle holds any more, so it must come
    // after ReleaseAll.
    package_->UnloadUnusedAssets();
    EXPECT_FALSE(package_->IsLoaded("Fixture_Panel"));
    EXPECT_FALSE(package_->IsLoaded("Common_UI"));

    // Usable again afterwards.
    EXPECT_TRUE(group.LoadAssetSync<engine::TextAsset>("Fixture_Text").Result());
    EXPECT_EQ(group.AssetHandles().size(), 1u);
}

TEST_F(AssetGroupTest, ReleasesOnlyHandlesThatAreStillValid) {
    AssetGroup empty;
    empty.ReleaseAll();
    EXPECT_TRUE(empty.AssetHandles().empty());

    AssetGroup group;
    auto a = group.LoadAssetSync<engine::TextAsset>("Fixture_Text");
    auto b = group.LoadAssetSync<engine::TextAsset>("Fixture_Bytes");
    group.Release(a);
    EXPECT_FALSE(a.IsValid());
    // Release ends the handle but leaves its entry in the list, so the count is still 2 and
    // ReleaseAll has to skip the invalid one.
    EXPECT_EQ(group.AssetHandles().size(), 2u);
    // The other owner's copy of b goes first; the group must not release anything twice.
    engine::AssetHandle<engine::TextAsset> copy = b;
    copy.Release();
    group.ReleaseAll();
    EXPECT_TRUE(group.AssetHandles().empty());
    group.ReleaseAll();
}

TEST_F(AssetGroupTest, WithoutADefaultPackageLoadsFail) {
    // TearDown calls Destroy again, so Destroy has to tolerate a second call.
    engine::AssetSystem::Destroy();
    AssetGroup group;
    auto h = group.LoadAssetSync<engine::Template>("Fixture_Panel");
    EXPECT_EQ(h.Status(), engine::AssetStatus::Failed);
    EXPECT_EQ(group.AssetHandles().size(), 1u);
    group.ReleaseAll();
}

TEST(AssetsDecryptionTest, BuiltinCopyNamingRule) {
    struct Case {
        const char* bundle;
        const char* loadPath;
        std::optional<std::string> expected;
    };
    // The builtin name joins the bundle's file name, without directory or last extension, and the
    // name of the directory holding the file at the load path: ui.main.bundle with a/3f2a/__data
    // gives ui.main_3f2a.bundle. A path with fewer than two slashes gives no name. An empty
    // directory name is accepted, so a//__data gives ui_main_.bundle.
    const std::vector<Case> cases = {
        {"ui_main.bundle", "/cache/DefaultPackage/3f2a/__data",
         "DefaultPackage/ui_main_3f2a.bundle"},
        {"ui_main.bundle", "3f2a/__data", std::nullopt},
        {"ui_main.bundle", "__data", std::nullopt},
        {"ui_main.bundle", "", std::nullopt},
        {"ui.main.bundle", "a/3f2a/__data", "DefaultPackage/ui.main_3f2a.bundle"},
        {"art/ui_main.bundle", "a/3f2a/__data", "DefaultPackage/ui_main_3f2a.bundle"},
        {"plain", "a/b/c", "DefaultPackage/plain_b.bundle"},
        {"ui_main.bundle", "a//__data", "DefaultPackage/ui_main_.bundle"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AssetsDecryption::BuiltinBundlePath({c.bundle, c.loadPath}), c.expected)
            << c.bundle << " " << c.loadPath;
    }
}

TEST_F(AssetGroupTest, FileAtTheLoadPathWinsOverTheBuiltinCopy) {
    engine::PackageManifest m = fixture_->Manifest();
    const auto* bundle = m.FindBundle(m.FindAsset("Fixture_Text")->bundle);
    std::filesystem::path loadPath = package_->BundleLoadPath(*bundle);
    auto plain = engine::AssetBundle::Write(
        {{"Fixture_Text", engine::AssetKind::Text, engine::Bytes{'n', 'e', 'w'}}});
    // Encrypted with the fixture's key, since a file at the load path is decrypted just like the
    // builtin copy.
    auto cipher = engine::AesEcbEncrypt(plain, FixturePackage::kKey);
    std::filesystem::create_directories(loadPath.parent_path());
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the load reads the file.
    std::ofstream(loadPath, std::ios::binary)
        .write(reinterpret_cast<const char*>(cipher->data()),
               static_cast<std::streamsize>(cipher->size()));

    AssetGroup group;
    auto text = group.LoadAssetSync<engine::TextAsset>("Fixture_Text");
    ASSERT_TRUE(text.Result()) << text.Error();
    EXPECT_EQ(text.Result()->Text(), "new");
    group.ReleaseAll();
}

TEST(AssetsDecryptionTest, MissingFilesAndWrongKeysAreErrorsThatNeverShowTheKey) {
    FixturePackage fixture;
    engine::StreamingAssets::Initialize(fixture.Root());
    engine::PackageManifest m = fixture.Manifest();
    const auto* bundle = m.FindBundle(m.FindAsset("Fixture_Text")->bundle);
    // No file is expected under /nowhere, so the read must fall back to the builtin copy, whose
    // name is built from the hash directory in this path. With 0000 as the hash in the next one,
    // the derived name matches no file either.
    engine::DecryptFileInfo found{bundle->name,
                                  "/nowhere/DefaultPackage/" + bundle->hash + "/__data"};
    engine::DecryptFileInfo lost{bundle->name, "/nowhere/DefaultPackage/0000/__data"};

    AssetsDecryption right{std::string(FixturePackage::kKey)};
    EXPECT_TRUE(right.ReadDecryptedBundle(found));
    auto missing = right.ReadDecryptedBundle(lost);
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().message.find(bundle->name), std::string::npos);

    // The key has 16 characters, a valid AES length, so the failure comes from decrypting with the
    // wrong key and not from a rejected key length.
    const std::string otherKey = "Secret-Other-16!";
    AssetsDecryption wrong{otherKey};
    std::unique_ptr<std::istream> stream;
    auto loaded = wrong.LoadAssetBundle(found, stream);
    ASSERT_FALSE(loaded);
    // A failed load must not leave a stream behind in the caller's pointer.
    EXPECT_EQ(stream, nullptr);
    EXPECT_NE(loaded.error().message.find(bundle->name), std::string::npos);
    EXPECT_EQ(loaded.error().message.find(otherKey), std::string::npos);
    // The async form still returns a request on failure; the failure shows as an empty result from
    // Get.
    auto request = wrong.LoadAssetBundleAsync(found, stream);
    EXPECT_FALSE(request->Get());
}

}  // namespace
}  // namespace quillo
