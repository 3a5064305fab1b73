/*
 * Checks which node a pointer hits and which events, clicks and value changes follow from it.
 * Scenes are built from boxes on canvases, then pointer and key input is injected through the
 * scene's events object and takes effect as Frames advances the host. Recorder components append
 * what they receive to a log shared with the test, so both the receiver and the order of events
 * can be compared. Injected positions are in screen pixels, while boxes are laid out in canvas
 * units of half a pixel.
 */
#include <gtest/gtest.h>

#include "../ui/UiTestScene.h"
#include "Recorder.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace engine {

// Defined here because the header only declares it. Inside namespace engine the name testing means
// engine::testing, not the global namespace of GoogleTest.
void testing::PointerRecorder::Note(const char* what) {
    log_->push_back(GetNode().Name() + ":" + what);
}

void testing::PressRecorder::Note(const char* what) {
    log_->push_back(GetNode().Name() + ":" + what);
}

namespace {

using testing::PointerRecorder;
using testing::PressRecorder;
using testing::UiTestScene;
using Log = std::vector<std::string>;

Node* AddImage(Node* parent, const std::string& name, Vector2 pos, Vector2 size) {
    Node* n = UiTestScene::AddBox(parent, name, pos, size);
    n->AddComponent<Image>();
    return n;
}

// Lets a touch through where x is left of the node's centre.
class LeftHalfFilter : public Component, public RaycastFilter {
public:
    // True means the hit counts. For a node centred at screen x 180, a touch at 205 hits it and
    // one at 155 falls through to whatever lies below. The camera is dereferenced, so it must not
    // be null.
    bool IsRaycastLocationValid(Vector2 screen, const Camera* camera) const override {
        return camera->WorldToScreenPoint(Rect().Position()).x <= screen.x;
    }
};

TEST(UiRaycast, TopmostTargetByCameraLayerAndOrder) {
    UiTestScene scene;
    // Second camera drawn later: everything on it lies above the first camera's canvases.
    Node* topEye = scene.host.Root().AddChild("TopCamera");
    auto* topCamera = topEye->AddComponent<Camera>();
    // The same orthographic size keeps canvas units equally large under both cameras, so one
    // conversion to screen pixels serves all the canvases.
    topCamera->orthographicSize = scene.camera->orthographicSize;
    topCamera->depth = 5;
    Canvas* loading = scene.AddCanvas("LoadingCanvas", topCamera);
    Canvas* pop = scene.AddCanvas("PopCanvas", scene.camera);
    pop->sortingLayerName = "Pop";
    pop->sortingOrder = 101;
    Canvas* pop2 = scene.AddCanvas("PopCanvas2", scene.camera);
    pop2->sortingLayerName = "Pop";
    pop2->sortingOrder = 102;
    Canvas* toast = scene.AddCanvas("ToastCanvas", scene.camera);
    toast->sortingLayerName = "Toast";
    // The toast must be picked over Base even with this negative order.
    toast->sortingOrder = -50;

    AddImage(&scene.canvas->GetNode(), "Base", {}, {720, 1600});
    Node* dialog1 = AddImage(&pop->GetNode(), "Dialog1", {0, 0}, {400, 400});
    // Spans x from -100 to 300 and overlaps Dialog1, which spans -200 to 200. A point at x 150
    // therefore tests the order of the two, while x -110 lies on Dialog1 alone.
    Node* dialog2 = AddImage(&pop2->GetNode(), "Dialog2", {100, 0}, {400, 400});
    Node* toastBox = AddImage(&toast->GetNode(), "Toast", {0, 500}, {400, 100});
    AddImage(&loading->GetNode(), "Cover", {0, -600}, {400, 100});
    // Nested canvas with its own order inside the first dialog.
    Canvas* nested = scene.AddCanvas("Nested", nullptr, dialog1);
    // Without the override the nested canvas would not use its own layer and order.
    nested->overrideSorting = true;
    nested->sortingLayerName = "Pop";
    nested->sortingOrder = 103;
    AddImage(&nested->GetNode(), "Badge", {-150, 0}, {60, 60});
    // A decoration above the toast that takes no hits.
    Node* glow = AddImage(toastBox, "Glow", {}, {400, 100});
    glow->GetComponent<Image>()->raycastTarget = false;
    Node* filtered = AddImage(&scene.canvas->GetNode(), "Filtered", {0, -300}, {200, 100});
    filtered->AddComponent<LeftHalfFilter>();

    // Converts canvas units from the centre into pixels on a 360 x 800 screen. {-300, 700} becomes
    // 180 - 150 and 400 + 350, which is {30, 750}. A miss gives "none", so a failed pick shows up
    // as a readable difference.
    auto at = [&](Vector2 canvasPos) {
        Node* n = scene.events.Pick({180 + canvasPos.x / 2, 400 + canvasPos.y / 2});
        return n ? n->Name() : std::string("none");
    };
    EXPECT_EQ(at({-300, 700}), "Base");
    EXPECT_EQ(at({-110, 100}), "Dialog1");
    EXPECT_EQ(at({150, 0}), "Dialog2");  // higher order in the same layer
    EXPECT_EQ(at({-150, 0}), "Badge");   // nested canvas overriding the order
    EXPECT_EQ(at({0, 500}), "Toast");    // the glow above it is no target
    EXPECT_EQ(at({0, -600}), "Cover");   // later camera
    EXPECT_EQ(at({50, -300}), "Filtered");
    EXPECT_EQ(at({-50, -300}), "Base");  // the filter lets it through

    // A canvas group that does not block raycasts, and a mask, hide targets from hits.
    dialog2->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    EXPECT_EQ(at({150, 0}), "Dialog1");
    Node* clipper = UiTestScene::AddBox(&scene.canvas->GetNode(), "Clipper", {0, 300}, {100, 100});
    clipper->AddComponent<RectMask2D>();
    // Big reaches from x -300 to 300 but its parent shows only -50 to 50, so a touch at x -200 is
    // inside its rectangle and still goes to Base.
    AddImage(clipper, "Big", {}, {600, 100});
    EXPECT_EQ(at({0, 300}), "Big");
    EXPECT_EQ(at({-200, 300}), "Base");
    loading->GetNode().SetActive(false);
    EXPECT_EQ(at({0, -600}), "Base");
}

// A full-screen background with two recording boxes above it. Both recorders write to the same
// log, so an event that reached the wrong box would appear under that box's name.
struct PointerScene : UiTestScene {
    PointerScene() {
        Node* canvasNode = &canvas->GetNode();
        AddImage(canvasNode, "Background", {}, {720, 1600});
        pad = AddImage(canvasNode, "Pad", {0, 0}, {300, 300});
        pad->AddComponent<PointerRecorder>(&log);
        other = AddImage(canvasNode, "Other", {0, 500}, {300, 200});
        other->AddComponent<PointerRecorder>(&log);
    }
    // The path has to name an existing node, since the result is dereferenced without a check.
    Vector2 Centre(const char* path) { return *events.ScreenPointOf(path); }
    Log log;
    Node* pad;
    Node* other;
};

TEST(UiInput, DragGoesToThePressedNodeUntilRelease) {
    PointerScene scene;
    ASSERT_TRUE(scene.events.Drag("Canvas/Pad", {0, 200}, 4));  // ends over "Other"
    scene.Frames(6);
    // Pad receives everything although the pointer leaves it, and Other logs nothing. The release
    // comes before the end of the drag, and no click follows a drag.
    Log expected = {"Pad:down", "Pad:begin", "Pad:drag", "Pad:drag",
                    "Pad:drag", "Pad:drag",  "Pad:up",   "Pad:end"};
    EXPECT_EQ(scene.log, expected);
    Vector2 start = scene.Centre("Canvas/Pad");
    auto* recorder = scene.pad->GetComponent<PointerRecorder>();
    EXPECT_EQ(recorder->lastDrag, (Vector2{start.x, start.y + 200}));

    // A short move stays under the drag threshold: a click, no drag.
    scene.log.clear();
    // Three pixels each way is a distance of about 4.2.
    scene.events.DragAt(start, start + Vector2{3, 3}, 2);
    scene.Frames(4);
    EXPECT_EQ(scene.log, (Log{"Pad:down", "Pad:up", "Pad:click"}));
    EXPECT_EQ(Input::MousePosition(), (start + Vector2{3, 3}));
}

TEST(UiInput, ButtonClicksOnlyWhenReleasedOverIt) {
    UiTestScene scene;
    Node* canvas = &scene.canvas->GetNode();
    AddImage(canvas, "Background", {}, {720, 1600});
    Node* node = AddImage(canvas, "Button", {}, {300, 120});
    auto* button = node->AddComponent<Button>();
    Node* label = AddImage(node, "Icon", {}, {100, 100});  // bubbles up to the button
    (void)label;
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Vector2 centre = *scene.events.ScreenPointOf("Canvas/Button");
    // The button is 120 units high, 30 pixels either side of its centre, so 200 pixels up is well
    // clear of it.
    Vector2 outside = centre + Vector2{0, 200};

    struct Step {
        const char* what;
        Vector2 down, up;
        int clicks;
    };
    const Step steps[] = {
        {"tap on it", centre, centre, 1},
        {"tap on the icon inside", centre + Vector2{10, 10}, centre + Vector2{10, 10}, 1},
        {"released elsewhere", centre, outside, 0},
        {"pressed elsewhere", outside, centre, 0},
    };
    // A click needs both the press and the release on the button or one of its children; either
    // one elsewhere leaves the count at 0.
    for (const Step& s : steps) {
        clicks = 0;
        scene.events.InjectPointerDown(s.down);
        scene.events.InjectPointerUp(s.up, 1);
        scene.Frames(2);
        EXPECT_EQ(clicks, s.clicks) << s.what;
    }
    clicks = 0;
    button->SetInteractable(false);
    scene.events.Tap("Canvas/Button");
    scene.Frames();
    EXPECT_EQ(clicks, 0);
    button->SetInteractable(true);
    // The button's own flag is on again here, so it is the group alone that blocks the tap, and
    // IsInteractable has to take the group into account.
    node->AddComponent<CanvasGroup>()->interactable = false;
    scene.events.Tap("Canvas/Button");
    scene.Frames();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->IsInteractable());
}

