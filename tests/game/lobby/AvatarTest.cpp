// Avatars: the record kept up to date with the table, the order of the grid's slots, unlocking
// with coins or videos, the lobby's red dot, and the pictures that follow the choice; the debug
// bar's level pass.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "LobbyTestSupport.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/BuildConfig.h"
#include "game/config/TableLoader.h"
#include "game/config/rows/ByteWriter.h"
#include "game/config/rows/RecordSchema.h"
#include "game/data/AssetDataManager.h"
#include "game/data/LevelProgressManager.h"
#include "game/data/UserCacheData.h"
#include "game/features/DlgShop.h"
#include "game/frame/dialogs/DialogManager.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/lobby/AvatarExhibition.h"
#include "game/lobby/AvatarItem.h"
#include "game/lobby/AvatarRecord.h"
#include "game/lobby/AvatarRedPoint.h"
#include "game/lobby/DlgAssetExhibition.h"
#include "game/lobby/LobbyAvatar.h"
#include "game/lobby/LobbyBottomAreaUI.h"
#include "game/lobby/LobbyTopAreaUI.h"
#include "game/lobby/MatchBehaviour.h"
#include "game/lobby/MatchLoadingManager.h"
#include "game/services/RewardAdBehaviour.h"

namespace quillo::testing {
namespace {

using Record = UserCacheProto::PAvatarCache;

// One row for the test tables. The record cases below reuse it for items, and there the method and
// the cost are not read. With the defaults, {"1", false} is an unlocked coin row that costs
// nothing.
struct RowSpec {
    std::string name;
    bool locked = false;
    UnlockMethod method = UnlockMethod::Coin;
    std::int64_t cost = 0;
};

// Writes the rows as bytes, count first, and reads them back through TableLoader, so the tests
// work on a table that has passed through the real reader. Ids run from 1 in the order of the
// specs; the tests look avatars up by name.
std::shared_ptr<const TbAvatar> Table(const std::vector<RowSpec>& specs) {
    ByteWriter writer;
    writer.WriteSize(static_cast<std::int32_t>(specs.size()));
    int id = 1;
    for (const RowSpec& s : specs)
        RecordSchema::Write(
            writer, RecordSchema::Make<AvatarRow>(id++, s.name, s.locked, s.method, s.cost));
    auto table = TableLoader::Read<TbAvatar>(writer.Bytes());
    EXPECT_TRUE(table.has_value());
    return std::make_shared<const TbAvatar>(std::move(*table));
}

// "1" to "n", the first `free` unlocked, the others coin-locked at 1000 each.
std::vector<RowSpec> Numbered(int n, int free) {
    std::vector<RowSpec> specs;
    // Numbered(3, 1) gives "1" unlocked and "2" and "3" locked. An unlocked row also carries the
    // cost of 1000, so a free avatar is told by its lock and not by its price.
    for (int i = 1; i <= n; ++i)
        specs.push_back({std::to_string(i), i > free, UnlockMethod::Coin, 1000});
    return specs;
}

// Appends without looking for the name, so a test can build a record that holds the same name
// twice.
void Add(Record& record, const std::string& name, bool locked, int adTimes = 0) {
    auto* item = record.add_avatar_items();
    item->set_name(name);
    item->set_locked(locked);
    item->set_ad_times(adTimes);
}

// The order holds positions in the record's item list, not table ids. Turning them into names lets
// a test compare a whole order at once.
std::vector<std::string> Names(const Record& record, const std::vector<int>& order) {
    std::vector<std::string> names;
    for (int i : order) names.push_back(record.avatar_items(i).name());
    return names;
}

TEST(AvatarRecordTest, SyncAppendsWhatTheTableAddsAndKeepsTheRest) {
    struct Case {
        const char* what;
        std::vector<RowSpec> table;
        std::vector<RowSpec> before;  // name and locked of the record's items
        std::vector<RowSpec> after;
    };
    // In the second case the table locks "2" but the record has it open, and it must stay open, or
    // a table update would take back what a player unlocked. In the third, "9" keeps its place at
    // the front although it has no row, and the missing "2" goes to the end.
    const std::vector<Case> cases = {
        {"an empty record takes the whole table",
         Numbered(3, 1),
         {},
         {{"1", false}, {"2", true}, {"3", true}}},
        {"a new row comes with its own lock",
         Numbered(3, 1),
         {{"1", false}, {"2", false}},
         {{"1", false}, {"2", false}, {"3", true}}},
        {"an item the table lost stays",
         Numbered(2, 2),
         {{"9", true}, {"1", false}},
         {{"9", true}, {"1", false}, {"2", false}}},
    };
    for (const Case& c : cases) {
        Record record;
        for (const RowSpec& item : c.before) Add(record, item.name, item.locked);
        AvatarRecord::Sync(record, *Table(c.table));
        // The loop below reads the record by the expected positions, so a wrong size has to end
        // the test here.
        ASSERT_EQ(record.avatar_items_size(), static_cast<int>(c.after.size())) << c.what;
        for (std::size_t i = 0; i < c.after.size(); ++i) {
            EXPECT_EQ(record.avatar_items(static_cast<int>(i)).name(), c.after[i].name) << c.what;
            EXPECT_EQ(record.avatar_items(static_cast<int>(i)).locked(), c.after[i].locked)
                << c.what;
        }
    }
    // The shipped table: sixteen avatars for a new player.
    Record fresh;
    // The count is checked just when the shipped table can be loaded; without it this part is
    // passed over.
    auto shipped = AvatarRecord::LoadTable();
    if (shipped) {
        AvatarRecord::Sync(fresh, *shipped);
        EXPECT_EQ(fresh.avatar_items_size(), 16);
    }
}

// The order has four groups: the current avatar, the unlocked ones, the locked ones with some
// videos watched, then the remaining locked ones. Inside a group the names go by number, so "2"
// stands before "10", where plain text order would turn them round.
TEST(AvatarRecordTest, SlotsGoCurrentUnlockedWatchedThenLockedInNaturalOrder) {
    const auto table = Table(Numbered(12, 0));
    Record record;
    record.set_current_name("5");
    // Added from "12" down to "1", so the expected order can't come about by simply keeping the
    // record's own.
    for (int i = 12; i >= 1; --i) Add(record, std::to_string(i), true);
    auto set = [&](const std::string& name, bool locked, int adTimes) {
        for (auto& item : *record.mutable_avatar_items())
            if (item.name() == name) {
                item.set_locked(locked);
                item.set_ad_times(adTimes);
            }
    };
    set("10", false, 0);
    set("2", false, 0);
    set("12", true, 1);
    set("8", true, 2);
    // "5" leads although it is still locked, because it is current. "2" and "10" are unlocked, "8"
    // and "12" have videos watched, and the seven left over follow by number.
    EXPECT_EQ(
        Names(record, AvatarRecord::SlotOrder(record, *table)),
        (std::vector<std::string>{"5", "2", "10", "8", "12", "1", "3", "4", "6", "7", "9", "11"}));

    // A name with no row and a name twice take no slot of their own; an unknown current name
    // takes none at all.
    Add(record, "99", false);
    // This second "2" is locked while the first is open, which makes the choice between them
    // visible: if the later one counted, "2" would drop to the locked group and "10" would lead.
    Add(record, "2", true);
    record.set_current_name("99");
    // The record now has fourteen items. Leaving out "99", which has no row, and the second "2"
    // gives twelve slots.
    const auto order = AvatarRecord::SlotOrder(record, *table);
    EXPECT_EQ(order.size(), 12u);
    EXPECT_EQ(Names(record, order).front(), "2");
    EXPECT_EQ(record.avatar_items(order.front()).locked(), false) << "the first \"2\" counts";
}

// An avatar missing from the record counts with the lock of its row: with an empty record, "11"
// lights the dot at 20000 coins and not at 19999. Once "11" is open the next price is 30000 for
// "12", so 29999 is too little. The video avatar "7" has a cost of 3, which any of these sums
// would cover, so the two dark cases also show that a video count is not taken for a price.
TEST(AvatarRecordTest, TheDotNeedsALockedCoinAvatarThePlayerCanPay) {
    const auto table = Table({{"1", false},
                              {"11", true, UnlockMethod::Coin, 20000},
                              {"12", true, UnlockMethod::Coin, 30000},
                              {"7", true, UnlockMethod::Ad, 3}});
    Record none;
    Record elevenOpen;
    Add(elevenOpen, "11", false);
    struct Case {
        const Record* record;
        std::int64_t coins;
        bool dot;
    };
    for (const Case& c : {Case{&none, 19999, false}, Case{&none, 20000, true},
                          Case{&elevenOpen, 29999, false}, Case{&elevenOpen, 30000, true}})
        EXPECT_EQ(AvatarRecord::CoinUnlockAffordable(*c.record, *table, c.coins), c.dot) << c.coins;
}

// Runs the tests on the whole app and waits for its first scene before a test body starts. The
// helpers open the avatar dialog, find slots by name and read back what the player would see.
class AvatarTest : public ::testing::Test {
protected:
    explicit AvatarTest(bool draw = false) : app_({.draw = draw}) {}

