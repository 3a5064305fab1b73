// The lobby's settings, rating, terms, account deletion and update notice on the whole headless
// app, with the system bridge, the analytics, the restart and the remote values as doubles.
// Pictures of the dialogs are written beside the tests.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "LobbyTestSupport.h"
#include "engine/assets/StreamingAssets.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Text.h"
#include "game/config/AppRestarter.h"
#include "game/config/AppVersion.h"
#include "game/config/DataPath.h"
#include "game/data/AssetDataManager.h"
#include "game/data/LevelProgressManager.h"
#include "game/data/RemoteConfigManager.h"
#include "game/data/SaveFilesGate.h"
#include "game/data/UpgradeConfig.h"
#include "game/data/UserCacheData.h"
#include "game/frame/dialogs/DialogManager.h"
#include "game/frame/events/AnalyticsLogger.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/scenes/SceneLoader.h"
#include "game/frame/startup/LaunchContext.h"
#include "game/frame/startup/StartupServices.h"
#include "game/frame/ui/LumoAudioManager.h"
#include "game/frame/ui/LumoToggle.h"
#include "game/lobby/EntranceInactivityGuide.h"
#include "game/lobby/GameBoardLauncherArgs.h"
#include "game/lobby/LobbySortedAutoPopManager.h"
#include "game/lobby/settings/DlgDeleteAccount.h"
#include "game/lobby/settings/DlgLobbySettings.h"
#include "game/lobby/settings/DlgNoticeUpgrade.h"
#include "game/lobby/settings/DlgRateUs.h"
#include "game/lobby/settings/DlgTermsAndPrivacy.h"
#include "game/lobby/settings/LinkSettings.h"
#include "game/lobby/settings/RateUsStar.h"
#include "game/lobby/settings/VersionUpgradeManager.h"
#include "game/rummy/GameModel.h"
#include "game/rummy/GameRuntime.h"
#include "game/services/InterstitialAdBehaviour.h"
#include "platform/MainThreadExecutor.h"
#include "platform/doubles/AnalyticsDouble.h"
#include "platform/doubles/OsBridgeDouble.h"
#include "platform/doubles/RemoteConfigDouble.h"
#include "platform/doubles/RestarterDouble.h"

