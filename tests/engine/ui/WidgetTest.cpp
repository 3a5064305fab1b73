/*
 * Tests an Image subclass that brings its own mesh and hit test, and rich text whose links can be
 * found from a screen point. Both tests step one frame to lay out and draw, then compare picks,
 * pixels or link indices. The points are worked out for the default screen of 360 by 800 pixels,
 * where one pixel spans two canvas units.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiTestScene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

using testing::UiTestScene;

// A disc: a fan mesh inscribed in the rectangle and a hit test to match.
class DiscImage : public Image {
public:
    void OnPopulateMesh(VertexHelper& vh) override {
        vh.Clear();
        engine::Rect r = Rect().LocalRect();
        Color32 c = ToColor32(color);
        vh.AddVert(r.Center(), c, {0.5f, 0.5f});
        // Vertex 0 is the centre and 1 to 33 lie on the rim. The last repeats the first, so
        // triangle (0, 32, 33) closes the disc.
        for (int i = 0; i <= 32; ++i) {
            float a = static_cast<float>(i) * 6.2831853f / 32;
            vh.AddVert(r.Center() + Vector2{std::cos(a), std::sin(a)} * (r.width / 2), c, {0, 0});
        }
        for (int i = 1; i <= 32; ++i) vh.AddTriangle(0, i, i + 1);
    }
    bool IsRaycastLocationValid(Vector2 screen, const Camera* camera) const override {
        // The distance is taken from the local origin, which matches the mesh's centre when the
        // pivot is central, as AddBox sets it.
        Vector2 p =
            RectTransformUtility::ScreenPointToLocalPointInRectangle(Rect(), screen, camera);
        float radius = Rect().LocalRect().width / 2;
        return p.x * p.x + p.y * p.y <= radius * radius;
    }
};

TEST(UiWidgets, CustomMeshAndHitTest) {
    UiTestScene scene;
    Node* canvas = &scene.canvas->GetNode();
    Node* bg = UiTestScene::AddRect(canvas, "Bg", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    bg->AddComponent<Image>()->color = Color::Black();
    Node* disc = UiTestScene::AddBox(canvas, "Disc", {}, {400, 400});
    disc->AddComponent<DiscImage>()->color = {1, 0, 0, 1};
    scene.Frames();
    // Centre (180, 400) and a corner of the rectangle outside the disc (180 - 95, 400 + 95).
    EXPECT_EQ(scene.events.Pick({180, 400}), disc);
    // The disc's radius is 100 pixels. This point is 95 off on both axes, inside the square but
    // about 134 from the centre, so the pick falls through to the background.
    EXPECT_EQ(scene.events.Pick({85, 495}), bg);
    EXPECT_EQ(scene.screen.GetPixel(180, 400), (Color32{255, 0, 0, 255}));
    // Pixel rows count from the top while picks count from the bottom: 800 - 495 = 305.
    EXPECT_EQ(scene.screen.GetPixel(85, 305), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(scene.screen.GetPixel(180, 305), (Color32{255, 0, 0, 255}));  // top of the disc
}

TEST(UiWidgets, LinkUnderAScreenPoint) {
    UiTestScene scene;
    Node* label = UiTestScene::AddBox(&scene.canvas->GetNode(), "Terms", {}, {600, 100});
    auto* text = label->AddComponent<Text>();
    text->text =
        "<link=\"https://example.org/terms\">Terms</link> and <link=privacy>Privacy</link>";
    text->fontSize = 30;
    scene.Frames();
    ASSERT_EQ(text->Links().size(), 2u);
    auto screenOf = [&](const RectInt& box) {  // centre of a link box, as a screen point
        engine::Rect r = label->Rect().LocalRect();
        // Link boxes are in pixels from the label's top left corner, so they are divided by the
        // scale and y is turned round.
        float scale = scene.canvas->ScaleFactor();
        Vector3 local{r.x + (box.x + box.width / 2.0f) / scale,
                      r.y + r.height - (box.y + box.height / 2.0f) / scale, 0};
        Vector3 s = scene.camera->WorldToScreenPoint(label->Rect().TransformPoint(local));
        return Vector2{s.x, s.y};
    };
    Vector2 terms = screenOf(text->Links()[0].boxes[0]);
    Vector2 privacy = screenOf(text->Links()[1].boxes[0]);
    EXPECT_EQ(text->FindIntersectingLink(terms, scene.camera), 0);
    EXPECT_EQ(text->FindIntersectingLink(privacy, scene.camera), 1);
    EXPECT_EQ(text->Links()[1].id, "privacy");
    // -1 means no link: first below the word, then between the two words.
    EXPECT_EQ(text->FindIntersectingLink({terms.x, terms.y - 40}, scene.camera), -1);
    EXPECT_EQ(text->FindIntersectingLink({(terms.x + privacy.x) / 2, terms.y}, scene.camera), -1);
    // The label takes the click itself, so a link opener beside it hears it.
    EXPECT_EQ(scene.events.Pick(terms), label);
    EXPECT_EQ(text->GetParsedText(), "Terms and Privacy");
}

}  // namespace
}  // namespace engine