    void SetUp() override { ASSERT_TRUE(app_.WaitForFirstScene()); }
    // The build type is shared by the whole process. A test that switches to Debug would otherwise
    // hand that setting on to the tests after it.
    void TearDown() override { BuildConfig::SetType(BuildConfig::kDefaultType); }

    // Runs half a second after opening, so the slots are there when the caller looks for them. The
    // result is null if the dialog did not open.
    DlgAssetExhibition* Open() {
        auto* dialog = dynamic_cast<DlgAssetExhibition*>(
            DialogManager::Instance()->OpenDialog<DlgAssetExhibition>({}, DialogPriority::Low));
        app_.RunFor(0.5);
        return dialog;
    }
    // The slot belongs to the dialog it was found in. After closing and opening again, look it up
    // anew instead of keeping the pointer.
    static AvatarItem* Slot(DlgAssetExhibition& dialog, const std::string& name) {
        for (const auto& slot : dialog.Exhibition()->Slots())
            if (slot && slot->Item() && slot->Item()->name() == name) return slot.Get();
        return nullptr;
    }
    // The event helper is given the path without its first part, so "Root/Area/Button" is tapped
    // as "Area/Button". A null node or a path without a slash gives false, which the caller's
    // assertion reports.
    bool Tap(engine::Node* node) {
        if (!node) return false;
        const std::string path = node->Path();
        const auto slash = path.find('/');
        return slash != std::string::npos && app_.Events().Tap(path.substr(slash + 1));
    }
    // A missing image and an image without a sprite both give an empty name, so a comparison fails
    // with a readable message instead of a crash.
    static std::string SpriteName(engine::Image* image) {
        return image && image->sprite ? image->sprite->Name() : "";
    }
    static const std::string& Current() {
        return UserCacheData::Instance().GetAvatarCache().current_name();
    }
    // Also false while there is no red point or it has no dot object.
    static bool Dot() {
        AvatarRedPoint* red = AvatarRedPoint::Instance();
        return red && red->Dot() && red->Dot()->GetNode().ActiveSelf();
    }
    // Presses a video slot and earns the video it asks for.
    static bool WatchVideo(AvatarItem& slot, int watchedAfter) {
        // The press has to come first: the earned call names the scene but no avatar, so the press
        // is what ties the video to this slot. The reward is reported directly, without waiting
        // for an ad to play.
        slot.OnPress();
        RewardAdBehaviour::Instance()->OnRewardedAdEarned(RewardedScene::UnlockAvatar);
        return slot.Item()->ad_times() == watchedAfter;
    }
    static std::string AdTimes(AvatarItem& slot) {
        return FindInSubtree(slot.GetNode(), "TmpAdTimes")->GetComponent<engine::Text>()->text;
    }

