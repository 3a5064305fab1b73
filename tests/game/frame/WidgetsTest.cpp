/*
 * Checks number labels, prize conversion, goods items, the round image, the red dot, the wobble,
 * links and the font cache, for the most part inside a headless UiKitScene. The goods tests read
 * the built goods table into the shared GoodsManager first, and tests that need real assets open
 * the built package and run one frame before using it. Timed components are stepped to just before
 * and just after their interval. Season checks and the link bridge are put into shared objects, so
 * they are taken out again after use.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "FrameCoreSupport.h"
#include "UiKitTestSupport.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/NumberText.h"
#include "game/data/CardCollectQuery.h"
#include "game/data/GoodsItemUI.h"
#include "game/data/GoodsManager.h"
#include "game/data/PrizeItem.h"
#include "game/frame/startup/FontCacheManager.h"
#include "game/frame/startup/LaunchContext.h"
#include "game/frame/startup/StartupServices.h"
#include "game/frame/ui/CircleImage.h"
#include "game/frame/ui/RedPointComponent.h"
#include "game/frame/ui/TmpOpenLinker.h"
#include "game/frame/ui/WaveShakeComponent.h"
#include "platform/doubles/OsBridgeDouble.h"

namespace quillo {
namespace {

using test::UiKitScene;

// Returns void because ASSERT_FALSE needs that. A file that cannot be read leaves `bytes` empty,
// which is reported as a failure before LoadTable is reached.
void LoadAuthoredGoodsTable() {
    std::ifstream in(std::filesystem::path(QUILLO_BINARY_DIR) / "tables" / "lumora_tbgoods",
                     std::ios::binary);
    // Stream buffer iterators pass every byte through, including those that formatted input would
    // skip as whitespace.
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                    std::istreambuf_iterator<char>()};
    ASSERT_FALSE(bytes.empty());
    GoodsManager::Instance().LoadTable(std::span<const std::uint8_t>(bytes));
}

TEST(NumberTextTest, GroupsDigitsAfterAnOptionalPrefix) {
    UiKitScene scene;
    engine::Node* node = scene.AddBox("Count");
    node->SetActive(false);
    auto* label = node->AddComponent<engine::Text>();
    auto* number = node->AddComponent<NumberText>();
    number->SetNumber(1234567, "x", false);
    node->SetActive(true);
    scene.Frames(1);
    EXPECT_EQ(label->text, "x1 234 567") << "a value set before the label woke shows at start";
    EXPECT_FALSE(number->DisplayFlag());

    number->SetNumber(5, false);
    // No frame runs between the call and the check: once awake, the label is rewritten by
    // SetNumber itself.
    EXPECT_EQ(label->text, "5");
    EXPECT_EQ(number->Prefix(), "x") << "kept, not shown";
    EXPECT_EQ(number->GetNumber(), 5);
    number->SetNumber(25000, "", true);
    EXPECT_EQ(label->text, "25 000");
}

class PrizeItemTest : public ::testing::Test {
protected:
    void SetUp() override { LoadAuthoredGoodsTable(); }
    // The cases install a lambda that refers to a loop variable, so it must not stay behind after
    // the test.
    void TearDown() override { CardCollectQuery::Reset(); }
};

TEST_F(PrizeItemTest, CardPacksBecomeTheCoinsOfOnePackWhileNoSeasonRuns) {
    struct Case {
        bool seasonRuns;
        std::int32_t id;
        std::int64_t count;
        std::int32_t wantId;
        std::int64_t wantCount;
    };
    // Without a season, 9001 and 9004 turn into goods 1001 with the coin value of one pack,
    // whatever the count. 9000 counts as a pack but has no row, hence 0 coins. 8999 and 9201 lie
    // outside the pack ids and pass through unchanged, as every id here does while a season runs.
    const Case cases[] = {
        {false, 9001, 3, 1001, 2000},  // the coin value of one pack, not three
        {false, 9004, 1, 1001, 15000}, {false, 9000, 2, 1001, 0},  // no row: worth nothing
        {false, 9201, 3, 9201, 3},     {false, 8999, 3, 8999, 3}, {false, 1002, 1, 1002, 1},
        {true, 9001, 3, 9001, 3},      {true, 9004, 2, 9004, 2},
    };
    for (const Case& c : cases) {
        // Installed before the PrizeItem is made, because the conversion happens in its
        // constructor.
        CardCollectQuery::Install([&] { return c.seasonRuns; });
        PrizeItem prize(c.id, c.count);
        EXPECT_EQ(prize.goodsId, c.wantId) << c.id;
        EXPECT_EQ(prize.Count(), c.wantCount) << c.id;
    }
    PrizeItem empty;
    EXPECT_EQ(empty.goodsId, 0);
    EXPECT_EQ(empty.Count(), 0);
}

TEST(GoodsItemUITest, ShowsTheIconAndTheCountWithXForAllButCoins) {
    UiKitScene scene;
    test::BuiltPackage package;
    scene.Frames(1);
    ASSERT_TRUE(package.Ready());
    LoadAuthoredGoodsTable();
    engine::Node* item = package.Instantiate("Common_GoodsItem", &scene.canvas->GetNode());
    // Fatal, since the lines below use the node without checking it.
    ASSERT_NE(item, nullptr);
    auto* ui = item->GetComponent<GoodsItemUI>();
    auto* count = item->Find("TmpCount")->GetComponent<engine::Text>();

    ui->BindData(1001, 25000);
    EXPECT_EQ(count->text, "25 000");
    ASSERT_TRUE(ui->Icon()->sprite);
    EXPECT_EQ(ui->Icon()->sprite->Name(), "Coin");

    // A running season keeps 9002 a pack; otherwise PrizeItem would turn it into coins before
    // BindData saw it.
    CardCollectQuery::Install([] { return true; });
    ui->BindData(PrizeItem(9002, 3));
    EXPECT_EQ(count->text, "x3");
    EXPECT_EQ(ui->Icon()->sprite->Name(), "PackSilver");
    CardCollectQuery::Reset();

    // The same item still carries the PackSilver sprite from the last bind, so goods without an
    // image must clear it and not just leave it alone.
    ui->BindData(4242, 1);
    EXPECT_EQ(count->text, "x1");
    EXPECT_FALSE(ui->Icon()->sprite) << "goods without an image show none";
}

// --- CircleImage -------------------------------------------------------------------------

TEST(CircleImageTest, ColoursTheFilledShareOfTheRim) {
    UiKitScene scene;
    auto* circle = scene.AddBox("Avatar", {200, 200})->AddComponent<CircleImage>();
    circle->color = {1, 0, 0, 1};
    circle->fillPercent = 0.5f;
    engine::VertexHelper vh;
    circle->OnPopulateMesh(vh);
    // One centre vertex plus 101 on the rim, where the last repeats the first to close it. That
    // makes 100 triangles of three indices.
    ASSERT_EQ(circle->VertexCount(), 102);
    ASSERT_EQ(vh.CurrentVertCount(), 102);
    EXPECT_EQ(vh.CurrentIndexCount(), 100 * 3);
    const auto& v = vh.Vertices();
    // Half filled, the centre is grey: 255 x 0.5 = 127.5, cut to 127. Only at a full share does it
    // take the image's own colour.
    EXPECT_EQ(v[0].color, (engine::Color32{127, 127, 127, 255}));
    for (int i = 0; i <= 100; ++i) {
        engine::Color32 want =
            i <= 50 ? engine::Color32{255, 0, 0, 255} : engine::Color32{0, 0, 0, 255};
        EXPECT_EQ(v[i + 1].color, want) << "rim vertex " << i;
    }
    EXPECT_FLOAT_EQ(v[1].position.x, 100);
    // Vertex 26 is 25 steps of 3.6 degrees from vertex 1, which is 90 degrees, so it sits at the
    // top.
    EXPECT_NEAR(v[26].position.y, 100, 1e-3) << "a quarter round";
    EXPECT_NEAR(v[101].position.x, v[1].position.x, 1e-3) << "the rim closes on its first vertex";
    EXPECT_NEAR(v[101].position.y, v[1].position.y, 1e-3);

    circle->fillPercent = 1;
    // The helper is reused as it is, so vertex 0 has the new colour only if the call starts the
    // mesh afresh.
    circle->OnPopulateMesh(vh);
    EXPECT_EQ(vh.Vertices()[0].color, (engine::Color32{255, 0, 0, 255}));
    EXPECT_EQ(vh.Vertices()[101].color, (engine::Color32{255, 0, 0, 255}));
}

TEST(CircleImageTest, ContainsCountsARayThroughAVertexOnce) {
    // A diamond: the ray from the centre towards +x runs through the vertex (100, 0).
    const std::vector<engine::Vector2> diamond = {
        {100, 0}, {0, 100}, {-100, 0}, {0, -100}, {100, 0}};
    struct Case {
        engine::Vector2 point;
        bool inside;
    };
    // Inside the diamond |x| + |y| is below 100: 49 + 49 = 98 is in, 60 + 60 = 120 is out. From
    // (-50, 0) the ray meets two edges at the same vertex; counting both would give an even number
    // and wrongly report outside.
    for (const Case& c : {Case{{0, 0}, true}, Case{{-50, 0}, true}, Case{{0, 99}, true},
                          Case{{49, 49}, true}, Case{{60, 60}, false}, Case{{150, 0}, false},
                          Case{{0, 100.5f}, false}, Case{{-100.5f, 0}, false}}) {
        EXPECT_EQ(CircleImage::Contains(diamond, c.point), c.inside)
            << c.point.x << ", " << c.point.y;
    }
    // Horizontal edges are skipped: the ray along the bottom edge of a square still counts one.
    const std::vector<engine::Vector2> square = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    EXPECT_TRUE(CircleImage::Contains(square, {0, -1}));
    EXPECT_TRUE(CircleImage::Contains(square, {0, 0}));
    EXPECT_FALSE(CircleImage::Contains(square, {2, 0}));
}

TEST(CircleImageTest, TouchesOutsideTheDiscFallThrough) {
    UiKitScene scene;
    engine::Node* below = scene.AddBox("Below", {300, 300});
    below->AddComponent<engine::Image>();
    engine::Node* disc = scene.AddBox("Disc", {200, 200});
    disc->AddComponent<CircleImage>();
    scene.Frames(1);
    engine::Vector2 centre = *scene.events.ScreenPointOf("Canvas/Disc");
    // 200 canvas units are 100 pixels on a 360-wide screen: the disc's radius is 50 pixels.
    EXPECT_EQ(scene.events.Pick(centre), disc);
    EXPECT_EQ(scene.events.Pick(centre + engine::Vector2{45, 0}), disc);
    // 45 pixels each way is about 63.6 from the centre, beyond the radius of 50 but still within
    // the disc's box, so the shape and not the box decides.
    EXPECT_EQ(scene.events.Pick(centre + engine::Vector2{45, 45}), below) << "a corner of the box";
}

// --- Red dot, wobble, links, fonts ----------------------------------------------------------

TEST(RedPointComponentTest, FollowsItsCheckEveryFiveSeconds) {
    UiKitScene scene;
    engine::Node* button = scene.AddBox("FreeCoin");
    // Kept inactive until the dot and checkFunc are in place, so the first check already has both.
    button->SetActive(false);
    engine::Node* dot = scene.AddBox("ImageRedPoint", {32, 32}, {}, button);
    dot->AddComponent<engine::Image>();
    auto* red = button->AddComponent<RedPointComponent>();
    bool ready = false;
    red->checkFunc = [&] { return ready; };
    button->SetActive(true);
    scene.Frames(1);
    EXPECT_FALSE(dot->ActiveSelf());
    ready = true;
    scene.Advance(4.5, 27);
    EXPECT_FALSE(dot->ActiveSelf());
    // 4.5 + 0.6 s and the first frame come to about 5.1 s, just past the five-second check.
    scene.Advance(0.6, 4);
    EXPECT_TRUE(dot->ActiveSelf()) << "shown within 5 s";
    ready = false;
    // Hiding waits for the next check as well, and 5.1 s is long enough to contain one.
    scene.Advance(5.1, 31);
    EXPECT_FALSE(dot->ActiveSelf());
}

TEST(WaveShakeComponentTest, WobblesAndARepeatRestartsFromTheCurrentScale) {
    UiKitScene scene;
    engine::Node* button = scene.AddBox("LuckyWheel");
    auto* wave = button->AddComponent<WaveShakeComponent>();
    wave->checkFunc = [] { return true; };
    scene.Frames(1);
    scene.Advance(5.05, 303);
    ASSERT_TRUE(wave->IsShaking()) << "the 5-s check started it";
    scene.Advance(0.3, 18);
    EXPECT_NEAR(button->Rect().localScale.x, 0.98f, 0.02f);
    EXPECT_NEAR(button->Rect().localScale.y, 1.1f, 0.02f);

    scene.Advance(0.5, 30);
    // Taken in the middle of the wobble, so a restart that began from 1 would show as a jump.
    engine::Vector3 now = button->Rect().localScale;
    wave->DoWaveShakeAnimation();
    scene.Frames(1);
    EXPECT_NEAR(button->Rect().localScale.y, now.y, 0.02f) << "no jump back to 1";
    // With the single frame before it, this makes about 2.12 s of the 2.2 s, and the next 0.2 s
    // pass the end. The whole test stays under 10 s, so the second five-second check cannot start
    // another wobble.
    scene.Advance(2.1, 126);
    EXPECT_TRUE(wave->IsShaking()) << "a new 2.2-s wobble";
    scene.Advance(0.2, 12);
    EXPECT_FALSE(wave->IsShaking());
    EXPECT_FLOAT_EQ(button->Rect().localScale.x, 1);
    EXPECT_FLOAT_EQ(button->Rect().localScale.y, 1);
}

TEST(TmpOpenLinkerTest, OpensOnlyHttpsAndMailtoLinks) {
    auto bridge = std::make_shared<platform::OsBridgeDouble>();
    LaunchContext::Instance().Services().osBridge = bridge;
    UiKitScene scene;
    auto addLink = [&](const char* name, const std::string& url, engine::Vector2 at) {
        engine::Node* node = scene.AddBox(name, {600, 80}, at);
        auto* text = node->AddComponent<engine::Text>();
        // The visible words are the same for all three, so only the address in the tag can make a
        // difference.
        text->text = "<link=" + url + ">Terms of Service</link>";
        text->alignment = engine::TextAnchor::MiddleCenter;
        text->raycastTarget = true;
        node->AddComponent<TmpOpenLinker>();
    };
    addLink("Https", "https://quillo.example/terms", {0, 200});
    addLink("Mail", "mailto:help@quillo.example", {0, 0});
    addLink("Script", "javascript:alert(1)", {0, -200});
    scene.Frames(2);
    // Starts after the setup frames, so it holds only warnings raised by the taps.
    test::LogCapture warnings(engine::LogType::Warning);
    for (const char* path : {"Canvas/Https", "Canvas/Mail", "Canvas/Script"}) {
        // The script link's tap must land too, which shows that the linker refused the address and
        // not that the tap missed.
        ASSERT_TRUE(scene.events.Tap(path));
        scene.Frames(1);
    }
    EXPECT_EQ(bridge->OpenedUrls(), (std::vector<std::string>{"https://quillo.example/terms",
                                                              "mailto:help@quillo.example"}));
    EXPECT_TRUE(warnings.Contains("not https or mailto"));

    // Beside the link, nothing opens.
    engine::Vector2 centre = *scene.events.ScreenPointOf("Canvas/Https");
    // The box is 600 units wide, 300 pixels on this screen, so 140 pixels from the centre is still
    // on the label but beside its text.
    scene.events.TapAt(centre + engine::Vector2{140, 0});
    scene.Frames(1);
    EXPECT_EQ(bridge->OpenedUrls().size(), 2u);
    LaunchContext::Instance().Services().osBridge = nullptr;
}

TEST(FontCacheManagerTest, LoadsFontsOnceAndRemembersMisses) {
    UiKitScene scene;
    test::BuiltPackage package;
    scene.Frames(1);
    ASSERT_TRUE(package.Ready());
    auto* fonts = scene.host.Root().AddChild("LumoKeepALive")->AddComponent<FontCacheManager>();
    // The component is the shared instance as soon as it is added, before another frame runs.
    EXPECT_EQ(FontCacheManager::Instance(), fonts);
    auto bold = fonts->GetFontAsset("DejaVuSans-Bold");
    ASSERT_TRUE(bold);
    EXPECT_EQ(fonts->GetFontAsset("DejaVuSans-Bold"), bold);

    // Opened after the successful loads, so the one line counted below can come only from the
    // missing font.
    test::LogCapture errors(engine::LogType::Error);
    EXPECT_FALSE(fonts->GetFontAsset("Missing"));
    EXPECT_FALSE(fonts->GetFontAsset("Missing"));
    EXPECT_EQ(errors.lines.size(), 1u) << "a miss is not retried";
}

}  // namespace
}  // namespace quillo