TEST(UiInput, DragInAScrollViewCancelsTheButtonClick) {
    UiTestScene scene;
    Node* view = UiTestScene::AddBox(&scene.canvas->GetNode(), "View", {}, {400, 400});
    view->AddComponent<Image>();
    auto* scroll = view->AddComponent<ScrollRect>();
    // The content is 1200 units high in a view of 400, which leaves 800 units to scroll.
    Node* content = UiTestScene::AddRect(view, "Content", {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 1200});
    scroll->SetContent(content);
    scroll->horizontal = false;
    Node* item = UiTestScene::AddRect(content, "Item", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -50},
                                      {300, 100});
    item->AddComponent<Image>();
    auto* button = item->AddComponent<Button>();
    Log log;
    // This recorder handles no drag events, so the drag passes up to the scroll view, while the
    // log still shows that the item got its press and release and no click.
    item->AddComponent<PressRecorder>(&log);
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    scene.events.Drag("Canvas/View/Content/Item", {0, 100}, 5);
    scene.Frames(7);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(log, (Log{"Item:down", "Item:up"}));
    EXPECT_GT(content->Rect().anchoredPosition.y, 100);  // 100 px are 200 canvas units
}

// Counts frames, not events: a release shows in one Update, while a held key shows in each Update
// until it goes up.
class BackKeyWatcher : public Component {
public:
    void Update() override {
        if (Input::BackKeyReleased()) ++released;
        if (Input::GetKey(KeyCode::Escape)) ++held;
    }
    int released = 0;
    int held = 0;
};