namespace quillo::testing {
namespace {

// The first tests call the upgrade and link parsers directly; the later ones use a fixture that
// starts the app on a temporary folder, swaps in the doubles once start-up is over and enters an
// idle lobby. A test then taps nodes, lets app time pass and reads what the doubles recorded.
// Those records outlive RestartApp, so tests compare with an earlier count, clear them or expect
// the whole list. Remote values reach the app through FetchUpgradeConfig, whose result feeds both
// the notice dialog and the lobby's queue. The constant below is TestLinks' details address
// followed by its package id, and must change with them.
const std::string kStorePage = "https://store.test/details?id=test.quillo";

LinkSettings TestLinks() {
    LinkSettings links;
    links.supportEmail = "help@quillo.test";
    links.socialAppLink = "https://app.social.test/quillo";
    links.socialWebUrl = "https://www.social.test/quillo";
    links.socialPackageName = "test.social";
    links.termsOfUseUrl = "https://quillo.test/terms";
    links.privacyPolicyUrl = "https://quillo.test/privacy";
    links.storeAppDetailsUrl = "https://store.test/details?id=";
    links.storePackageId = "test.quillo";
    return links;
}

// Builds one entry as JSON text. The members are pasted in as raw JSON, so a caller can give a
// member a wrong type: Entry("1.2", "\"Force\": 1") gives {"Version": "1.2", "Force": 1}. Nothing
// is escaped.
std::string Entry(const std::string& version, const std::string& members) {
    return R"({"Version": ")" + version + "\"" + (members.empty() ? "" : ", " + members) + "}";
}
// Joins the entries unchecked, so a test can slip in a text such as 3 where an object belongs. An
// empty list gives an empty array, which is still valid JSON.
std::string Versions(const std::vector<std::string>& entries) {
    std::string list;
    for (const std::string& e : entries) list += (list.empty() ? "" : ", ") + e;
    return R"({"Versions": [)" + list + "]}";
}
// The version the entries must match. The tests use 0.0.1 as some other version, so they rely on
// the app's own version being different.
const std::string kApp = AppVersion::ApplicationVersion();

// The result is nested: the outer value is missing when the text is malformed, the inner one when
// the text is sound but names no entry for this version. The table keeps the two apart, because
// only the first counts as an error.
TEST(UpgradeEntryTest, TheFirstEntryOfTheRunningVersionWithLenientMembers) {
    struct Case {
        const char* what;
        std::string text;
        bool error;
        bool found;
        bool upgrade;
        bool force;
        // Empty both when the entry has no Info and when its Info is not a text, as with the 7 in
        // the table.
        std::optional<std::string> info;
    };
    // The walk stops at the first match. With the running version first and a bare 3 behind it,
    // the 3 is never reached and the read succeeds; with the 3 in front, the same kind of list is
    // an error. Wrong types in Upgrade, Force or Info only fall back to false or nothing, while a
    // wrong type in Version fails the read.
    const Case cases[] = {
        {"no entry for this version",
         Versions({Entry("0.0.1", R"("Upgrade": true)")}),
         false,
         false,
         false,
         false,
         {}},
        {"upgrade, not forced", Versions({Entry(kApp, R"("Upgrade": true, "Info": "Hi")")}), false,
         true, true, false, "Hi"},
        {"the first of two",
         Versions({Entry(kApp, R"("Force": true)"), Entry(kApp, R"("Upgrade": true)")}),
         false,
         true,
         false,
         true,
         {}},
        {"wrong member types",
         Versions({Entry(kApp, R"("Upgrade": "yes", "Force": 1, "Info": 7)")}),
         false,
         true,
         false,
         false,
         {}},
        {"a match ends the walk before a bad entry",
         R"({"Versions": [)" + Entry(kApp, R"("Upgrade": true)") + ", 3]}",
         false,
         true,
         true,
         false,
         {}},
        {"not JSON", "{\"Versions\": [", true, false, false, false, {}},
        {"not an object", "[1]", true, false, false, false, {}},
        {"no Versions", "{}", true, false, false, false, {}},
        {"Versions not an array", R"({"Versions": {}})", true, false, false, false, {}},
        {"an entry not an object", Versions({"3", Entry(kApp, "")}), true, false, false, false, {}},
        {"a Version not a text",
         Versions({R"({"Version": 1})", Entry(kApp, "")}),
         true,
         false,
         false,
         false,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto read = SelectUpgradeEntry(c.text, kApp);
        ASSERT_EQ(!read.has_value(), c.error);
        // An error row ends here, since there is no outer value to look into; a row without an
        // entry ends two lines on for the same reason.
        if (c.error) continue;
        ASSERT_EQ(read->has_value(), c.found);
        if (!c.found) continue;
        EXPECT_EQ((*read)->upgrade, c.upgrade);
        EXPECT_EQ((*read)->force, c.force);
        EXPECT_EQ((*read)->info, c.info);
    }
}

// Missing members are accepted and stay empty, but a member or section of the wrong type fails the
// whole read. The error names the member by its dotted path, so that a bad settings file can be
// mended from the message alone.
TEST(LinkSettingsTest, ReadsTheAddressesAndNamesAWrongMember) {
    const auto read = ParseLinkSettings(R"({"supportEmail": "a@b.test",
        "social": {"packageName": "p"}, "store": {"appDetailsUrl": "https://s.test/?id=",
        "packageId": "q"}})");
    ASSERT_TRUE(read) << read.error().message;
    EXPECT_EQ(read->supportEmail, "a@b.test");
    EXPECT_EQ(read->socialPackageName, "p");
    EXPECT_TRUE(read->termsOfUseUrl.empty());
    EXPECT_EQ(read->StorePageUrl(), "https://s.test/?id=q");
    // Without any settings the store page is an empty text.
    EXPECT_EQ(LinkSettings{}.StorePageUrl(), "");

    const auto wrong = ParseLinkSettings(R"({"legal": {"termsOfUseUrl": 5}})");
    ASSERT_FALSE(wrong);
    EXPECT_NE(wrong.error().message.find("legal.termsOfUseUrl"), std::string::npos);
    EXPECT_FALSE(ParseLinkSettings(R"({"store": "x"})"));
    EXPECT_FALSE(ParseLinkSettings("not json"));
}

TEST(LinkSettingsTest, TheShippedFileNamesEveryAddressAndTheSystemWouldOpenEach) {
    // The shipped file is looked up below the build folder, so this has to come before
    // ReadShipped.
    engine::StreamingAssets::Initialize(QUILLO_BINARY_DIR);
    const LinkSettings shipped = LinkSettings::ReadShipped();
    // Checked apart from the loop: an empty mail address would be hidden there behind its
    // "mailto:" prefix, and the package name is no address at all.
    ASSERT_FALSE(shipped.supportEmail.empty());
    ASSERT_FALSE(shipped.socialPackageName.empty());
    for (const std::string& url :
         {"mailto:" + shipped.supportEmail, shipped.socialAppLink, shipped.socialWebUrl,
          shipped.termsOfUseUrl, shipped.privacyPolicyUrl, shipped.StorePageUrl()}) {
        EXPECT_TRUE(platform::CheckOpenableUrl(url)) << "\"" << url << "\"";
    }
}

// The app with the doubles put in place of the system bridge, the analytics and the restart, on
// a data folder of the test's own, so that a second app can start on it as a restart would.
class SettingsTest : public ::testing::Test {
protected:
    // Every test runs in a process of its own (as CTest runs them), so that the process-wide
    // stores are made for this test's folder.
    explicit SettingsTest(bool draw = false) : draw_(draw) {
        // mkdtemp replaces the six X in place, so the pattern has to be a writable string of our
        // own and holds the real folder name afterwards.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quillo-settings-XXXXXX").string();
        // GoogleTest's ASSERT macros cannot be used in a constructor, hence the plain failure
        // here.
        if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no temporary folder";
        folder_ = pattern;
        // Registered before the app starts, so that the message of the start-up fetch cannot be
        // missed. The callback holds this fixture and has to be removed before the fixture goes.
        logListener_ = engine::AddLogListener([this](const std::string& message, engine::LogType) {
            if (message.starts_with("remote config:")) fileFetched_ = true;
        });
        StartApp();
    }
    // Kept out of the constructor, where a fatal assertion is not possible. When this one fails,
    // GoogleTest skips the test's body.
    void SetUp() override { ASSERT_TRUE(EnterIdleLobby(*app_)); }

