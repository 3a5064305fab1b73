/*
 * Checks where the layout code puts rectangles, with expected numbers worked out by hand. Tests
 * build nodes in a UiTestScene, run a layout pass, and compare either screen pixels or local
 * canvas units. On the 360 x 800 screen one pixel is two canvas units, so the expected pixel
 * values are half the canvas ones. The later tests cover the groups that size and place their
 * children themselves.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {
namespace {

using testing::UiTestScene;

// Allows a hundredth of a unit for rounding in the chain of float transforms; what names the
// failing case.
void ExpectRect(const engine::Rect& got, const engine::Rect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << what;
    EXPECT_NEAR(got.y, want.y, 0.01f) << what;
    EXPECT_NEAR(got.width, want.width, 0.01f) << what;
    EXPECT_NEAR(got.height, want.height, 0.01f) << what;
}

TEST(UiLayout, CameraCanvasSpansTheScreenAtReferenceWidth) {
    UiTestScene scene(360, 800);
    // 800 * 3.6 / 360 = 8, half the height of the view in world units. The whole view is then 16
    // high and 7.2 wide.
    EXPECT_FLOAT_EQ(scene.camera->orthographicSize, 800 * 3.6f / 360);
    scene.ui.Layout();
    // 360 pixels over the 720-unit reference width give 0.5, and 800 / 0.5 gives the height of
    // 1600.
    EXPECT_FLOAT_EQ(scene.canvas->ScaleFactor(), 0.5f);
    EXPECT_EQ(scene.canvas->Rect().Size(), (Vector2{720, 1600}));
    ExpectRect(scene.ScreenRect(&scene.canvas->GetNode()), {0, 0, 360, 800}, "canvas");
    // 720 canvas units are 7.2 world units whatever the screen.
    auto corners = scene.canvas->Rect().GetWorldCorners();
    EXPECT_NEAR(corners[2].x - corners[0].x, 7.2f, 1e-4f);
}

TEST(UiLayout, AnchorsAndPivotsToScreenRectangles) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, position, size;
        engine::Rect screen;  // pixels on a 360 x 800 screen (half a canvas unit each)
    };
    // Position is the offset of the pivot from the anchor, and size is added to the span between
    // the anchors. For "row above centre" the width is 720 - 100 = 620 units, which is 310 pixels,
    // and the bottom is 800 + 100 = 900 units, which is 450. For "pivot off-centre" the left edge
    // is 360 - 0.25 * 80 = 340 units, or 170 pixels, and the bottom is 200 - 40 = 160, or 80.
    const Case cases[] = {
        {"centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {155, 387.5f, 50, 25}},
        {"bottom-left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 100}, {5, 10, 50, 50}},
        {"stretch with inset",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-40, -40},
         {10, 10, 340, 780}},
        {"top-right", {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 60}, {250, 755, 100, 30}},
        {"row above centre",
         {0, 0.5f},
         {1, 0.5f},
         {0.5f, 0},
         {0, 100},
         {-100, 80},
         {25, 450, 310, 40}},
        {"pivot off-centre",
         {0.5f, 0},
         {0.5f, 0},
         {0.25f, 1},
         {0, 200},
         {80, 40},
         {170, 80, 40, 20}},
    };
    UiTestScene scene;
    Node* canvas = &scene.canvas->GetNode();
    for (const Case& c : cases) {
        Node* n = UiTestScene::AddRect(canvas, c.name, c.anchorMin, c.anchorMax, c.pivot,
                                       c.position, c.size);
        ExpectRect(scene.ScreenRect(n), c.screen, c.name);
    }
    // Offsets, nested rectangles and scale compose.
    Node* panel = UiTestScene::AddRect(canvas, "panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    panel->Rect().SetOffsetMin({100, 200});
    panel->Rect().SetOffsetMax({-100, -200});
    // The insets leave 100 to 620 across and 200 to 1400 up in canvas units; halved, that is 50,
    // 100, 260 and 600.
    ExpectRect(scene.ScreenRect(panel), {50, 100, 260, 600}, "offsets");
    Node* badge = UiTestScene::AddRect(panel, "badge", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {40, 40});
    // Scaling works about the pivot, here the top right corner, so the badge grows down and to the
    // left. Its 40 units become 80, or 40 pixels, and from the panel's corner at (310, 700) it
    // starts at (270, 660).
    badge->Rect().localScale = {2, 2, 1};
    ExpectRect(scene.ScreenRect(badge), {270, 660, 40, 40}, "scaled child");

    // Screen to local and back through the camera.
    Vector2 local = RectTransformUtility::ScreenPointToLocalPointInRectangle(
        panel->Rect(), {180, 400}, scene.camera);
    // The point (180, 400) is the middle of the panel, where its pivot lies, so the local result
    // is zero.
    EXPECT_NEAR(local.x, 0, 1e-3f);
    EXPECT_NEAR(local.y, 0, 1e-3f);
    // The panel's left edge is at pixel 50, so 51 falls inside and 49 outside.
    EXPECT_TRUE(
        RectTransformUtility::RectangleContainsScreenPoint(panel->Rect(), {51, 101}, scene.camera));
    EXPECT_FALSE(
        RectTransformUtility::RectangleContainsScreenPoint(panel->Rect(), {49, 101}, scene.camera));
}

TEST(UiLayout, OverlayCanvasUsesScreenPixels) {
    UiTestScene scene(360, 800);
    Canvas* overlay = scene.AddCanvas("Overlay", nullptr);
    overlay->renderMode = RenderMode::ScreenSpaceOverlay;
    Node* n = UiTestScene::AddRect(&overlay->GetNode(), "n", {0, 0}, {0, 0}, {0, 0}, {20, 40},
                                   {100, 100});
    scene.ui.Layout();
    auto corners = n->Rect().GetWorldCorners();
    // In the overlay canvas world corners are screen pixels: the half scale turns (20, 40) into
    // (10, 20), and 100 units of width end at 10 + 50 = 60.
    EXPECT_NEAR(corners[0].x, 10, 1e-3f);
    EXPECT_NEAR(corners[0].y, 20, 1e-3f);
    EXPECT_NEAR(corners[2].x, 60, 1e-3f);
    EXPECT_TRUE(overlay->RendersAsOverlay());
    EXPECT_EQ(overlay->EventCamera(), nullptr);
}

TEST(UiLayout, VerticalGroupWithFitterStacksChildren) {
    UiTestScene scene;
    // Anchored along the top edge with no size of its own: the width follows the canvas at 720,
    // and the height stays 0 until the fitter sets it.
    Node* content = UiTestScene::AddRect(&scene.canvas->GetNode(), "Content", {0, 1}, {1, 1},
                                         {0.5f, 1}, {}, {0, 0});
    auto* group = content->AddComponent<VerticalLayoutGroup>();
    group->padding = {10, 10, 20, 30};
    group->spacing = 5;
    group->childControlHeight = true;
    group->childControlWidth = true;
    group->childForceExpandHeight = false;
    auto* fitter = content->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    float heights[] = {100, 50, 70};
    Node* items[3];
    for (int i = 0; i < 3; ++i) {
        items[i] = content->AddChild("Item" + std::to_string(i));
        items[i]->AddComponent<LayoutElement>()->preferredHeight = heights[i];
    }
    Node* ignored = content->AddChild("Ignored");
    // This child and the inactive one below must add neither height nor a spacing gap to the
    // stack.
    ignored->AddComponent<LayoutElement>()->ignoreLayout = true;
    Node* hidden = content->AddChild("Hidden");
    hidden->SetActive(false);
    scene.ui.Layout();
    // Padding of 20 above and 30 below, three heights and two gaps: 280 in all.
    EXPECT_FLOAT_EQ(content->Rect().Size().y, 20 + 100 + 5 + 50 + 5 + 70 + 30);
    float top = 20;
    for (int i = 0; i < 3; ++i) {
        engine::Rect r = items[i]->Rect().LocalRect();
        Vector3 p = items[i]->Rect().LocalPosition();
        // 720 - 10 - 10 = 700.
        EXPECT_FLOAT_EQ(r.width, 700) << i;  // full width less padding
        EXPECT_FLOAT_EQ(r.height, heights[i]) << i;
        // The content's pivot is on its top edge, so positions below it are negative. Adding the
        // rectangle's own top to the item's position gives its top edge, expected at -20, -125 and
        // -180.
        EXPECT_FLOAT_EQ(p.y + r.y + r.height, -top) << i;  // top edge from the content's top
        top += heights[i] + 5;
    }
    EXPECT_EQ(ignored->Rect().anchoredPosition, (Vector2{}));
}

TEST(UiLayout, HorizontalGroupSharesSpareWidthAndGridFillsRows) {
    UiTestScene scene;
    Node* row = UiTestScene::AddBox(&scene.canvas->GetNode(), "Row", {}, {400, 100});
    auto* h = row->AddComponent<HorizontalLayoutGroup>();
    h->childControlWidth = true;
    h->childControlHeight = true;
    h->spacing = 10;
    Node* a = row->AddChild("A");
    a->AddComponent<LayoutElement>()->preferredWidth = 100;
    Node* b = row->AddChild("B");
    b->AddComponent<LayoutElement>()->preferredWidth = 50;
    scene.ui.Layout();
    // 400 - 10 spacing - 150 preferred = 240 spare, shared equally by the forced expansion.
    EXPECT_FLOAT_EQ(a->Rect().Size().x, 220);
    EXPECT_FLOAT_EQ(b->Rect().Size().x, 170);
    // Measured from the centre of the row: its left edge at -200, A's 220, the gap of 10, then
    // half of B's 170, which gives 115.
    EXPECT_FLOAT_EQ(b->Rect().LocalPosition().x, -200 + 220 + 10 + 85);

    Node* grid =
        UiTestScene::AddRect(&scene.canvas->GetNode(), "Grid", {0, 1}, {0, 1}, {0, 1}, {}, {0, 0});
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->cellSize = {200, 100};
    g->spacing = {10, 20};
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 3;
    auto* fit = grid->AddComponent<ContentSizeFitter>();
    fit->horizontalFit = fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    std::vector<Node*> cells;
    for (int i = 0; i < 10; ++i) cells.push_back(grid->AddChild("Cell" + std::to_string(i)));
    // Rebuilds the grid alone, so the checks below do not need another pass over the whole scene.
    LayoutRebuilder::ForceRebuildLayoutImmediate(*grid);
    // Ten cells in three columns need four rows, the last holding one cell: 620 x 460.
    EXPECT_EQ(grid->Rect().Size(), (Vector2{3 * 200 + 2 * 10, 4 * 100 + 3 * 20}));
    // Cell 4 is row 1, column 1; cell 9 starts row 3.
    EXPECT_EQ(cells[4]->Rect().anchoredPosition, (Vector2{210 + 100, -(120 + 50)}));
    // A row step is 100 + 20 = 120, so row 3 starts at 360. The extra 100 and 50 lead to the
    // centre of the cell.
    EXPECT_EQ(cells[9]->Rect().anchoredPosition, (Vector2{100, -(360 + 50)}));
    EXPECT_EQ(cells[9]->Rect().Size(), (Vector2{200, 100}));
}

}  // namespace
}  // namespace engine
