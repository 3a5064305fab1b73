/*
 * Wires the desktop's device services into the game and gives the frame its hooks for start-up.
 * The constructor applies the run's options, publishes an empty StartupServices through
 * LaunchContext, fills it, registers components and scenes, and stores the hooks last. The rest
 * happens when the frame calls those hooks: services start, launch modules load, and
 * ChooseFirstScene repairs the wallet before it picks the lobby or the first table. Most state
 * lives in singletons that outlast the GameStartup object, so the destructor has to detach those
 * that hold its services or executor.
 */
#include "app/GameStartup.h"

#include <utility>

#include "app/GameComponents.h"
#include "engine/assets/AssetSystem.h"
#include "engine/assets/StreamingAssets.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "game/config/AdStrategyManager.h"
#include "game/config/BuildConfig.h"
#include "game/config/DataPath.h"
#include "game/config/FileLogger.h"
#include "game/config/GlobalConfigManager.h"
#include "game/config/RandomUtil.h"
#include "game/data/AssetDataManager.h"
#include "game/data/CardCollectQuery.h"
#include "game/data/GamePrefs.h"
#include "game/data/GoodsManager.h"
#include "game/data/LevelProgressManager.h"
#include "game/data/RemoteConfigManager.h"
#include "game/data/UnlockManager.h"
#include "game/data/UserCacheData.h"
#include "game/data/WatchDogManager.h"
#include "game/features/CardCollectManager.h"
#include "game/features/DailyBonusManager.h"
#include "game/features/FreeCoinManager.h"
#include "game/features/InAppPurchaseManager.h"
#include "game/features/LuckyWheelManager.h"
#include "game/features/MultipleManager.h"
#include "game/features/ShopManager.h"
#include "game/frame/scenes/SceneLoader.h"
#include "game/frame/scenes/WindowManager.h"
#include "game/frame/startup/AsyncLauncherInitializer.h"
#include "game/frame/startup/FontCacheManager.h"
#include "game/frame/startup/LaunchContext.h"
#include "game/frame/startup/LauncherLoading.h"
#include "game/frame/startup/LoadingComponent.h"
#include "game/frame/startup/SplashLoader.h"
#include "game/frame/startup/StartupServices.h"
#include "game/frame/ui/BannerQuery.h"
#include "game/frame/ui/ToastComponent.h"
#include "game/lobby/GameBoardLauncherArgs.h"
#include "game/lobby/LobbyScene.h"
#include "game/lobby/RobotProfileManager.h"
#include "game/lobby/TableEntry.h"
#include "game/lobby/settings/LinkSettings.h"
#include "game/lobby/settings/VersionUpgradeManager.h"
#include "game/rummy/SceneLevelGame.h"
#include "game/services/AdsManager.h"
#include "game/services/AdsServices.h"
#include "game/services/AfterFirstSceneLaunched.h"
#include "game/services/AnalyticsBootstrap.h"
#include "game/services/BannerAdBehaviour.h"
#include "game/services/CloudServicesInitializer.h"
#include "game/services/FullDiskMonitor.h"
#include "game/services/GameNotificationsManager.h"
#include "game/services/InterstitialAdBehaviour.h"
#include "game/services/LaunchServices.h"
#include "game/services/LowMemoryMonitor.h"
#include "game/services/LowOnStorage.h"
#include "game/services/RewardAdBehaviour.h"
#include "game/tictactoe/TttGameScene.h"
#include "game/tictactoe/TttLobbyScene.h"
#include "platform/AdsSettings.h"
#include "platform/CloudServices.h"
#include "platform/FileRemoteConfig.h"
#include "platform/JsonLinesAnalytics.h"
#include "platform/MainThreadExecutor.h"
#include "platform/OsBridge.h"
#include "platform/Review.h"
#include "platform/SimulatedAds.h"
#include "platform/SimulatedConsent.h"
#include "platform/SimulatedStore.h"
#include "platform/StoreSettings.h"