    // The app goes first, while the doubles it uses are still alive. Then the process-wide state
    // is put back: the log listener, the restarter, the analytics switch and the gate, which a
    // deletion may have left shut. The folder is removed last, with the overload that reports
    // through an error code, because an exception leaving a destructor would end the process.
    ~SettingsTest() override {
        StopApp();
        engine::RemoveLogListener(logListener_);
        AppRestarter::SetRestarter(nullptr);
        AnalyticsLogger::enabled = analyticsWere_;
        SaveFilesGate::Open();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    // Starts an app on the test's folder and swaps the services only after the first scene is up,
    // so events of the start-up do not reach the analytics double. An assertion that fails here
    // returns from this method only; during construction it also makes GoogleTest skip SetUp and
    // the body, so the members not yet made are not used.
    void StartApp() {
        // On a restart the flag is still true from the run before; without this reset the wait
        // below would end at once.
        fileFetched_ = false;
        app_ = std::make_unique<TableApp>(TableApp::Options{.draw = draw_, .dataDir = folder_});
        ASSERT_TRUE(app_->WaitForFirstScene());
        // The start-up's own fetch is let through first, so that it does not reach the double.
        ASSERT_TRUE(app_->RunUntilRealTime([this] { return fileFetched_.load(); }, 10));
        // Leaves work that the start-up fetch has queued a few frames to run before the remote
        // service is replaced.
        app_->RunFor(3 * TableApp::kFrame);
        // A reference, so the assignments change the services the running app looks up, not a
        // copy.
        StartupServices& services = LaunchContext::Instance().Services();
        services.osBridge = bridge_;
        services.analytics = analytics_;
        AnalyticsLogger::enabled = true;
        AppRestarter::SetRestarter(restarter_);
        LinkSettings::Install(TestLinks());
        // The remote double answers through the app's own queue, so a fetch has no effect until
        // the app runs some frames. Both are made anew for each app, because the queue belongs to
        // it.
        executor_ = std::make_unique<platform::MainThreadExecutor>(app_->Host().Queue());
        remote_ = std::make_shared<platform::RemoteConfigDouble>(*executor_);
        RemoteConfigManager::Instance().SetService(remote_);
    }
    // The manager gives up the remote double before the app goes, and the double goes before the
    // executor it was built on. The bridge, restarter and analytics doubles stay, with what they
    // have recorded.
    void StopApp() {
        RemoteConfigManager::Instance().SetService(nullptr);
        app_.reset();
        remote_.reset();
        executor_.reset();
    }
    // The same data folder under a new app, as after a restart: the stores that can be made
    // anew read their files again, as a new process would.
    void RestartApp() {
        // The order matters: the old app is gone before the gate opens, so nothing it does while
        // ending can write saves past a shut gate, and the stores are dropped before the new app
        // starts, so that it reads the files and not the old run's memory.
        StopApp();
        SaveFilesGate::Open();
        UserCacheData::ResetInstance();
        LevelProgressManager::ResetInstance();
        StartApp();
    }

    // A successful fetch that finds "UpgradeConfig" (or none) on the server.
    void FetchUpgradeConfig(const std::optional<std::string>& text) {
        if (text) {
            remote_->SetServerValue("UpgradeConfig", *text);
        } else {
            remote_->RemoveServerValue("UpgradeConfig");
        }
        RemoteConfigManager::Instance().FetchAsync();
        // The fetch is answered on the app's queue, and these frames let the answer arrive and its
        // listeners run.
        app_->RunFor(3 * TableApp::kFrame);
    }

    // Valid only while an app runs, since the manager's instance is dereferenced unchecked.
    static DialogManager& Dialogs() { return *DialogManager::Instance(); }
    template <class T>
    T* Open() {
        // The cast gives null when no dialog of this type came up. The 0.6 s let it finish
        // opening. The pointer is good only as long as the dialog lives; a test that closes it
        // keeps a Handle instead.
        auto* dialog = dynamic_cast<T*>(Dialogs().OpenDialog<T>(nullptr, DialogPriority::Low));
        app_->RunFor(0.6);
        return dialog;
    }
    // A tap on the node, handled before this returns.
    bool TapNow(engine::Node* node) {
        // A missing node counts as a missed tap, so a lookup that finds nothing fails the caller's
        // ASSERT_TRUE instead of crashing.
        if (!node) return false;
        // The tap takes a path below the root, so the first part is cut off: "Root/Panel/Button"
        // becomes "Panel/Button". A node that is itself a root has no slash and cannot be tapped.
        const std::string path = node->Path();
        const auto slash = path.find('/');
        return slash != std::string::npos && app_->Events().Tap(path.substr(slash + 1));
    }
    // A button pressed again within 0.5 s is held back: taps leave that much time.
    bool Tap(engine::Node* node) {
        const bool hit = TapNow(node);
        app_->RunFor(0.6);
        return hit;
    }
    // Finds the child by name. A null dialog or an unknown name gives false.
    bool Tap(DialogBehaviour* dialog, std::string_view child) {
        return dialog && Tap(FindInSubtree(dialog->GetNode(), child));
    }
    // The 0.1 s are enough for the key to be handled but not for a closing animation to be relied
    // on, so tests follow this with Gone.
    void PressBack() {
        app_->Events().PressBack();
        app_->RunFor(0.1);
    }
    // Static, so that the lambdas given to RunUntil can call it without capturing the fixture.
    template <class T>
    static bool IsOpen() {
        return Dialogs().DialogAlreadyOpened<T>() != nullptr;
    }
    // Closed and gone, its close animation played.
    bool Gone(const engine::Handle<DialogBehaviour>& dialog) {
        // The handle turns null once the dialog is destroyed, which a raw pointer could not tell.
        // Running out of the 3 s gives false.
        return app_->RunUntil([&] { return !dialog.Get(); }, 3);
    }
    std::vector<std::string> Events() const { return analytics_->EventNames(); }
    int CountEvent(std::string_view name) const {
        int n = 0;
        for (const std::string& e : Events()) n += e == name;
        return n;
    }

    bool draw_;
    // Shared by the apps of one test and removed only in the destructor, which is what lets
    // RestartApp find the earlier saves.
    std::filesystem::path folder_;
    engine::LogListenerId logListener_ = 0;
    // Atomic, because the log callback sets it and may run on another thread than the one that
    // waits for it.
    std::atomic<bool> fileFetched_{false};
    std::unique_ptr<TableApp> app_;
    std::unique_ptr<platform::MainThreadExecutor> executor_;
    std::shared_ptr<platform::RemoteConfigDouble> remote_;
    std::shared_ptr<platform::OsBridgeDouble> bridge_ =
        std::make_shared<platform::OsBridgeDouble>();
    std::shared_ptr<platform::RestarterDouble> restarter_ =
        std::make_shared<platform::RestarterDouble>();
    // Has to stay above the analytics double, which is built on it and must be destroyed before
    // it.
    platform::InlineExecutor inline_;
    std::shared_ptr<platform::AnalyticsDouble> analytics_ =
        std::make_shared<platform::AnalyticsDouble>(inline_);
    // Initialised before the constructor's body runs, so it holds the switch as it was before
    // StartApp turned it on.
    bool analyticsWere_ = AnalyticsLogger::enabled;
};

TEST_F(SettingsTest, TheTopBarsSettingButtonOpensTheSettingsOnceItsInterstitialCloses) {
    engine::Node* button = FindInSubtree(LobbyScene::Instance()->GetNode(), "ImageSetting");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->ActiveInHierarchy());
    // TapNow and not Tap: Tap would let 0.6 s pass, in which the placement could answer and the
    // check for a pending callback would see nothing.
    ASSERT_TRUE(TapNow(button));
    InterstitialAdBehaviour* ads = InterstitialAdBehaviour::Instance();
    // The placement may also answer at once or be absent; then only the opening itself is checked.
    if (ads && ads->HasPendingCallback(InterstitialScene::LobbySettingStart)) {
        EXPECT_FALSE(IsOpen<DlgLobbySettings>()) << "opens only once the placement has answered";
    }
    EXPECT_TRUE(app_->RunUntil([] { return IsOpen<DlgLobbySettings>(); }, 10));
}

TEST_F(SettingsTest, TheSwitchOpensAsStoredSilentlyAndEachChangeSendsOneEvent) {
    // The event carries "muted", the opposite of the switch. It is delivered in the 0.05 s below,
    // before the listener exists, so the list holds only what the dialog itself sends.
    LumoEventBus::DispatchDeferred<EventID::OnSoundSettingChanged>(true);
    app_->RunFor(0.05);
    std::vector<bool> sent;
    auto listener = LumoEventBus::Instance().AddListener<EventID::OnSoundSettingChanged>(
        [&](bool muted) { sent.push_back(muted); });
    auto* dialog = Open<DlgLobbySettings>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->SoundToggle()->IsOn());
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(dialog->VersionText()->text, AppVersion::GetFullVersion());

