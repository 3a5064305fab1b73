/*
 * Checks the guide overlay in three stages. The placement functions run first on tables of
 * numbers: PlaceGuideTip puts a bubble beside a hole, and ClearGuideTip then moves it off the
 * hole, the finger and the labels. GuideHolderTest next builds a window root with two cameras and
 * runs the overlay under it: ShowOverPlay opens a guide whose actions write to one log, the tests
 * advance time by hand, and taps go in as screen points. The golden test reuses that fixture at a
 * larger size and compares a saved picture byte for byte.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "UiKitTestSupport.h"
#include "engine/core/PackedTime.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/DataPath.h"
#include "game/config/NumberText.h"
#include "game/data/GoodsItemUI.h"
#include "game/data/GoodsManager.h"
#include "game/frame/events/AnalyticsLogger.h"
#include "game/frame/guide/GuideDimImage.h"
#include "game/frame/guide/GuideHolder.h"
#include "game/frame/startup/LaunchContext.h"
#include "game/frame/startup/StartupServices.h"
#include "game/frame/ui/LumoButton.h"
#include "game/frame/ui/LumoCountDown.h"
#include "game/frame/ui/RedPointComponent.h"
#include "platform/Executor.h"
#include "platform/doubles/AnalyticsDouble.h"

namespace quillo {
namespace {

using test::Key;
using test::UiKitScene;

// --- Tip placement -----------------------------------------------------------------------

TEST(GuideTipPlacement, BesideTheHoleAndKeptOnTheLayout) {
    // The expected position is where the bubble's pivot sits: with pivot x 1 that is its right
    // edge, with pivot y 0 its bottom edge.
    struct Case {
        const char* what;
        engine::Vector2 hole, size;
        float tip;
        GuideTipAlignX x;
        GuideTipAlignY y;
        engine::Vector2 position, pivot;
    };
    // The gap to the hole is 30 and the layout spans x -360 to 360. Left of a hole at 100, 80
    // wide: 100 - 40 - 30 = 30. At -250 the same sum gives -320, but a bubble 200 wide must keep
    // its right edge at -360 + 200 = -160. Centred at 300 with width 460, it is held at 360 - 230
    // = 130. At width 800 it can't fit, so the left edge is the one kept on the layout: -360 + 400
    // = 40.
    const Case cases[] = {
        {"left of the hole",
         {100, 0},
         {80, 60},
         200,
         GuideTipAlignX::Left,
         GuideTipAlignY::Center,
         {30, 0},
         {1, 0.5f}},
        {"left, stopped at the screen's edge",
         {-250, 0},
         {80, 60},
         200,
         GuideTipAlignX::Left,
         GuideTipAlignY::Center,
         {-160, 0},
         {1, 0.5f}},
        {"right of the hole",
         {-100, 50},
         {80, 60},
         200,
         GuideTipAlignX::Right,
         GuideTipAlignY::Top,
         {-30, 110},
         {0, 0}},
        {"right, stopped at the screen's edge",
         {300, 50},
         {80, 60},
         200,
         GuideTipAlignX::Right,
         GuideTipAlignY::Bottom,
         {160, -10},
         {0, 1}},
        {"centred",
         {0, -400},
         {300, 100},
         460,
         GuideTipAlignX::Center,
         GuideTipAlignY::Top,
         {0, -320},
         {0.5f, 0}},
        {"centred, held on the layout",
         {300, 0},
         {100, 100},
         460,
         GuideTipAlignX::Center,
         GuideTipAlignY::Bottom,
         {130, -80},
         {0.5f, 1}},
        {"centred, wider than the layout",
         {300, 0},
         {100, 100},
         800,
         GuideTipAlignX::Center,
         GuideTipAlignY::Center,
         {40, 0},
         {0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        GuideTipPlacement p = PlaceGuideTip(c.hole, c.size, c.tip, c.x, c.y);
        EXPECT_FLOAT_EQ(p.position.x, c.position.x) << c.what;
        EXPECT_FLOAT_EQ(p.position.y, c.position.y) << c.what;
        // Pivots are 0, 0.5 or 1, which floats hold exactly, so they need no tolerance.
        EXPECT_EQ(p.pivot, c.pivot) << c.what;
    }
}

// The bubble never covers its target, the finger hanging below it or a label kept clear, and
// stays on the screen; it takes the side asked for when there is room.
TEST(GuideTipPlacement, ClearOfTheTargetTheFingerAndTheLabels) {
    // Half of a layout 720 wide and 1600 tall with its origin in the middle; y grows upwards.
    const engine::Vector2 half{360, 800};
    const engine::Vector2 tip{460, 70};
    const engine::Vector2 cardHole{121.6f, 172.8f};
    // The finger of the overlay's template around a target: 112 x 156 from (0.41, 0.97), and
    // the lift of its bob.
    auto finger = [](engine::Vector2 at) {
        // The finger reaches from 0.97 * 156 = 151.32 under the target point to 4.68 over it, so a
        // bubble placed just below a hole runs into it.
        const engine::Vector2 min{at.x - 0.41f * 112, at.y - 0.97f * 156};
        // The lift is added at the top only, because the bob rises from the rest position; the
        // rectangle covers the whole movement.
        return GuideRect{min, {min.x + 112, min.y + 156 + FingerComponent::kLift}};
    };
    struct Case {
        const char* what;
        engine::Vector2 hole;
        engine::Vector2 size;
        GuideTipAlignX x;
        GuideTipAlignY y;
        std::vector<GuideRect> labels;
        bool above;  // where the bubble ends up
    };
    // Spans y -622 to -574. A bubble 30 above the button at -700 would start at -700 + 60.8 + 30 =
    // -609.2 and cross it, so that row needs a further move up.
    const GuideRect pointsPlate = GuideRect::Around({-262, -598}, {170, 48});
    // In the first row the left side would need 460 units from x -150.8, which runs off the
    // layout; held at the edge, the bubble spans -360 to 100 and covers the hole, so it has to
    // leave that side. At y 740 the hole's top is 826.4, past the layout's 800, which leaves only
    // the space below. At y -700 the button leaves 39.2 under it, too little for a bubble 70 tall.
    const std::vector<Case> cases = {
        {"left of a pile with too little room beside it",
         {-60, 70},
         cardHole,
         GuideTipAlignX::Left,
         GuideTipAlignY::Center,
         {},
         true},
        {"right of a pile near the right edge",
         {200, 70},
         cardHole,
         GuideTipAlignX::Right,
         GuideTipAlignY::Center,
         {},
         true},
        {"below, and the finger in the way",
         {0, 100},
         cardHole,
         GuideTipAlignX::Center,
         GuideTipAlignY::Bottom,
         {},
         false},
        {"above a card at the top edge goes below",
         {0, 740},
         cardHole,
         GuideTipAlignX::Center,
         GuideTipAlignY::Top,
         {},
         false},
        {"below a button at the bottom edge goes above",
         {-240, -700},
         {268.8f, 121.6f},
         GuideTipAlignX::Center,
         GuideTipAlignY::Bottom,
         {},
         true},
        {"above a button, over its bar's label",
         {-240, -700},
         {268.8f, 121.6f},
         GuideTipAlignX::Center,
         GuideTipAlignY::Top,
         {pointsPlate},
         true},
        {"a card at the left edge",
         {-330, -300},
         cardHole,
         GuideTipAlignX::Left,
         GuideTipAlignY::Center,
         {},
         true},
    };
    for (const Case& c : cases) {
        const GuideRect hole = GuideRect::Around(c.hole, c.size);
        const GuideRect hand = finger(c.hole);
        // Placement comes first and clearing works on its result, as clearing takes a finished
        // placement. The last argument is true only for the rows that ask for the bottom side.
        const GuideTipPlacement p =
            ClearGuideTip(PlaceGuideTip(c.hole, c.size, tip.x, c.x, c.y), tip, hole, hand, c.labels,
                          half, c.y == GuideTipAlignY::Bottom);
        const GuideRect r = GuideTipRect(p, tip);
        EXPECT_FALSE(r.Overlaps(hole)) << c.what;
        EXPECT_FALSE(r.Overlaps(hand)) << c.what;
        for (const GuideRect& label : c.labels) EXPECT_FALSE(r.Overlaps(label)) << c.what;
        // All four edges are checked, so a bubble that got clear by sliding partly off the layout
        // fails.
        EXPECT_TRUE(r.min.x >= -half.x && r.max.x <= half.x && r.min.y >= -half.y &&
                    r.max.y <= half.y)
            << c.what;
        // Above means that the bubble's bottom edge is at or over the hole's top edge.
        EXPECT_EQ(r.min.y >= hole.max.y, c.above) << c.what;
    }

    // Already clear: the placement stays as it was.
    const GuideTipPlacement beside =
        PlaceGuideTip({200, 0}, cardHole, 200, GuideTipAlignX::Left, GuideTipAlignY::Center);
    // The bubble's right edge is at 200 - 60.8 - 30 = 109.2, while the finger starts at 200 -
    // 45.92 = 154.08. Nothing overlaps, so the result must equal the input exactly.
    const GuideTipPlacement kept =
        ClearGuideTip(beside, {200, 70}, GuideRect::Around({200, 0}, cardHole), finger({200, 0}),
                      {}, half, false);
    EXPECT_EQ(kept.position, beside.position);
    EXPECT_EQ(kept.pivot, beside.pivot);
}

// --- The overlay under a stand-in window root ----------------------------------------------

// The window root as the overlay sees it: a collector naming the two cameras, a scene parent
// holding the fixture screen, and the overlay's template as the scene's child "GuideCanvas".
class GuideHolderTest : public ::testing::Test {
protected:
    // Builds the tree from the root down, since the overlay depends on what is above it: data
    // folder and services, then cameras and collector, then the screen, and the overlay last.
    explicit GuideHolderTest(int width = 360, int height = 800) : scene(width, height) {
        // The fixture's coin label asks the wallet, which lives in the data folder.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quillo-guide-XXXXXX").string();
        // mkdtemp replaces the X's in place and creates the folder, so the buffer must be writable
        // and the name is only final after this call.
        EXPECT_NE(mkdtemp(pattern.data()), nullptr);
        dataFolder = pattern;
        // Set before the fixture screen is instantiated, so that its coin label finds the wallet
        // in this test's own folder.
        DataPath::SetRoot(dataFolder);
        LaunchContext::Instance().Services().analytics = analytics;
        AnalyticsLogger::enabled = true;
        root = scene.host.Root().AddChild("MainScene");
        uiCamera = scene.camera;
        uiCamera->GetNode().SetParent(root);
        scene.canvas->GetNode().SetActive(false);
        engine::Node* dialogNode = root->AddChild("DialogCamera");
        dialogCamera = dialogNode->AddComponent<engine::Camera>();
        // With equal orthographic sizes, one world unit has the same size on the screen through
        // either camera, so the hole can match the button under it.
        dialogCamera->orthographicSize = uiCamera->orthographicSize;
        dialogCamera->depth = 1;
        sceneParent = root->AddChild("SceneParent");
        // The overlay takes its camera from these names, so they are filled in before GuideHolder
        // is added.
        auto* rc = root->AddComponent<engine::ReferenceCollector>();
        rc->Add("UICamera", &uiCamera->GetNode());
        rc->Add("DialogCamera", dialogNode);
        rc->Add("SceneParent", sceneParent);
        scene.Frames(1);
        EXPECT_TRUE(package.Ready());
        screen = package.Instantiate("Fixture_UiKit", sceneParent);
        Key(screen, "Canvas")->GetComponent<engine::Canvas>()->SetWorldCamera(uiCamera);
        engine::Node* guideCanvas = package.Instantiate("Base_Guide", screen);
        // Added once the collector and the cameras exist; the frame after it lets the overlay set
        // itself up and hide before a test begins.
        guide = guideCanvas->AddComponent<GuideHolder>();
        scene.Frames(1);
    }
    // Clears the global logger and service entry, so a later test doesn't log into this test's
    // double. The body runs before the members are destroyed.
    ~GuideHolderTest() override {
        AnalyticsLogger::enabled = false;
        LaunchContext::Instance().Services().analytics = nullptr;
        // The form of remove_all with an error code doesn't throw on a file system error; an
        // exception leaving a destructor would end the whole test run.
        std::error_code ec;
        std::filesystem::remove_all(dataFolder, ec);
    }

    // World position of a keyed node on the fixture screen, in the form ShowGuide takes for the
    // hole's centre; z is dropped.
    engine::Vector2 WorldOf(std::string_view key) {
        engine::Vector3 p = Key(screen, key)->Rect().Position();
        return {p.x, p.y};
    }
    // The same node as a screen point, for taps. It goes through the UI camera because the
    // fixture's canvas is drawn by that one, not by the dialog camera.
    engine::Vector2 ScreenOf(std::string_view key) {
        engine::Vector3 p = uiCamera->WorldToScreenPoint(Key(screen, key)->Rect().Position());
        return {p.x, p.y};
    }
    // A guide over the play button with the given actions, 10 s long.
    void ShowOverPlay(bool holeClickOnTimeout = false, float timeout = 10) {
        // Each action only appends its name, so the log shows both which actions ran and in what
        // order.
        guide->ShowGuide(
            GuideStep::BestSort, {440, 150}, WorldOf("BtnPlay"), "Tap <b>PLAY</b> to start!",
            [this] { log.push_back("hole"); }, [this] { log.push_back("close"); },
            [this] { log.push_back("background"); }, true, GuideTipAlignX::Center,
            GuideTipAlignY::Top, timeout, holeClickOnTimeout);
    }

    std::filesystem::path dataFolder;
    platform::InlineExecutor executor;
    // The double is built from the executor, so the executor has to be declared before it: members
    // are initialised in the order of their declaration.
    std::shared_ptr<platform::AnalyticsDouble> analytics =
        std::make_shared<platform::AnalyticsDouble>(executor);
    UiKitScene scene;
    test::BuiltPackage package;
    engine::Node* root = nullptr;
    engine::Camera* uiCamera = nullptr;
    engine::Camera* dialogCamera = nullptr;
    engine::Node* sceneParent = nullptr;
    engine::Node* screen = nullptr;
    GuideHolder* guide = nullptr;
    std::vector<std::string> log;
};

// The overlay has to pick the dialog camera of the two, although it is a child of a screen drawn
// by the UI camera.
TEST_F(GuideHolderTest, DrawsThroughTheDialogCameraAndStartsHidden) {
    EXPECT_EQ(guide->GetComponent<engine::Canvas>()->GetWorldCamera(), dialogCamera);
    EXPECT_EQ(guide->GetComponent<engine::Canvas>()->sortingLayerName, "Guide");
    EXPECT_FALSE(guide->GetNode().ActiveSelf());
    EXPECT_FALSE(guide->BackgroundButton()->Interactable());
    EXPECT_EQ(GuideHolder::Instance(), guide);
}

TEST_F(GuideHolderTest, ShowsTheHoleTipAndFingerOverTheTarget) {
    ShowOverPlay();
    EXPECT_TRUE(guide->GetNode().ActiveSelf());
    EXPECT_EQ(analytics->Events().back().name, "Guide_BestSort");
    // The hole opens at 500 x 500 and shrinks to the size asked for; the dim layer and the text
    // start fully transparent.
    EXPECT_EQ(guide->HoleMask()->Rect().sizeDelta, (engine::Vector2{500, 500}));
    EXPECT_FLOAT_EQ(guide->TipText()->color.a, 0);
    EXPECT_FLOAT_EQ(guide->DimBackground()->color.a, 0);
    EXPECT_TRUE(guide->Finger()->IsPlaying());

    // 36 steps in 0.6 s are 60 frames a second. By then the hole and the dim layer have reached
    // their final values, which the checks take as exact.
    scene.Advance(0.6, 36);
    EXPECT_EQ(guide->HoleMask()->Rect().sizeDelta, (engine::Vector2{440, 150}));
    EXPECT_NEAR(guide->HoleMask()->Rect().Position().x, WorldOf("BtnPlay").x, 1e-4);
    EXPECT_NEAR(guide->HoleMask()->Rect().Position().y, WorldOf("BtnPlay").y, 1e-4);
    EXPECT_FLOAT_EQ(guide->DimBackground()->color.a, 0.75f);
    EXPECT_TRUE(guide->BackgroundButton()->Interactable());
    ASSERT_NE(guide->Penetrate(), nullptr);
    // Taps are let through the dark layer at the node that this component targets, so it has to be
    // the hole itself.
    EXPECT_EQ(guide->Penetrate()->Target(), &guide->HoleMask()->GetNode());
    // Centred above the hole: the play button sits at y -350 of the layout, 150 tall.
    EXPECT_EQ(guide->TipBackground()->Rect().pivot, (engine::Vector2{0.5f, 0}));
    // The pivot is on the bubble's bottom edge, so its height is the hole's centre plus half of
    // 150 plus the gap of 30.
    EXPECT_NEAR(guide->TipBackground()->Rect().LocalPosition().y,
                guide->HoleMask()->Rect().LocalPosition().y + 75 + 30, 1e-3);
    // The text and its bubble are checked 1.2 s after opening, later than the dim layer.
    scene.Advance(0.6, 36);
    EXPECT_FLOAT_EQ(guide->TipText()->color.a, 1);
    EXPECT_FLOAT_EQ(guide->TipBackground()->color.a, 1);
}

TEST_F(GuideHolderTest, ATapInsideTheHoleReachesTheHoleNotTheDarkLayer) {
    ShowOverPlay();
    scene.Advance(1.2, 72);
    // 60 pixels off the middle but still inside the hole, so the whole opening takes the tap and
    // not just its centre.
    scene.events.TapAt(ScreenOf("BtnPlay") + engine::Vector2{60, 0});
    scene.Frames(1);
    // The hole action runs before the close action, and the overlay hides itself without being
    // told to.
    EXPECT_EQ(log, (std::vector<std::string>{"hole", "close"}));
    EXPECT_FALSE(guide->GetNode().ActiveSelf());
}

TEST_F(GuideHolderTest, TheDarkLayerTakesTapsOnlyOnceFadedIn) {
    ShowOverPlay();
    scene.Frames(3);
    // 250 pixels above the button, well outside the final hole, so the tap lands on the dark
    // layer.
    engine::Vector2 corner = ScreenOf("BtnPlay") + engine::Vector2{0, 250};
    scene.events.TapAt(corner);
    scene.Frames(1);
    EXPECT_TRUE(log.empty()) << "during the fade-in";
    EXPECT_TRUE(guide->GetNode().ActiveSelf());
    scene.Advance(0.6, 36);
    scene.events.TapAt(corner);
    scene.Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"background", "close"}));
}

// A guide that times out always ends with the close action here; the flag decides whether the hole
// action runs before it. The second half checks both sides of the limit of 2 s: nothing at 1.9 s,
// both actions at 2.1 s.
TEST_F(GuideHolderTest, TimeoutRunsTheHoleActionOnlyWhenAsked) {
    ShowOverPlay(false, 2);
    scene.Advance(2.1, 126);
    EXPECT_EQ(log, std::vector<std::string>{"close"});
    log.clear();
    ShowOverPlay(true, 2);
    scene.Advance(1.9, 114);
    EXPECT_TRUE(log.empty());
    scene.Advance(0.2, 12);
    EXPECT_EQ(log, (std::vector<std::string>{"hole", "close"}));
}

TEST_F(GuideHolderTest, AStepThatOpensTheNextGuideLeavesItOpen) {
    // The hole action shows another guide while the first is still being finished. Finishing must
    // then neither hide the overlay nor run the first close action; the last check shows that it
    // doesn't come later either.
    guide->ShowGuide(
        GuideStep::DrawClosedCard, {200, 200}, WorldOf("FreeCoin"), "First",
        [this] {
            log.push_back("first hole");
            ShowOverPlay();
        },
        [this] { log.push_back("first close"); }, nullptr, false, GuideTipAlignX::Right,
        GuideTipAlignY::Bottom, 10, false);
    scene.Advance(1.2, 72);
    scene.events.TapAt(ScreenOf("FreeCoin"));
    scene.Frames(1);
    EXPECT_EQ(log, std::vector<std::string>{"first hole"});
    EXPECT_TRUE(guide->GetNode().ActiveSelf());
    EXPECT_EQ(guide->TipText()->text, "Tap <b>PLAY</b> to start!");

    scene.Advance(1.2, 72);
    scene.events.TapAt(ScreenOf("BtnPlay"));
    scene.Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first hole", "hole", "close"}));
}

// The finger is told to play while the overlay is still hidden. The setup that follows in the next
// frame must not switch it off again.
TEST_F(GuideHolderTest, AFingerAskedForBeforeItsStartStaysShown) {
    ShowOverPlay();
    scene.Frames(1);
    FingerComponent* finger = guide->Finger();
    EXPECT_TRUE(finger->GetNode().ActiveSelf());
    engine::Node& hand = finger->GetImage()->GetNode();
    // One bob takes a second: up by kLift in the first half, back to 0 in the second. The extra
    // frame above shifts the checks a little, within the tolerance of 1.
    scene.Advance(0.5, 30);
    EXPECT_NEAR(hand.Rect().LocalPosition().y, FingerComponent::kLift, 1.0);
    scene.Advance(0.5, 30);
    EXPECT_NEAR(hand.Rect().LocalPosition().y, 0, 1.0);
    finger->StopFingerAnimation();
    EXPECT_FALSE(finger->GetNode().ActiveSelf());
}

// --- Golden screenshot ---------------------------------------------------------------------

std::vector<std::uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // The iterators pick the vector's range constructor. A file that can't be opened yields an
    // empty vector, which the golden test reports as missing.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class GuideScreenshotTest : public GuideHolderTest {
protected:
    // 540 x 1200 has the same 9:20 shape as 360 x 800, so the layout stays the same and is only
    // drawn at 1.5 times the size.
    GuideScreenshotTest() : GuideHolderTest(540, 1200) {}

    // The fixture screen filled in as the lobby would.
    void FillScreen() {
        // The goods table is loaded before the ids below are bound to their items.
        GoodsManager::Instance().LoadTable(GoodsTableBytes());
        Key(screen, "TmpCoin")->GetComponent<NumberText>()->SetNumber(1250000, true);
        const std::pair<std::int32_t, std::int64_t> prizes[] = {
            {1001, 25000}, {9004, 1}, {1002, 3}, {1010, 1}};
        // The keys count from 1, so the four prizes fill Goods1 to Goods4.
        int i = 1;
        for (auto [id, count] : prizes) {
            Key(screen, "Goods" + std::to_string(i++))
                ->GetComponent<GoodsItemUI>()
                ->BindData(id, count);
        }
        // 8130 seconds ahead, or 2:15:30.
        Key(screen, "TmpCountDown")
            ->GetComponent<LumoCountDown>()
            ->UpdateTime(PackedIn(2 * 3600 + 15 * 60 + 30), false);
        // One dot is on and the other off, so the picture covers both states.
        Key(screen, "FreeCoin")->GetComponent<RedPointComponent>()->checkFunc = [] { return true; };
        Key(screen, "LuckyWheel")->GetComponent<RedPointComponent>()->checkFunc = [] {
            return false;
        };
    }
    std::int64_t PackedIn(int seconds) {
        // Counts from the scene's own clock, not the machine's, as the rest of the scene does.
        auto at = std::chrono::time_point_cast<engine::Ticks>(scene.wall->UtcNow()) +
                  std::chrono::seconds(seconds);
        return engine::PackedTime::Pack(engine::UtcTime{at.time_since_epoch()});
    }
    static std::vector<std::uint8_t> GoodsTableBytes() {
        return ReadAll(std::string(QUILLO_BINARY_DIR) + "/tables/lumora_tbgoods");
    }
};

TEST_F(GuideScreenshotTest, TheOverlayOverTheFixtureMatchesTheGoldenFile) {
    FillScreen();
    scene.Advance(5.1, 51);  // the red dot's first check after its owner set it
    ShowOverPlay();
    // After 1.5 s the fades are over, but the finger still bobs with a period of one second. A
    // change to this time or its steps moves the finger and so changes the picture.
    scene.Advance(1.5, 90);
    const std::string out = std::string(QUILLO_BINARY_DIR) + "/guide_overlay_out.png";
    const std::string golden =
        std::string(QUILLO_SOURCE_DIR) + "/tests/fixtures/frame/guide_overlay.png";
    auto saved = engine::SaveScreenshot(scene.host, out);
    ASSERT_TRUE(saved.has_value()) << saved.error().message;
    // Only the variable's presence counts, so even the value 0 rewrites the golden file. The copy
    // comes before the comparison, which then reads the new file.
    if (std::getenv("QUILLO_UPDATE_GOLDEN")) {
        // copy_file doesn't create folders, so a first run needs this.
        std::filesystem::create_directories(std::filesystem::path(golden).parent_path());
        std::filesystem::copy_file(out, golden, std::filesystem::copy_options::overwrite_existing);
    }
    std::vector<std::uint8_t> expected = ReadAll(golden);
    ASSERT_FALSE(expected.empty()) << "missing " << golden << " (QUILLO_UPDATE_GOLDEN=1 writes it)";
    // Compares the encoded files, so a change in the PNG encoding fails as well as a changed
    // pixel. Comparing inside EXPECT_TRUE keeps the bytes out of the failure message.
    EXPECT_TRUE(ReadAll(out) == expected)
        << "screenshot differs from " << golden << "; see " << out;
}

}  // namespace
}  // namespace quillo
