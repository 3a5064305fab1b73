// The pack opening on the whole headless app: places by result count, the flights and the
// crown count-up, the close after the last flight, one reveal for a tap and the auto-play press,
// the lobby queueing one opening per owned pack, and pictures of the dialog's phases.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../lobby/LobbyTestSupport.h"
#include "engine/core/Log.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Text.h"
#include "game/data/AssetDataManager.h"
#include "game/data/GamePrefs.h"
#include "game/data/GoodsLedger.h"
#include "game/data/UserCacheData.h"
#include "game/features/CardCollectManager.h"
#include "game/features/CardSetDetailItem.h"
#include "game/features/DlgUnwrapPack.h"
#include "game/features/UnwrappedCard.h"
#include "game/frame/dialogs/DialogManager.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/ui/LumoButton.h"
#include "game/frame/ui/NodeLookup.h"
#include "game/lobby/LobbySortedAutoPopManager.h"

namespace quillo::testing {
namespace {

// Each test boots a whole app of its own. SetUp waits for the first scene because the static
// helpers below reach the app's singletons, such as the ledger, the card table and the dialog
// manager.
class DlgUnwrapPackTest : public ::testing::Test {
protected:
    explicit DlgUnwrapPackTest(TableApp::Options options = {}) : app_(options) {}
    void SetUp() override { ASSERT_TRUE(app_.WaitForFirstScene()); }

    static void Give(std::int32_t packId, std::int64_t count) {
        // The counter is static, so each grant of the test process carries a key of its own,
        // test:packs:1, then test:packs:2, even across tests. Two gifts of the same pack can
        // therefore not be taken for one grant.
        static int gifts = 0;
        const AssetItem item{packId, count, 0};
        AssetDataManager::Instance().Ledger().Apply("test:packs:" + std::to_string(++gifts),
                                                    std::span(&item, 1));
    }
    static std::int64_t Owned(std::int32_t packId) {
        return AssetDataManager::Instance().GetOrCreateItem(packId).count;
    }
    // Every card of the table but those of the given ids is collected already.
    static void CollectAllBut(const std::set<std::int32_t>& missing) {
        for (const CardRow& card : CardCollectManager::Instance().Cards()->DataList())
            if (!missing.contains(card.id())) UserCacheData::Instance().AddCollectedCard(card);
    }
    static DialogManager& Dialogs() { return *DialogManager::Instance(); }
    // The short run lets the dialog start, which is when it takes its pack and draws its cards.
    // The cast yields null if the manager returned nothing or another type, so callers that need
    // the pointer assert it first.
    DlgUnwrapPack* Open() {
        auto* dialog = dynamic_cast<DlgUnwrapPack*>(
            Dialogs().OpenDialog<DlgUnwrapPack>(nullptr, DialogPriority::Low));
        app_.RunFor(0.05);
        return dialog;
    }
    static engine::Node* Child(DlgUnwrapPack* dialog, std::string_view name) {
        return FindInSubtree(dialog->GetNode(), name);
    }
    // Invokes the button's event directly, with no pointer input in between, so two calls in a row
    // both reach the dialog's handler.
    static void Reveal(DlgUnwrapPack* dialog) {
        Child(dialog, "ImageReveal")->GetComponent<LumoButton>()->onClick.Invoke();
    }
    // A dialog still counts as already opened while it plays its closing, hence the second
    // condition. Being static and free of arguments, it can be handed to RunUntil as it is.
    static bool IsOpen() {
        DlgUnwrapPack* open = DialogManager::Instance()->DialogAlreadyOpened<DlgUnwrapPack>();
        return open && !open->IsClosing();
    }
    void Shoot(const std::string& name) { app_.Shoot(name); }

    // The user cache outlives an app in this process; each test starts from an empty one.
    struct FreshUserCache {
        // Members are built in the order they are declared, so this reset runs before app_ starts
        // and touches the cache. Moving it below app_ would empty the cache under a running app.
        FreshUserCache() { UserCacheData::ResetInstance(); }
    } fresh_;
    TableApp app_;
};

TEST_F(DlgUnwrapPackTest, FourNewCardsUsePlacesOneTwoFourFiveAndCloseAfterTheirFlight) {
    ASSERT_TRUE(EnterIdleLobby(app_));
    Give(9003, 1);
    // Counted after the lobby is entered and before the dialog opens, because the drawn cards are
    // stored at the opening and not at the reveal or the flight.
    const std::size_t before = UserCacheData::Instance().GetAllCollectedCards().size();
    DlgUnwrapPack* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->OpenedPackId(), 9003);
    EXPECT_EQ(Owned(9003), 0) << "the pack is consumed as the dialog starts";
    EXPECT_EQ(UserCacheData::Instance().GetAllCollectedCards().size(), before + 4);
    // Four results fill the first two places of each row of three, so places 3 and 6 stay inactive
    // and the second row is still shown.
    EXPECT_EQ(dialog->ChosenPlaces(), (std::vector<int>{1, 2, 4, 5}));
    EXPECT_TRUE(Child(dialog, "Row2")->ActiveSelf());
    for (int place = 1; place <= 6; ++place)
        EXPECT_EQ(dialog->Place(place)->GetNode().ActiveSelf(), place != 3 && place != 6) << place;
    EXPECT_TRUE(Child(dialog, "PackPhase")->ActiveSelf());
    EXPECT_FALSE(Child(dialog, "CardPhase")->ActiveSelf());
    // With the 0.05 s of Open this makes 1.95 s since the opening, just after the pack phase has
    // given way to the cards.
    app_.RunFor(1.9);
    EXPECT_FALSE(Child(dialog, "PackPhase")->ActiveSelf()) << "the shake has ended";
    EXPECT_TRUE(Child(dialog, "CardPhase")->ActiveSelf());