    // From muted, the first tap turns the switch on and sends false; the second turns it off and
    // sends true.
    ASSERT_TRUE(Tap(&dialog->SoundToggle()->GetNode()));
    EXPECT_EQ(sent, std::vector<bool>{false});
    EXPECT_FALSE(LumoAudioManager::Instance()->IsSoundMute());
    ASSERT_TRUE(Tap(&dialog->SoundToggle()->GetNode()));
    EXPECT_EQ(sent, (std::vector<bool>{false, true}));
    // The listener writes to a local list, so it has to go before that list does.
    listener->Unregister();
}

TEST_F(SettingsTest, FeedbackMailGoesToSupportWithTheDeviceAndAFailureShowsNothing) {
    std::vector<std::string> toasts;
    auto listener = LumoEventBus::Instance().AddListener<EventID::OnShowToast>(
        [&](const std::string& text, float, float) { toasts.push_back(text); });
    bridge_->SetDeviceName("Pixel 7");
    auto* dialog = Open<DlgLobbySettings>();
    ASSERT_TRUE(Tap(dialog, "ContactButton"));
    ASSERT_EQ(bridge_->Mails().size(), 1u);
    EXPECT_EQ(bridge_->Mails()[0].to, "help@quillo.test");
    // The subject is the device's name followed by a fixed ending.
    EXPECT_EQ(bridge_->Mails()[0].subject, "Pixel 7 :Quillo Feedback");
    EXPECT_EQ(bridge_->Mails()[0].body, "");

    // The two failing ways in turn: first the system refuses the mail, then the failure is lifted
    // and the support address is emptied, so that the missing address alone has to stop the
    // second. The count stays at the one mail sent before.
    bridge_->SetFailure(platform::Error{"no mail program"});
    ASSERT_TRUE(Tap(dialog, "ContactButton"));
    bridge_->SetFailure(std::nullopt);
    LinkSettings links = TestLinks();
    links.supportEmail.clear();
    LinkSettings::Install(links);
    ASSERT_TRUE(Tap(dialog, "ContactButton"));
    EXPECT_EQ(bridge_->Mails().size(), 1u);
    EXPECT_TRUE(toasts.empty());
    EXPECT_TRUE(IsOpen<DlgLobbySettings>());
    listener->Unregister();
}

