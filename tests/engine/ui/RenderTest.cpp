/*
 * Renders one fixture screen in software and checks it in two ways. The first test saves it twice
 * as an image file, requires both files to be equal, and compares them with a golden file byte for
 * byte. The second reads single pixels whose colours are worked out by hand from the same scene,
 * which helps to tell which feature broke when the golden file no longer matches. Both use
 * BuildFixture, so a change there calls for a new golden file and for new pixel positions or
 * colours.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "UiTestScene.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

using testing::UiTestScene;

// A file that cannot be opened gives an empty vector, which the callers check for.
std::vector<std::uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A 24 x 24 frame: 6-pixel gold border with red corners around a blue centre.
std::shared_ptr<Sprite> FrameSprite() {
    auto t = std::make_shared<Texture>(24, 24);
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
            bool edgeX = x < 6 || x >= 18, edgeY = y < 6 || y >= 18;
            // Near both edges is a corner, near just one is a side, and near neither is the
            // centre, whose alpha of 220 lets the background through a little.
            Color32 c = edgeX && edgeY   ? Color32{200, 40, 40, 255}
                        : edgeX || edgeY ? Color32{230, 190, 60, 255}
                                         : Color32{40, 80, 200, 220};
            t->SetPixel(x, y, c);
        }
    }
    // The border of 6 matches the painted edge, so slicing cuts exactly where the colours change.
    return std::make_shared<Sprite>(t, "Frame", RectInt{}, SpriteBorder{6, 6, 6, 6});
}

// The fixture screen: rectangles, a sliced panel, text with tags, two images filled to 0.4,
// a rotated and a half-transparent rectangle, a masked child, a greyed one and an outlined
// title with a shadow.
void BuildFixture(UiTestScene& scene) {
    Node* canvas = &scene.canvas->GetNode();
    Node* bg = UiTestScene::AddRect(canvas, "Bg", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    bg->AddComponent<Image>()->color = {0.05f, 0.35f, 0.15f, 1};

    Node* panel = UiTestScene::AddBox(canvas, "Panel", {0, 350}, {600, 300});
    auto* sliced = panel->AddComponent<Image>();
    sliced->sprite = FrameSprite();
    sliced->type = Image::Type::Sliced;

    Node* label = UiTestScene::AddBox(panel, "Label", {0, 20}, {520, 200});
    auto* text = label->AddComponent<Text>();
    text->text =
        "Quillo <b>rummy</b>\n<color=#FFD700>gold</color> <size=60>BIG</size> "
        "<uppercase>caps</uppercase>";
    text->fontSize = 44;
    text->alignment = TextAnchor::MiddleCenter;

    Node* title = UiTestScene::AddBox(canvas, "Title", {0, 650}, {700, 120});
    auto* titleText = title->AddComponent<Text>();
    titleText->text = "<color=#FFE066>13 Cards</color>";
    titleText->fontSize = 64;
    titleText->alignment = TextAnchor::MiddleCenter;
    auto material = std::make_shared<FontMaterial>();
    material->outlineWidth = 3;
    material->outlineColor = {0.4f, 0.1f, 0, 1};
    material->underlayOffset = {4, -4};
    titleText->fontMaterial = material;

    auto addFill = [&](const char* name, Vector2 pos, Image::FillMethod method) {
        Node* n = UiTestScene::AddBox(canvas, name, pos, {240, 240});
        auto* img = n->AddComponent<Image>();
        img->sprite = FrameSprite();
        img->type = Image::Type::Filled;
        img->fillMethod = method;
        img->fillAmount = 0.4f;
        // fillOrigin is a plain int whose meaning depends on the fill method. Both values are
        // turned into int first because they are named constants of different origins.
        img->fillOrigin =
            method == Image::FillMethod::Radial360 ? int{Image::Origin360Top} : int{Image::Left};
    };
    addFill("Radial", {-170, -20}, Image::FillMethod::Radial360);
    addFill("Bar", {170, -20}, Image::FillMethod::Horizontal);

    Node* rotated = UiTestScene::AddBox(canvas, "Rotated", {-170, -350}, {160, 160});
    rotated->AddComponent<Image>()->color = {0.9f, 0.9f, 0.9f, 1};
    rotated->Rect().localEulerAngles = {0, 0, 30};

    Node* faded = UiTestScene::AddBox(canvas, "Faded", {170, -350}, {200, 200});
    faded->AddComponent<Image>()->color = {1, 0.2f, 0.2f, 1};
    // The half transparency comes from the group, while the image's own colour stays opaque.
    faded->AddComponent<CanvasGroup>()->alpha = 0.5f;

    Node* clip = UiTestScene::AddBox(canvas, "Clip", {0, -600}, {300, 100});
    clip->AddComponent<RectMask2D>()->padding = {20, 0, 20, 0};
    // At 600 units the child is wider than its mask on both sides, so the visible edges are those
    // of the mask.
    UiTestScene::AddBox(clip, "Wide", {}, {600, 60})->AddComponent<Image>()->color = {0.2f, 0.6f, 1,
                                                                                      1};

    Node* grey = UiTestScene::AddBox(canvas, "Grey", {0, -730}, {200, 80});
    grey->AddComponent<Image>()->color = {0.9f, 0.6f, 0.1f, 1};
    auto* effect = grey->AddComponent<ImageEffect>();
    effect->effectMode = ImageEffect::EffectMode::Nega;
    effect->effectFactor = 0.3f;
}

TEST(UiRender, FixtureMatchesTheGoldenFile) {
    std::string golden = std::string(QUILLO_SOURCE_DIR) + "/tests/fixtures/engine/ui_fixture.png";
    std::string out = std::string(QUILLO_BINARY_DIR) + "/ui_fixture_out.png";
    std::vector<std::uint8_t> first;
    // The scene is built anew for each run, so a difference between the two files points to state
    // or order that varies between runs.
    for (int run = 0; run < 2; ++run) {
        UiTestScene scene(360, 800);
        BuildFixture(scene);
        scene.Frames(2);
        auto saved = SaveScreenshot(scene.host, out);
        ASSERT_TRUE(saved.has_value()) << saved.error().message;
        std::vector<std::uint8_t> bytes = ReadAll(out);
        ASSERT_FALSE(bytes.empty());
        if (run == 0) {
            first = bytes;
        } else {
            EXPECT_EQ(bytes, first) << "two runs gave different files";
        }
    }
    // The copy comes before the golden file is read, so with the variable set the comparison below
    // runs against the picture just written.
    if (std::getenv("QUILLO_UPDATE_GOLDEN")) {
        std::filesystem::copy_file(out, golden, std::filesystem::copy_options::overwrite_existing);
    }
    std::vector<std::uint8_t> expected = ReadAll(golden);
    ASSERT_FALSE(expected.empty()) << "missing " << golden << " (QUILLO_UPDATE_GOLDEN=1 writes it)";
    // Comparing to a bool keeps the bytes of both files out of the failure message.
    EXPECT_TRUE(first == expected) << "screenshot differs from " << golden << "; see " << out;
}

TEST(UiRender, PixelsOfTheFixture) {
    UiTestScene scene(360, 800);
    BuildFixture(scene);
    scene.Frames(2);
    SoftwareRenderer& s = scene.screen;
    // Converts to pixels with two units per pixel and y turned to point down: (-340, 740) becomes
    // column 10, row 30.
    auto at = [&](float canvasX, float canvasY) {  // canvas units from the centre, y up
        return s.GetPixel(static_cast<int>(180 + canvasX / 2), static_cast<int>(400 - canvasY / 2));
    };
    EXPECT_EQ(at(-340, 740), (Color32{13, 89, 38, 255}));   // background
    // The panel spans -300 to 300 across and 200 to 500 up, so this point is 4 units in from its
    // left and top edges.
    EXPECT_EQ(at(-296, 496), (Color32{200, 40, 40, 255}));  // sliced corner keeps its size
    EXPECT_EQ(at(0, 496), (Color32{230, 190, 60, 255}));    // stretched top edge
    // Bar filled 0.4 from the left (it spans 50 to 290): drawn up to 146, background after.
    EXPECT_NE(at(110, -20), at(-340, 740));
    EXPECT_EQ(at(200, -20), at(-340, 740));
    // Half-transparent red over green.
    Color32 faded = at(170, -350);
    // Half of each colour: (255 + 13) / 2 = 134 for red and (51 + 89) / 2 = 70 for green, give or
    // take 2 for rounding.
    EXPECT_NEAR(faded.r, (255 + 13) / 2, 2);
    EXPECT_NEAR(faded.g, (51 + 89) / 2, 2);
    // Masked: the padding trims 20 units on each side of the 300-unit mask.
    EXPECT_EQ(at(-120, -600), (Color32{51, 153, 255, 255}));
    // The mask covers -150 to 150 and its padding cuts that to -130 to 130, so -120 shows the
    // child and -140 the background.
    EXPECT_EQ(at(-140, -600), at(-340, 740));
    // Greyed by the negative effect at 0.3: every channel 30% of the way to its inverse.
    Color32 grey = at(0, -730);
    // 0.9 is about 230 and its inverse 25, so 30% of the way is 230 - 61.5 = 168.5. Blue rises in
    // the same way from 26 to about 87.
    EXPECT_NEAR(grey.r, 230 + (25 - 230) * 0.3, 2);
    EXPECT_NEAR(grey.b, 26 + (229 - 26) * 0.3, 2);
}

}  // namespace
}  // namespace engine