    Reveal(dialog);
    Reveal(dialog);
    // The two runs bracket the 1.5 s hold: at 1.45 s nothing flies yet, at 1.55 s the flights are
    // pending. Had the second press started another round, the count would differ from four.
    app_.RunFor(1.45);
    EXPECT_EQ(dialog->PendingCardFlights(), 0) << "the cards hold for 1.5 s";
    app_.RunFor(0.1);
    EXPECT_EQ(dialog->PendingCardFlights(), 4) << "a second press turns nothing again";
    EXPECT_EQ(dialog->PendingCrownFlights(), 0);
    ASSERT_TRUE(app_.RunUntil([&] { return dialog->PendingCardFlights() == 0; }, 1));
    // RunUntil stopped as the last flight ended, so the wait is measured from there: 0.6 s is
    // still inside the 0.7 s pause, and 0.8 s is past it.
    app_.RunFor(0.6);
    EXPECT_TRUE(IsOpen()) << "the dialog waits 0.7 s after the last card";
    app_.RunFor(0.2);
    EXPECT_FALSE(IsOpen());
}

TEST_F(DlgUnwrapPackTest, DuplicatesFlyTheirCrownsFirstAndTheCounterCountsThemUp) {
    ASSERT_TRUE(EnterIdleLobby(app_));
    // Half of the first set is missing, so a seeded draw gives new cards and duplicates.
    CollectAllBut({101, 102, 103, 104, 105, 106});
    Give(9004, 1);
    // Read before the opening, since the cache is credited with all the crowns as soon as the
    // dialog draws, long before they are seen landing.
    const std::int32_t crownsBefore = UserCacheData::Instance().GetRedundantCrowns();
    DlgUnwrapPack* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    // Places count from 1, so a newPlace of 0 means that no new card was met yet. The loop keeps
    // the place of the first one.
    int crowns = 0, fresh = 0, newPlace = 0;
    for (std::size_t i = 0; i < dialog->Results().size(); ++i) {
        const CardDrawResult& result = dialog->Results()[i];
        if (result.isNew && !newPlace) newPlace = dialog->ChosenPlaces()[i];
        (result.isNew ? fresh : crowns) += result.isNew ? 1 : result.card.crownLevel();
    }
    // Both kinds must occur, or the order of crowns before cards would not be exercised at all.
    ASSERT_GT(fresh, 0);
    ASSERT_GT(crowns, 0);
    EXPECT_EQ(UserCacheData::Instance().GetRedundantCrowns(), crownsBefore + crowns);
    auto* number = Child(dialog, "TmpCrownNumber")->GetComponent<engine::Text>();
    EXPECT_EQ(number->GetText(), std::to_string(crownsBefore)) << "counted up only as they land";

    app_.RunFor(2);
    Reveal(dialog);
    app_.RunFor(1.55);
    // There is one flight for each crown and not for each duplicate, so a duplicate of level 3
    // accounts for three of them.
    EXPECT_EQ(dialog->PendingCrownFlights(), crowns);
    EXPECT_EQ(dialog->PendingCardFlights(), fresh);
    engine::Node* newCard = &dialog->Place(newPlace)->Item()->GetNode();
    // Taken 1.55 s after the press, when the card's flight is already pending but has not begun to
    // move it.
    const engine::Vector3 start = newCard->Rect().Position();
    app_.RunFor(1.4);
    EXPECT_EQ(newCard->Rect().Position(), start) << "a new card waits for the crowns";
    EXPECT_EQ(Child(dialog, "LeftCrownsParent")->Children().size(),
              static_cast<std::size_t>(crowns));
    // The new card is still in place 2.95 s after the press and has left it by 3.25 s, so its
    // start lies between the two.
    app_.RunFor(0.3);
    EXPECT_NE(newCard->Rect().Position(), start);
    ASSERT_TRUE(app_.RunUntil(
        [&] { return dialog->PendingCrownFlights() == 0 && dialog->PendingCardFlights() == 0; },
        3));
    EXPECT_TRUE(app_.RunUntil(
        [&] { return number->GetText() == std::to_string(crownsBefore + crowns); }, 2));
    EXPECT_TRUE(app_.RunUntil([] { return !IsOpen(); }, 2));
}

TEST_F(DlgUnwrapPackTest, WithoutAPackOrItsRowTheDialogClosesAtOnce) {
    ASSERT_TRUE(EnterIdleLobby(app_));
    const std::size_t before = UserCacheData::Instance().GetAllCollectedCards().size();
    // The returned pointer is ignored on purpose: the dialog is expected to have closed itself
    // within the run inside Open.
    Open();
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(UserCacheData::Instance().GetAllCollectedCards().size(), before);

    SCOPED_TRACE("a pack kind the table does not describe is taken and shows nothing");
    Give(9100, 1);
    Open();
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(Owned(9100), 0);
}

TEST_F(DlgUnwrapPackTest, TheLobbyQueuesOneOpeningPerOwnedPackAndMoreAsPacksArrive) {
    // The unlock and the packs must be in place before the lobby is entered, because entering is
    // what queues the openings.
    GamePrefs::Instance().SetCardCollectUnlocked();
    MarkUnlocksSeen();
    Give(9001, 2);
    ASSERT_TRUE(EnterLobby(app_));
    ASSERT_TRUE(app_.RunUntil(IsOpen, 3));
    LobbySortedAutoPopManager* queue = LobbyScene::Instance()->AutoPop();
    EXPECT_EQ(Owned(9001), 1) << "the dialog takes its pack as it opens";
    // Of two packs one is taken by the open dialog, which leaves one opening in the queue.
    EXPECT_EQ(queue->GetAutoPopDialogCount<DlgUnwrapPack>(), 1);
    // A pack got in that same frame queues only itself.
    Give(9002, 1);
    LumoEventBus::DispatchDeferred<EventID::OnCardPackGot>(1);
    app_.RunFor(0.05);
    // One waiting opening plus the new pack makes 2. Queueing again for both packs still owned
    // would make 3.
    EXPECT_EQ(queue->GetAutoPopDialogCount<DlgUnwrapPack>(), 2);
}

class DlgUnwrapPackAutoPlay : public DlgUnwrapPackTest {
protected:
    DlgUnwrapPackAutoPlay() : DlgUnwrapPackTest({.autoPlay = true}) {}
};

TEST_F(DlgUnwrapPackAutoPlay, ThreeOwnedPacksOpenAndCloseByThemselves) {
    GamePrefs::Instance().SetCardCollectUnlocked();
    ASSERT_TRUE(EnterIdleLobby(app_));
    CardCollectManager& cards = CardCollectManager::Instance();
    // The table the app starts on may have found a pack of its own already.
    const std::int64_t found = cards.GetOwnedPackCount();
    Give(9001, 3);
    int opened = 0;
    // The openings are counted from the log, as a dialog that opens and closes by itself could be
    // missed between two looks at the manager. The listener writes to a local, so it is removed
    // before that goes out of scope.
    const auto listener = engine::AddLogListener([&](const std::string& message, engine::LogType) {
        if (message.starts_with("Dialog: open DlgUnwrapPack")) ++opened;
    });
    ASSERT_TRUE(EnterLobby(app_));
    const bool done = app_.RunUntil(
        [&] {
            // The owned count alone reaches zero when the last dialog opens, since a pack is taken
            // at the start. The end also needs that dialog closed and the queue empty.
            return cards.GetOwnedPackCount() == 0 && !IsOpen() &&
                   LobbyScene::Instance()->AutoPop()->GetAutoPopDialogCount<DlgUnwrapPack>() == 0;
        },
        60);
    engine::RemoveLogListener(listener);
    EXPECT_TRUE(done) << opened << " opened, " << cards.GetOwnedPackCount() << " packs left";
    EXPECT_FALSE(UserCacheData::Instance().GetAllCollectedCards().empty());
    app_.RunFor(1);
    EXPECT_EQ(opened, 3 + found) << "one opening per pack owned";
}

class DlgUnwrapPackPictures : public DlgUnwrapPackTest {
protected:
    DlgUnwrapPackPictures() : DlgUnwrapPackTest({.draw = true}) {}
};

TEST_F(DlgUnwrapPackPictures, ClosedPackCardsTurnedAndCrownsFlying) {
    ASSERT_TRUE(EnterIdleLobby(app_));
    CollectAllBut({101, 102, 103, 104, 105, 106, 107, 108});
    Give(9004, 1);
    DlgUnwrapPack* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    // 1.25 s after the opening the pack phase is still showing; the 0.8 s that follow lead past
    // its end, so that the reveal finds the cards.
    app_.RunFor(1.2);
    Shoot("unwrap_pack_closed.png");
    app_.RunFor(0.8);
    Reveal(dialog);
    app_.RunFor(0.5);
    Shoot("unwrap_pack_revealed.png");
    // Together with the 0.5 s above this is 2.5 s after the press: the 1.5 s hold is over and the
    // crowns are in the air, while new cards still wait.
    app_.RunFor(1.0 + 0.2 + 0.3 + 0.5);
    Shoot("unwrap_pack_crowns_flying.png");
}

}  // namespace
}  // namespace quillo::testing