TEST_F(SettingsTest, FollowOpensTheAppLinkOnlyForTheExactPackage) {
    struct Case {
        std::vector<std::string> installed;
        std::string opened;
    };
    // The second row has names just longer and just shorter than the wanted one, so a match by
    // prefix or by part would open the app link and fail.
    const Case cases[] = {
        {{"other", "test.social"}, "https://app.social.test/quillo"},
        {{"test.social.lite", "test.socia"}, "https://www.social.test/quillo"},
        {{}, "https://www.social.test/quillo"},
    };
    auto* dialog = Open<DlgLobbySettings>();
    for (const Case& c : cases) {
        bridge_->SetInstalledPackages(c.installed);
        const std::size_t before = bridge_->OpenedUrls().size();
        ASSERT_TRUE(Tap(dialog, "FollowButton"));
        ASSERT_EQ(bridge_->OpenedUrls().size(), before + 1);
        EXPECT_EQ(bridge_->OpenedUrls().back(), c.opened);
    }
    // A configured address the system must not open is refused, and so is a missing one.
    LinkSettings links = TestLinks();
    links.socialWebUrl = "http://www.social.test/quillo";
    LinkSettings::Install(links);
    // Without the package the button falls back to the web address, which is the one spoiled here:
    // first by plain http, then by being empty.
    bridge_->SetInstalledPackages({});
    const std::size_t before = bridge_->OpenedUrls().size();
    ASSERT_TRUE(Tap(dialog, "FollowButton"));
    links.socialWebUrl.clear();
    LinkSettings::Install(links);
    ASSERT_TRUE(Tap(dialog, "FollowButton"));
    EXPECT_EQ(bridge_->OpenedUrls().size(), before);
    EXPECT_TRUE(IsOpen<DlgLobbySettings>());
}

TEST_F(SettingsTest, ClosingWaitsForTheLobbySettingEndInterstitial) {
    for (bool backKey : {false, true}) {
        auto* dialog = Open<DlgLobbySettings>();
        ASSERT_NE(dialog, nullptr);
        if (backKey) {
            // Pressed directly, because the fixture's PressBack would let 0.1 s pass. A single
            // frame handles the input, so that the state between the request and the answer of the
            // placement can still be seen.
            app_->Events().PressBack();
        } else {
            ASSERT_TRUE(TapNow(&dialog->CloseButton()->GetNode()));
        }
        app_->Host().Step(TableApp::kFrame);
        EXPECT_TRUE(dialog->CloseRequested());
        InterstitialAdBehaviour* ads = InterstitialAdBehaviour::Instance();
        if (ads && ads->HasPendingCallback(InterstitialScene::LobbySettingEnd)) {
            EXPECT_FALSE(dialog->IsClosing()) << "closes only once the placement has answered";
        }
        // Also makes the second pass begin with no settings dialog open.
        EXPECT_TRUE(app_->RunUntil([] { return !IsOpen<DlgLobbySettings>(); }, 10));
    }
}

