/*
 * Drives the whole load path against packages that are really packed to disk. Each package test
 * points StreamingAssets at a packed folder, starts AssetSystem, opens DefaultPackage and steps a
 * Host, because callbacks and asynchronous results arrive only while frames are stepped. Handles,
 * kept assets and live instances are then used to check what an unload may drop. Tests that damage
 * files pack a folder of their own, and the atlas cache is also tested alone with hand-made
 * textures.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "FixturePackage.h"
#include "TestSupport.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/Host.h"

namespace engine::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// The tests of one suite share a single packed folder, so they must leave its files as they are; a
// test that edits them belongs in DamagedPackageTest. Everything else, such as the host and the
// status, is new for each test.
class AssetPackageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fixture_ = new FixturePackage(); }
    static void TearDownTestSuite() {
        delete fixture_;
        fixture_ = nullptr;
    }

    // Probe has to be registered before Fixture_Panel is parsed, since a template naming an
    // unknown component is refused. The root is set before any package is opened from it.
    void SetUp() override {
        RegisterProbe();
        StreamingAssets::Initialize(fixture_->Root());
        AssetSystem::Initialize();
    }
    // Runs before the members are destroyed, so the packages go while host_ still exists.
    void TearDown() override { AssetSystem::Destroy(); }

    // The status callback arrives during the single Step, so status_ is settled on return. Success
    // is not asserted here, because the tests with a broken manifest open their package this way
    // too.
    AssetPackage& Open(std::string key = std::string(FixturePackage::kKey)) {
        AssetPackage& package = AssetSystem::CreatePackage("DefaultPackage");
        package.InitializeOffline(std::make_shared<KeyedDecryption>(std::move(key)),
                                  [this](PackageStatus s) { status_ = s; });
        host_.Step(kFrame);
        return package;
    }

    // Bundle reads of asynchronous loads run on a worker thread, so frames are stepped until the
    // handle is done, with a generous bound in case it never is.
    template <class H>
    void StepUntilDone(const H& handle) {
        for (int i = 0; i < 10000 && !handle.IsDone(); ++i) {
            host_.Step(kFrame);
            // The pause gives the worker real time. Without it the 10000 frames could be used up
            // before a read ends; with it the loop waits ten seconds or more. Running into the
            // bound is silent, so callers check the status themselves.
            if (!handle.IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    static FixturePackage* fixture_;
    Host host_;
    // Stays None until the callback given to InitializeOffline runs, which lets a test tell "not
    // yet" from "failed".
    PackageStatus status_ = PackageStatus::None;
};

FixturePackage* AssetPackageTest::fixture_ = nullptr;

// Spells out what Open does, because it has to look at the status between the call and the first
// frame.
TEST_F(AssetPackageTest, OpensInALaterFrameAndLoadsEveryKind) {
    AssetPackage& package = AssetSystem::CreatePackage("DefaultPackage");
    package.InitializeOffline(std::make_shared<KeyedDecryption>(std::string(FixturePackage::kKey)),
                              [this](PackageStatus s) { status_ = s; });
    // The callback must not run inside InitializeOffline; it is the next Step that delivers it.
    EXPECT_EQ(status_, PackageStatus::None);
    host_.Step(kFrame);
    ASSERT_EQ(status_, PackageStatus::Succeed);
    ASSERT_EQ(package.Status(), PackageStatus::Succeed);

    auto atlas = package.LoadSubAssetsSync<Sprite>("Common_UI");
    ASSERT_EQ(atlas.Status(), AssetStatus::Succeeded) << atlas.Error();
    auto panel = atlas.GetSubAssetObject("PanelWhite");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->Border(), (SpriteBorder{32, 32, 32, 32}));
    EXPECT_GE(atlas.SubAssetObjects().size(), 10u);

    auto coin = package.LoadAssetSync<Sprite>("Common_Coin");
    ASSERT_TRUE(coin.Result());
    EXPECT_EQ(coin.Result()->Name(), "Coin");
    // The two sprites come from separate loads, yet they must point to the same texture object:
    // the atlas is loaded once and shared.
    EXPECT_EQ(coin.Result()->GetTexture(), panel->GetTexture());
    // The form "Atlas[Sprite]" picks a sprite out of an atlas by its name there, without an
    // address of its own.
    EXPECT_EQ(package.LoadAssetSync<Sprite>("Common_UI[ButtonGreen]").Result()->Name(),
              "ButtonGreen");
    EXPECT_EQ(package.LoadAssetSync<Texture>("Common_UI").Result(), panel->GetTexture());

    auto bytes = package.LoadAssetSync<TextAsset>("Fixture_Bytes");
    ASSERT_TRUE(bytes.Result());
    // The length is given because the text holds a zero byte, where a plain literal would end. It
    // counts 13 characters of "fixture bytes" plus the three bytes 0, 1 and 2, which makes 16.
    std::string expected("fixture bytes\0\x01\x02", 16);
    EXPECT_EQ(bytes.Result()->Text(), expected);
    EXPECT_EQ(package.LoadAssetSync<TextAsset>("Fixture_Text").Result()->Text(),
              "{\"setting\": 42}");
    EXPECT_TRUE(package.LoadAssetSync<Font>("Font_DejaVuSans").Result());
    auto material = package.LoadAssetSync<FontMaterial>("Fixture_Font SDF -- Outline").Result();
    ASSERT_TRUE(material);
    EXPECT_EQ(material->name, "Fixture_Font SDF -- Outline");
    EXPECT_FLOAT_EQ(material->outlineWidth, 2.5f);
    EXPECT_FLOAT_EQ(material->outlineColor.g, 0x91 / 255.0f);
    EXPECT_EQ(material->underlayOffset.y, -2);
    EXPECT_FALSE(package.LoadAssetSync<FontMaterial>("Fixture_Text").Result())
        << "a text is no material";
}

TEST_F(AssetPackageTest, TemplateInstantiatesWithItsKeysAndSettings) {
    AssetPackage& package = Open();
    auto tpl = package.LoadAssetSync<Template>("Fixture_Panel");
    ASSERT_EQ(tpl.Status(), AssetStatus::Succeeded) << tpl.Error();
    Node* parent = host_.Root().AddChild("Parent");
    Node* root = tpl.InstantiateSync(parent);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->Parent(), parent);
    EXPECT_EQ(root->Name(), "Fixture_Panel");

    auto* rc = root->GetComponent<ReferenceCollector>();
    ASSERT_TRUE(rc);
    // The first entry of a key wins over a later one.
    EXPECT_EQ(rc->Get<Node>("Title"), root->Find("Content/Title"));
    EXPECT_EQ(rc->GetTreeNode("Content"), root->Find("Content"));
    // A key can bind a node that is switched off; the lookup does not filter by active state.
    EXPECT_FALSE(rc->Get<Node>("Hidden")->ActiveSelf());
    EXPECT_EQ(rc->Get<Node>("Missing"), nullptr);
    // "Coin" is bound to a sprite, so asking for it as a node or as a texture gives null instead
    // of a wrongly typed object.
    EXPECT_EQ(rc->GetTreeNode("Coin"), nullptr);
    ASSERT_TRUE(rc->GetAsset<Sprite>("Coin"));
    EXPECT_EQ(rc->GetAsset<Sprite>("Coin")->Name(), "Coin");
    EXPECT_EQ(rc->Get<Texture>("Coin"), nullptr);

    // The same key gave a Node above. Asked for a component type, the collector returns that
    // component from the bound node.
    auto* probe = rc->Get<Probe>("Title");
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->label, "Hello");
    EXPECT_EQ(probe->size, (Vector2{120, 40}));
    // These two values were taken during Awake. They hold only if the properties are applied and
    // the collector is bound before Awake runs, an order that components may rely on.
    EXPECT_EQ(probe->labelInAwake, "Hello");
    EXPECT_TRUE(probe->collectorBoundInAwake);
    EXPECT_EQ(root->Find("Content")->Rect().pivot, (Vector2{0.5f, 1}));
    EXPECT_EQ(root->Find("Content")->Rect().sizeDelta, (Vector2{600, 300}));
}

// A failed load still gives a valid, finished handle with an error text. IsValid therefore says
// nothing about success; Status or Result has to be asked.
TEST_F(AssetPackageTest, BadLoadsGiveFailedHandlesNamingTheAddress) {
    AssetPackage& package = Open();
    struct Case {
        std::string address;
        // Held as the base type so that handles for templates, fonts and sprites fit in one table.
        AssetHandleBase handle;
    };
    std::vector<Case> cases = {
        {"No_Such", package.LoadAssetSync<Template>("No_Such")},
        {"Common_UI", package.LoadAssetSync<Font>("Common_UI")},
        {"Common_UI", package.LoadAssetSync<Sprite>("Common_UI[Nope]")},
        {"Fixture_Broken", package.LoadAssetSync<Template>("Fixture_Broken")},
        {"Fixture_Bytes", package.LoadSubAssetsSync<Sprite>("Fixture_Bytes")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_TRUE(c.handle.IsValid());
        EXPECT_TRUE(c.handle.IsDone());
        EXPECT_EQ(c.handle.Status(), AssetStatus::Failed);
        EXPECT_NE(c.handle.Error().find(c.address), std::string::npos) << c.handle.Error();
    }
    EXPECT_FALSE(package.LoadAssetSync<Template>("Fixture_Broken").Result());
    // Instantiating from a failed handle is allowed and gives null.
    EXPECT_EQ(package.LoadAssetSync<Template>("Fixture_Broken").InstantiateSync(), nullptr);
}

TEST_F(AssetPackageTest, AsyncLoadsAndInstantiationsFinishInLaterFrames) {
    AssetPackage& package = Open();
    auto text = package.LoadAssetAsync<TextAsset>("Fixture_Text");
    int completions = 0;
    text.Completed([&](const AssetHandle<TextAsset>& h) {
        ++completions;
        EXPECT_TRUE(h.Result());
    });
    // The result shows up only through a Step, however quickly the worker reads the file.
    EXPECT_FALSE(text.IsDone());
    EXPECT_EQ(completions, 0);
    StepUntilDone(text);
    EXPECT_EQ(text.Status(), AssetStatus::Succeeded);
    EXPECT_EQ(completions, 1);
    // A callback added to a finished load runs at once.
    text.Completed([&](const AssetHandle<TextAsset>&) { ++completions; });
    EXPECT_EQ(completions, 2);

    auto released = package.LoadAssetAsync<TextAsset>("Fixture_Bytes");
    released.Completed([&](const AssetHandle<TextAsset>&) { ++completions; });
    // Released while still loading, so its callback is dropped: completions stays at 2 through the
    // frames that follow.
    released.Release();
    for (int i = 0; i < 5; ++i) host_.Step(kFrame);
    EXPECT_EQ(completions, 2);

    auto tpl = package.LoadAssetAsync<Template>("Fixture_Panel");
    Node* parent = host_.Root().AddChild("Parent");
    // The template is still loading here. The operation waits for it, and the parent gets no child
    // until a later frame.
    InstantiateOperation op = tpl.InstantiateAsync(parent);
    Node* doomed = host_.Root().AddChild("Doomed");
    InstantiateOperation orphan = tpl.InstantiateAsync(doomed);
    // The parent goes away before the template arrives. Its operation must end as failed instead
    // of attaching to a destroyed node.
    doomed->DestroyImmediate();
    EXPECT_FALSE(op.IsDone());
    EXPECT_EQ(parent->ChildCount(), 0);
    StepUntilDone(op);
    ASSERT_TRUE(op.Succeeded());
    EXPECT_EQ(op.Result()->Parent(), parent);
    // No further frames are stepped for this one: both operations wait on the same load, so it is
    // settled by the time op is.
    EXPECT_TRUE(orphan.IsDone());
    EXPECT_FALSE(orphan.Succeeded());

    auto missing = package.LoadAssetAsync<Template>("No_Such");
    // Waiting on a load that fails must still end the operation, or code polling IsDone would
    // hang.
    InstantiateOperation never = missing.InstantiateAsync(parent);
    StepUntilDone(never);
    EXPECT_EQ(missing.Status(), AssetStatus::Failed);
    EXPECT_FALSE(never.Succeeded());
}

TEST_F(AssetPackageTest, UnloadDropsOnlyWhatNothingRefersTo) {
    AssetPackage& package = Open();
    auto tpl = package.LoadAssetSync<Template>("Fixture_Panel");
    auto atlas = package.LoadSubAssetsSync<Sprite>("Common_UI");
    auto bytes = package.LoadAssetSync<TextAsset>("Fixture_Bytes");
    // Holds the asset itself, apart from the handle, so the first unload has three situations to
    // tell apart: the template has no user left, the atlas still has its handle, and the bytes
    // have only this pointer.
    std::shared_ptr<TextAsset> kept = bytes.Result();
    tpl.Release();
    bytes.Release();
    package.UnloadUnusedAssets();
    EXPECT_FALSE(package.IsLoaded("Fixture_Panel"));
    EXPECT_TRUE(package.IsLoaded("Common_UI"));
    EXPECT_TRUE(package.IsLoaded("Fixture_Bytes"));
    kept.reset();
    package.UnloadUnusedAssets();
    EXPECT_FALSE(package.IsLoaded("Fixture_Bytes"));

    // A sprite kept by its user keeps its atlas after the handle is gone.
    std::shared_ptr<Sprite> coin = atlas.GetSubAssetObject("Coin");
    atlas.Release();
    package.UnloadUnusedAssets();
    EXPECT_TRUE(package.IsLoaded("Common_UI"));
    coin.reset();
    package.UnloadUnusedAssets();
    EXPECT_FALSE(package.IsLoaded("Common_UI"));
    // With its last loaded asset gone, the bundle is dropped as well.
    EXPECT_FALSE(package.IsBundleLoaded("art_common.bundle"));

    // So does a live instance whose collector binds one of its sprites.
    auto again = package.LoadAssetSync<Template>("Fixture_Panel");
    Node* instance = again.InstantiateSync();
    ASSERT_TRUE(instance);
    again.Release();
    package.UnloadUnusedAssets();
    // An instance does not keep its template alive, only the assets its collector binds. That is
    // why the template goes here while the atlas stays until the instance is destroyed.
    EXPECT_FALSE(package.IsLoaded("Fixture_Panel"));
    EXPECT_TRUE(package.IsLoaded("Common_UI"));
    instance->DestroyImmediate();
    package.UnloadUnusedAssets();
    EXPECT_FALSE(package.IsLoaded("Common_UI"));
    // Unloading is not final: the same address loads again from the package.
    EXPECT_TRUE(package.LoadAssetSync<Sprite>("Common_Coin").Result());
}

TEST_F(AssetPackageTest, ATemplatesPicturesAreDecodedOffTheMainThreadAndOutliveUnloads) {
    AssetPackage& package = Open();
    auto tpl = package.LoadAssetAsync<Template>("Fixture_Panel");
    bool decodedAside = false;
    // StepUntilDone does not fit here, because the decoding state has to be sampled after each
    // frame. It may hold for a few frames only, so decodedAside stays true once it was seen.
    for (int i = 0; i < 10000 && !tpl.IsDone(); ++i) {
        host_.Step(kFrame);
        decodedAside = decodedAside || package.IsDecoding("Common_UI");
        if (!tpl.IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(tpl.Result());
    EXPECT_TRUE(decodedAside) << "the atlas was decoded on a worker";
    // Its pictures are there before anything is built from it.
    EXPECT_TRUE(package.IsLoaded("Common_UI"));
    EXPECT_FALSE(package.IsDecoding("Common_UI"));
    Node* instance = tpl.InstantiateSync();
    ASSERT_TRUE(instance);
    // Only the id is kept, as holding the texture or sprite would keep the atlas loaded. The
    // temporary handle ends with this statement and does not hold the atlas past the unload below
    // either.
    const std::uint64_t decoded =
        package.LoadAssetSync<Sprite>("Common_Coin").Result()->GetTexture()->Id();

    // The unload drops the asset but keeps its decoded image for the next load.
    instance->DestroyImmediate();
    tpl.Release();
    package.UnloadUnusedAssets();
    EXPECT_FALSE(package.IsLoaded("Common_UI"));
    EXPECT_TRUE(package.DecodedAtlases().Contains("Common_UI"));
    auto again = package.LoadAssetSync<Sprite>("Common_Coin");
    ASSERT_TRUE(again.Result());
    // An equal id shows that the image came out of the cache and was not decoded a second time.
    EXPECT_EQ(again.Result()->GetTexture()->Id(), decoded);
    EXPECT_FALSE(package.DecodedAtlases().Contains("Common_UI")) << "taken out, not copied";

    // With no room in the cache the image goes with the asset.
    again.Release();
    package.DecodedAtlases().SetBudget(0);
    package.UnloadUnusedAssets();
    EXPECT_EQ(package.DecodedAtlases().Count(), 0u);
    auto fresh = package.LoadAssetSync<Sprite>("Common_Coin");
    ASSERT_TRUE(fresh.Result());
    // With the cache emptied the atlas had to be decoded again, which gives a texture with a new
    // id.
    EXPECT_NE(fresh.Result()->GetTexture()->Id(), decoded);
}

// The sizes are counted at four bytes a pixel: a 10 x 10 image takes 400 bytes, so three fill the
// budget of 1200 and a fourth pushes one out.
TEST(AtlasCache, KeepsTheNewestWithinItsBudget) {
    auto atlas = [](int side) {
        auto a = std::make_shared<detail::AtlasAsset>();
        a->texture = std::make_shared<Texture>(side, side);
        return a;
    };
    AtlasCache cache(3 * 4 * 100);  // three 10 x 10 images
    cache.Keep("A", atlas(10));
    cache.Keep("B", atlas(10));
    cache.Keep("C", atlas(10));
    EXPECT_EQ(cache.Bytes(), 1200u);
    cache.Keep("D", atlas(10));
    EXPECT_FALSE(cache.Contains("A")) << "the oldest goes first";
    EXPECT_TRUE(cache.Contains("B") && cache.Contains("D"));
    // 20 x 20 x 4 is 1600 bytes, more than the budget. It is turned away without pushing out the
    // others, so B, C and D remain.
    cache.Keep("Huge", atlas(20));
    EXPECT_FALSE(cache.Contains("Huge")) << "larger than the whole budget";
    EXPECT_EQ(cache.Count(), 3u);
    // Keeping an address again replaces it and makes it the newest.
    cache.Keep("B", atlas(10));
    // Keeping B again left the order C, D, B, so making room for E removes C. Without that move to
    // the end, B would have gone.
    cache.Keep("E", atlas(10));
    EXPECT_FALSE(cache.Contains("C"));
    EXPECT_TRUE(cache.Contains("B"));
    // Take hands the image over and removes it, so a second Take finds nothing and two images of
    // 400 bytes are left.
    EXPECT_NE(cache.Take("E"), nullptr);
    EXPECT_EQ(cache.Take("E"), nullptr);
    EXPECT_EQ(cache.Bytes(), 800u);
}

TEST_F(AssetPackageTest, ReleaseIsSharedByCopiesAndHarmlessTwice) {
    AssetPackage& package = Open();
    auto handle = package.LoadAssetSync<TextAsset>("Fixture_Bytes");
    // A copy shares the state of its original. Releasing either one ends both, so a holder cannot
    // count on its own copy to keep a load alive.
    AssetHandle<TextAsset> copy = handle;
    copy.Release();
    EXPECT_FALSE(handle.IsValid());
    EXPECT_EQ(handle.Result(), nullptr);
    handle.Release();
    AssetHandle<TextAsset>().Release();
    EXPECT_FALSE(AssetHandle<TextAsset>().IsValid());
}

TEST_F(AssetPackageTest, LoadsBeforeTheManifestIsReadFail) {
    AssetPackage& package = AssetSystem::CreatePackage("DefaultPackage");
    // InitializeOffline was not called, so no address is known yet. The load fails at once and
    // does not wait for the manifest.
    auto early = package.LoadAssetSync<TextAsset>("Fixture_Bytes");
    EXPECT_EQ(early.Status(), AssetStatus::Failed);
}

// Packs a separate folder for each test, as own_ is an ordinary member, so files can be damaged
// without touching the shared fixture. SetUp repeats the steps of the base with this root. The
// suite-wide fixture is still built for this suite through the inherited SetUpTestSuite, but these
// tests do not read it.
class DamagedPackageTest : public AssetPackageTest {
protected:
    void SetUp() override {
        RegisterProbe();
        StreamingAssets::Initialize(own_.Root());
        AssetSystem::Initialize();
    }
    FixturePackage own_;
};

TEST_F(DamagedPackageTest, WrongKeyCorruptOrMissingBundlesFailTheirLoads) {
    {
        AssetPackage& wrongKey = Open("Another-Key-0016");
        // A wrong key does not stop the package from opening; it shows only when a bundle is
        // loaded.
        ASSERT_EQ(status_, PackageStatus::Succeed);
        auto tpl = wrongKey.LoadAssetSync<Template>("Fixture_Panel");
        EXPECT_EQ(tpl.Status(), AssetStatus::Failed);
        EXPECT_NE(tpl.Error().find("templates_fixture.bundle"), std::string::npos) << tpl.Error();
        // The next package has the same name but the right key, so this one is taken down before
        // it is created.
        AssetSystem::Destroy();
    }
    auto rewrite = [](const std::filesystem::path& file, auto edit) {
        Bytes bytes = *ReadFileBytes(file);
        edit(bytes);
        // The stream is a temporary that closes at the end of this statement, so the changed bytes
        // are written out before a load reads them.
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    };
    // Three kinds of damage on three bundles: a shortened file, a changed first byte and a file
    // that is gone. The manifest stays intact, which BundleFileOf needs to find each file.
    rewrite(own_.BundleFileOf("Fixture_Panel"), [](Bytes& b) { b.resize(b.size() - 5); });
    rewrite(own_.BundleFileOf("Common_UI"), [](Bytes& b) { b[0] ^= 0x5a; });
    std::filesystem::remove(own_.BundleFileOf("Fixture_Bytes"));

    AssetSystem::Initialize();
    AssetPackage& package = Open();
    EXPECT_EQ(package.LoadAssetSync<Template>("Fixture_Panel").Status(), AssetStatus::Failed);
    EXPECT_EQ(package.LoadSubAssetsSync<Sprite>("Common_UI").Status(), AssetStatus::Failed);
    EXPECT_EQ(package.LoadAssetSync<TextAsset>("Fixture_Bytes").Status(), AssetStatus::Failed);
    // The asynchronous path must report the damage as well. Fixture_Text is not edited by name; it
    // fails through the bundle that holds it.
    auto async = package.LoadAssetAsync<TextAsset>("Fixture_Text");
    StepUntilDone(async);
    EXPECT_EQ(async.Status(), AssetStatus::Failed);
    // Damage stays local: an asset in an untouched bundle of the same package still loads.
    EXPECT_TRUE(package.LoadAssetSync<Font>("Font_DejaVuSans").Result());
}

TEST_F(DamagedPackageTest, UnreadableManifestFailsThePackage) {
    // The JSON lacks its closing brace. It has to be in place before Open, which reads the
    // manifest while the package starts.
    std::ofstream(own_.PackageDir() / "Manifest.json", std::ios::trunc) << "{\"format\": 1";
    Open();
    EXPECT_EQ(status_, PackageStatus::Failed);
}

}  // namespace
}  // namespace engine::test
