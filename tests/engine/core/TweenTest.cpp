/*
 * Checks the tween engine by stepping a Host by hand and reading what the animated values,
 * callbacks and handles show at known times. Tweens are created first, then Run advances the
 * frames that move them. Time passes only through those steps, so a value such as half way after
 * 0.5 s is repeatable. The easing curves are checked on their own, without a host.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Host.h"
#include "engine/core/Tween.h"

namespace engine::test {
namespace {

class TweenTest : public ::testing::Test {
protected:
    // Must stay above node, whose initialiser already uses the host.
    Host host;
    Node* node = host.Root().AddChild("n");

    // Takes whole steps, so Run(0.25) makes three of 0.1. The 1e-9 absorbs rounding in t: eight
    // additions of 0.1 give slightly less than 0.8, and without the margin Run(0.8) would take a
    // ninth step.
    void Run(double seconds, double step = 0.1) {
        for (double t = 0; t < seconds - 1e-9; t += step) host.Step(step);
    }
};

// A widget colour the way the UI layer exposes it.
class FakeImage : public Component, public ColorTarget {
public:
    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }
    Color color{1, 0, 0, 1};
};

TEST_F(TweenTest, KillWithAndWithoutCompletion) {
    struct Case {
        bool complete;
        float scale;
        int completions;
    };
    // Half way through a linear 1 to 2 the scale is 1.5. Killing with completion jumps to 2 and
    // reports completion; killing without leaves 1.5 and reports only the kill.
    for (Case c : {Case{true, 2.0f, 1}, Case{false, 1.5f, 0}}) {
        node->Rect().SetUniformScale(1);
        int completions = 0, kills = 0;
        Tween t = DoScale(*node, 2, 1).SetEase(Ease::Linear);
        t.OnComplete([&] { ++completions; }).OnKill([&] { ++kills; });
        Run(0.5);
        t.Kill(c.complete);
        // A second kill and another second of frames must change nothing: the handle is dead, so
        // kills stays at 1.
        t.Kill(true);
        Run(1);
        EXPECT_FLOAT_EQ(node->Rect().localScale.x, c.scale) << "complete=" << c.complete;
        EXPECT_EQ(completions, c.completions) << "complete=" << c.complete;
        EXPECT_EQ(kills, 1) << "complete=" << c.complete;
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenTest, SequenceTimelineAppendJoinInsertAndDelays) {
    std::vector<std::string> events;
    float a = 0, b = 0, late = 0;
    Sequence seq = NewSequence();
    // The first tween fills 0 to 0.4. The joined one shares its start, but its delay moves it to
    // 0.2 to 0.4. The interval runs to 0.6, where the callback sits, and the last tween takes 0.6
    // to 0.8. InsertCallback uses an absolute time, so it fires first although it is added late.
    seq.Append(DoValue(0.0f, 1.0f, 0.4f, [&](float v) { a = v; }).SetEase(Ease::Linear))
        .Join(DoValue(0.0f, 1.0f, 0.2f, [&](float v) { late = v; }).SetDelay(0.2f))
        .AppendInterval(0.2f)
        .AppendCallback([&] { events.push_back("callback@0.6"); })
        .Append(DoValue(0.0f, 1.0f, 0.2f, [&](float v) { b = v; }).SetEase(Ease::Linear))
        .InsertCallback(0, [&] { events.push_back("callback@0"); })
        .OnComplete([&] { events.push_back("complete"); });
    EXPECT_FLOAT_EQ(seq.Duration(), 0.8f);

    Run(0.1);
    EXPECT_NEAR(a, 0.25f, 1e-4);
    EXPECT_EQ(late, 0) << "the joined tween waits out its own delay";
    EXPECT_EQ(events, std::vector<std::string>{"callback@0"});
    Run(0.2);
    // At 0.3 s the joined tween is half way through its own 0.2 s. It keeps the default ease, so
    // only movement is checked, not a value.
    EXPECT_GT(late, 0);
    Run(0.3);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(late, 1);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(events.back(), "callback@0.6");
    Run(0.2);
    EXPECT_FLOAT_EQ(b, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"callback@0", "callback@0.6", "complete"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, LoopingIntervalAndCallbackTicksEveryInterval) {
    const char* texts[] = {"Loading.", "Loading..", "Loading..."};
    int index = 0;
    std::vector<std::string> shown;
    Sequence dots = NewSequence();
    dots.AppendInterval(0.3f).AppendCallback([&] {
        // The index moves before the text is read, so the first tick shows the second text and the
        // third wraps round to the first.
        index = (index + 1) % 3;
        shown.push_back(texts[index]);
    });
    dots.SetLoops(10000000).SetLink(*node);
    Run(0.9);
    EXPECT_EQ(shown, (std::vector<std::string>{"Loading..", "Loading...", "Loading."}));

    // Killing with completion ends the current loop without its callbacks; no endless replay.
    dots.Kill(true);
    EXPECT_EQ(shown.size(), 3u);
}

TEST_F(TweenTest, LinkedTweensDieWithTheirNodeAndRunWhileInactive) {
    int completions = 0, kills = 0;
    Tween linked = DoValue(0.0f, 1.0f, 1, [](float) {}).SetLink(*node);
    linked.OnComplete([&] { ++completions; }).OnKill([&] { ++kills; });
    // This tween has no SetLink; its target alone ties it to the node.
    Tween moving = DoLocalMoveX(*node, 100, 1).SetEase(Ease::Linear);

    node->SetActive(false);
    Run(0.5);
    EXPECT_TRUE(linked.IsActive()) << "an inactive node keeps its tweens running";
    EXPECT_NEAR(node->Rect().LocalPosition().x, 50, 1e-3);

    node->Destroy();
    host.Step(0.1);
    EXPECT_FALSE(linked.IsActive());
    EXPECT_FALSE(moving.IsActive()) << "a tween whose target is gone stops too";
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(kills, 1);
    Run(1);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, DelayedCallsInScaledAndRealTime) {
    int scaled = 0, real = 0;
    DelayedCall(0.5f, [&] { ++scaled; });
    DelayedCall(
        0.5f, [&] { ++real; }, true)
        .SetLoops(3);
    // With scaled time stopped, only the call that passed true, for real time, can advance.
    host.GetTime().SetTimeScale(0);
    Run(0.4);
    EXPECT_EQ(real, 0);
    Run(0.1);
    EXPECT_EQ(real, 1);
    // Two more seconds would hold four more delays of 0.5 s, but three loops were asked for, so
    // the count stops at 3.
    Run(2);
    EXPECT_EQ(real, 3) << "it repeats every delay, as many times as asked";
    EXPECT_EQ(scaled, 0);
    host.GetTime().SetTimeScale(2);
    // At time scale 2 these two steps give 0.4 s of scaled time, short of the 0.5 s delay; the
    // next step reaches 0.6 s.
    Run(0.2);
    EXPECT_EQ(scaled, 0);
    Run(0.1);
    EXPECT_EQ(scaled, 1);
}

TEST_F(TweenTest, TweensStartTheFrameAfterTheyAreCreated) {
    float value = -1;
    host.AddPhaseHook(FramePhase::Update, [&] {
        // The hook runs in every frame, so the frame check keeps it to a single tween.
        if (host.GetTime().FrameCount() == 1) {
            DoValue(0.0f, 1.0f, 1.0f, [&](float v) { value = v; }).SetEase(Ease::Linear);
        }
    });
    host.Step(0.1);
    EXPECT_EQ(value, -1);
    host.Step(0.1);
    EXPECT_NEAR(value, 0.1f, 1e-5);
}

TEST_F(TweenTest, RotationScaleColourAndCounters) {
    node->Rect().localEulerAngles.z = 350;
    // The end value is not wrapped: 350 to 10 is a turn of 20 degrees, which finishes at 370.
    DoLocalRotate(*node, {0, 0, 10}, 0.2f);
    Node* wheel = host.Root().AddChild("wheel");
    // FastBeyond360 keeps the full angle, two turns plus 45 degrees, instead of taking the short
    // way.
    DoLocalRotate(*wheel, {0, 0, 720 + 45}, 0.2f, RotateMode::FastBeyond360);
    auto* image = node->AddComponent<FakeImage>();
    DoFade(*image, 0.25f, 0.2f);
    DoScaleY(*wheel, 3, 0.2f);
    std::vector<int> counts;
    // Two steps of 0.1 over 0.2 s give exactly two integer values, 5 and 10.
    DoValue(0, 10, 0.2f, [&](int v) { counts.push_back(v); }).SetEase(Ease::Linear);
    Run(0.2);
    EXPECT_FLOAT_EQ(node->Rect().localEulerAngles.z, 370) << "the short way round, via 360";
    EXPECT_FLOAT_EQ(wheel->Rect().localEulerAngles.z, 765);
    EXPECT_EQ(image->color, (Color{1, 0, 0, 0.25f})) << "a fade keeps the colour";
    EXPECT_EQ(wheel->Rect().localScale, (Vector3{1, 3, 1}));
    EXPECT_EQ(counts, (std::vector<int>{5, 10}));
}

TEST_F(TweenTest, PauseAndPlay) {
    float v = 0;
    Tween t = DoValue(0.0f, 1.0f, 1.0f, [&](float x) { v = x; }).SetEase(Ease::Linear);
    Run(0.2);
    t.Pause();
    Run(1);
    EXPECT_NEAR(v, 0.2f, 1e-4);
    t.Play();
    Run(0.8);
    EXPECT_FLOAT_EQ(v, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST(EaseTest, CurvesStartAtZeroAndEndAtOne) {
    for (Ease e : {Ease::Default, Ease::Linear, Ease::InSine, Ease::OutSine, Ease::InCubic,
                   Ease::OutCubic, Ease::OutQuad, Ease::OutQuart, Ease::OutQuint, Ease::OutBack}) {
        EXPECT_FLOAT_EQ(Evaluate(e, 0), 0) << static_cast<int>(e);
        EXPECT_NEAR(Evaluate(e, 1), 1, 1e-6) << static_cast<int>(e);
    }
    // InCubic is t cubed, 0.5 * 0.5 * 0.5; OutQuart is 1 - (1 - t)^4, so 1 - 0.0625.
    EXPECT_NEAR(Evaluate(Ease::InCubic, 0.5f), 0.125f, 1e-6);
    EXPECT_NEAR(Evaluate(Ease::OutQuart, 0.5f), 0.9375f, 1e-6);
    EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1) << "OutBack overshoots";
}

}  // namespace
}  // namespace engine::test