TEST_F(SettingsTest, RatingLogsTheStarsAndOnlyFiveOpensTheStorePage) {
    struct Case {
        const char* what;
        std::vector<int> stars;  // pressed in order, 0 to 4
        bool submit;
        bool back;
        std::optional<std::string> event;
        // How many addresses this case adds to the opened ones, not the total.
        std::size_t storePages;
    };
    // Stars count from 0 here and from 1 in the event, so {2} logs three stars. For {3, 1} the
    // fourth star fills 0 to 3, the second then empties 2 and 3 again, and Submit logs two: the
    // last press counts, not the highest. Leaving by the back key logs nothing.
    const Case cases[] = {
        {"star 3, then Submit", {2}, true, false, "RateUs_3_Star", 0},
        {"star 5, pressed twice", {4, 4}, false, false, "RateUs_5_Star", 1},
        {"a lower star after a higher one", {3, 1}, true, false, "RateUs_2_Star", 0},
        {"Submit without a star", {}, true, false, "RateUs_0_Star", 0},
        {"the back key", {1}, false, true, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The events are compared as a whole list below, so those of the case before have to go.
        analytics_->Clear();
        const std::size_t pages = bridge_->OpenedUrls().size();
        auto* dialog = Open<DlgRateUs>();
        ASSERT_NE(dialog, nullptr);
        const engine::Handle<DialogBehaviour> live(dialog);
        for (int k : c.stars) {
            // The fifth star submits by itself, and after the 0.6 s of a tap the dialog may be
            // gone. This stops the second press from touching a dead pointer; should the dialog
            // still be open, that press must not log or open the page again.
            if (!IsOpen<DlgRateUs>()) break;
            ASSERT_TRUE(Tap(&dialog->Star(k)->Button()->GetNode()));
            // The fill is not checked after the fifth star, since the dialog may already be
            // destroyed.
            if (k == 4) continue;
            for (int j = 0; j < DlgRateUs::kStarCount; ++j)
                EXPECT_EQ(dialog->Star(j)->IsFull(), j <= k) << "star " << j;
        }
        if (c.submit) {
            ASSERT_TRUE(Tap(dialog, "SubmitButton"));
        }
        if (c.back) PressBack();
        EXPECT_TRUE(Gone(live));
        if (c.event) {
            EXPECT_EQ(Events(), std::vector<std::string>{*c.event});
        } else {
            EXPECT_TRUE(Events().empty());
        }
        ASSERT_EQ(bridge_->OpenedUrls().size(), pages + c.storePages);
        if (c.storePages) {
            EXPECT_EQ(bridge_->OpenedUrls().back(), kStorePage);
        }
    }
}

TEST_F(SettingsTest, TermsOpenBothPagesAndTheDeletionQuestionWhichCancelAndBackClose) {
    auto* settings = Open<DlgLobbySettings>();
    ASSERT_TRUE(Tap(settings, "TmpTermsAndPrivacy"));
    app_->RunFor(0.5);
    auto* terms = Dialogs().DialogAlreadyOpened<DlgTermsAndPrivacy>();
    ASSERT_NE(terms, nullptr);
    ASSERT_TRUE(Tap(terms, "TmpTermsOfUse"));
    ASSERT_TRUE(Tap(terms, "TmpPrivacyPolicy"));
    EXPECT_EQ(bridge_->OpenedUrls(), (std::vector<std::string>{"https://quillo.test/terms",
                                                               "https://quillo.test/privacy"}));

    // Both ways out of the question must leave the terms open beneath it, so the same terms dialog
    // serves both passes.
    for (bool backKey : {false, true}) {
        ASSERT_TRUE(Tap(terms, "TmpDeleteAccount"));
        app_->RunFor(0.5);
        auto* question = Dialogs().DialogAlreadyOpened<DlgDeleteAccount>();
        ASSERT_NE(question, nullptr);
        const engine::Handle<DialogBehaviour> live(question);
        if (backKey) {
            PressBack();
        } else {
            ASSERT_TRUE(Tap(question, "CancelButton"));
        }
        EXPECT_TRUE(Gone(live));
        EXPECT_TRUE(IsOpen<DlgTermsAndPrivacy>());
    }
    // Neither way of declining may have restarted the app or touched the saves.
    EXPECT_EQ(restarter_->Restarts(), 0);
    EXPECT_TRUE(std::filesystem::exists(DataPath::Root() / "Data"));
    const engine::Handle<DialogBehaviour> live(terms);
    // The back key closes only the dialog on top, so the settings beneath must still be there.
    PressBack();
    EXPECT_TRUE(Gone(live));
    EXPECT_TRUE(IsOpen<DlgLobbySettings>());
}

TEST_F(SettingsTest, DeletionRemovesOnlyTheSaveFilesRestartsAndTheNextStartIsAFirstStart) {
    LevelProgressManager& progress = LevelProgressManager::Instance();
    // Gives the old run progress that a first start would not have; the total of 0 after the
    // restart shows that it is gone.
    progress.SetCurLevel(0);
    progress.LevelPassed(3);
    LumoEventBus::DispatchDeferred<EventID::OnSoundSettingChanged>(true);
    app_->RunFor(0.1);
    const std::filesystem::path root = app_->DataDir();
    // A file that no store of the app knows, to show that the deletion keeps to the Data folder.
    std::ofstream(root / "outside.txt") << "kept";
    ASSERT_TRUE(std::filesystem::exists(root / "Data"));
    // The names are taken before the deletion, so that each of them can be looked for afterwards.
    std::set<std::string> outside;
    for (const auto& entry : std::filesystem::directory_iterator(root))
        if (entry.path().filename() != "Data") outside.insert(entry.path().filename().string());

    auto* question = Open<DlgDeleteAccount>();
    ASSERT_TRUE(Tap(question, "ContinueButton"));
    EXPECT_FALSE(std::filesystem::exists(root / "Data"));
    EXPECT_EQ(CountEvent("AccountDeleted"), 1);
    EXPECT_EQ(restarter_->Restarts(), 1);
    // Nothing of the old run writes its state back.
    app_->RunFor(1);
    EXPECT_FALSE(std::filesystem::exists(root / "Data"));
    for (const std::string& name : outside)
        EXPECT_TRUE(std::filesystem::exists(root / name)) << name;

    // The restarter double only counts the request, so the new run is started by hand on the same
    // folder. With no saves it goes straight to a level on the board instead of the lobby.
    RestartApp();
    EXPECT_EQ(SceneLoader::Instance()->CurrentScene(), SceneID::SceneGame);
    ASSERT_TRUE(app_->RunUntil([] { return GameRuntime::CurrentModel() != nullptr; }, 5));
    const auto& args = GameRuntime::CurrentModel()->gameBoardLauncherArgs;
    ASSERT_NE(args, nullptr);
    EXPECT_EQ(args->gameMode, GameMode::Level);
    EXPECT_EQ(LevelProgressManager::Instance().GetTotalPassed(), 0);
    EXPECT_TRUE(LumoAudioManager::Instance()->IsSoundMute()) << "the engine's preferences stay";
}

TEST_F(SettingsTest, ADeletionWhoseRestartFailsEndsTheApp) {
    restarter_->SetFailure(platform::Error{"exec failed"});
    auto* question = Open<DlgDeleteAccount>();
    ASSERT_TRUE(Tap(question, "ContinueButton"));
    // The double counts a failed attempt too, and the event is logged although the restart fails.
    EXPECT_EQ(restarter_->Restarts(), 1);
    EXPECT_EQ(CountEvent("AccountDeleted"), 1);
    EXPECT_TRUE(app_->Host().QuitRequested()) << "a run without saves must not go on";
}

TEST_F(SettingsTest, ARefusedDeletionSaysSoAndChangesNothing) {
    std::vector<std::string> toasts;
    auto listener = LumoEventBus::Instance().AddListener<EventID::OnShowToast>(
        [&](const std::string& text, float, float) { toasts.push_back(text); });
    auto* question = Open<DlgDeleteAccount>();
    const std::filesystem::path root = DataPath::Root();
    // A data folder named while the working folder is gone cannot be made absolute.
    const std::filesystem::path working = std::filesystem::current_path();
    // The working folder is moved into a new folder and that folder removed from under it. The
    // relative root is set in this state, and the old working folder is put back at once, as the
    // rest of the test needs it.
    const std::filesystem::path gone = root / "gone";
    std::filesystem::create_directory(gone);
    std::filesystem::current_path(gone);
    std::filesystem::remove(gone);
    DataPath::SetRoot("relative");
    std::filesystem::current_path(working);
    // Makes sure the root really stayed relative; otherwise the tap would start a real deletion.
    ASSERT_TRUE(DataPath::Root().is_relative());
    const bool tapped = Tap(question, "ContinueButton");
    // The root is restored before the tap's result is asserted, so that a missed tap does not
    // leave the relative root in place.
    DataPath::SetRoot(root);
    ASSERT_TRUE(tapped);
    EXPECT_EQ(toasts, std::vector<std::string>{std::string(DlgDeleteAccount::kRefusedToast)});
    EXPECT_EQ(CountEvent("AccountDeleted"), 0);
    EXPECT_EQ(restarter_->Restarts(), 0);
    // The gate must still be open, or the app would go on without being able to save.
    EXPECT_TRUE(SaveFilesGate::WritesAllowed());
    EXPECT_TRUE(std::filesystem::exists(root / "Data"));
    EXPECT_TRUE(IsOpen<DlgDeleteAccount>());
    listener->Unregister();
}

// The update notice through the lobby's queue.
class UpgradeNoticeTest : public SettingsTest {
protected:
    // A new lobby whose queue has had the time to open what it holds.
    DlgNoticeUpgrade* EnterAndSeeNotice() {
        EXPECT_TRUE(EnterLobby(*app_));
        EXPECT_TRUE(app_->RunUntil(AtAutoPop, 3));
        app_->RunFor(0.8);
        return Dialogs().DialogAlreadyOpened<DlgNoticeUpgrade>();
    }
    // Closes through the manager, since a forced notice offers the player no way to close it.
    void CloseNotice() {
        Dialogs().CloseDialog<DlgNoticeUpgrade>();
        app_->RunFor(0.05);
    }
};

TEST_F(UpgradeNoticeTest, AnUnforcedNoticeShowsOnceForTheVersionAlsoAfterARestart) {
    // The forced entry comes first but belongs to another version; were it chosen, the text and
    // the visible close button checked below would not fit.
    const std::string config = Versions(
        {Entry("0.0.1", R"("Force": true)"), Entry(kApp, R"("Upgrade": true, "Info": "Get 2.0")")});
    // Before the fetch, this lobby's fill found nothing; the fetch queues the notice here.
    EXPECT_FALSE(VersionUpgradeManager::Instance().ShouldShowUpgradeNotice());
    FetchUpgradeConfig(config);
    ASSERT_TRUE(app_->RunUntil([] { return IsOpen<DlgNoticeUpgrade>(); }, 3));
    app_->RunFor(0.6);
    DlgNoticeUpgrade* notice = Dialogs().DialogAlreadyOpened<DlgNoticeUpgrade>();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->InfoText()->text, "Get 2.0");
    EXPECT_TRUE(notice->CloseButton()->GetNode().ActiveSelf());
    // The version is stored once the notice has shown, and this is what keeps it from showing
    // again.
    EXPECT_EQ(UserCacheData::Instance().GetUpgradeVersion(), kApp);
    ASSERT_TRUE(Tap(notice, "BtnUpgrade"));
    EXPECT_EQ(bridge_->OpenedUrls(), std::vector<std::string>{kStorePage});
    EXPECT_TRUE(IsOpen<DlgNoticeUpgrade>()) << "the store page leaves the notice open";
    CloseNotice();

    EXPECT_EQ(EnterAndSeeNotice(), nullptr);
    // The new run reads that stored version from its file and fetches the same value again, so the
    // silence comes from the save and not from memory.
    RestartApp();
    FetchUpgradeConfig(config);
    EXPECT_EQ(EnterAndSeeNotice(), nullptr);
}

