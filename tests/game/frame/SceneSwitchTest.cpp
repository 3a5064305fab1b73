/*
 * Exercises switching scenes through the window root: the old scene and its dialogs go away, the
 * new one loads over several frames, and the loading overlay follows along. Small scene and dialog
 * classes stand in for real ones, and bus listeners record the frames of shows and hides and the
 * toast texts. Open brings up a starting scene through SwitchScene without the overlay; tests of
 * the overlay use GoToScene. Loading relies on worker threads, so tests poll with RunUntil instead
 * of counting frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StandInRoot.h"
#include "engine/assets/AssetSystem.h"
#include "game/frame/dialogs/DialogBehaviour.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/scenes/SceneAssetLoader.h"
#include "game/frame/startup/LoadingComponent.h"

namespace quillo::test {
namespace {

struct Trip {
    int value = 0;
};

// A scene that reports ready when it starts and notes what it saw.
class ProbeScene final : public SceneBehaviour {
public:
    static inline int created = 0;
    std::shared_ptr<Trip> seenInAwake;
    int backs = 0;
    void OnBackEventEnter() override { ++backs; }

protected:
    void Awake() override {
        ++created;
        // Read in Awake, the earliest point, so the test fails if the argument is stored only
        // after the scene component is created.
        seenInAwake = LaunchContext::Instance().sceneData.As<Trip>();
    }
    void Start() override {
        SceneBehaviour::Start();
        // Completes the switch: the ready callback and the hiding of the overlay both wait for
        // this report.
        RunReadyAction();
    }
};

class PlainDialog final : public DialogBehaviour {
public:
    void OnBackEventEnter() override {}
};

class SceneSwitchTest : public StandInRootTest {
protected:
    // Runs inside the base SetUp, before the scene loader is added. SceneTutorial is deliberately
    // absent, for the test of an unregistered scene.
    void DeclareScenes() override {
        ProbeScene::created = 0;
        SceneLoader::DeclareScene(
            SceneAttribute<ProbeScene>(SceneID::SceneLobby, "Lobby", "Lobby_Lobby"));
        SceneLoader::DeclareScene(SceneAttribute<ProbeScene>(SceneID::SceneTicTacToeLobby,
                                                             "TTTLobby", "TicTacToe_TttLobby"));
        // Registered, but with an address that has no asset, so the failure comes from loading and
        // not from the lookup of the scene.
        SceneLoader::DeclareScene(
            SceneAttribute<ProbeScene>(SceneID::SceneGame, "Level", "No_Such_Scene"));
    }

    void SetUp() override {
        // The base builds the root and window first; the listeners join afterwards, so they record
        // just what the test itself causes.
        StandInRootTest::SetUp();
        auto& bus = LumoEventBus::Instance();
        listeners.push_back(bus.AddListener<EventID::OnShowLoading>(
            [this](const LoadingEventArgs&) { shownAt.push_back(Frame()); }));
        listeners.push_back(bus.AddListener<EventID::OnHideLoading>(
            [this](const LoadingEventArgs&) { hiddenAt.push_back(Frame()); }));
        listeners.push_back(bus.AddListener<EventID::OnShowToast>(
            [this](const std::string& text, float, float) { toasts.push_back(text); }));
    }

    // Opens a scene through the switch without the overlay and waits until it is ready.
    engine::Node* Open(SceneID scene, ObjectRef data = {}) {
        bool ready = false;
        window->SwitchScene([&ready] { ready = true; }, scene, std::move(data));
        EXPECT_TRUE(RunUntil([&] { return ready; }));
        // A timeout above records a failure but does not return, so callers check for null before
        // using the node.
        auto live = LiveScenes();
        return live.empty() ? nullptr : live.back();
    }

    std::vector<int> shownAt, hiddenAt;
    std::vector<std::string> toasts;
    std::vector<std::shared_ptr<IEventListener>> listeners;
};

TEST_F(SceneSwitchTest, GoToSceneReplacesTheSceneAndItsDialogsBehindTheLoadingOverlay) {
    auto overlayTree = package->LoadAssetSync<engine::Template>("Base_Loading");
    engine::Node* overlay = overlayTree.InstantiateSync(window->loadingParent.Get());
    overlay->AddComponent<LoadingComponent>();
    engine::Node* lobby = Open(SceneID::SceneLobby);
    ASSERT_NE(lobby, nullptr);
    // Handles turn false once their node is gone, so they can be tested after the frame in which a
    // raw pointer would dangle.
    engine::Handle<engine::Node> oldScene = lobby->GetHandle();
    dialogs->RegisterDialogs<PlainDialog>("Fixture_Dialog", true);
    engine::Handle<engine::Node> dialog(
        &dialogs->OpenDialog<PlainDialog>(nullptr, DialogPriority::Low)->GetNode());
    Step();

    auto trip = std::make_shared<Trip>(Trip{7});
    window->GoToScene(SceneID::SceneTicTacToeLobby, trip);
    // Destruction is requested within the call, but the nodes last until the frame ends, so they
    // can still be queried here.
    EXPECT_TRUE(oldScene->IsDestroyRequested());
    EXPECT_TRUE(dialog->IsDestroyRequested());
    EXPECT_TRUE(shownAt.empty()) << "the show is deferred";
    Step();
    EXPECT_FALSE(oldScene) << "gone at the end of the switch's frame";
    EXPECT_FALSE(dialog);
    EXPECT_TRUE(dialogs->Empty());
    EXPECT_EQ(shownAt.size(), 1u);

    ASSERT_TRUE(RunUntil([&] { return !hiddenAt.empty(); }));
    auto live = LiveScenes();
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0]->Name(), "TTTLobby");
    auto* scene = live[0]->GetComponent<ProbeScene>();
    ASSERT_NE(scene, nullptr);
    // Compares pointers, not values: the scene must receive the very object passed to GoToScene.
    EXPECT_EQ(scene->seenInAwake, trip) << "the argument object is there in the creation step";
    EXPECT_NE(live[0]->GetComponent<SceneAssetLoader>(), nullptr);
    EXPECT_FALSE(overlay->ActiveSelf()) << "the overlay hides once the new scene is ready";
    EXPECT_EQ(loader->CurrentScene(), SceneID::SceneTicTacToeLobby);
}

TEST_F(SceneSwitchTest, TheOverlayHidesOneUpdateAfterTheNewSceneIsReady) {
    int readyAt = -1;
    engine::Node* lobby = Open(SceneID::SceneLobby);
    ASSERT_NE(lobby, nullptr);
    window->GoToScene(SceneID::SceneTicTacToeLobby);
    // The condition is checked between frames, so readyAt keeps the first frame in which the new
    // scene has started. ProbeScene reports ready in Start, which makes that its ready frame as
    // well.
    ASSERT_TRUE(RunUntil([&] {
        for (engine::Node* node : LiveScenes()) {
            if (node->Name() == "TTTLobby" && node->GetComponent<ProbeScene>()->HasStarted() &&
                readyAt < 0) {
                readyAt = Frame();
            }
        }
        return !hiddenAt.empty();
    }));
    // If the scene is ready in frame 9, the hide must come in frame 10, neither in the same frame
    // nor later.
    EXPECT_EQ(hiddenAt[0], readyAt + 1);
}

// However far the first load has got, a second one makes it stale: only the newer scene is
// ever created, and nothing else is left under the scene parent.
TEST_F(SceneSwitchTest, ANewerLoadWinsAtEveryStageOfTheOlderOne) {
    // The gaps catch the older load at different points, from no frame at all to five frames in.
    // Every round opens the lobby again, so each begins from a finished scene.
    for (int framesBetween : {0, 1, 2, 3, 5}) {
        SCOPED_TRACE(framesBetween);
        engine::Node* start = Open(SceneID::SceneLobby);
        ASSERT_NE(start, nullptr);
        int olderReady = 0, newerReady = 0;
        window->SwitchScene([&] { ++olderReady; }, SceneID::SceneTicTacToeLobby);
        Step(framesBetween);
        // The starting lobby is on its way out by now and LiveScenes leaves it out, so a live node
        // here is the older load's scene. Its ready callback then counts once; otherwise it must
        // never run.
        bool olderWasUp = !LiveScenes().empty();
        window->SwitchScene([&] { ++newerReady; }, SceneID::SceneLobby);
        ASSERT_TRUE(RunUntil([&] { return newerReady > 0; }));
        // Gives the older load time to turn up late, after the newer scene is ready.
        Step(10);
        auto live = LiveScenes();
        ASSERT_EQ(live.size(), 1u);
        EXPECT_EQ(live[0]->Name(), "Lobby");
        EXPECT_EQ(newerReady, 1);
        EXPECT_EQ(olderReady, olderWasUp ? 1 : 0) << "a stale load never reports ready";
        // Counts nodes awaiting destruction too, which LiveScenes would skip.
        EXPECT_EQ(window->sceneParent->ChildCount(), 1);
    }
}

TEST_F(SceneSwitchTest, ASceneThatCannotBeLoadedFallsBackToTheLobbyAndHidesTheOverlay) {
    LogCapture errors(engine::LogType::Error);
    window->GoToScene(SceneID::SceneGame);
    // The hide must come even though the requested scene failed; otherwise the player would be
    // stuck behind the overlay.
    ASSERT_TRUE(RunUntil([&] { return !hiddenAt.empty(); }));
    EXPECT_TRUE(errors.Contains("\"No_Such_Scene\" could not be loaded"));
    auto live = LiveScenes();
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0]->Name(), "Lobby");
    // Comparing the whole list also rules out a second toast for the same failure.
    EXPECT_EQ(toasts, std::vector<std::string>{"This screen could not be opened."});
}

TEST_F(SceneSwitchTest, AnUnregisteredSceneLeavesTheAppUsable) {
    LogCapture errors(engine::LogType::Error);
    bool ready = false;
    window->SwitchScene([&] { ready = true; }, SceneID::SceneTutorial);
    // The caller's ready callback still runs, on behalf of the lobby that takes the missing
    // scene's place.
    ASSERT_TRUE(RunUntil([&] { return ready; }));
    EXPECT_TRUE(errors.Contains("SceneTutorial is not registered"));
    EXPECT_EQ(LiveScenes().size(), 1u) << "the lobby stands in";
}

TEST_F(SceneSwitchTest, ClearingTheSceneDestroysItAndItsDialogs) {
    engine::Node* lobby = Open(SceneID::SceneLobby);
    ASSERT_NE(lobby, nullptr);
    dialogs->RegisterDialogs<PlainDialog>("Fixture_Dialog", true);
    dialogs->OpenDialog<PlainDialog>(nullptr, DialogPriority::Low);
    window->ClearPreviousScene();
    // The current scene is reset at once, while the node and its dialogs need the following frame
    // to disappear.
    EXPECT_EQ(loader->CurrentScene(), SceneID::None);
    Step();
    EXPECT_EQ(window->sceneParent->ChildCount(), 0);
    EXPECT_TRUE(dialogs->Empty());
}

TEST_F(SceneSwitchTest, TheSceneTakesTheBackKeyWhileNoDialogIsOpen) {
    engine::Node* lobby = Open(SceneID::SceneLobby);
    ASSERT_NE(lobby, nullptr);
    input.PressBack();
    // The key press is handled during a frame, and with no dialog open it must reach the scene
    // exactly once.
    Step();
    EXPECT_EQ(lobby->GetComponent<ProbeScene>()->backs, 1);
}

}  // namespace
}  // namespace quillo::test
