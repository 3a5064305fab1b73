#include <gtest/gtest.h>

#include "UiKitTestSupport.h"
#include "game/frame/guide/FingerComponent.h"
#include "game/frame/guide/IdleFingerHint.h"

namespace quillo::test {
namespace {

// A page the finger points at.
class Page final : public engine::Component, public IGuideFingerTarget {
public:
    engine::Vector2 at{30, -40};
    engine::Vector2 GetGuideFingerPosition() const override { return at; }
};

// An idle hint that detects towards a page, as the lobby's pages do.
class PageHint final : public IdleFingerHint {
public:
    void StartDetect(Page& page) { BeginDetect(TargetOf(page)); }
    void Banner() { RestartCount(); }
};

class IdleFingerHintTest : public ::testing::Test {
protected:
    IdleFingerHintTest() {
        engine::Node* node = scene.AddBox("InactivityGuide");
        engine::Node* finger = node->AddChild("FingerComponent");
        finger->AddChild("Image")->AddComponent<engine::Image>();
        hint = node->AddComponent<PageHint>();
        page = scene.AddBox("Page")->AddComponent<Page>();
        scene.Frames(1);
    }

    bool Shown() const { return hint->Finger()->IsPlaying(); }
    void Seconds(double s) { scene.Advance(s, static_cast<int>(s * 60 + 0.5)); }

    UiKitScene scene;
    PageHint* hint = nullptr;
    Page* page = nullptr;
};

TEST_F(IdleFingerHintTest, ShowsAtTheTargetAfterTheIdleTimeAndATouchStartsAgain) {
    ASSERT_NE(hint->Finger(), nullptr);
    EXPECT_TRUE(hint->IsStopped());
    hint->StartDetect(*page);
    // 25 steps of 0.2 sum to just under 5 in single precision: the 26th shows the finger.
    Seconds(5.1);
    EXPECT_FALSE(Shown());
    Seconds(0.2);
    ASSERT_TRUE(Shown());
    const engine::Vector3 at = hint->Finger()->Rect().Position();
    EXPECT_FLOAT_EQ(at.x, 30);
    EXPECT_FLOAT_EQ(at.y, -40);
    EXPECT_FLOAT_EQ(at.z, 0);

    // A finger held on the screen keeps the count at 0; after it, the count starts again.
    scene.events.InjectPointerDown({10, 10});
    Seconds(6);
    EXPECT_FALSE(Shown());
    EXPECT_FLOAT_EQ(hint->IdleTime(), 0);
    scene.events.InjectPointerUp({10, 10});
    Seconds(5.1);
    EXPECT_FALSE(Shown());
    Seconds(0.3);
    EXPECT_TRUE(Shown());

    // A reset from outside (the lobby's banner event) acts as a touch.
    hint->Banner();
    EXPECT_FALSE(Shown());
    Seconds(4);
    EXPECT_FALSE(Shown());
    Seconds(1.4);
    EXPECT_TRUE(Shown());
}

TEST_F(IdleFingerHintTest, StoppedItCountsNothingAndAGoneTargetShowsNoFinger) {
    hint->StartDetect(*page);
    Seconds(2);
    hint->StopDetect();
    // A touch while stopped only arms a count; nothing runs before the next start.
    scene.events.InjectPointerDown({10, 10});
    scene.Frames(1);
    scene.events.InjectPointerUp({10, 10});
    Seconds(8);
    EXPECT_FALSE(Shown());
    EXPECT_FLOAT_EQ(hint->IdleTime(), 0);

    hint->StartDetect(*page);
    page->GetNode().Destroy();
    Seconds(6);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(hint->IdleTime() >= hint->inactivityTime);
}

}  // namespace
}  // namespace quillo::test