namespace quillo {
namespace {

// Written only by ChooseFirstScene and read through Start(). Until then `known` is false, which
// the headless summary reports as a run that ended during start-up.
RunStart runStart;

// The human plus one robot: the player count must stay one above the opponents picked, or the
// table's seats and the profiles handed to it would not match.
constexpr int kFirstLevelPlayers = 2;
constexpr int kFirstLevelOpponents = 1;

// A missing file gives the defaults silently; one that exists but fails to load gives them with an
// error in the log, so a bad settings file does not stop the start.
platform::AdsSettings ReadAdsSettings() {
    auto file = engine::StreamingAssets::Resolve(platform::AdsSettings::kFileName);
    if (!file || !std::filesystem::exists(*file)) return {};
    auto settings = platform::LoadAdsSettings(*file);
    if (!settings) {
        engine::LogError("GameStartup: {}: {}; the ads use their defaults", file->string(),
                         settings.error().message);
        return {};
    }
    return *settings;
}

// Same fallback as for the ads. The error code keeps exists() from throwing: a path that cannot be
// examined counts as absent and the defaults apply.
platform::StoreSettings ReadStoreSettings() {
    auto file = engine::StreamingAssets::Resolve(platform::StoreSettings::kFileName);
    std::error_code ec;
    if (!file || !std::filesystem::exists(*file, ec)) return {};
    auto settings = platform::LoadStoreSettings(*file);
    if (!settings) {
        engine::LogError("GameStartup: {}: {}; the store uses its defaults", file->string(),
                         settings.error().message);
        return {};
    }
    return *settings;
}

// Runs as the startServices hook, which the constructor sets after InstallDeviceServices, so
// AdsServices is already installed when the ads manager initializes.
void StartServices() {
    AdsManager::Instance().Init();
    VersionUpgradeManager::Instance();
}

void AddServiceComponents(engine::Node& keepAlive) {
    keepAlive.AddComponent<FileLogger>();
    keepAlive.AddComponent<FontCacheManager>();
    keepAlive.AddComponent<FullDiskMonitor>();
    keepAlive.AddComponent<LowMemoryMonitor>();
    keepAlive.AddComponent<AnalyticsBootstrap>();
    keepAlive.AddComponent<CloudServicesInitializer>();
    keepAlive.AddComponent<RewardAdBehaviour>();
    keepAlive.AddComponent<BannerAdBehaviour>();
    keepAlive.AddComponent<InterstitialAdBehaviour>();
}

}  // namespace

// The order matters. The data root is set before InstallDeviceServices, which builds its file
// paths from DataPath::Root(); set later, the preferences, analytics and consent files would land
// in the default folder.
GameStartup::GameStartup(engine::Host& host, StartupOptions options)
    : options_(std::move(options)), services_(std::make_unique<StartupServices>()) {
    if (!options_.dataDir.empty()) DataPath::SetRoot(options_.dataDir);
    // An unset or unrecognised build type leaves BuildConfig as it was.
    if (options_.buildType) {
        if (auto type = BuildConfig::ParseBuildType(*options_.buildType))
            BuildConfig::SetType(*type);
    }
    BuildConfig::SetAutoPlay(options_.autoPlay);
    if (options_.seed) RandomUtil::SetSeed(*options_.seed);
    // LaunchContext gets a plain pointer while services_ keeps ownership, so the destructor clears
    // it before the object goes. The services are still empty here; the next call fills them.
    LaunchContext::Instance().SetServices(services_.get());
    InstallDeviceServices(host);
    RegisterGameComponents();
    DeclareScenes();
    services_->startup = Hooks();
}

GameStartup::~GameStartup() {
    // The services must go before the host: the run's services and hooks go with their object,
    // and the singletons that hold the remote values' service or the main-thread executor let go.
    LaunchContext::Instance().SetServices(nullptr);
    // mainThread_ is a member, so it is destroyed only after this body ends: whatever is let go
    // here still has a live executor.
    services_.reset();
    GameNotificationsManager::ResetInstance();
    InAppPurchaseManager::ResetInstance();
    RemoteConfigManager::Instance().SetService(nullptr);
    VersionUpgradeManager::ResetInstance();
    // Packages hold handles whose owners (tasks, components) go with the host.
    engine::AssetSystem::Destroy();
}

// Refers to the one shared record, not a copy: a reference taken before the first scene is chosen
// shows the real values afterwards.
const RunStart& GameStartup::Start() {
    return runStart;
}

// No loading screen yet counts as not ready, so the frame loop can ask from its very first frame.
bool GameStartup::FirstSceneReady() {
    LauncherLoading* screen = LauncherLoading::Instance();
    return screen && screen->SplashLoaded();
}

void GameStartup::InstallDeviceServices(engine::Host& host) {
    const std::filesystem::path& data = DataPath::Root();
    // Built first, because nearly every service below takes a reference to it. It posts to the
    // host's queue, so the host must outlive this object.
    mainThread_ = std::make_unique<platform::MainThreadExecutor>(host.Queue());
    // One store shared by StartupServices, AdsServices and LaunchServices. Separate stores over
    // the same folder could miss or overwrite each other's changes.
    auto preferences = std::make_shared<engine::PreferenceStore>(data);
    services_->preferences = preferences;
    auto analytics =
        std::make_shared<platform::JsonLinesAnalytics>(data, *mainThread_, host.Wall());
    services_->analytics = analytics;
    services_->cloud = std::make_shared<platform::DesktopCloudServices>(*mainThread_);

    // The two configuration managers point at the RemoteConfigManager singleton, not at the file
    // service behind it, so the destructor can take the service away without leaving them a
    // dangling source.
    RemoteConfigManager& remote = RemoteConfigManager::Instance();
    remote.SetService(std::make_shared<platform::FileRemoteConfig>(
        platform::FileRemoteConfig::ChoosePath(data, options_.remoteConfigFile), *mainThread_));
    GlobalConfigManager::Instance().SetRemoteConfigSource(&remote);
    AdStrategyManager::Instance().SetRemoteConfigSource(&remote);

    // A run's seed replaces the one from the file, cut to its low 32 bits: 4294967301 (2^32 + 5)
    // acts as 5. Seeds from the command line are 32-bit already and pass unchanged.
    platform::AdsSettings settings = ReadAdsSettings();
    // The simulated network's fill draws follow the run's seed, so a seeded run fills alike.
    if (options_.seed) settings.simulation.seed = static_cast<std::uint32_t>(*options_.seed);
    AdsServices ads;
    ads.ads = std::make_shared<platform::SimulatedAds>(host, *mainThread_, settings.simulation);
    ads.consent = std::make_shared<platform::SimulatedConsent>(
        host, *mainThread_, settings.consent, data / platform::SimulatedConsent::kFileName);
    ads.analytics = analytics;
    ads.preferences = preferences;
    // Moved last, since the ads and consent simulations above still read from it. The copy kept
    // here carries the run's seed too.
    ads.settings = std::move(settings);
    AdsServices::Install(std::move(ads));

    // The frame's UI code asks about the banner through these functions and so needs no dependency
    // on the ads layer. They are evaluated at each call, so the answer follows the banner as it
    // comes and goes.
    BannerQuery::Install(
        [] { return AdsManager::BannerHeight; },
        [] { return AdsManager::Instance().IsBannerShowing(BannerUnit::Default); });
    CardCollectQuery::Install([] { return CardCollectManager::Instance().IsRunning(); });

    services_->review = std::make_shared<platform::LoggedReview>(*mainThread_);
    services_->osBridge =
        std::make_shared<platform::DesktopOsBridge>(platform::DesktopOsBridge::Settings{});
    LinkSettings::Install(LinkSettings::ReadShipped());

    LaunchServices::Install(LaunchServices::Desktop(data, *mainThread_, preferences));
    // The settings are read now, but only a factory is handed over; purchases start later, when
    // the startPurchases hook below calls Initialize(). The factory must be in place by then.
    InAppPurchaseManager::Instance().SetStoreFactory(InAppPurchaseManager::SimulatedStoreFactory(
        host, *mainThread_, ReadStoreSettings(), data / platform::SimulatedStore::kFileName));
    // Starts from the game's standard hooks and replaces just the two that reach into the feature
    // managers.
    AfterFirstSceneHooks afterFirstScene = AfterFirstSceneHooks::Game();
    afterFirstScene.startPurchases = [] { InAppPurchaseManager::Instance().Initialize(); };
    afterFirstScene.scheduleFreeCoinNotification = [] {
        FreeCoinManager::Instance().ScheduleFreeCoinNotification();
    };
    AfterFirstSceneLaunched::Configure(std::move(afterFirstScene));
}

// Declarations are static and outlive a GameStartup, so they are cleared first; a second one in
// the same process would otherwise declare each scene again.
void GameStartup::DeclareScenes() {
    SceneLoader::ClearDeclaredScenes();
    SceneLoader::DeclareScene(LobbyScene::Attribute());
    SceneLoader::DeclareScene(SceneLevelGame::Attribute());
    SceneLoader::DeclareScene(TttGameScene::Attribute());
    SceneLoader::DeclareScene(TttLobbyScene::Attribute());
}

// No hook captures a GameStartup: they reach their targets through singletons or arguments, which
// is why this can be static.
AppStartup GameStartup::Hooks() {
    AppStartup hooks;
    hooks.startServices = &StartServices;
    hooks.addServiceComponents = &AddServiceComponents;
    hooks.addScreens = [](WindowManager& window) { LowOnStorage::AddTo(window.GetNode()); };
    hooks.loadGoodsTable = [] { GoodsManager::Instance().LoadTable(); };
    hooks.buildLaunchModules = &BuildLaunchModules;
    hooks.chooseFirstScene = &ChooseFirstScene;
    hooks.afterFirstScene = &AfterFirstSceneLaunched::OnLauncherLoaded;
    // The entry is paid before the table opens; a table that cannot open gives it back.
    hooks.sceneFailed = [](SceneID scene, const ObjectRef& data) {
        // Only the table scene has a paid entry. Data of another type, or none, means there is
        // nothing to refund.
        if (scene != SceneID::SceneGame) return;
        if (auto args = data.As<GameBoardLauncherArgs>()) TableEntry::Refund(*args);
    };
    return hooks;
}

// The order of the Add calls is the launch order, so moving a line changes what has loaded before
// what.
void GameStartup::BuildLaunchModules(WindowManager& window, LaunchModuleList& modules) {
    modules.Add(SplashLoader::For<LoadingComponent>(window.loadingParent.Get(), "Base_Loading",
                                                    "LoadingObj"));
    modules.Add(
        SplashLoader::For<ToastComponent>(window.toastParent.Get(), "Base_Toast", "ToastObj"));
    modules.Add(GamePrefs::Instance());
    modules.Add(DailyBonusManager::Instance());
    modules.Add(GlobalConfigManager::Instance());
    modules.Add(UnlockManager::Instance());
    // A match's withheld stake is charged only after the replay of cut-off grants: a won match
    // whose settlement the user cache saved before the kill is paid, not charged as a leave.
    AssetDataManager::Instance().DeferWithheldSettlement();
    // The deferral is set before the wallet joins the list, so it holds by the time the wallet
    // loads. SettleWithheldCoins in ReplayPendingGrants is its counterpart.
    modules.Add(AssetDataManager::Instance());
    modules.Add(UserCacheData::Instance());
    modules.Add(MultipleManager::Instance());
    modules.Add(FreeCoinManager::Instance());
    modules.Add(ShopManager::Instance());
    modules.Add(LuckyWheelManager::Instance());
    // With the loading screen present the list holds 18 modules; without it, 17, and the launch
    // goes on.
    if (LauncherLoading* screen = LauncherLoading::Instance()) modules.Add(*screen);
    modules.Add(LevelProgressManager::Instance());
    modules.Add(AdStrategyManager::Instance());
    modules.Add(RemoteConfigManager::Instance());
    modules.Add(WatchDogManager::Instance());
    modules.Add(CardCollectManager::Instance());
}

// Needs the wallet, user cache and level progress loaded. It runs in three steps: report a lost
// wallet, replay the pending grants, then settle the withheld stake.
void GameStartup::ReplayPendingGrants() {
    AssetDataManager& wallet = AssetDataManager::Instance();
    // Checked before the replay, so it judges the files as they were loaded. With no wallet file,
    // 12 levels passed logs the loss and 0 stays quiet as a new player. It only reports; no coins
    // are restored.
    if (const int passed = LevelProgressManager::Instance().GetTotalPassed();
        wallet.StartedWithoutFile() && passed > 0) {
        // Only a new player has no wallet: the player's coins are gone, and it must show.
        engine::LogError(
            "The wallet file {} is missing beside {} levels passed: the player's "
            "coins are lost; the wallet starts again from {} coins",
            AssetDataManager::FileName, passed, wallet.GetCoins());
    }
    const int replayed = AssetDataManager::Instance().Ledger().ReplayPending(
        UserCacheData::Instance(), &LevelProgressManager::Instance());
    if (replayed > 0) engine::LogInfo("Start-up applied {} grants a kill had cut off", replayed);
    // Called even when nothing was replayed, because the deferral made in BuildLaunchModules would
    // otherwise leave a withheld stake unsettled.
    AssetDataManager::Instance().SettleWithheldCoins();
}

// The replay comes first so that both the recorded start and the choice of scene rest on the
// repaired coins and level count.
FirstScene GameStartup::ChooseFirstScene() {
    ReplayPendingGrants();
    LevelProgressManager& progress = LevelProgressManager::Instance();
    // Taken after the replay and before the charge. With 1000 coins and an entry of 100, it
    // records 1000 while the table opens on 900; if the game then pays 200, the summary shows 1000
    // -> 1100 (+100).
    runStart = {true, AssetDataManager::Instance().GetCoins(), progress.GetTotalPassed()};
    if (progress.GetTotalPassed() != 0) return {LaunchContext::Instance().initialScene, {}};
    const std::int64_t cost = progress.GetLevelBaseCost();
    auto args = std::make_shared<GameBoardLauncherArgs>();
    // Paid here, before the scene loads. If the table cannot open, the sceneFailed hook refunds
    // through these same arguments, so they must travel with the scene.
    TableEntry::Charge(*args, cost);
    args->sceneId = SceneID::SceneGame;
    args->gameMode = GameMode::Level;
    args->playerNumber = kFirstLevelPlayers;
    args->winningsExponent = 0;
    // The same figure that was charged, read once, so stake and payment cannot differ.
    args->stake = cost;
    args->opponentProfiles = RobotProfileManager::Instance().PickRobotProfiles(
        UserCacheData::Instance().GetAvatarCache().current_name(), kFirstLevelOpponents);
    return {SceneID::SceneGame, std::move(args)};
}

}  // namespace quillo