    TableApp app_;
};

TEST_F(AvatarTest, ExactlyTheCostUnlocksSelectsAndTellsTheLobbyOneCoinLessOpensTheShop) {
    int assetsUpdated = 0;
    std::vector<std::string> toasts;
    // Both handlers write to locals of this test by reference, so they are unregistered before the
    // test ends.
    auto assets =
        LumoEventBus::Instance().AddListener<EventID::OnAssetsUpdated>([&] { ++assetsUpdated; });
    auto toast = LumoEventBus::Instance().AddListener<EventID::OnShowToast>(
        [&](const std::string& text, float, float) { toasts.push_back(text); });
    ASSERT_TRUE(EnterIdleLobby(app_));
    AssetDataManager& wallet = AssetDataManager::Instance();
    // One coin below the price of "11", the closest sum that must still be refused.
    wallet.SetCoins(20000 - 1);
    // The dot is refreshed by hand after the coins are set, so this check does not rest on
    // SetCoins doing it.
    AvatarRedPoint::Instance()->UpdateRedPoint();
    EXPECT_FALSE(Dot());

    DlgAssetExhibition* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    AvatarItem* eleven = Slot(*dialog, "11");
    ASSERT_NE(eleven, nullptr);
    // A press the player can't pay for must leave the coins, the lock and the selection as they
    // were, and open the shop without a toast.
    eleven->OnPress();
    app_.RunFor(0.1);
    EXPECT_EQ(wallet.GetCoins(), 20000 - 1);
    EXPECT_TRUE(eleven->Item()->locked());
    EXPECT_FALSE(eleven->IsSelected());
    auto* shop = DialogManager::Instance()->DialogAlreadyOpened<DlgShop>();
    ASSERT_NE(shop, nullptr) << "a player short of coins is offered the shop";
    EXPECT_TRUE(toasts.empty());
    // Removes the shop at once, so the second press is made with the avatar dialog alone again.
    shop->GetNode().DestroyImmediate();

    wallet.SetCoins(20000);
    AvatarRedPoint::Instance()->UpdateRedPoint();
    EXPECT_TRUE(Dot());
    // Earlier steps may have raised the counter already, so only the growth from here on is
    // compared.
    const int updatesBefore = assetsUpdated;
    // The press pays 20000 of 20000, opens the avatar and selects it in one go. Nothing refreshes
    // the dot by hand between here and its check below, so the unlock itself has to do that.
    eleven->OnPress();
    app_.RunFor(0.1);
    EXPECT_EQ(wallet.GetCoins(), 0);
    EXPECT_FALSE(eleven->Item()->locked());
    EXPECT_TRUE(eleven->IsSelected());
    EXPECT_EQ(dialog->Exhibition()->Selected(), eleven);
    EXPECT_EQ(Current(), "11");
    EXPECT_GT(assetsUpdated, updatesBefore);
    EXPECT_FALSE(Dot()) << "the dot follows the unlock";
    EXPECT_EQ(SpriteName(dialog->CurrentAvatar()), "11");
    // Pressing it again, now selected, pays nothing more.
    wallet.SetCoins(20000);
    // The wallet was filled up again first: with no coins left, a second charge could not be told
    // from none.
    eleven->OnPress();
    EXPECT_EQ(wallet.GetCoins(), 20000);
    assets->Unregister();
    toast->Unregister();
}

TEST_F(AvatarTest, AVideoAvatarCountsItsVideosAndIsNeverSelectedBeforeTheUnlock) {
    ASSERT_TRUE(EnterIdleLobby(app_));
    DlgAssetExhibition* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    AvatarItem* seven = Slot(*dialog, "7");
    ASSERT_NE(seven, nullptr);
    // The texts and the number of videos below rest on this cost, so a changed table stops the
    // test here with a clear cause.
    ASSERT_EQ(seven->Row()->unlockCost(), 3);
    EXPECT_EQ(AdTimes(*seven), "0 / 3");
    // The first two videos raise the count and nothing else: the avatar stays locked and "1" stays
    // the current choice.
    for (int watched = 1; watched <= 2; ++watched) {
        ASSERT_TRUE(WatchVideo(*seven, watched));
        EXPECT_EQ(AdTimes(*seven), std::to_string(watched) + " / 3");
        EXPECT_TRUE(seven->Item()->locked());
        EXPECT_FALSE(seven->IsSelected());
        EXPECT_EQ(Current(), "1");
    }
    // The third video reaches the cost, which unlocks the avatar and selects it without a further
    // press.
    ASSERT_TRUE(WatchVideo(*seven, 3));
    EXPECT_FALSE(seven->Item()->locked());
    EXPECT_TRUE(seven->IsSelected());
    EXPECT_EQ(Current(), "7");
    AvatarItem* first = Slot(*dialog, "1");
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->IsSelected()) << "the earlier choice loses its mark";

