/*
 * Pins down the frame loop and the node tree: phase order, the component lifecycle, deferred
 * destruction, handles, weak callbacks, tree edits during a walk, queries and rectangle
 * arithmetic. Most tests attach traced components, step the host by hand and compare the recorded
 * lines, so nothing moves between steps except what a call does at once. Small helper components
 * act from inside their own Update to reach cases that cannot be set up from outside a frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "Trace.h"
#include "engine/core/Host.h"
#include "engine/core/Task.h"
#include "engine/core/Tween.h"
#include "engine/core/WeakCallback.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

class FrameTest : public ::testing::Test {
protected:
    Trace trace;  // outlives the host, whose teardown still reports
    Host host;
    double dt = 1.0 / 60;

    // Without a parent the node goes under the root. On an active node the component wakes during
    // AddComponent, so its Awake and OnEnable lines are already in the trace on return; tests that
    // want only the later lines clear it first.
    Node* Make(const std::string& name, Node* parent = nullptr) {
        Node* n = (parent ? parent : &host.Root())->AddChild(name);
        n->AddComponent<Traced>(trace, name);
        return n;
    }
};

TEST_F(FrameTest, PhasesRunInTheDocumentedOrder) {
    Node* a = Make("a");
    Node* doomed = Make("d");
    host.AddPhaseHook(FramePhase::Input, [&] { trace.Add("input"); });
    host.AddPhaseHook(FramePhase::LateUpdate, [&] { trace.Add("layout"); });
    host.AddPhaseHook(FramePhase::Draw, [&] { trace.Add("draw"); });
    host.Queue().Post([&] { trace.Add("posted"); });
    // The body runs at once up to its wait, so its line can only come from the step below.
    StartTask([&]() -> Task<> {
        co_await NextFrame();
        trace.Add("task");
    });
    // Even a zero delay must not fire inline: the line would be lost in the clear below and
    // missing from the expected list.
    DelayedCall(0, [&] { trace.Add("tween"); });
    // Marked before its first frame, this node gets no Start or Update, only OnDisable and
    // OnDestroy after the LateUpdate hook and before drawing.
    doomed->Destroy();
    trace.lines.clear();

    host.Step(dt);

    EXPECT_THAT(trace.lines,
                ElementsAre("input", "posted", "a.Start", "a.Update", "task", "tween",
                            "a.LateUpdate", "layout", "d.OnDisable", "d.OnDestroy", "draw"));
    EXPECT_NE(a, nullptr);
}

TEST_F(FrameTest, ActionPostedWhileDrainingRunsNextFrame) {
    // The inner post is made while the queue is being drained. It has to wait for the next drain,
    // or an action that posts itself again would keep the frame from ending.
    host.Queue().Post([&] {
        trace.Add("first");
        host.Queue().Post([&] { trace.Add("second"); });
    });
    EXPECT_TRUE(trace.lines.empty()) << "Post never runs inline";

    host.Step(dt);
    EXPECT_THAT(trace.lines, ElementsAre("first"));
    host.Step(dt);
    EXPECT_THAT(trace.lines, ElementsAre("first", "second"));
}

// Adds a traced component to another node during its own Update, once.
class Spawner : public Component {
public:
    Spawner(Trace& trace, Node* target) : trace_(trace), target_(target) {}
    void Update() override {
        if (done_) return;
        // Later frames return early, so the target gets a single component.
        done_ = true;
        target_->AddComponent<Traced>(trace_, "late");
    }

private:
    Trace& trace_;
    Node* target_;
    bool done_ = false;
};

TEST_F(FrameTest, StartRunsOnceBeforeTheFirstUpdate) {
    Node* holder = host.Root().AddChild("holder");
    host.Root().AddChild("spawner")->AddComponent<Spawner>(trace, holder);
    host.Step(dt);
    // Created inside an Update: woken at once, started and updated from the next frame on.
    EXPECT_THAT(trace.lines, ElementsAre("late.Awake", "late.OnEnable"));
    host.Step(dt);
    EXPECT_THAT(trace.lines, ElementsAre("late.Awake", "late.OnEnable", "late.Start", "late.Update",
                                         "late.LateUpdate"));

    // Disabled before its first frame: no Start until it is enabled again, then Start first.
    trace.lines.clear();
    Node* n = host.Root().AddChild("n");
    auto* c = n->AddComponent<Traced>(trace, "n");
    // The step that follows finds the component disabled and must record neither Start nor Update
    // for it.
    c->SetEnabled(false);
    host.Step(dt);
    // Repeated toggling before the next frame must not queue Start more than once.
    c->SetEnabled(true);
    c->SetEnabled(false);
    c->SetEnabled(true);
    host.Step(dt);
    // Two of the three steps run with the component enabled, hence two updates and one Start.
    host.Step(dt);
    EXPECT_EQ(trace.Count("n.Start"), 1);
    EXPECT_LT(trace.IndexOf("n.Start"), trace.IndexOf("n.Update"));
    EXPECT_EQ(trace.Count("n.Update"), 2);
}

TEST_F(FrameTest, AwakeWaitsUntilTheNodeIsActive) {
    Node* staging = host.Root().AddChild("staging");
    // The parent is inactive before the child exists, so the child's component is added without
    // waking. Later deactivation brings OnDisable but no second Awake.
    staging->SetActive(false);
    Node* child = Make("child", staging);
    EXPECT_TRUE(trace.lines.empty());
    EXPECT_FALSE(child->ActiveInHierarchy());

    staging->SetActive(true);
    EXPECT_THAT(trace.lines, ElementsAre("child.Awake", "child.OnEnable"));
    staging->SetActive(false);
    EXPECT_THAT(trace.lines, ElementsAre("child.Awake", "child.OnEnable", "child.OnDisable"));
}

// Destroys a node from inside its Update and checks it is still there for the rest of the frame.
class Destroyer : public Component {
public:
    Destroyer(Node* target, bool* seenInLateUpdate) : target_(target), seen_(seenInLateUpdate) {}
    void Update() override {
        if (!target_) return;
        target_->Destroy();
        // The repeated request must have no effect; the test counts a single OnDestroy.
        target_->Destroy();
    }
    // Runs later in the same frame, when "p", its child "q" and the count of two root children
    // ("p" and "killer") must still be there. The target is then cleared, because the node is gone
    // after this frame and the next Update must not touch it.
    void LateUpdate() override {
        if (!target_) return;
        *seen_ = GetHost().Root().Find("p/q") != nullptr && GetHost().Root().ChildCount() == 2 &&
                 target_->IsDestroyRequested();
        target_ = nullptr;
    }

private:
    Node* target_;
    bool* seen_;
};

TEST_F(FrameTest, DestructionWaitsForTheEndOfTheFrameChildrenFirst) {
    bool seen = false;
    Node* p = host.Root().AddChild("p");
    // The killer's component is added before the one on "p", although "p" is the earlier child.
    // The killer has to act first, since the test expects no update of "p" at all.
    host.Root().AddChild("killer")->AddComponent<Destroyer>(p, &seen);
    p->AddComponent<Traced>(trace, "p");
    Node* q = Make("q", p);
    // One handle watches the destroyed node itself, the other a component on its child, to show
    // that destruction reaches down the tree.
    Handle<Node> hp(p);
    Handle<Traced> hq(q->GetComponent<Traced>());
    trace.lines.clear();

    host.Step(dt);

    EXPECT_TRUE(seen) << "a destroyed node stays findable and counted until the frame ends";
    EXPECT_EQ(trace.Count("p.OnDestroy"), 1);
    EXPECT_EQ(trace.Count("q.OnDestroy"), 1);
    EXPECT_LT(trace.IndexOf("q.OnDestroy"), trace.IndexOf("p.OnDestroy"));
    EXPECT_EQ(trace.Count("p.Update"), 0) << "a node marked for destruction is not updated";
    EXPECT_FALSE(hp);
    EXPECT_FALSE(hq);
    EXPECT_EQ(host.Root().Find("p"), nullptr);
}

TEST_F(FrameTest, HandlesReadNullOnceTheObjectIsGone) {
    Node* n = Make("n");
    auto* component = n->GetComponent<Traced>();
    Handle<Node> node(n);
    Handle<Component> comp(component);
    CancelToken token = n->DestroyToken();

    n->Destroy();
    // The request alone changes nothing here: the handle still resolves and the token stays
    // uncancelled until the step completes the destruction.
    EXPECT_EQ(node.Get(), n);
    EXPECT_FALSE(token.IsCancelled());
    host.Step(dt);
    EXPECT_EQ(node.Get(), nullptr);
    EXPECT_EQ(comp.Get(), nullptr);
    EXPECT_TRUE(token.IsCancelled());

    // A component destroyed on its own leaves its node alone.
    Node* m = Make("m");
    Handle<Traced> alone(m->GetComponent<Traced>());
    alone->Destroy();
    host.Step(dt);
    EXPECT_FALSE(alone);
    EXPECT_NE(host.Root().Find("m"), nullptr);
    EXPECT_EQ(m->ComponentCount(), 0);
}

TEST_F(FrameTest, AWeakCallbackRunsOnlyWhileItsOwnerLives) {
    Node* n = Make("n");
    auto* owner = n->GetComponent<Traced>();
    int calls = 0;
    int sum = 0;
    // The lambda receives the live owner first, then the arguments of the call.
    auto byLambda = BindWeak(owner, [&](Traced&, int value) {
        ++calls;
        sum += value;
    });
    // The cast makes the pointer's type match the class of the bound method.
    auto byMethod = BindWeak(static_cast<Component*>(owner), &Component::Destroy);
    byLambda(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(sum, 2);

    // Marked for destruction the owner still lives until the frame ends; after it, nothing runs.
    byMethod();
    byLambda(3);
    EXPECT_EQ(calls, 2);
    host.Step(dt);
    // Both calls come after the owner is gone. The count stays at 2 and the sum at 2 + 3 = 5, so
    // the 4 was never added.
    byLambda(4);
    byMethod();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(sum, 5);
}

// Moves a sibling's node and adds a component during the walk.
class Editor : public Component {
public:
    Editor(Trace& trace, Node* move) : trace_(trace), move_(move) {}
    // Changes the tree while it is being walked: one node moves under "elsewhere", which comes
    // before this node among the root's children, and a new child appears. The moved node must
    // still be updated exactly once. Clearing the pointer limits the edit to the first frame.
    void Update() override {
        trace_.Add("editor.Update");
        if (!move_) return;
        move_->SetParent(GetHost().Root().Find("elsewhere"));
        GetNode().AddChild("new")->AddComponent<Traced>(trace_, "new");
        move_ = nullptr;
    }

private:
    Trace& trace_;
    Node* move_;
};

TEST_F(FrameTest, TreeEditsDuringAWalkNeitherSkipNorCrash) {
    host.Root().AddChild("elsewhere");
    Node* editor = host.Root().AddChild("editor");
    Node* moved = host.Root().AddChild("moved");
    editor->AddComponent<Editor>(trace, moved);
    moved->AddComponent<Traced>(trace, "moved");
    Make("after");
    host.Step(dt);
    EXPECT_EQ(moved->Parent()->Name(), "elsewhere");
    EXPECT_EQ(trace.Count("moved.Update"), 1);
    EXPECT_EQ(trace.Count("after.Update"), 1);
    EXPECT_EQ(trace.Count("new.Awake"), 1) << "the new child exists as soon as it is added";
    EXPECT_EQ(trace.Count("new.Update"), 0) << "it joins the walk from the next frame";
}

class Thrower : public Component {
public:
    void Update() override { throw std::runtime_error("boom"); }
};

TEST_F(FrameTest, AnExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
    std::vector<std::string> exceptions;
    LogListenerId id = AddLogListener([&](const std::string& message, LogType type) {
        // Keeps exception entries only, so other log output cannot disturb the count.
        if (type == LogType::Exception) exceptions.push_back(message);
    });
    host.Root().AddChild("bad")->AddComponent<Thrower>();
    Make("good");
    // Two frames must give two log entries and two updates of "good": the failing component is
    // called again, and its neighbour is not held up.
    host.Step(dt);
    host.Step(dt);
    RemoveLogListener(id);
    EXPECT_EQ(trace.Count("good.Update"), 2);
    ASSERT_EQ(exceptions.size(), 2u);
    // The message names the component type, the node's path from the root, the callback and the
    // exception's text.
    EXPECT_NE(exceptions[0].find("Thrower on 'Root/bad'.Update: boom"), std::string::npos)
        << exceptions[0];
}

TEST_F(FrameTest, FindAndComponentQueries) {
    Node* a = host.Root().AddChild("a");
    Node* b = a->AddChild("b");
    Node* c = b->AddChild("c");
    c->AddComponent<Traced>(trace, "c");
    Node* hidden = a->AddChild("hidden");
    hidden->SetActive(false);
    hidden->AddComponent<Traced>(trace, "hidden");

    EXPECT_EQ(host.Root().Find("a/b/c"), c);
    EXPECT_EQ(a->Find("hidden"), hidden) << "Find sees inactive children";
    EXPECT_EQ(a->Find("b/x"), nullptr);
    // Inactive nodes are skipped by default, even when the search starts on one, as with "hidden"
    // below. Passing true includes them.
    EXPECT_EQ(a->GetComponentInChildren<Traced>(), c->GetComponent<Traced>());
    EXPECT_EQ(a->GetComponentsInChildren<Traced>().size(), 1u);
    EXPECT_EQ(a->GetComponentsInChildren<Traced>(true).size(), 2u);
    EXPECT_EQ(hidden->GetComponentInChildren<Traced>(), nullptr);
    // The upward search begins at the node itself.
    EXPECT_EQ(c->GetComponentInParent<Traced>(), c->GetComponent<Traced>());

    c->SetParent(a, false);
    // The node joins behind "b" and "hidden", so its index is 2.
    EXPECT_EQ(c->GetSiblingIndex(), 2);
    c->SetAsFirstSibling();
    EXPECT_EQ(a->GetChild(0), c);
    // By now "c" is a child of "a", so this move would close a loop; it is refused and the parent
    // stays as it was.
    a->SetParent(c);
    EXPECT_EQ(a->Parent(), &host.Root()) << "a node cannot move under its own descendant";
}

TEST_F(FrameTest, RectTransformDerivedValues) {
    Node* parent = host.Root().AddChild("parent");
    parent->Rect().sizeDelta = {200, 100};
    Node* child = parent->AddChild("child");
    RectTransform& r = child->Rect();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.sizeDelta = {-20, -10};
    // With anchors stretched over the whole parent, the size is the parent's plus sizeDelta: 200 -
    // 20 = 180 and 100 - 10 = 90.
    EXPECT_EQ(r.Size(), (Vector2{180, 90}));
    // The lower-left inset is (10, 5). Moving only the upper-right corner gives a width of 200 -
    // 10 - 0 = 190 and a height of 100 - 5 - 30 = 65.
    r.SetOffsetMax({0, -30});
    EXPECT_EQ(r.Size(), (Vector2{190, 65}));
    EXPECT_EQ(r.OffsetMax(), (Vector2{0, -30}));
    EXPECT_EQ(r.OffsetMin(), (Vector2{10, 5})) << "the lower-left corner stays put";

    parent->Rect().anchoredPosition = {50, 0};
    parent->Rect().localScale = {2, 2, 1};
    child->Rect().anchoredPosition = {};
    // Taken before the move, as the reference for the position that must survive it.
    Vector3 world = child->Rect().Position();
    child->SetParent(&host.Root(), true);
    EXPECT_NEAR(child->Rect().Position().x, world.x, 1e-4);
    EXPECT_NEAR(child->Rect().Position().y, world.y, 1e-4);
    // The parent's scale of 2 no longer applies under the root, so the child takes it over to look
    // the same.
    EXPECT_EQ(child->Rect().localScale, (Vector3{2, 2, 1}));
}

}  // namespace
}  // namespace engine::test
