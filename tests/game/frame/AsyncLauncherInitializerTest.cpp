/*
 * Checks in which frame and order AsyncLauncherInitializer starts its modules and when it runs the
 * ready action. A module starts once the modules it needs have reported; reports may come from
 * worker threads but are counted later, in a frame of the host. When no module is outstanding, the
 * ready action runs and the launcher component is removed. The fake modules write their starts to
 * a shared journal with frame number and phase, so a test checks timing by comparing lines.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "FrameCoreSupport.h"
#include "game/frame/startup/AsyncLauncherInitializer.h"
#include "game/frame/startup/LauncherLoading.h"
#include "game/frame/startup/SplashLoader.h"

namespace quillo::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Needs = std::optional<std::vector<LaunchDepend>>;

// Phases other than these four share one label, so a start in an unexpected phase shows up as a
// mismatch in the journal.
std::string PhaseName(engine::FramePhase phase) {
    switch (phase) {
        case engine::FramePhase::Start:
            return "Start";
        case engine::FramePhase::Update:
            return "Update";
        case engine::FramePhase::MainThreadQueue:
            return "Queue";
        case engine::FramePhase::Tasks:
            return "Tasks";
        default:
            return "other";
    }
}

// Notes "<name> <frame> <phase>" for every module start and for the ready action.
struct Journal {
    engine::Host& host;
    std::vector<std::string> lines;

    void Note(const std::string& what) {
        // A module named GlobalConfig that starts in frame 1 during the Start phase gives
        // "GlobalConfig 1 Start".
        lines.push_back(what + " " + std::to_string(host.GetTime().FrameCount()) + " " +
                        PhaseName(host.CurrentPhase()));
    }
};

// A module that reports when the test says so, from whatever thread the test picks.
class FakeModule final : public ILaunchModule {
public:
    FakeModule(Journal& journal, std::string name, LaunchDepend own, Needs needs,
               bool reportsInline = false)
        : journal_(journal),
          name_(std::move(name)),
          own_(own),
          needs_(std::move(needs)),
          reportsInline_(reportsInline) {}

    void AsyncInitialize(ReportCallback report) override {
        // The start is noted before any report is made, so an inline report cannot put a line
        // ahead of it.
        journal_.Note(name_);
        report_ = std::move(report);
        if (reportsInline_) Report();
    }
    LaunchDepend GetMyLaunchDepend() const override { return own_; }
    Needs GetLaunchDepends() const override { return needs_; }

    // Needs the callback that AsyncInitialize stores, so the module must have started. It can be
    // called again to make a stray report.
    void Report() { report_(*this, own_); }
    void ReportFromWorker() {
        // The worker is joined at once, so the report has been handed over when this returns and
        // the next Step can rely on it.
        std::thread worker([this] { Report(); });
        worker.join();
    }
    // AsyncInitialize sets the callback and nothing here clears it, so it doubles as the started
    // flag.
    bool Started() const { return static_cast<bool>(report_); }

private:
    Journal& journal_;
    std::string name_;
    LaunchDepend own_;
    Needs needs_;
    bool reportsInline_;
    ReportCallback report_;
};

// A module that is itself a component, as the loading screen is.
class ScreenModule final : public engine::Component, public ILaunchModule {
public:
    void AsyncInitialize(ReportCallback report) override { report_ = std::move(report); }
    LaunchDepend GetMyLaunchDepend() const override { return LaunchDepend::None; }
    Needs GetLaunchDepends() const override { return std::nullopt; }
    ILaunchModule::ReportCallback report_;
};

class AsyncLauncherInitializerTest : public FrameCoreTest {
protected:
    // host comes from the base fixture, so it exists before the journal binds a reference to it.
    Journal journal{host, {}};
    // Shared pointers keep the modules at fixed addresses, so the references returned by Module
    // stay valid while the vector grows.
    std::vector<std::shared_ptr<FakeModule>> modules;
    int readyRuns = 0;
    // The handle turns false once the component is destroyed, which is how a test sees that the
    // launcher has gone.
    engine::Handle<AsyncLauncherInitializer> launcher;

    FakeModule& Module(std::string name, LaunchDepend own, Needs needs, bool inlineReport = false) {
        modules.push_back(std::make_shared<FakeModule>(journal, std::move(name), own,
                                                       std::move(needs), inlineReport));
        return *modules.back();
    }

    // Adds the launcher with the modules made so far (plus extra ones), as the window root does.
    void Launch(std::vector<ILaunchModule*> extra = {}) {
        // extra is captured by value, so filling the list does not depend on Launch still running.
        // Modules without needs start in the order they have in this list.
        auto* component = host.Root().AddChild("Root")->AddComponent<AsyncLauncherInitializer>(
            [this, extra](LaunchModuleList& list) {
                for (auto& module : modules) list.Add(module);
                for (ILaunchModule* module : extra) list.Add(*module);
            });
        launcher = component;
        component->LauncherSceneReady([this] {
            ++readyRuns;
            journal.Note("ready");
        });
    }
};

TEST_F(AsyncLauncherInitializerTest, DependantsStartInTheFrameTheirNeedsAreCounted) {
    // The {} gives an empty optional, which means no needs list, so this module starts in the
    // Start phase. Needs{{...}} holds a list and makes a module wait.
    FakeModule& globalConfig = Module("GlobalConfig", LaunchDepend::GlobalConfigManager, {});
    FakeModule& userCache = Module("UserCache", LaunchDepend::UserCacheData,
                                   Needs{{LaunchDepend::GlobalConfigManager}});
    FakeModule& remoteConfig = Module("RemoteConfig", LaunchDepend::RemoteConfigManager, {});
    FakeModule& watchDog =
        Module("WatchDog", LaunchDepend::None, Needs{{LaunchDepend::RemoteConfigManager}});
    FakeModule& cardCollect =
        Module("CardCollect", LaunchDepend::None,
               Needs{{LaunchDepend::UserCacheData, LaunchDepend::GlobalConfigManager}});
    FakeModule& prefs = Module("Prefs", LaunchDepend::None, {});
    Launch();

    Step();  // frame 1: the launcher starts
    EXPECT_THAT(journal.lines,
                ElementsAre("GlobalConfig 1 Start", "RemoteConfig 1 Start", "Prefs 1 Start"));

    // Out of order, from worker threads, between frames.
    remoteConfig.ReportFromWorker();
    globalConfig.ReportFromWorker();
    Step();  // frame 2: both counted; waiting modules are walked from the last one
    EXPECT_THAT(journal.lines,
                ElementsAre("GlobalConfig 1 Start", "RemoteConfig 1 Start", "Prefs 1 Start",
                            "WatchDog 2 Update", "UserCache 2 Update"));
    // It needs two reports: GlobalConfigManager is counted by now, but UserCache has only just
    // started and has not reported.
    EXPECT_FALSE(cardCollect.Started());

    userCache.ReportFromWorker();
    Step(2);  // frame 3: counted, CardCollect starts
    EXPECT_EQ(journal.lines.back(), "CardCollect 3 Update");
    // Six modules less the three counted reports of GlobalConfig, RemoteConfig and UserCache. The
    // other three have started but not reported.
    EXPECT_EQ(launcher->RemainingCount(), 3);

    // These three report the same value, LaunchDepend::None, so a repeated value must still lower
    // the count.
    for (FakeModule* m : {&cardCollect, &prefs, &watchDog}) m->ReportFromWorker();
    // The last report does not run the ready action by itself; that waits for the next frame of
    // the host.
    EXPECT_EQ(readyRuns, 0);
    Step();  // frame 5: the last reports are counted and the ready action runs
    EXPECT_EQ(journal.lines.back(), "ready 5 Tasks");
    EXPECT_FALSE(launcher) << "the launcher is gone at the end of the ready frame";

    userCache.ReportFromWorker();  // a stray second report finds no launcher
    Step(3);
    EXPECT_EQ(readyRuns, 1);
    EXPECT_TRUE(host.Root().Find("Root")) << "only the component goes, not its node";
}

TEST_F(AsyncLauncherInitializerTest, AnEmptyNeedsListWaitsForTheFirstUpdateNoListDoesNot) {
    // An optional that holds an empty vector differs from nullopt: this module joins the waiting
    // ones and starts at the first Update, where nothing holds it back.
    FakeModule& empty =
        Module("EmptyNeeds", LaunchDepend::None, Needs{std::vector<LaunchDepend>{}});
    FakeModule& none = Module("NoNeeds", LaunchDepend::None, std::nullopt);
    Launch();
    Step();
    EXPECT_THAT(journal.lines, ElementsAre("NoNeeds 1 Start", "EmptyNeeds 1 Update"));
    EXPECT_TRUE(empty.Started() && none.Started());
}

TEST_F(AsyncLauncherInitializerTest, AnInlineReportIsCountedInALaterFrame) {
    Module("Inline", LaunchDepend::GlobalConfigManager, {}, true);
    Module("Waiter", LaunchDepend::None, Needs{{LaunchDepend::GlobalConfigManager}}, true);
    Launch();

    Step();
    EXPECT_EQ(launcher->RemainingCount(), 2) << "not counted inside AsyncInitialize";
    EXPECT_FALSE(launcher->IsReported(LaunchDepend::GlobalConfigManager));
    // Frame 2 counts the report of Inline and starts Waiter, which reports at once. Frame 3 counts
    // that and runs the ready action, and frame 4 shows that it does not run again.
    Step(3);
    EXPECT_THAT(journal.lines, ElementsAre("Inline 1 Start", "Waiter 2 Update", "ready 3 Tasks"));
    EXPECT_EQ(readyRuns, 1);
}

TEST_F(AsyncLauncherInitializerTest, AReportForADestroyedModuleIsDropped) {
    LogCapture warnings(engine::LogType::Warning);
    engine::Node* screenNode = host.Root().AddChild("LauncherLoading");
    auto* screen = screenNode->AddComponent<ScreenModule>();
    Launch({screen});
    Step();
    ASSERT_TRUE(screen->report_);

    // The callback is copied while the component is alive, since report_ goes away with it.
    ILaunchModule::ReportCallback report = screen->report_;
    ILaunchModule* asModule = screen;
    screenNode->Destroy();
    // This step lets the destruction take effect before the report is made.
    Step();
    std::thread worker([&] { report(*asModule, LaunchDepend::None); });
    worker.join();
    Step(3);

    // The dropped report leaves the count at 1, so the ready action does not run and the launcher
    // stays.
    EXPECT_EQ(launcher->RemainingCount(), 1);
    EXPECT_EQ(readyRuns, 0);
    EXPECT_TRUE(warnings.Contains("after its module was destroyed"));
}

TEST_F(AsyncLauncherInitializerTest, AModuleThatThrowsOnStartCountsAsReported) {
    class Throwing final : public ILaunchModule {
        void AsyncInitialize(ReportCallback) override { throw std::runtime_error("no table"); }
        LaunchDepend GetMyLaunchDepend() const override {
            return LaunchDepend::RemoteConfigManager;
        }
        Needs GetLaunchDepends() const override { return std::nullopt; }
    } throwing;
    Module("WatchDog", LaunchDepend::None, Needs{{LaunchDepend::RemoteConfigManager}}, true);
    Launch({&throwing});
    Step(4);
    // The exception thrown in frame 1 is counted in frame 2 like an inline report, which lets
    // WatchDog start. The report of WatchDog is counted in frame 3.
    EXPECT_THAT(journal.lines, ElementsAre("WatchDog 2 Update", "ready 3 Tasks"));
}

// Without the overlay's tree start-up goes on; the loader says why in the log.
TEST_F(AsyncLauncherInitializerTest, AnOverlayThatCannotBeLoadedStillReports) {
    LogCapture errors(engine::LogType::Error);
    auto overlay = SplashLoader::For<Probe>(&host.Root(), "Base_Loading", "LoadingObj");
    Launch({overlay.get()});
    Step(3);
    EXPECT_EQ(readyRuns, 1);
    // A report only means that the module is finished, not that it succeeded: there is no overlay
    // instance here.
    EXPECT_EQ(overlay->Instance(), nullptr);
    EXPECT_TRUE(errors.Contains("\"Base_Loading\" could not be loaded"));
}

TEST_F(AsyncLauncherInitializerTest, TheLoadingScreenHoldsStartUpForItsMinimumTime) {
    auto* screen = host.Root().AddChild("LauncherLoading")->AddComponent<LauncherLoading>();
    EXPECT_EQ(LauncherLoading::Instance(), screen);
    Launch({screen});
    Step();
    // The screen has been through its first frame by now, so the minimum time is measured from
    // that frame.
    const double started = host.GetTime().ScaledTime();
    double readyAt = -1;
    // The limit of 120 frames makes a screen that does not report fail the assertion below instead
    // of hanging. The minimum show time has to fit into those frames.
    for (int i = 0; i < 120 && readyRuns == 0; ++i) {
        Step();
        // readyRuns changes inside Step, so this takes the time of the very frame in which the
        // ready action ran.
        if (readyRuns) readyAt = host.GetTime().ScaledTime();
    }
    ASSERT_EQ(readyRuns, 1);
    EXPECT_GE(readyAt - started, LauncherLoading::kMinimumShowSeconds);
    // Three frames of slack allow for the report being counted and the ready action running after
    // the minimum time is over.
    EXPECT_LT(readyAt - started, LauncherLoading::kMinimumShowSeconds + 3 * kDelta);
}

}  // namespace
}  // namespace quillo::test