TEST(UiInput, EscapeIsTheBackKey) {
    UiTestScene scene;
    auto* watcher = scene.host.Root().AddChild("W")->AddComponent<BackKeyWatcher>();
    scene.events.InjectKeyDown(KeyCode::Escape);
    // The key goes up two frames after it went down, so it is seen held twice and released once.
    scene.events.InjectKeyUp(KeyCode::Escape, 2);
    scene.Frames(4);
    EXPECT_EQ(watcher->released, 1);
    EXPECT_EQ(watcher->held, 2);
}

TEST(UiToggle, SetWithoutNotifyAndClicks) {
    UiTestScene scene;
    Node* node = AddImage(&scene.canvas->GetNode(), "Toggle", {}, {100, 100});
    auto* toggle = node->AddComponent<Toggle>();
    Node* check = AddImage(node, "Checkmark", {}, {80, 80});
    toggle->SetGraphic(check->GetComponent<Image>());
    std::vector<bool> heard;
    toggle->onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
    EXPECT_TRUE(toggle->IsOn());
    // Changes the state and hides the checkmark by setting its tint alpha to 0, without calling
    // the listener.
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_EQ(check->GetComponent<Image>()->TransitionTint().a, 0);
    EXPECT_TRUE(heard.empty());
    toggle->SetIsOn(false);  // no change, no notice
    EXPECT_TRUE(heard.empty());
    // The tap lands on the checkmark, a child of the toggle, and still flips the toggle.
    scene.events.Tap("Canvas/Toggle/Checkmark");
    scene.Frames();
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(heard, (std::vector<bool>{true}));
    // A toggle that is not interactable keeps its state, and its listener hears nothing more.
    toggle->SetInteractable(false);
    scene.events.Tap("Canvas/Toggle");
    scene.Frames();
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(heard.size(), 1u);
}

}  // namespace
}  // namespace engine