TEST_F(UpgradeNoticeTest, AForcedNoticeShowsAtEveryEntryAndCannotBeDismissed) {
    FetchUpgradeConfig(Versions({Entry(kApp, R"("Force": true)")}));
    // Twice, because a forced notice must not be held back by having been shown, unlike an
    // unforced one.
    for (int entry = 0; entry < 2; ++entry) {
        DlgNoticeUpgrade* notice = EnterAndSeeNotice();
        ASSERT_NE(notice, nullptr) << "entry " << entry;
        EXPECT_FALSE(notice->CloseButton()->GetNode().ActiveSelf());
        EXPECT_EQ(notice->InfoText()->text,
                  "A new version of Quillo is ready.\nUpdate now for the "
                  "latest\ntables and fixes!")
            << "without an Info the template's text stays";
        // Half a second more than the key needs, so that a closing animation would have had time
        // to end.
        PressBack();
        app_->RunFor(0.5);
        EXPECT_TRUE(IsOpen<DlgNoticeUpgrade>());
        CloseNotice();
    }
}

TEST_F(UpgradeNoticeTest, AFetchThatEndsAfterTheFillStillShowsTheNoticeAtThisEntry) {
    ASSERT_EQ(EnterAndSeeNotice(), nullptr);
    FetchUpgradeConfig(Versions({Entry(kApp, R"("Force": true)")}));
    ASSERT_TRUE(app_->RunUntil([] { return IsOpen<DlgNoticeUpgrade>(); }, 3));
    // A second fetch with the same value while the notice is open; it must not leave another one
    // waiting in the queue for after this one closes.
    FetchUpgradeConfig(Versions({Entry(kApp, R"("Force": true)")}));
    app_->RunFor(1);
    EXPECT_EQ(LobbyScene::Instance()->AutoPop()->GetAutoPopDialogCount<DlgNoticeUpgrade>(), 0)
        << "an open notice is not queued again";
}

