/*
 * Drives the loading overlay, the toast and the start-up loading screen through simulated time and
 * checks what is visible at chosen moments. The overlay and toast are instantiated from the
 * package under the window's parents, while the start-up screen is assembled in code. Shows and
 * hides travel over the event bus as deferred events, so they take effect only once frames are
 * stepped.
 */
#include <gtest/gtest.h>

#include <string>

#include "StandInRoot.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/startup/LauncherLoading.h"
#include "game/frame/startup/LoadingComponent.h"
#include "game/frame/ui/ToastComponent.h"

namespace quillo::test {
namespace {

class OverlayTest : public StandInRootTest {
protected:
    engine::Node* Create(const char* address, engine::Node* parent) {
        auto tree = package->LoadAssetSync<engine::Template>(address);
        return tree.InstantiateSync(parent);
    }
    LoadingComponent* CreateLoading() {
        engine::Node* node = Create("Base_Loading", window->loadingParent.Get());
        auto* overlay = node->AddComponent<LoadingComponent>();
        // One frame lets the component start, which hides its node, before a test sends it events.
        Step();
        return overlay;
    }
    static void Show(float delay) {
        LumoEventBus::DispatchDeferred<EventID::OnShowLoading>(LoadingEventArgs{"test", delay});
    }
    static void Hide() {
        LumoEventBus::DispatchDeferred<EventID::OnHideLoading>(LoadingEventArgs{"test", 0});
    }
    // Runs frames for about the given seconds.
    void Wait(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }
};

TEST_F(OverlayTest, TheLoadingOverlayShowsOnlyAfterItsDelay) {
    LoadingComponent* overlay = CreateLoading();
    engine::Node& node = overlay->GetNode();
    EXPECT_FALSE(node.ActiveSelf()) << "hidden from its start";
    EXPECT_EQ(overlay->Label()->GetNode().Name(), "TmpLoading");

    Show(0.5f);
    Wait(0.2);
    Hide();
    // Runs well past the 0.5 s at which the cancelled show would have appeared.
    Wait(1);
    EXPECT_FALSE(node.ActiveSelf()) << "a hide during the delay shows nothing";

    Show(0.5f);
    Wait(0.3);
    Show(0.5f);
    // Now 0.7 s after the first show but 0.4 s after the second, so a wait that had not restarted
    // would already be over. The next 0.2 s brings the second to 0.6 s.
    Wait(0.4);
    EXPECT_FALSE(node.ActiveSelf()) << "a second show restarts the wait";
    Wait(0.2);
    EXPECT_TRUE(node.ActiveSelf());
    EXPECT_EQ(overlay->Label()->text, "Loading.");
    // The overlay has been up for about 0.1 s here; this takes it to about 0.42 s, past its first
    // change of dots.
    Wait(0.32);
    EXPECT_EQ(overlay->Label()->text, "Loading..");

    // The overlay is already visible, so this is one more show on top; a single hide must still
    // close it.
    Show(0);
    Hide();
    Step(2);
    EXPECT_FALSE(node.ActiveSelf()) << "shows and hides are not counted";
}

TEST_F(OverlayTest, ABlockedOverlayIgnoresShowsUntilItIsShownAgain) {
    LoadingComponent* overlay = CreateLoading();
    Show(0.3f);
    // Delivers the deferred show, so its 0.3 s wait is already running when the block is set.
    Step();
    overlay->BlockLoading();
    Wait(0.5);
    EXPECT_FALSE(overlay->GetNode().ActiveSelf()) << "the waiting show fired and did nothing";
    Show(0);
    Step(3);
    EXPECT_FALSE(overlay->GetNode().ActiveSelf());
    overlay->UnBlockLoading();
    Step(3);
    EXPECT_FALSE(overlay->GetNode().ActiveSelf()) << "unblocking alone shows nothing";
    // The show ignored during the block is not replayed, so a new one is needed.
    Show(0);
    Step(3);
    EXPECT_TRUE(overlay->GetNode().ActiveSelf());
}

TEST_F(OverlayTest, ANewToastCompletesTheRunningOneAndStartsFromItsOwnHeight) {
    engine::Node* node = Create("Base_Toast", window->toastParent.Get());
    auto* toast = node->AddComponent<ToastComponent>();
    Step();
    ToastTipAnimation* tip = toast->Tip();
    ASSERT_NE(tip, nullptr);
    EXPECT_FALSE(tip->GetNode().ActiveSelf());

    LumoEventBus::DispatchDeferred<EventID::OnShowToast>("Saved", 0.0f, 200.0f);
    Wait(1.2);
    engine::RectTransform& rect = tip->GetNode().Rect();
    EXPECT_FLOAT_EQ(rect.localScale.x, 1);
    EXPECT_GT(rect.LocalPosition().y, 20);

    // Called directly rather than through the bus, so the checks below see the reset before any
    // frame runs: scale 0, the new start height and full opacity, with nothing left of the first
    // toast's motion.
    tip->Open("No coins", -100, 100);
    EXPECT_EQ(tip->Label()->text, "No coins");
    EXPECT_FLOAT_EQ(rect.localScale.x, 0);
    EXPECT_FLOAT_EQ(rect.LocalPosition().y, -100);
    EXPECT_FLOAT_EQ(tip->Label()->color.a, 1);
    Wait(3.7);
    EXPECT_FALSE(tip->IsPlaying());
    EXPECT_FLOAT_EQ(rect.localScale.x, 0) << "it ends invisible";
    // The end height is 100, from the second call; 200 would mean the first toast's movement was
    // still in effect.
    EXPECT_FLOAT_EQ(rect.LocalPosition().y, 100);
    EXPECT_FLOAT_EQ(tip->Label()->color.a, 0);
}

// The start-up screen: dots every 0.3 s from "Loading.", the bar to about four fifths, then full.
TEST_F(OverlayTest, TheLoadingScreenRunsItsDotsAndBarAndReplays) {
    engine::Node* screenNode = host.Root().AddChild("Screen");
    auto* rc = screenNode->AddComponent<engine::ReferenceCollector>();
    engine::Node* label = screenNode->AddChild("TmpLoading");
    engine::Node* bar = screenNode->AddChild("mask");
    bar->Rect().sizeDelta = {44, 44};
    // Both entries are in place before LauncherLoading is added, because its label is used before
    // the next frame.
    rc->Add("TmpLoading", label);
    rc->Add("mask", bar);
    auto* screen = screenNode->AddComponent<LauncherLoading>();
    ASSERT_EQ(LauncherLoading::Instance(), screen);
    screen->Label()->text = "Loading.";
    Step();
    // With the step before it this makes 16 frames, about 0.27 s, just short of the first change
    // at 0.3 s. Six more frames reach about 0.37 s.
    Wait(0.25);
    EXPECT_EQ(screen->ShownText(), "Loading.");
    Wait(0.1);
    EXPECT_EQ(screen->ShownText(), "Loading..");
    Wait(0.6);
    float width = bar->Rect().sizeDelta.x;
    // After about 0.97 s the bar must rest between 80 and 85 percent of its full width; the 0.01
    // allows for float rounding.
    EXPECT_GE(width, 0.8f * LauncherLoading::kBarWidth - 0.01f);
    EXPECT_LE(width, 0.85f * LauncherLoading::kBarWidth + 0.01f);

    bool completed = false;
    screen->DoProgressCompleteAnimation([&] { completed = true; });
    Wait(0.3);
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(bar->Rect().sizeDelta.x, LauncherLoading::kBarWidth);
    EXPECT_FALSE(screenNode->ActiveSelf());

    int replayed = 0;
    auto listener =
        LumoEventBus::Instance().AddListener<EventID::OnAppOpenLauncherLoaded>([&] { ++replayed; });
    // The replay finishes by itself, with no call to complete the bar, and announces its end
    // through the event counted above.
    screen->DoLoadingAnimation();
    EXPECT_TRUE(screenNode->ActiveSelf());
    EXPECT_FLOAT_EQ(bar->Rect().sizeDelta.x, 0) << "a replay starts from an empty bar";
    Wait(1.4);
    EXPECT_EQ(replayed, 1);
    EXPECT_FALSE(screenNode->ActiveSelf());
    // The listener holds a reference to a local counter and the bus outlives this test, so it must
    // go before the counter does.
    listener->Unregister();
}

}  // namespace
}  // namespace quillo::test
