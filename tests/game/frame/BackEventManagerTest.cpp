/*
 * Follows a back key press from the input system to the one registered processor that should hear
 * it. Screens register in their Start, so a Step has to pass between Open and Back. A called
 * Screen adds its name to the shared list got, and the tests compare that list with the expected
 * order of calls.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameCoreSupport.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"
#include "game/frame/events/BackEventManager.h"

namespace quillo::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Registers when it starts and unregisters when it goes, as dialogs and scenes do.
class Screen final : public engine::Component, public IBackEventProcessor {
public:
    Screen(std::vector<std::string>& log, std::string name, bool unregisters = true)
        : log_(log), name_(std::move(name)), unregisters_(unregisters) {}
    void OnBackEventEnter() override { log_.push_back(name_); }

protected:
    void Start() override { BackEventManager::Instance().RegisterBackProcessor(this); }
    void OnDestroy() override {
        if (!unregisters_) return;
        // The manager may not exist at this point, so the pointer is checked before use.
        if (auto* manager = BackEventManager::Existing()) manager->UnRegisterBackProcessor(this);
    }

private:
    std::vector<std::string>& log_;
    std::string name_;
    bool unregisters_;
};

class BackEventManagerTest : public FrameCoreTest {
protected:
    engine::NullRenderer renderer{720, 1600};
    engine::UiSystem ui{host, renderer};
    engine::EventSystem input{host, ui};
    // Screens hold a reference to this list, yet it is destroyed before the host in the base
    // class. A Screen's OnDestroy must therefore not write to it.
    std::vector<std::string> got;

    engine::Node* Open(const std::string& name, bool unregisters = true) {
        engine::Node* node = host.Root().AddChild(name);
        node->AddComponent<Screen>(got, name, unregisters);
        return node;
    }
    void Back() {
        input.PressBack();
        Step();
    }
};

TEST_F(BackEventManagerTest, TheKeyReachesTheNewestLiveProcessorOnly) {
    Open("scene");
    engine::Node* dialog = Open("dialog");
    Step();

    Back();
    EXPECT_THAT(got, ElementsAre("dialog"));

    dialog->Destroy();
    Step();
    Back();
    EXPECT_THAT(got, ElementsAre("dialog", "scene"));
}

TEST_F(BackEventManagerTest, OneReleaseIsOneCallAndHoldingDoesNothing) {
    Open("scene");
    Step();
    input.InjectKeyDown(engine::KeyCode::Escape);
    Step(3);
    EXPECT_THAT(got, IsEmpty()) << "held down";

    input.InjectKeyUp(engine::KeyCode::Escape);
    Step(3);
    EXPECT_THAT(got, ElementsAre("scene"));
}

TEST_F(BackEventManagerTest, ARegistrationTwiceIsRemovedOneOccurrenceAtATime) {
    BackEventManager& manager = BackEventManager::Instance();
    Screen* scene = Open("scene")->GetComponent<Screen>();
    Open("dialog");
    Step();
    manager.RegisterBackProcessor(scene);  // [scene, dialog, scene]

    Back();
    // The earliest occurrence goes, so scene stays last and hears the second press too. Removing
    // the latest one would leave dialog last and change the expected list.
    manager.UnRegisterBackProcessor(scene);  // [dialog, scene]
    Back();
    manager.UnRegisterBackProcessor(scene);  // [dialog]
    manager.UnRegisterBackProcessor(scene);  // not registered: ignored
    Back();
    EXPECT_THAT(got, ElementsAre("scene", "scene", "dialog"));
}

TEST_F(BackEventManagerTest, NoProcessorOrOnlyDeadOnesIgnoreTheKey) {
    BackEventManager::Instance();
    Back();
    engine::Node* leaky = Open("leaky", false);
    Step();
    // This screen never unregisters, so its entry outlives it. The press must skip that entry, and
    // the count at the end must not include it.
    leaky->Destroy();
    Step();
    Back();
    EXPECT_THAT(got, IsEmpty());
    EXPECT_EQ(BackEventManager::Instance().ProcessorCount(), 0);
}

}  // namespace
}  // namespace quillo::test
