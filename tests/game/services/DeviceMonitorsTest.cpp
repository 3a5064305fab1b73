// The full-disk and low-memory monitors and the low-storage screen, over the built package.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ServicesTestSupport.h"
#include "engine/assets/ReferenceCollector.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/ui/Selectable.h"
#include "game/frame/ui/UiKitComponents.h"
#include "game/services/FullDiskMonitor.h"
#include "game/services/LowMemoryMonitor.h"
#include "game/services/LowOnStorage.h"

namespace quillo::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Feeds log messages and low-memory notices to the monitors and checks the storage screen, the
// analytics events and the loaded assets that result. The fixture builds a window root with a
// keep-alive node below it; monitors go on the keep-alive node, the screen goes under the window.
// UI components are registered and the package is ready before any test body runs, since the
// screen's content is created from a template in that package. Log messages are followed by a step
// before the screen is checked.
class DeviceMonitorsTest : public ServicesTest {
protected:
    DeviceMonitorsTest() {
        RegisterUiKitComponents();
        Step();
        // An EXPECT and not an ASSERT, because a fatal assertion returns from its function and
        // cannot be used in a constructor.
        EXPECT_TRUE(package.Ready());
        window = host.Root().AddChild("MainScene");
        keepAlive = window->AddChild("LumoKeepALive");
    }

    BuiltPackage package;
    engine::Node* window = nullptr;
    engine::Node* keepAlive = nullptr;
};

TEST_F(DeviceMonitorsTest, FullDiskExceptionShowsTheScreenOnceAndItsButtonQuits) {
    keepAlive->AddComponent<FullDiskMonitor>();
    LowOnStorage* screen = LowOnStorage::AddTo(*window);
    ASSERT_EQ(screen, LowOnStorage::Instance());
    EXPECT_EQ(&screen->GetNode(), window->Find(LowOnStorage::kObjectName));
    EXPECT_FALSE(screen->IsShown());
    Step();

    struct Case {
        engine::LogType type;
        const char* message;
    } ignored[] = {
        {engine::LogType::Warning, "SaveFile: Disk full"},
        {engine::LogType::Error, "IOException: No space left on device"},
        {engine::LogType::Exception, "IOException: disk full"},
        {engine::LogType::Exception, "IOException: Sharing violation"},
    };
    // Both the log type and the text must match, and letter case counts: an Exception with 'Disk
    // full' opens the screen further down, while 'disk full' here does not. The right text logged
    // as an Error is ignored too.
    for (const Case& c : ignored) {
        engine::LogMessage(c.type, c.message);
        Step();
        EXPECT_FALSE(screen->IsShown()) << c.message;
    }
    EXPECT_THAT(analytics->EventNames(), IsEmpty());

    engine::LogException("IOException: No space left on device : 'Data/UserCache.d'");
    Step();
    EXPECT_TRUE(screen->IsShown());
    // A second matching exception while the screen is up must not report again, so FullDiskStart
    // stays a single event.
    engine::LogException("IOException: Disk full");
    Step();
    EXPECT_TRUE(screen->IsShown());
    EXPECT_THAT(analytics->EventNames(), ElementsAre("FullDiskStart"));

    engine::Node* content = window->Find("DialogLowOnStorage/Base_LowOnStorage");
    ASSERT_NE(content, nullptr) << "created from its template when first shown";
    auto* quit =
        content->GetComponent<engine::ReferenceCollector>()->Get<engine::Button>("QuitButton");
    ASSERT_NE(quit, nullptr);
    EXPECT_FALSE(host.QuitRequested());
    // The click handler runs inside Invoke, so the event and the quit request are checked without
    // a step.
    quit->onClick.Invoke();
    EXPECT_THAT(analytics->EventNames(), ElementsAre("FullDiskStart", "FullDiskQuit"));
    EXPECT_TRUE(host.QuitRequested());
}

TEST_F(DeviceMonitorsTest, DisabledMonitorAndTheWindowsOwnScreenObject) {
    // A window root that already holds the hidden screen object gets the screen on it.
    engine::Node* own = window->AddChild(LowOnStorage::kObjectName);
    // The object is inactive beforehand, and AddTo must still find it by name instead of adding a
    // second one.
    own->SetActive(false);
    LowOnStorage* screen = LowOnStorage::AddTo(*window);
    EXPECT_EQ(&screen->GetNode(), own);
    EXPECT_EQ(LowOnStorage::AddTo(*window), screen) << "one screen per window";

    auto* monitor = keepAlive->AddComponent<FullDiskMonitor>();
    // Disabling is tested with the same text that opens the screen once the monitor is enabled
    // again, so the enabled state is what decides.
    monitor->SetEnabled(false);
    engine::LogException("IOException: Disk full");
    Step();
    EXPECT_FALSE(screen->IsShown());
    monitor->SetEnabled(true);
    engine::LogException("IOException: Disk full");
    Step();
    EXPECT_TRUE(screen->IsShown());
}

TEST_F(DeviceMonitorsTest, LowMemoryUnloadsAtOnceAndAsksTheWindowRootAgain) {
    keepAlive->AddComponent<LowMemoryMonitor>();
    auto unloads = std::make_shared<int>(0);
    // The counter is shared and captured by value, so the listener keeps it alive even if it is
    // still registered after the test body ends.
    LumoEventBus::Instance().AddListener<EventID::OnUnloadUnusedAssets>([unloads] { ++*unloads; });
    Step();
    {
        auto handle =
            package.Package().LoadAssetSync<engine::Template>(LowOnStorage::kTemplateAddress);
        ASSERT_TRUE(handle.Result());
        // Releasing the handle does not unload the template, as the assertion after this block
        // confirms. That leaves a loaded asset without a holder for the monitor to unload.
        handle.Release();
    }
    ASSERT_TRUE(package.Package().IsLoaded(LowOnStorage::kTemplateAddress));

    host.NotifyLowMemory();
    // Checked before any step, because the unload has to happen inside the low-memory call itself.
    EXPECT_FALSE(package.Package().IsLoaded(LowOnStorage::kTemplateAddress));
    EXPECT_THAT(analytics->EventNames(), ElementsAre("OnLowMemoryTrigger"));
    EXPECT_EQ(*unloads, 0) << "the window root's turn comes in the next update";
    Step();
    EXPECT_EQ(*unloads, 1);
}

}  // namespace
}  // namespace quillo::test