TEST_F(UpgradeNoticeTest, EachFetchReReadsAndABadValueKeepsTheEarlierSelection) {
    VersionUpgradeManager& upgrade = VersionUpgradeManager::Instance();
    struct Step {
        const char* what;
        std::optional<std::string> value;
        bool upgrade;
        bool force;
    };
    // The rows build on each other, so their order matters. The forced entry sets force, and the
    // next three rows, two bad values and a missing one, must leave it true. A readable entry then
    // replaces the whole selection: with wrong types both flags drop to false, though upgrade was
    // true just before.
    const Step steps[] = {
        {"no value", std::nullopt, false, false},
        {"no entry for this version", Versions({Entry("0.0.1", R"("Upgrade": true)")}), false,
         false},
        {"forced", Versions({Entry(kApp, R"("Force": true)")}), false, true},
        {"bad JSON", "{\"Versions\": [", false, true},
        {"a Version that is not a text", Versions({R"({"Version": 2})"}), false, true},
        {"no value again", std::nullopt, false, true},
        {"another entry for this version", Versions({Entry(kApp, R"("Upgrade": true)")}), true,
         false},
        {"wrong types", Versions({Entry(kApp, R"("Upgrade": 1, "Force": "true")")}), false, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        FetchUpgradeConfig(step.value);
        EXPECT_EQ(upgrade.IsUpgrade(), step.upgrade);
        EXPECT_EQ(upgrade.IsForce(), step.force);
    }
    // The last row left nothing to show, so a new lobby stays without a notice.
    EXPECT_EQ(EnterAndSeeNotice(), nullptr);
}

// Pictures of the dialogs, looked at by hand.
class SettingsPictures : public SettingsTest {
protected:
    // The one fixture here that asks for a drawing app.
    SettingsPictures() : SettingsTest(true) {}
    // Only a picture that cannot be saved fails the test; its content is not compared. The folder
    // is made first if it is missing.
    void Shoot(const std::string& name) {
        app_->RunFor(0.6);
        const auto path = std::filesystem::path(QUILLO_BINARY_DIR) / "screenshots" / name;
        std::filesystem::create_directories(path.parent_path());
        EXPECT_TRUE(engine::SaveScreenshot(app_->Host(), path.string()).has_value()) << path;
    }
    // Called whichever dialogs are open, so it also asks to close ones that are not. The question
    // is closed before the terms and these before the settings, from the top down.
    void CloseAll() {
        Dialogs().CloseDialog<DlgRateUs>();
        Dialogs().CloseDialog<DlgDeleteAccount>();
        Dialogs().CloseDialog<DlgTermsAndPrivacy>();
        Dialogs().CloseDialog<DlgLobbySettings>();
        Dialogs().CloseDialog<DlgNoticeUpgrade>();
        app_->RunFor(0.05);
    }
};

TEST_F(SettingsPictures, SettingsRatingTermsDeletionAndBothNotices) {
    // The lobby's idle finger would come up over the dialogs in the time these pictures take.
    for (auto* guide :
         LobbyScene::Instance()->GetNode().GetComponentsInChildren<EntranceInactivityGuide>(true))
        guide->StopDetect();
    Open<DlgLobbySettings>();
    Shoot("settings_dialog.png");
    CloseAll();
    auto* rate = Open<DlgRateUs>();
    ASSERT_TRUE(Tap(&rate->Star(2)->Button()->GetNode()));
    Shoot("settings_rate_3_stars.png");
    CloseAll();
    Open<DlgTermsAndPrivacy>();
    Shoot("settings_terms.png");
    // Opened without closing the terms, so the picture shows the question over them, as a player
    // meets it.
    Open<DlgDeleteAccount>();
    Shoot("settings_delete_account.png");
    CloseAll();
    // Fetched before the notice opens, so that the dialog finds its text and its kind; the forced
    // picture below needs its own fetch for the same reason.
    FetchUpgradeConfig(Versions({Entry(
        kApp,
        R"("Upgrade": true, "Info": "Quillo 1.1 is here!\nNew tables and smoother play.")")}));
    Open<DlgNoticeUpgrade>();
    Shoot("settings_notice_upgrade.png");
    CloseAll();
    FetchUpgradeConfig(Versions({Entry(kApp, R"("Force": true)")}));
    Open<DlgNoticeUpgrade>();
    Shoot("settings_notice_forced.png");
}

}  // namespace
}  // namespace quillo::testing
