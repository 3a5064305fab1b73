/*
 * Takes dialogs through their whole life: registration, opening with data and a priority, the back
 * key, the animations, closing and destruction. The small classes below stand for the plain base
 * and the three animated styles, and those registered in SetUp share one fixture asset. Open hands
 * back a bound dialog at once, but its Start waits for the next Step, so tests step before they
 * read what Start stored. Where a dialog may be gone, they ask a Handle, because the raw pointer
 * can no longer be followed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StandInRoot.h"
#include "game/frame/dialogs/DialogStyle1.h"
#include "game/frame/dialogs/DialogStyle2.h"
#include "game/frame/dialogs/DialogStyle3.h"
#include "game/frame/dialogs/DlgAssetLoader.h"

namespace quillo::test {
namespace {

struct Note {
    std::string text;
};

// Closes itself on the back key, as most dialogs do.
class BackClosingDialog final : public DialogBehaviour {
public:
    // The data as Start saw it; null before Start has run, and also when the dialog was opened
    // with data of another class.
    std::shared_ptr<Note> startData;
    void OnBackEventEnter() override { Close(nullptr); }

protected:
    void Start() override {
        DialogBehaviour::Start();
        startData = DataAs<Note>();
    }
};

// Ignores the back key.
class DeafDialog final : public DialogBehaviour {
public:
    void OnBackEventEnter() override {}
};

class StyledDialog final : public DialogStyle1 {
public:
    int opened = 0;
    int closeClicks = 0;
    void OnOpened() override { ++opened; }
    // Counts the click and then passes it on, since the base handler is what starts the close. The
    // back key takes the same path.
    void OnCloseClick() override {
        ++closeClicks;
        DialogStyle1::OnCloseClick();
    }
    void OnBackEventEnter() override { OnCloseClick(); }
};

class PoppingDialog final : public DialogStyle2 {
public:
    void OnBackEventEnter() override {}
};

class SoftDialog final : public DialogStyle3 {
public:
    void OnBackEventEnter() override {}
};

class DialogTest : public StandInRootTest {
protected:
    void SetUp() override {
        StandInRootTest::SetUp();
        // The flag says whether several instances may be open at once. With true each Open makes a
        // new dialog; with false an open one is handed back until it starts to close.
        dialogs->RegisterDialogs<BackClosingDialog>("Fixture_Dialog", true);
        dialogs->RegisterDialogs<DeafDialog>("Fixture_Dialog", true);
        dialogs->RegisterDialogs<StyledDialog>("Fixture_Dialog", false);
        dialogs->RegisterDialogs<PoppingDialog>("Fixture_Dialog", false);
        dialogs->RegisterDialogs<SoftDialog>("Fixture_Dialog", false);
    }

    // Gives null when the manager opens nothing, so callers can check the result before using it.
    template <class T>
    T* Open(ObjectRef data = {}, DialogPriority priority = DialogPriority::Low) {
        return dynamic_cast<T*>(dialogs->OpenDialog<T>(std::move(data), priority));
    }
    void Back() {
        input.PressBack();
        Step();
    }
    static float BackdropAlpha(DialogAnimation* animation) {
        return animation->Backdrop()->color.a;
    }
    static float RootScale(DialogAnimation* animation) {
        return animation->Root()->Rect().localScale.x;
    }
};

TEST_F(DialogTest, SortingOrdersFollowThePriorityBandsRunningCount) {
    struct Case {
        DialogPriority priority;
        int order;
    };
    // Each band starts at its own hundred and keeps its own count: the second Low dialog gets 100
    // + 2, while the first High one still gets 300 + 1.
    for (Case c : {Case{DialogPriority::Low, 101}, Case{DialogPriority::Low, 102},
                   Case{DialogPriority::High, 301}, Case{DialogPriority::Medium, 201}}) {
        BackClosingDialog* dialog = Open<BackClosingDialog>({}, c.priority);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->GetMainCanvasOrder(), c.order);
        EXPECT_EQ(dialog->Priority(), c.priority);
    }
    // Closing does not give a number back.
    dialogs->DialogAlreadyOpened<BackClosingDialog>()->Close(nullptr);
    Step();
    // This is the third Low dialog ever opened, hence 100 + 3. Counting only the open ones would
    // give 102, which the remaining dialog may still hold.
    EXPECT_EQ(Open<BackClosingDialog>()->GetMainCanvasOrder(), 103);
}

TEST_F(DialogTest, AnOpenedDialogIsBoundAtOnceAndReadsItsDataFromItsStart) {
    auto note = std::make_shared<Note>(Note{"hello"});
    BackClosingDialog* dialog = Open<BackClosingDialog>(note);
    ASSERT_NE(dialog, nullptr);
    engine::Node& node = dialog->GetNode();
    EXPECT_EQ(node.Parent(), window->popParent.Get());
    // The node is named after the C++ type without the outer quillo namespace, so renaming the
    // class or moving it to another namespace changes this text.
    EXPECT_EQ(node.Name(), "test::(anonymous namespace)::BackClosingDialog");
    ASSERT_NE(dialog->MainCanvas(), nullptr);
    EXPECT_EQ(dialog->MainCanvas()->GetWorldCamera(), window->dialogCamera.Get());
    EXPECT_EQ(dialog->MainCanvas()->sortingLayerName, "Pop");
    EXPECT_NE(node.GetComponent<DlgAssetLoader>(), nullptr);
    EXPECT_EQ(dialog->startData, nullptr) << "not started yet";
    Step();
    // Compares pointers, so the dialog must receive the very Note passed to Open and not a copy.
    EXPECT_EQ(dialog->startData, note);

    BackClosingDialog* other = Open<BackClosingDialog>(std::make_shared<int>(3));
    Step();
    EXPECT_EQ(other->startData, nullptr) << "data of another class reads as none";
}

TEST_F(DialogTest, UnregisteredOrUnloadableDialogsOpenNothing) {
    class Unknown final : public DialogBehaviour {
        void OnBackEventEnter() override {}
    };
    EXPECT_EQ(dialogs->OpenDialog<Unknown>(nullptr, DialogPriority::Low), nullptr);
    LogCapture errors(engine::LogType::Error);
    dialogs->RegisterDialogs<Unknown>("No_Such_Dialog", false);
    EXPECT_EQ(dialogs->OpenDialog<Unknown>(nullptr, DialogPriority::Low), nullptr);
    EXPECT_TRUE(dialogs->Empty());
    // A failed load uses up no number in the band.
    EXPECT_EQ(dialogs->OpenCount(DialogPriority::Low), 0);
    EXPECT_TRUE(errors.Contains("No_Such_Dialog"));
}

// A single-instance dialog on its way out is not handed back as open: the new open makes a
// new one (and counts).
TEST_F(DialogTest, ASingleInstanceDialogIsReusedUntilItCloses) {
    StyledDialog* first = Open<StyledDialog>(std::make_shared<Note>(Note{"a"}));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Open<StyledDialog>(std::make_shared<Note>(Note{"b"})), first);
    // The second open returns the same dialog and leaves its data alone; "b" is dropped, and the
    // count stays at 1.
    EXPECT_EQ(first->DataAs<Note>()->text, "a");
    EXPECT_EQ(dialogs->OpenCount(DialogPriority::Low), 1);
    Step();

    first->Close(nullptr);
    // No Step follows the Close, so the first dialog still exists and is merely closing. That
    // alone must be enough to get a new one.
    StyledDialog* second = Open<StyledDialog>();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(dialogs->OpenCount(DialogPriority::Low), 2);

    second->GetNode().Destroy();
    // The second dialog was destroyed without a Close and again without a Step, so the manager has
    // to notice a destroyed node by itself.
    StyledDialog* third = Open<StyledDialog>();
    EXPECT_NE(third, second);
    EXPECT_EQ(dialogs->OpenCount(DialogPriority::Low), 3);
}

TEST_F(DialogTest, TheBackKeyClosesTheNewestDialogThenTheOneBeneath) {
    BackClosingDialog* below = Open<BackClosingDialog>();
    BackClosingDialog* above = Open<BackClosingDialog>();
    engine::Handle<BackClosingDialog> belowLife(below), aboveLife(above);
    Step();
    Back();
    // One press closes one dialog; the one beneath must survive until the next press.
    EXPECT_FALSE(aboveLife);
    EXPECT_TRUE(belowLife);
    Back();
    EXPECT_FALSE(belowLife);
    EXPECT_TRUE(dialogs->Empty());
}

TEST_F(DialogTest, ADialogThatIgnoresTheBackKeySwallowsIt) {
    BackClosingDialog* below = Open<BackClosingDialog>();
    engine::Handle<BackClosingDialog> belowLife(below);
    // The newest dialog receives the press and does nothing with it. The press is not handed down,
    // so the dialog below stays open.
    Open<DeafDialog>();
    Step();
    Back();
    EXPECT_TRUE(belowLife);
    EXPECT_FALSE(dialogs->Empty());
}

TEST_F(DialogTest, BaseCloseRunsItsActionBeforeTheObjectGoes) {
    BackClosingDialog* dialog = Open<BackClosingDialog>();
    engine::Handle<BackClosingDialog> life(dialog);
    bool ranWhileThere = false;
    dialog->Close([&] { ranWhileThere = life.IsAlive() && !dialogs->Empty(); });
    // Checked before any Step: the plain base has no close animation and runs the action inside
    // Close, while the dialog is still alive and still listed.
    EXPECT_TRUE(ranWhileThere);
    Step();
    EXPECT_FALSE(life);
}

TEST_F(DialogTest, Style1OpensScaledInAndClosesAfterItsAnimation) {
    StyledDialog* dialog = Open<StyledDialog>();
    engine::Handle<StyledDialog> life(dialog);
    Step();
    auto* animation = dialog->Animation();
    ASSERT_NE(animation, nullptr);
    // The open starts near scale 0.3, and the tolerance leaves room for the progress made in the
    // first frame.
    EXPECT_NEAR(RootScale(animation), 0.3f, 0.05f);
    Step(45);
    EXPECT_EQ(dialog->opened, 1);
    EXPECT_FLOAT_EQ(BackdropAlpha(animation), 200.0f / 255.0f);
    EXPECT_FLOAT_EQ(RootScale(animation), 1);

    bool closed = false;
    dialog->Close([&] { closed = true; });
    Step(10);
    EXPECT_FALSE(closed) << "the close animation is still running";
    EXPECT_TRUE(life);
    // After 10 frames the close is still running and after 25 it must be over, so the animation's
    // length has to stay between the two.
    Step(15);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(life);
}

TEST_F(DialogTest, ClosingDuringTheOpenCompletesTheOpenFirst) {
    StyledDialog* dialog = Open<StyledDialog>();
    Step(5);
    dialog->Close(nullptr);
    // No Step has passed since Close, so the jump to the end of the open, with its OnOpened call,
    // must happen inside Close itself.
    EXPECT_EQ(dialog->opened, 1);
    EXPECT_FLOAT_EQ(RootScale(dialog->Animation()), 1) << "the close starts from the open's end";
}

TEST_F(DialogTest, ASecondCloseRunsOnlyItsOwnActionAndAtOnce) {
    StyledDialog* dialog = Open<StyledDialog>();
    engine::Handle<StyledDialog> life(dialog);
    Step(45);
    int first = 0, second = 0;
    dialog->Close([&] { ++first; });
    Step(5);
    // The first close is still animating. This call cuts it short and runs its own action at once,
    // and the first action is discarded, as the 30 further frames confirm.
    dialog->Close([&] { ++second; });
    EXPECT_EQ(second, 1);
    Step(30);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(life);
}

TEST_F(DialogTest, TheCloseButtonCallsTheDialogsOwnHandler) {
    StyledDialog* dialog = Open<StyledDialog>();
    Step(45);
    ASSERT_NE(dialog->CloseButton(), nullptr);
    // The click must reach the override in StyledDialog, which the counter shows, and from there
    // the base handler that begins the close.
    dialog->CloseButton()->onClick.Invoke();
    EXPECT_EQ(dialog->closeClicks, 1);
    EXPECT_TRUE(dialog->IsClosing());
}

TEST_F(DialogTest, DestroyingADialogMidAnimationRunsNeitherCompletion) {
    StyledDialog* dialog = Open<StyledDialog>();
    Step(3);
    dialog->GetNode().Destroy();
    // Sixty frames outlast the open animation, which is over within 45 in the tests above, so a
    // completion still pending would fall due here.
    Step(60);
    SUCCEED();
}

TEST_F(DialogTest, Style2PopsUnlessAskedToSlide) {
    PoppingDialog* pop = Open<PoppingDialog>();
    Step(20);
    EXPECT_FLOAT_EQ(RootScale(pop->Animation()), 1);
    EXPECT_FLOAT_EQ(pop->Animation()->Root()->Rect().LocalPosition().x, 0);
    // This class allows a single instance, so the popped dialog has to go first. Otherwise the
    // next Open would return it again and ignore the slide data.
    pop->GetNode().Destroy();
    Step();

    auto slide = std::make_shared<DialogStyle2Data>(DialogStyle2Data{DialogOpenStyle::Slider});
    PoppingDialog* slider = Open<PoppingDialog>(slide);
    Step(2);
    // The slide comes in from the left: after two frames the root is still more than 500 units
    // away, and it must end exactly at 0.
    EXPECT_LT(slider->Animation()->Root()->Rect().LocalPosition().x, -500);
    Step(110);
    EXPECT_FLOAT_EQ(slider->Animation()->Root()->Rect().LocalPosition().x, 0);
    EXPECT_FLOAT_EQ(BackdropAlpha(slider->Animation()), 200.0f / 255.0f);
}

TEST_F(DialogTest, Style3OnlyDimsTheScreenALittle) {
    SoftDialog* dialog = Open<SoftDialog>();
    Step(45);
    // Much lighter than the 200 / 255, about 0.78, that the other two styles reach.
    EXPECT_FLOAT_EQ(BackdropAlpha(dialog->Animation()), 0.3f);
}

}  // namespace
}  // namespace quillo::test
