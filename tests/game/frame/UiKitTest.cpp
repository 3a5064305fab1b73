/*
 * Runs the button, toggle, audio, countdown, safe-area and background components in a headless
 * UiKitScene and checks what a player would see or hear. A test builds nodes, drives them with
 * injected pointers, bus events or stepped time, then reads back scales, texts, offsets and mute
 * flags. Deferred bus events and posted countdown timeouts show only after a Frames or Advance
 * call. The event bus, the launch services and BannerQuery are shared between tests, so listeners
 * go in after the scene, whose constructor clears the bus, and services and queries are set or
 * reset around their use.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "UiKitTestSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/PackedTime.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frame/startup/LaunchContext.h"
#include "game/frame/startup/StartupServices.h"
#include "game/frame/ui/BannerQuery.h"
#include "game/frame/ui/LumoAudioManager.h"
#include "game/frame/ui/LumoBannerSafeArea.h"
#include "game/frame/ui/LumoButton.h"
#include "game/frame/ui/LumoButtonManager.h"
#include "game/frame/ui/LumoCountDown.h"
#include "game/frame/ui/LumoSafeArea.h"
#include "game/frame/ui/LumoSceneBg.h"
#include "game/frame/ui/LumoSoundAudioSource.h"
#include "game/frame/ui/LumoToggle.h"

namespace quillo {
namespace {

using test::UiKitScene;

// An audio manager with its two built-in sources, each playing a clip a second long.
engine::AudioSource* AddSource(engine::Node& parent, const std::string& name) {
    auto* source = parent.AddChild(name)->AddComponent<engine::AudioSource>();
    // Tests ask IsPlaying a frame or so after a click, so a one-second clip has not run out by
    // then.
    source->clip = engine::AudioClip::Silence(name, 1);
    return source;
}

// The node is inactive while it is put together, so the manager first becomes active with both
// named children in place. A preference store has to be in the launch services before this call if
// the manager is to start from it.
LumoAudioManager* AddAudioManager(engine::Host& host) {
    engine::Node* node = host.Root().AddChild("AudioManager");
    node->SetActive(false);
    AddSource(*node, "ButtonClickAudio");
    AddSource(*node, "CoinCollectAudio");
    auto* manager = node->AddComponent<LumoAudioManager>();
    node->SetActive(true);
    return manager;
}

// Needs a manager built by AddAudioManager, which gives its node the child looked up here.
engine::AudioSource* ClickAudio(LumoAudioManager& manager) {
    return manager.GetNode().Find("ButtonClickAudio")->GetComponent<engine::AudioSource>();
}

// Two buttons, an audio manager and one log of what a click causes. Each button pushes its name
// and the bus listener pushes "event", so `clicks` shows the order as well as the number.
class LumoButtonTest : public ::testing::Test {
protected:
    LumoButtonTest() {
        // Drops a store that an earlier test may have left in the shared services, before the
        // manager is built.
        LaunchContext::Instance().Services().preferences = nullptr;
        audio = AddAudioManager(scene.host);
        // The boxes are 200 wide and centred 300 apart: A covers -250 to -50 and B covers 50 to
        // 250, so a pointer on one cannot hit the other.
        a = AddButton("A", {-150, 0});
        b = AddButton("B", {150, 0});
        // `scene` is already constructed here, so its clearing of the bus does not remove this
        // listener. The listener holds `this`; the scene's destructor clears the bus again when
        // the fixture goes.
        LumoEventBus::Instance().AddListener<EventID::OnLumoButtonClicked>([this] {
            ++sent;
            clicks.push_back("event");
        });
        scene.Frames(2);
    }

    LumoButton* AddButton(const std::string& name, engine::Vector2 at) {
        engine::Node* node = scene.AddBox(name, {200, 100}, at);
        node->AddComponent<engine::Image>();
        auto* button = node->AddComponent<LumoButton>();
        // The name is captured by value, because the parameter may refer to a temporary that is
        // gone long before a click.
        button->onClick.AddListener([this, name] { clicks.push_back(name); });
        return button;
    }
    // The result is dereferenced at once, so the named node must exist directly under the canvas.
    engine::Vector2 At(const char* name) {
        return *scene.events.ScreenPointOf(std::string("Canvas/") + name);
    }

    UiKitScene scene;
    LumoAudioManager* audio = nullptr;
    LumoButton* a = nullptr;
    LumoButton* b = nullptr;
    std::vector<std::string> clicks;
    int sent = 0;
};

TEST_F(LumoButtonTest, ShrinksWhileHeldAndClicksWithSoundAndEvent) {
    // Starting from 2 shows that the shrink is relative: 2 x 0.95 = 1.9 while held, and the
    // release brings back 2 rather than 1.
    a->Rect().SetUniformScale(2);
    scene.events.InjectPointerDown(At("A"));
    scene.Frames(1);
    EXPECT_FLOAT_EQ(a->Rect().localScale.x, 1.9f);
    scene.events.InjectPointerUp(At("A"));
    scene.Frames(1);
    EXPECT_FLOAT_EQ(a->Rect().localScale.x, 2.0f);
    // The event is deferred: the click listeners run first.
    EXPECT_EQ(clicks, (std::vector<std::string>{"A", "event"}));
    EXPECT_TRUE(ClickAudio(*audio)->IsPlaying());
    EXPECT_EQ(sent, 1);
}

TEST_F(LumoButtonTest, NotInteractableIsGreyedAndDoesNothing) {
    ASSERT_NE(a->Effect(), nullptr);
    EXPECT_EQ(a->Effect()->effectMode, engine::ImageEffect::EffectMode::None);
    // The effect is read with no frame in between, so SetInteractable has to apply the new look
    // itself.
    a->SetInteractable(false);
    EXPECT_EQ(a->Effect()->effectMode, engine::ImageEffect::EffectMode::Nega);
    EXPECT_FLOAT_EQ(a->Effect()->effectFactor, 0.3f);

    scene.events.InjectPointerDown(At("A"));
    scene.Frames(1);
    EXPECT_FLOAT_EQ(a->Rect().localScale.x, 1.0f);
    scene.events.InjectPointerUp(At("A"));
    // The extra frame gives a deferred event, had one been sent, time to arrive before the checks
    // that nothing happened.
    scene.Frames(2);
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(ClickAudio(*audio)->IsPlaying());
    EXPECT_EQ(sent, 0);

    a->SetInteractable(true);
    EXPECT_EQ(a->Effect()->effectMode, engine::ImageEffect::EffectMode::None);
}

TEST_F(LumoButtonTest, AClickWaitsWhileAnotherButtonIsHeldForHalfASecond) {
    scene.events.InjectPointerDown(At("A"));
    scene.Frames(1);
    // A second finger is not followed, so the other button's press comes straight from the gate.
    LumoButtonManager::Instance().Press(b);
    LumoButtonManager::Instance().Release(b);
    engine::PointerEventData click;
    // Calling the handler directly leaves out the event system, so only the gate can hold this
    // click back.
    b->OnPointerClick(click);
    EXPECT_TRUE(clicks.empty()) << "A is held";

    // 33 frames of 1/60 s carry A's press past the 0.5 s limit while the finger stays down.
    scene.Advance(0.55, 33);
    b->OnPointerClick(click);
    // A single "B" shows that the click refused earlier was dropped, not kept for later. There is
    // no "event" yet because it is deferred and no frame has run since this click.
    EXPECT_EQ(clicks, std::vector<std::string>{"B"}) << "A's press expired after 0.5 s";
    EXPECT_TRUE(a->IsPressed());
}

TEST_F(LumoButtonTest, ADestroyedButtonHoldsNoClickBack) {
    scene.events.InjectPointerDown(At("A"));
    scene.Frames(1);
    a->GetNode().Destroy();
    // Only 2/60 s have passed since the press, far less than 0.5 s, so it is A's destruction and
    // not the time limit that lets B through.
    scene.Frames(1);
    engine::PointerEventData click;
    b->OnPointerClick(click);
    EXPECT_EQ(clicks, std::vector<std::string>{"B"});
}

// Counts calls and plays nothing, so the manager's click source sounds only if the button takes
// the default path. Being a component as well, it can be destroyed with its node while a button is
// still set to use it.
class OwnClickAudio final : public engine::Component, public IButtonClickAudio {
public:
    void PlayButtonClickAudio(LumoButton&) override { ++played; }
    int played = 0;
};

TEST_F(LumoButtonTest, OwnClickAudioReplacesTheDefaultSound) {
    auto* own = scene.host.Root().AddChild("Panel")->AddComponent<OwnClickAudio>();
    a->SetButtonClickAudio(own);
    scene.events.Tap("Canvas/A");
    scene.Frames(1);
    EXPECT_EQ(own->played, 1);
    EXPECT_FALSE(ClickAudio(*audio)->IsPlaying());

    // The button is not told with another SetButtonClickAudio call, so it must notice by itself
    // that its player is gone. `own` must not be used after this line.
    own->GetNode().DestroyImmediate();
    scene.events.Tap("Canvas/A");
    scene.Frames(1);
    EXPECT_TRUE(ClickAudio(*audio)->IsPlaying()) << "a destroyed player falls back to the default";
    EXPECT_EQ(clicks, (std::vector<std::string>{"A", "event", "A", "event"}));
}

// The toggle begins on, and one tap turns it off. In each state one of the two images is active:
// Checkmark for on, Background for off.
TEST(LumoToggleTest, ShowsItsStateSoundsAndShrinks) {
    UiKitScene scene;
    LaunchContext::Instance().Services().preferences = nullptr;
    LumoAudioManager* audio = AddAudioManager(scene.host);
    engine::Node* node = scene.AddBox("Toggle", {120, 60});
    // Held inactive so that both child images and the listener are in place when the toggle first
    // becomes active.
    node->SetActive(false);
    node->AddComponent<engine::Image>();
    scene.AddBox("Background", {120, 60}, {}, node)->AddComponent<engine::Image>();
    scene.AddBox("Checkmark", {120, 60}, {}, node)->AddComponent<engine::Image>();
    auto* toggle = node->AddComponent<LumoToggle>();
    std::vector<bool> changes;
    // Added before the node is activated, so a notification sent at start would be logged too. The
    // single `false` found after the tap shows that none was.
    toggle->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    node->SetActive(true);
    scene.Frames(1);
    EXPECT_TRUE(toggle->Checkmark()->GetNode().ActiveSelf());
    EXPECT_FALSE(toggle->Background()->GetNode().ActiveSelf());

    scene.events.InjectPointerDown(*scene.events.ScreenPointOf("Canvas/Toggle"));
    scene.Frames(1);
    EXPECT_FLOAT_EQ(node->Rect().localScale.x, 0.95f);
    scene.events.InjectPointerUp(*scene.events.ScreenPointOf("Canvas/Toggle"));
    scene.Frames(1);
    EXPECT_FLOAT_EQ(node->Rect().localScale.x, 1.0f);
    EXPECT_EQ(changes, std::vector<bool>{false});
    EXPECT_TRUE(toggle->Background()->GetNode().ActiveSelf());
    EXPECT_FALSE(toggle->Checkmark()->GetNode().ActiveSelf());
    EXPECT_TRUE(ClickAudio(*audio)->IsPlaying());

    // The images follow the silent change at once, with no frame run, while the log keeps its one
    // entry.
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(toggle->Checkmark()->GetNode().ActiveSelf());
    EXPECT_EQ(changes.size(), 1u);
}

// Puts a store in a new temporary folder into the launch services before a test builds its
// manager, so saved switches can be prepared and read back without touching other tests.
class AudioManagerTest : public ::testing::Test {
protected:
    AudioManagerTest() {
        // mkdtemp replaces the X's in the buffer it is given, so it needs a writable string, and
        // the folder's name is known only after the call.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quillo-audio-XXXXXX").string();
        EXPECT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        prefs = std::make_shared<engine::PreferenceStore>(folder, engine::FolderSync::Off);
        LaunchContext::Instance().Services().preferences = prefs;
    }
    ~AudioManagerTest() override {
        // The services outlive this fixture, so the pointer is cleared to keep the store out of
        // later tests.
        LaunchContext::Instance().Services().preferences = nullptr;
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    std::shared_ptr<engine::PreferenceStore> prefs;
    // Declared after the store, so it is destroyed first and its components go while `prefs` still
    // holds the store.
    UiKitScene scene;
};

TEST_F(AudioManagerTest, SwitchesComeFromThePreferencesAndMuteTheirSources) {
    // Has to be written before the manager is created, as this is the value it is expected to
    // start with.
    prefs->SetInt(LumoAudioManager::kSoundMuteKey, 1);
    LumoAudioManager* manager = AddAudioManager(scene.host);
    engine::AudioSource* music = AddSource(scene.host.Root(), "Music");
    manager->AddMusicAudioSource(music);
    scene.Frames(1);
    EXPECT_TRUE(manager->IsSoundMute());
    EXPECT_FALSE(manager->IsMusicMute());
    EXPECT_TRUE(ClickAudio(*manager)->Mute());
    EXPECT_FALSE(music->Mute());

    // A sound effect created while muted starts muted, and leaves the list when it goes.
    engine::Node* effect = scene.host.Root().AddChild("Effect");
    effect->SetActive(false);
    effect->AddComponent<engine::AudioSource>()->clip = engine::AudioClip::Silence("fx", 1);
    // Unlike the music source, this one is never handed to the manager by the test; becoming
    // active is enough for it to follow the sound switch.
    effect->AddComponent<LumoSoundAudioSource>();
    effect->SetActive(true);
    EXPECT_TRUE(effect->GetComponent<engine::AudioSource>()->Mute());

    music->Play();
    // The event carries the mute state, not "sound on": false unmutes and is saved as 0, true
    // mutes and is saved as 1.
    LumoEventBus::DispatchDeferred<EventID::OnSoundSettingChanged>(false);
    scene.Frames(1);
    EXPECT_FALSE(ClickAudio(*manager)->Mute());
    EXPECT_FALSE(effect->GetComponent<engine::AudioSource>()->Mute());
    EXPECT_EQ(prefs->GetInt(LumoAudioManager::kSoundMuteKey, -1), 0);

    LumoEventBus::DispatchDeferred<EventID::OnSoundSettingChanged>(true);
    scene.Frames(1);
    EXPECT_TRUE(ClickAudio(*manager)->Mute());
    EXPECT_FALSE(music->Mute()) << "music follows its own switch";
    EXPECT_TRUE(music->IsPlaying());

    LumoEventBus::DispatchDeferred<EventID::OnMusicSettingChanged>(true);
    scene.Frames(1);
    EXPECT_TRUE(music->Mute());
    // The music key was not set by this test before, so the default of -1 would reveal a change
    // that was applied but not saved.
    EXPECT_EQ(prefs->GetInt(LumoAudioManager::kMusicMuteKey, -1), 1);

    // The next change goes through the remaining sound sources, so the effect must have left the
    // manager's list or a destroyed source would be reached.
    effect->DestroyImmediate();
    LumoEventBus::DispatchDeferred<EventID::OnSoundSettingChanged>(false);
    scene.Frames(1);
    EXPECT_FALSE(ClickAudio(*manager)->Mute());
}

// --- Countdown ---------------------------------------------------------------------------

std::int64_t PackedIn(const engine::ManualWallClock& wall, double seconds) {
    auto at = std::chrono::time_point_cast<engine::Ticks>(wall.UtcNow()) +
              std::chrono::duration_cast<engine::Ticks>(std::chrono::duration<double>(seconds));
    return engine::PackedTime::Pack(engine::UtcTime{at.time_since_epoch()});
}

// A plain struct rather than a fixture, so that a loop can build a new scene for each case. The
// timeout callback holds `this`, so the object must stay where it was constructed.
struct CountDownSetup {
    UiKitScene scene;
    engine::Text* label = nullptr;
    LumoCountDown* countDown = nullptr;
    int timeouts = 0;

    CountDownSetup() {
        engine::Node* node = scene.AddBox("Timer");
        label = node->AddComponent<engine::Text>();
        // No countdown format produces this text, so finding it later proves that the label was
        // not written.
        label->text = "--";
        countDown = node->AddComponent<LumoCountDown>();
        countDown->TimeOutCallback = [this] { ++timeouts; };
    }
};

TEST(LumoCountDownTest, FormatsTheTimeLeft) {
    struct Case {
        double seconds;
        bool secondsOnly;
        const char* shown;
    };
    // 90'000 s is 86'400 + 3'600, a day and an hour, while 86'399 s is still shown in hours,
    // minutes and seconds. 59.6 s separates the two modes: seconds-only goes up to 60, the other
    // drops the fraction. 0.5 s reads 00:00 but still ticks, so a zero on the label does not mean
    // the timeout has come.
    const Case cases[] = {
        {90'000, false, "1d 01h"},   {3'700, false, "01:01:40"},
        {59, false, "00:59"},        {59, true, "59"},
        {59.6, true, "60"},          {59.6, false, "00:59"},
        {86'399, false, "23:59:59"}, {3'600, false, "01:00:00"},
        {0.5, false, "00:00"},
    };
    for (const Case& c : cases) {
        CountDownSetup s;
        // The label is checked without running a frame, so UpdateTime must write the first text
        // itself.
        s.countDown->UpdateTime(PackedIn(*s.scene.wall, c.seconds), c.secondsOnly);
        EXPECT_EQ(s.label->text, c.shown) << c.seconds << " s, secondsOnly " << c.secondsOnly;
        EXPECT_TRUE(s.countDown->IsTicking());
    }
}

TEST(LumoCountDownTest, TicksEverySecondAndReportsTheTimeoutOnce) {
    CountDownSetup s;
    s.countDown->UpdateTime(PackedIn(*s.scene.wall, 2.5), false);
    EXPECT_EQ(s.label->text, "00:02");
    // After 1.2 s, 1.3 s are left and show as 1. Two more seconds make 3.2 s in all, which is past
    // the 2.5 s end.
    s.scene.Advance(1.2, 72);
    EXPECT_EQ(s.label->text, "00:01");
    s.scene.Advance(2, 120);
    EXPECT_FALSE(s.countDown->IsTicking());
    EXPECT_EQ(s.label->text, "00:00") << "the last text stays";
    EXPECT_EQ(s.timeouts, 1);
    s.scene.Advance(3, 30);
    EXPECT_EQ(s.timeouts, 1);
}

TEST(LumoCountDownTest, APassedOrMissingEndTimesOutWithoutShowingATime) {
    for (bool missing : {true, false}) {
        CountDownSetup s;
        // A packed value of 0 means there is no end time, and it is treated like an end 10 s ago.
        s.countDown->UpdateTime(missing ? 0 : PackedIn(*s.scene.wall, -10), true);
        EXPECT_EQ(s.label->text, "--");
        EXPECT_EQ(s.timeouts, 0) << "posted to the next update";
        s.scene.Frames(1);
        EXPECT_EQ(s.timeouts, 1);
    }
}

TEST(LumoCountDownTest, ATimeoutAfterTheComponentIsGoneIsDropped) {
    CountDownSetup s;
    s.countDown->UpdateTime(PackedIn(*s.scene.wall, -1), false);
    // The timeout is already posted at this point; the node goes before the frame that would
    // deliver it.
    s.countDown->GetNode().DestroyImmediate();
    s.scene.Frames(2);
    EXPECT_EQ(s.timeouts, 0);
}

TEST(LumoCountDownTest, PausedTimeIsAddedToTheEnd) {
    CountDownSetup s;
    s.countDown->UpdateTime(PackedIn(*s.scene.wall, 10), false);
    s.countDown->PauseTimer();
    s.scene.Advance(5, 60);
    EXPECT_EQ(s.label->text, "00:10");
    s.countDown->ResumeTimer();
    // The end has moved by the 5 s pause, so 8.8 s are left and not 3.8 s. The text reads 9
    // because it is renewed once a second, not on every frame.
    s.scene.Advance(1.2, 72);
    EXPECT_EQ(s.label->text, "00:09");
}

// --- Safe areas --------------------------------------------------------------------------

struct ScreenCase {
    // The screen size and unsafeHeight are in pixels; the expected offsets and padding are in
    // canvas units.
    int width, height;
    float unsafeHeight;  // taken off the safe area
    float referenceWidth;
    bool bannerShowing;
    // Meant for a canvas 720 wide, so another width scales it: 100 becomes 100 x 1080 / 720 = 150.
    float bannerHeight;
    // Expected: the safe area's top offset, the banner area's bottom offset, the background's
    // scale and its mask's bottom padding.
    float top, bannerInset, bgScale, bgPadding;
};

// GoogleTest finds this by argument-dependent lookup when it describes a case, so it must stay in
// the namespace of ScreenCase.
void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.width << " x " << c.height << ", unsafe " << c.unsafeHeight << ", banner "
        << (c.bannerShowing ? "shown " : "hidden ") << c.bannerHeight;
}

class SafeAreaTable : public ::testing::TestWithParam<ScreenCase> {
protected:
    // The installed lambdas are shared state and refer to this test's case, so they are removed
    // before another test can call them.
    void TearDown() override { BannerQuery::Reset(); }
};

TEST_P(SafeAreaTable, OffsetsFollowTheScreenAndTheBanner) {
    const ScreenCase& c = GetParam();
    BannerQuery::Install([&] { return c.bannerHeight; }, [&] { return c.bannerShowing; });
    UiKitScene scene(c.width, c.height);
    // The area starts at the bottom edge, so unsafeHeight is lost at the top, like a notch.
    scene.ui.SetSafeArea(engine::Rect{0, 0, static_cast<float>(c.width),
                                      static_cast<float>(c.height) - c.unsafeHeight});
    scene.canvas->GetComponent<engine::CanvasScaler>()->referenceResolution = {c.referenceWidth,
                                                                               1600};
    int changed = 0;
    // Must follow the scene's construction, which clears the bus.
    LumoEventBus::Instance().AddListener<EventID::OnBannerSafeAreaChanged>([&] { ++changed; });

    engine::Node* safe = scene.AddBox("Safe");
    auto* safeArea = safe->AddComponent<LumoSafeArea>();
    engine::Node* banner = scene.AddBox("Banner");
    banner->AddComponent<LumoBannerSafeArea>();
    engine::Node* bg = scene.AddBox("Bg");
    auto* mask = bg->AddComponent<engine::RectMask2D>();
    bg->AddComponent<LumoSceneBg>();
    scene.Frames(2);

    EXPECT_FLOAT_EQ(safeArea->DesignWidth(), c.referenceWidth);
    EXPECT_NEAR(safe->Rect().OffsetMax().y, c.top, 1e-3);
    EXPECT_FLOAT_EQ(safe->Rect().OffsetMax().x, 0);
    EXPECT_NEAR(banner->Rect().OffsetMin().y, c.bannerInset, 1e-3);
    EXPECT_FLOAT_EQ(banner->Rect().OffsetMin().x, 0);
    // One event over two frames, even with the banner hidden and an inset of 0: the first layout
    // is announced and an unchanged one is not.
    EXPECT_EQ(changed, 1);
    EXPECT_NEAR(bg->Rect().localScale.x, c.bgScale, 1e-5);
    EXPECT_NEAR(bg->Rect().localScale.y, c.bgScale, 1e-5);
    EXPECT_NEAR(mask->padding.bottom, c.bgPadding, 1e-3);
    EXPECT_EQ(mask->padding.left + mask->padding.right + mask->padding.top, 0);
}

// The background grows only on screens taller than 20:9: 2520 / 2400 = 1.05 at a width of 1080.
// Growing about the centre pushes 0.05 x 2520 / 2 = 63 pixels below the screen, 42 canvas units,
// so the mask's padding is 42 + 100 = 142 with a banner. With the banner hidden the padding stays
// 0 even at that scale.
INSTANTIATE_TEST_SUITE_P(Screens, SafeAreaTable,
                         ::testing::Values(
                             // 20:9 exactly in single precision: no scaling.
                             ScreenCase{1080, 2400, 0, 720, true, 100, 0, 100, 1, 100},
                             ScreenCase{1080, 2520, 0, 720, true, 100, 0, 100, 1.05f,
                                        0.05f * 2520 * 0.5f * 720 / 1080 + 100},
                             ScreenCase{1080, 2520, 0, 720, false, 100, 0, 0, 1.05f, 0},
                             // A notch of 96 pixels, 64 canvas units at 720 / 1080.
                             ScreenCase{1080, 2400, 96, 720, false, 100, -64, 0, 1, 0},
                             ScreenCase{720, 1600, 120, 720, true, 150, -120, 150, 1, 150},
                             // A canvas laid out 1080 wide takes the banner at that width.
                             ScreenCase{1080, 1920, 0, 1080, true, 100, 0, 150, 1, 150}),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) {
                             // GoogleTest wants unique names of letters, digits and underscores;
                             // the index separates cases that share a screen size.
                             const ScreenCase& c = info.param;
                             return std::to_string(c.width) + "x" + std::to_string(c.height) + "_" +
                                    std::to_string(info.index);
                         });

TEST(LumoBannerSafeAreaTest, FollowsTheBannerWhenItShowsOrHides) {
    bool showing = false;
    // With no height function installed, the query answers with kDefaultHeight.
    BannerQuery::Install({}, [&] { return showing; });
    UiKitScene scene;
    engine::Node* banner = scene.AddBox("Banner");
    banner->AddComponent<LumoBannerSafeArea>();
    scene.Frames(1);
    EXPECT_FLOAT_EQ(banner->Rect().OffsetMin().y, 0);
    showing = true;
    LumoEventBus::DispatchDeferred<EventID::OnBannerAdShownHidden>();
    scene.Frames(1);
    EXPECT_FLOAT_EQ(banner->Rect().OffsetMin().y, BannerQuery::kDefaultHeight);
    // A component that stayed on the bus would be called by the next dispatch after its
    // destruction; the listener count of 0 shows it took itself off.
    banner->DestroyImmediate();
    LumoEventBus::DispatchDeferred<EventID::OnBannerAdShownHidden>();
    scene.Frames(1);
    EXPECT_EQ(LumoEventBus::Instance().ListenerCount(EventID::OnBannerAdShownHidden), 0);
    // The installed lambda refers to the local `showing`, so it must be removed before the test
    // returns.
    BannerQuery::Reset();
}

}  // namespace
}  // namespace quillo