    // The next opening puts a watched-some avatar after the unlocked ones.
    DialogManager::Instance()->CloseDialog<DlgAssetExhibition>();
    app_.RunFor(0.1);
    // "8" gets its video in one opening and its new place is checked in the next, because that is
    // when the slots are put in order again.
    ASSERT_TRUE(WatchVideo(*Slot(*Open(), "8"), 1));
    DialogManager::Instance()->CloseDialog<DlgAssetExhibition>();
    app_.RunFor(0.1);
    dialog = Open();
    const auto& slots = dialog->Exhibition()->Slots();
    ASSERT_EQ(slots.size(), 16u);
    // "7" is current and takes slot 0, the six other unlocked avatars take slots 1 to 6, and "8",
    // with one video watched, comes at slot 7 ahead of the untouched locked ones.
    EXPECT_EQ(slots[0]->Item()->name(), "7");
    EXPECT_EQ(slots[7]->Item()->name(), "8") << "after the current and six free avatars";
}

TEST_F(AvatarTest, TheChoiceReachesTheLobbyAndTheMatchmakingScreen) {
    ASSERT_TRUE(EnterIdleLobby(app_));
    LobbyAvatar* lobbyAvatar =
        LobbyTopAreaUI::Instance()->GetNode().GetComponentInChildren<LobbyAvatar>();
    ASSERT_NE(lobbyAvatar, nullptr);
    EXPECT_EQ(SpriteName(lobbyAvatar->Picture()), "1");
    // Taps, as the player makes them: the lobby's avatar, then two slots.
    ASSERT_TRUE(Tap(&lobbyAvatar->GetNode()));
    app_.RunFor(0.6);
    auto* dialog = DialogManager::Instance()->DialogAlreadyOpened<DlgAssetExhibition>();
    ASSERT_NE(dialog, nullptr);
    // Counting starts once the dialog is open, so nothing sent during the opening is included.
    int changed = 0;
    auto listener =
        LumoEventBus::Instance().AddListener<EventID::OnAvatarChanged>([&] { ++changed; });
    // "1" is already selected, so this tap sends no change. The tap on "3" then brings the count
    // to exactly one.
    ASSERT_TRUE(Tap(FindInSubtree(Slot(*dialog, "1")->GetNode(), "ImageAvatar")));
    app_.RunFor(0.1);
    ASSERT_TRUE(Tap(FindInSubtree(Slot(*dialog, "3")->GetNode(), "ImageAvatar")));
    app_.RunFor(0.1);
    EXPECT_EQ(changed, 1) << "the selected avatar's press does nothing";
    EXPECT_EQ(Current(), "3");
    EXPECT_EQ(SpriteName(lobbyAvatar->Picture()), "3");
    // The handler refers to a local counter and its count is done, so it goes before the dialog is
    // closed.
    listener->Unregister();
    // Leaving passes its interstitial (none yet for a new player), then the dialog goes.
    ASSERT_TRUE(Tap(&dialog->CloseButton()->GetNode()));
    ASSERT_TRUE(app_.RunUntil(
        [] { return !DialogManager::Instance()->DialogAlreadyOpened<DlgAssetExhibition>(); }, 2));

    MatchLoadingManager& match = MatchLoadingManager::Instance();
    // The matchmaking screen is opened after the choice was made, and its first player has to show
    // the same picture as the lobby.
    match.ShowMatchLoading(2);
    app_.RunFor(0.2);
    ASSERT_NE(match.Screen(), nullptr);
    EXPECT_EQ(SpriteName(match.Screen()->Player0Avatar()), "3");
    match.HideMatchLoading();
}

TEST_F(AvatarTest, AnUnknownCurrentAvatarSelectsNoSlotAndShowsTheFirstPicture) {
    // Set before the lobby is entered, so the lobby builds its picture from the unknown name.
    UserCacheData::Instance().GetAvatarCache().set_current_name("gone");
    ASSERT_TRUE(EnterIdleLobby(app_));
    EXPECT_EQ(
        SpriteName(
            LobbyTopAreaUI::Instance()->GetNode().GetComponentInChildren<LobbyAvatar>()->Picture()),
        "1");
    DlgAssetExhibition* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    // The picture falls back to "1", yet no slot is marked as selected and the stored name is not
    // matched to any row. Slot 0 is "1" just because it comes first among the unlocked avatars.
    EXPECT_EQ(dialog->Exhibition()->Selected(), nullptr);
    for (const auto& slot : dialog->Exhibition()->Slots()) EXPECT_FALSE(slot->IsSelected());
    EXPECT_EQ(dialog->Exhibition()->Slots()[0]->Item()->name(), "1");
    EXPECT_EQ(SpriteName(dialog->CurrentAvatar()), "1");
}

TEST_F(AvatarTest, TheLevelPassButtonIsADebugAidOnly) {
    ASSERT_TRUE(EnterIdleLobby(app_));
    auto* bottom = LobbyScene::Instance()->GetNode().GetComponentInChildren<LobbyBottomAreaUI>();
    ASSERT_NE(bottom, nullptr);
    EXPECT_FALSE(bottom->LevelPassButton()->ActiveSelf());

    // The type is changed first and the lobby entered again afterwards, and the button is read
    // from the new scene. The old pointer belongs to the lobby that was left, so it is fetched
    // anew.
    BuildConfig::SetType(BuildType::Debug);
    ASSERT_TRUE(EnterIdleLobby(app_));
    bottom = LobbyScene::Instance()->GetNode().GetComponentInChildren<LobbyBottomAreaUI>();
    ASSERT_TRUE(bottom->LevelPassButton()->ActiveSelf());
    LevelProgressManager& progress = LevelProgressManager::Instance();
    // Levels count from 0, so the number passed is also the index of the level passed next. With
    // none passed before, the click gives level 0 its three stars and the total becomes 1.
    const int passed = progress.GetTotalPassed();
    // The click loads the lobby again. The handle turns null when the old scene is destroyed, so
    // the wait below ends on a new lobby and not on the one still standing.
    const engine::Handle<LobbyScene> before(LobbyScene::Instance());
    bottom->OnLevelPassClick();
    ASSERT_TRUE(app_.RunUntil([&] { return LobbyScene::Instance() && !before.Get(); }, 5));
    EXPECT_EQ(progress.GetTotalPassed(), passed + 1);
    EXPECT_EQ(progress.GetStars(passed), 3);
}

// Same fixture with drawing turned on, for tests that save pictures.
class AvatarPictures : public AvatarTest {
protected:
    AvatarPictures() : AvatarTest(true) {}
    // Runs 0.6 s before the picture is taken, so openings have time to move on. The picture is
    // saved and not compared with another, so this fails when saving fails, not when the look
    // changes.
    void Shoot(const std::string& name) {
        app_.RunFor(0.6);
        const auto path = std::filesystem::path(QUILLO_BINARY_DIR) / "screenshots" / name;
        std::filesystem::create_directories(path.parent_path());
        EXPECT_TRUE(engine::SaveScreenshot(app_.Host(), path.string()).has_value()) << path;
    }
};

TEST_F(AvatarPictures, TheLobbyAreasAndTheAvatarGrid) {
    BuildConfig::SetType(BuildType::Debug);
    ASSERT_TRUE(EnterIdleLobby(app_));
    Shoot("lobby_areas.png");
    // One video of three watched earlier.
    auto& record = UserCacheData::Instance().GetAvatarCache();
    // Syncing first makes sure the record has an item "7"; in a record not yet filled the loop
    // below would find nothing to change.
    AvatarRecord::Sync(record, *AvatarRecord::LoadTable());
    for (auto& item : *record.mutable_avatar_items())
        if (item.name() == "7") item.set_ad_times(1);
    ASSERT_NE(Open(), nullptr);
    Shoot("lobby_avatars.png");
}

}  // namespace
}  // namespace quillo::testing
