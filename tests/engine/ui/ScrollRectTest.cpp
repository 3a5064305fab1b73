/*
 * Checks a vertical scroll view through its normalised position, through simulated drags and
 * through its behaviour at the edges. Each test builds its own ScrollScene, whose constructor lays
 * the column out at once, so the content height is known before any frame runs. The position test
 * needs no frames at all. The drag test hands a gesture to the scene's event system and then steps
 * frames, in which both the gesture and the motion after it take place.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"

namespace engine {
namespace {

using testing::UiTestScene;

// A 400-unit-tall view over a column of five 200-unit cells (1000 units of content).
struct ScrollScene : UiTestScene {
    ScrollScene() {
        view = AddBox(&canvas->GetNode(), "View", {}, {400, 400});
        view->AddComponent<Image>();
        view->AddComponent<RectMask2D>();
        scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        // Anchored along the view's top edge with the pivot at the top, so anchoredPosition.y is 0
        // at the top and grows as the content moves up.
        content = AddRect(view, "Content", {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 0});
        auto* column = content->AddComponent<VerticalLayoutGroup>();
        column->childControlHeight = column->childControlWidth = true;
        column->childForceExpandHeight = false;
        // The height starts at zero and comes from the column: 5 cells of 200 make 1000.
        content->AddComponent<ContentSizeFitter>()->verticalFit =
            ContentSizeFitter::FitMode::PreferredSize;
        for (int i = 0; i < 5; ++i) {
            Node* cell = content->AddChild("Cell" + std::to_string(i));
            cell->AddComponent<Image>();
            cell->AddComponent<LayoutElement>()->preferredHeight = 200;
        }
        scroll->SetContent(content);
        LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    }
    Node* view;
    Node* content;
    ScrollRect* scroll;
};

TEST(UiScrollRect, NormalisedPositionMapsToContentOffset) {
    ScrollScene scene;
    EXPECT_FLOAT_EQ(scene.content->Rect().Size().y, 1000);
    EXPECT_FLOAT_EQ(scene.scroll->VerticalNormalizedPosition(), 1);  // top
    struct Case {
        float normalised, anchoredY;
    };
    // The offset is (1 - normalised) * (1000 - 400), so 0.25 gives 0.75 * 600 = 450.
    for (Case c : {Case{0, 600}, Case{0.25f, 450}, Case{1, 0}, Case{0.5f, 300}}) {
        scene.scroll->SetVerticalNormalizedPosition(c.normalised);
        EXPECT_NEAR(scene.content->Rect().anchoredPosition.y, c.anchoredY, 1e-3f) << c.normalised;
        EXPECT_NEAR(scene.scroll->VerticalNormalizedPosition(), c.normalised, 1e-5f);
    }
    // The horizontal axis is left alone in a vertical view.
    EXPECT_FLOAT_EQ(scene.content->Rect().anchoredPosition.x, 0);
    // Added after the moves above, so only the step from 0.5 to 0 is heard.
    std::vector<Vector2> heard;
    scene.scroll->onValueChanged.AddListener([&](Vector2 v) { heard.push_back(v); });
    scene.scroll->SetVerticalNormalizedPosition(0);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_NEAR(heard[0].y, 0, 1e-5f);
}

TEST(UiScrollRect, ReleaseKeepsVelocityAndEdgesPullBack) {
    ScrollScene scene;
    scene.Frames();
    // Throw the content up by 100 pixels (200 units) over five frames.
    scene.events.Drag("Canvas/View", {0, 100}, 5);
    float velocityAtRelease = 0;
    for (int i = 0; i < 7; ++i) {
        // Sampled on the frame in which dragging ends, before inertia has slowed the content.
        // Without a drag the value stays 0 and the check below fails.
        bool wasDragging = scene.scroll->IsDragging();
        scene.Frames();
        if (wasDragging && !scene.scroll->IsDragging())
            velocityAtRelease = scene.scroll->velocity.y;
    }
    EXPECT_GT(velocityAtRelease, 500);  // 200 units in 5 frames of 1/60 s, smoothed
    float released = scene.content->Rect().anchoredPosition.y;
    scene.Frames(30);
    EXPECT_GT(scene.content->Rect().anchoredPosition.y, released);  // inertia
    // Ten seconds, enough for the velocity to reach exactly zero.
    scene.Frames(600);
    EXPECT_EQ(scene.scroll->velocity, (Vector2{}));
    float rest = scene.content->Rect().anchoredPosition.y;
    EXPECT_GE(rest, 0);
    EXPECT_LE(rest, 600.01f);  // never left past the bottom edge

    // Pulled down past the top, it springs back to the top.
    scene.scroll->SetVerticalNormalizedPosition(1);
    scene.events.Drag("Canvas/View", {0, -100}, 5);
    scene.Frames(7);
    EXPECT_LT(scene.content->Rect().anchoredPosition.y, 0);
    scene.Frames(120);
    EXPECT_NEAR(scene.content->Rect().anchoredPosition.y, 0, 0.5f);

    // The same pull as above, but a clamped view must not leave the top.
    scene.scroll->movementType = ScrollRect::MovementType::Clamped;
    scene.events.Drag("Canvas/View", {0, -100}, 5);
    scene.Frames(7);
    EXPECT_NEAR(scene.content->Rect().anchoredPosition.y, 0, 1e-3f);
}

}  // namespace
}  // namespace engine
