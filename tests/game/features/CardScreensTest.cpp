// The card collection's screens on the whole headless app: the set detail with its lock and
// prize, the collection lobby's cells, the help pages, the crown exchange, the lobby icon's red
// dot and the activation notice, and pictures of each.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../lobby/LobbyTestSupport.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/data/AssetDataManager.h"
#include "game/data/GamePrefs.h"
#include "game/data/GoodsLedger.h"
#include "game/data/SaveFilesGate.h"
#include "game/data/UnlockManager.h"
#include "game/data/UserCacheData.h"
#include "game/features/CardCollectManager.h"
#include "game/features/CardSetDetailItem.h"
#include "game/features/CardSetDetailPage.h"
#include "game/features/CardSetLobbyItem.h"
#include "game/features/CrownCenterRedPoint.h"
#include "game/features/DlgCardDetail.h"
#include "game/features/DlgCardSetDetail.h"
#include "game/features/DlgCardSetHelp.h"
#include "game/features/DlgCardSetLobby.h"
#include "game/features/DlgCongratulation.h"
#include "game/features/DlgCrownCenter.h"
#include "game/features/DlgLobbyCardCollectActive.h"
#include "game/features/DlgShop.h"
#include "game/features/DlgUnwrapPack.h"
#include "game/features/ExchangeButton.h"
#include "game/features/ExchangeItem.h"
#include "game/frame/dialogs/DialogManager.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/ui/LumoButton.h"
#include "game/frame/ui/NodeLookup.h"
#include "game/lobby/LobbyCardCollectIcon.h"
#include "game/lobby/LobbyRightAreaUI.h"
#include "game/lobby/LobbySortedAutoPopManager.h"

namespace quillo::testing {
namespace {

// Each test gets a whole app of its own in app_, while the static helpers reach the game's
// singletons. Helpers that take a set index count sets from 1, as the lobby's first cell shows set
// 1.
class CardScreensTest : public ::testing::Test {
protected:
    explicit CardScreensTest(TableApp::Options options = {}) : app_(options) {}
    // A fatal failure here makes gtest skip the test body, so no test runs on an app without its
    // first scene.
    void SetUp() override { ASSERT_TRUE(app_.WaitForFirstScene()); }

    static CardCollectManager& Cards() { return CardCollectManager::Instance(); }
    static UserCacheData& Cache() { return UserCacheData::Instance(); }
    static DialogManager& Dialogs() { return *DialogManager::Instance(); }
    static std::int64_t Coins() { return AssetDataManager::Instance().GetCoins(); }
    static std::int64_t Owned(std::int32_t id) {
        return AssetDataManager::Instance().GetOrCreateItem(id).count;
    }
    // The first n table cards of the set (table order) are collected.
    static void Collect(int setIndex, int n) {
        // The index goes straight into GetCardSets(), with no shift and no range check. The tests
        // use 1 to 10, and 10 is the last set the detail accepts.
        const CardSetRow set = Cards().GetCardSets()[static_cast<std::size_t>(setIndex)];
        const std::vector<CardRow> cards = Cards().GetCardsOfSet(set.id());
        // An n above the set's size stops at its last card. Twelve completes a set here, since the
        // lobby shows "7/12" after seven.
        for (int i = 0; i < n && i < static_cast<int>(cards.size()); ++i)
            Cache().AddCollectedCard(cards[static_cast<std::size_t>(i)]);
    }
    // Sets only the prized flag: no coins move and the cards are not needed. That lets a test lay
    // out a paid set without going through the screens.
    static void Paid(int setIndex) {
        const CardSetRow set = Cards().GetCardSets()[static_cast<std::size_t>(setIndex)];
        Cache().GetOrCreateCardSet(set.id()).set_prized(true);
        Cache().Save();
    }
    // Writes the balance straight into the cache. A screen opened afterwards reads it, so call
    // this before opening the lobby or the exchange.
    static void SetCrowns(std::int32_t crowns) {
        Cache().GetCardCollectCache().set_redundant_crown_num(crowns);
        Cache().Save();
    }
    // The set's own coin prize from its table row, without any season prize. A set with no coins
    // entry gives 0.
    static std::int64_t SetCoins(int setIndex) {
        const CardSetRow set = Cards().GetCardSets()[static_cast<std::size_t>(setIndex)];
        // Goods id 1001 is coins: the rewards carry the same id when GetCoins() goes up. The first
        // such entry decides.
        for (const GoodsItem& item : set.prizes())
            if (item.goodsId() == 1001) return item.num();
        return 0;
    }

    // The cast gives null when no dialog of type D came back. The short run gives the dialog its
    // first frames, in which it may also close itself, so the bad index test ignores the result
    // and asks Shown instead.
    template <class D>
    D* Open(ObjectRef data = {}) {
        auto* dialog =
            dynamic_cast<D*>(Dialogs().OpenDialog<D>(std::move(data), DialogPriority::Low));
        app_.RunFor(0.1);
        return dialog;
    }
    DlgCardSetDetail* OpenSet(int setIndex) {
        auto data = std::make_shared<DlgCardSetDetailData>();
        data->setIndex = setIndex;
        return Open<DlgCardSetDetail>(data);
    }
    // A dialog that is still playing its close animation counts as gone. Waits written with !Shown
    // therefore end when the closing starts, not when the dialog is removed.
    template <class D>
    static D* Shown() {
        D* open = Dialogs().DialogAlreadyOpened<D>();
        return open && !open->IsClosing() ? open : nullptr;
    }
    // A null owner gives null, so Active and TextOf can take the result of a lookup that found
    // nothing.
    static engine::Node* Child(engine::Component* owner, std::string_view name) {
        return owner ? FindInSubtree(owner->GetNode(), name) : nullptr;
    }
    // Reads the node's own flag, so a hidden parent makes no difference. A missing node counts as
    // inactive, which means a check for false says nothing about whether the name exists.
    static bool Active(engine::Component* owner, std::string_view name) {
        engine::Node* node = Child(owner, name);
        return node && node->ActiveSelf();
    }
    // Fires the button's onClick directly instead of sending a touch, so a hidden button can be
    // pressed too. If the node is missing, the failed assert returns from this helper only and the
    // calling test goes on.
    static void Press(engine::Component* owner, std::string_view name) {
        engine::Node* node = Child(owner, name);
        ASSERT_NE(node, nullptr) << name;
        node->GetComponent<LumoButton>()->onClick.Invoke();
    }
    static std::string TextOf(engine::Node* node) {
        engine::Text* text = node ? node->GetComponent<engine::Text>() : nullptr;
        return text ? text->GetText() : "<none>";
    }
    void Shoot(const std::string& name) { app_.Shoot(name); }

    // The user cache outlives an app in this process; each test starts from an empty one.
    struct FreshUserCache {
        FreshUserCache() { UserCacheData::ResetInstance(); }
    } fresh_;
    // Must stay declared after fresh_. Members are built in declaration order, so the cache is
    // emptied before the app starts and can load into it.
    TableApp app_;
};

TEST_F(CardScreensTest, PagingButtonsFollowTheSetIndexAndABadIndexCloses) {
    ASSERT_TRUE(EnterIdleLobby(app_));
    struct Case {
        int index;
        bool previous, next;
    };
    // First, middle and last set: 1 has nothing before it, 10 has nothing after it, and 5 has both
    // neighbours.
    for (const Case& c : {Case{1, false, true}, Case{5, true, true}, Case{10, true, false}}) {
        SCOPED_TRACE(c.index);
        DlgCardSetDetail* dialog = OpenSet(c.index);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(Active(dialog, "ImagePrevious"), c.previous);
        EXPECT_EQ(Active(dialog, "ImageNext"), c.next);
        EXPECT_TRUE(Active(dialog, "ImageClose")) << "an incomplete set does not lock";
        EXPECT_TRUE(Active(dialog, "Prize"));
        Press(dialog, "ImageClose");
        // The next round opens the same dialog type, so the old one has to be on its way out
        // first.
        ASSERT_TRUE(app_.RunUntil([] { return !Shown<DlgCardSetDetail>(); }, 2));
    }
    Press(OpenSet(1), "ImageGetPacks");
    app_.RunFor(0.1);
    EXPECT_NE(Shown<DlgShop>(), nullptr) << "the way to more packs";
    Shown<DlgShop>()->Close(nullptr);
    // The shop opened above the detail, so both are closed. A detail left open would be found by
    // Shown in the bad index checks below.
    Shown<DlgCardSetDetail>()->Close(nullptr);
    app_.RunFor(0.1);
    // One below the first set, one past the last, and a negative index.
    for (int bad : {0, 11, -1}) {
        SCOPED_TRACE(bad);
        OpenSet(bad);
        EXPECT_EQ(Shown<DlgCardSetDetail>(), nullptr);
    }
}

TEST_F(CardScreensTest, ACompleteSetLocksUntilItsPrizeIsCollectedOnce) {
    ASSERT_TRUE(EnterIdleLobby(app_));
    // Complete but not marked paid, which is the state that locks the detail.
    Collect(3, 12);
    // Coins are compared with this starting value, so the test does not depend on what the player
    // begins with.
    const std::int64_t before = Coins();
    DlgCardSetDetail* dialog = OpenSet(3);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->WaitingCollectPrize());
    for (std::string_view hidden : {"ImageClose", "ImageNext", "ImagePrevious", "BtnCollect"})
        EXPECT_FALSE(Active(dialog, hidden)) << hidden;
    EXPECT_TRUE(Active(dialog, "TmpCompleted"));
    // The amount is shown with a space between the thousands.
    EXPECT_EQ(TextOf(Child(dialog, "TmpSetPrizes")), "50 000");

    auto* page = Child(dialog, "CardSetDetailPage")->GetComponent<CardSetDetailPage>();
    // Cells count from 0, row by row with three columns: 4 = 1 * 3 + 1, hence row 1, column 1.
    engine::Node* cell = page->Cell(4);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->Name(), "row_1_column_1");
    cell->GetComponent<CardSetDetailItem>()->OnImageButtonClick();
    app_.RunFor(0.1);
    EXPECT_EQ(Shown<DlgCardDetail>(), nullptr) << "no card opens while the prize waits";
    // Called directly because ImageNext is hidden while the set is locked. The handler itself has
    // to refuse.
    dialog->OnNextClick();
    EXPECT_EQ(dialog->SetIndex(), 3) << "no paging either";

    // BtnCollect was still hidden just after opening. This wait carries the dialog through its
    // prize sequence to the point where the button shows.
    app_.RunFor(2.6);
    EXPECT_TRUE(Active(dialog, "ImageBg"));
    EXPECT_TRUE(Active(dialog, "BtnCollect"));
    EXPECT_TRUE(Active(dialog, "Prize"));
    Press(dialog, "BtnCollect");
    // The button is already hidden, but its onClick still fires, so this checks that the handler
    // pays only for the first tap.
    Press(dialog, "BtnCollect");
    EXPECT_FALSE(Active(dialog, "BtnCollect")) << "hidden at its tap";
    // No frame has run since the taps, so the coins arrive with the tap itself and not with the
    // congratulation.
    EXPECT_EQ(Coins(), before + 50000) << "paid once";
    app_.RunFor(0.1);
    DlgCongratulation* congratulation = Shown<DlgCongratulation>();
    ASSERT_NE(congratulation, nullptr);
    const auto shown = congratulation->DataAs<DlgCongratulationData>()->rewards;
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].id, 1001);
    EXPECT_EQ(shown[0].count, 50000);

    // Closed with the callback its own data carries, not with nullptr as elsewhere. The checks
    // that follow expect the detail to be unlocked afterwards.
    congratulation->Close(congratulation->DataAs<DlgCongratulationData>()->onClose);
    app_.RunFor(0.1);
    EXPECT_FALSE(dialog->WaitingCollectPrize());
    for (std::string_view shownAgain : {"ImageClose", "ImageNext", "ImagePrevious"})
        EXPECT_TRUE(Active(dialog, shownAgain)) << shownAgain;
    EXPECT_FALSE(Active(dialog, "ImageBg"));
    // While the prize waits the thumbnail may sit elsewhere in the tree. Its parent must be Top
    // again once the prize is collected.
    engine::Node* header = Child(dialog, "CardSetThumbnailItem");
    EXPECT_EQ(header->Parent()->Name(), "Top");
    EXPECT_TRUE(FindInSubtree(*header, "ImageDone")->ActiveSelf()) << "back with its done mark";
    page->Cell(4)->GetComponent<CardSetDetailItem>()->OnImageButtonClick();
    app_.RunFor(0.1);
    EXPECT_NE(Shown<DlgCardDetail>(), nullptr) << "the cards open once the prize is paid";

    // The paid set opens unlocked another time.
    Shown<DlgCardDetail>()->OnCloseClick();
    Press(dialog, "ImageClose");
    ASSERT_TRUE(app_.RunUntil([] { return !Shown<DlgCardSetDetail>(); }, 2));
    DlgCardSetDetail* again = OpenSet(3);
    EXPECT_FALSE(again->WaitingCollectPrize());
    EXPECT_TRUE(Active(again, "TmpCompleted"));
    EXPECT_FALSE(Active(again, "Prize"));
    EXPECT_EQ(Coins(), before + 50000);
}

TEST_F(CardScreensTest, TheLastUnpaidSetShowsAndPaysTheSeasonPrizeWithItsOwn) {
    ASSERT_TRUE(EnterIdleLobby(app_));
    // Must be above zero, or the case of the last set would expect the same amount as a set
    // without the season prize.
    const std::int64_t season = Cards().GetSeasonCoinPrize();
    ASSERT_GT(season, 0);
    struct Case {
        const char* name;
        std::vector<int> paid;
        int shown;
        std::int64_t amount;
    };
    // Two ways to reach set 10. With sets 1 to 9 paid it is the last one. With only 1 to 8 paid,
    // set 9 has no record at all and must still count as unpaid.
    std::vector<int> allButTen, allButNineAndTen;
    for (int set = 1; set <= 9; ++set) allButTen.push_back(set);
    for (int set = 1; set <= 8; ++set) allButNineAndTen.push_back(set);
    for (const Case& c : {Case{"not the last", {}, 1, SetCoins(1)},
                          Case{"one set never touched", allButNineAndTen, 10, SetCoins(10)},
                          Case{"the last", allButTen, 10, SetCoins(10) + season}}) {
        SCOPED_TRACE(c.name);
        // Drops the paid marks of the previous case. The final case leaves sets 1 to 9 paid, and
        // the collecting after the loop builds on that.
        Cache().GetCardSets().Clear();
        for (int set : c.paid) Paid(set);
        // PrizeAmount is static and reads the cache, so no dialog has to be opened for these
        // cases.
        EXPECT_EQ(DlgCardSetDetail::PrizeAmount(c.shown), c.amount);
    }

    // The last set collected: one coins entry of the sum, the season's other goods besides.
    Collect(10, 12);
    const std::int64_t before = Coins();
    // Taken before the collect, as the season's packs are checked by growth and not by an exact
    // number.
    const std::int64_t packs = Owned(9004);
    DlgCardSetDetail* dialog = OpenSet(10);
    ASSERT_NE(dialog, nullptr);
    app_.RunFor(2.6);
    Press(dialog, "BtnCollect");
    app_.RunFor(0.1);
    DlgCongratulation* congratulation = Shown<DlgCongratulation>();
    ASSERT_NE(congratulation, nullptr);
    const auto shown = congratulation->DataAs<DlgCongratulationData>()->rewards;
    std::int64_t listedCoins = 0;
    // Counted apart from the sum: two coins entries with the right total would pass the sum check
    // but must fail this one.
    int coinEntries = 0;
    for (const AssetItem& item : shown)
        if (item.id == 1001) {
            ++coinEntries;
            listedCoins += item.count;
        }
    EXPECT_EQ(coinEntries, 1);
    EXPECT_EQ(listedCoins, SetCoins(10) + season);
    EXPECT_EQ(Coins(), before + SetCoins(10) + season);
    EXPECT_GT(Owned(9004), packs) << "the season's packs come too";
    // Collecting the last set also marks the whole collection as paid, the state the lobby shows
    // with TmpCompleted in place of Prize.
    EXPECT_TRUE(Cache().IsTotalPrized());
}

TEST_F(CardScreensTest, PagingAndLeavingClearTheNewMarksAndTheIconDotGoesWithTheLast) {
    Collect(1, 3);
    Collect(2, 2);
    // The flag and the new cards are in place before the lobby is entered, so the dot is right
    // from the start without a call to Refresh.
    GamePrefs::Instance().SetCardCollectUnlocked();
    ASSERT_TRUE(EnterIdleLobby(app_));
    engine::Node* dot =
        FindInSubtree(LobbyRightAreaUI::Instance()->GetNode(), "CardCollectRedPoint");
    ASSERT_NE(dot, nullptr);
    EXPECT_TRUE(dot->ActiveSelf());

    DlgCardSetDetail* dialog = OpenSet(1);
    auto* page = Child(dialog, "CardSetDetailPage")->GetComponent<CardSetDetailPage>();
    app_.RunFor(0.1);
    // Showing a card does not clear its mark. The mark goes when the player pages away from the
    // set or closes the detail.
    EXPECT_TRUE(page->Cell(0)->GetComponent<CardSetDetailItem>()->IsNew()) << "new while on screen";
    dialog->OnNextClick();
    app_.RunFor(0.1);
    EXPECT_EQ(dialog->SetIndex(), 2);
    // GetOrCreateCardSet takes a set id, not an index, so this relies on sets 1 and 2 having ids
    // equal to their indexes.
    for (const auto& card : Cache().GetOrCreateCardSet(1).collected_cards())
        EXPECT_FALSE(card.new_flag());
    // The dot stands for the whole collection, so clearing set 1 alone must leave it on.
    EXPECT_TRUE(dot->ActiveSelf()) << "set 2 still holds new cards";
    Press(dialog, "ImageClose");
    ASSERT_TRUE(app_.RunUntil([] { return !Shown<DlgCardSetDetail>(); }, 2));
    app_.RunFor(0.1);
    for (const auto& card : Cache().GetOrCreateCardSet(2).collected_cards())
        EXPECT_FALSE(card.new_flag());
    // Set 2 held the last new cards. The dot has to go out by itself, as the test does not refresh
    // the lobby.
    EXPECT_FALSE(dot->ActiveSelf());
}

TEST_F(CardScreensTest, LobbyCellsShowProgressDoneMarksAndTheSeasonState) {
    ASSERT_TRUE(EnterIdleLobby(app_));
    Collect(1, 7);
    Collect(2, 12);
    // Without the paid mark set 2 would open locked below, with its ImageClose hidden.
    Paid(2);
    DlgCardSetLobby* lobby = Open<DlgCardSetLobby>();
    ASSERT_NE(lobby, nullptr);
    app_.RunFor(0.1);
    // Cells count from 0 and sets from 1, so cell 0 is set 1 and cell 1 is set 2.
    engine::Node* seven = lobby->Cell(0);
    engine::Node* twelve = lobby->Cell(1);
    ASSERT_NE(seven, nullptr);
    EXPECT_EQ(seven->Name(), "row_0_column_0");
    // 9 = 3 * 3 + 0, so the tenth set stands alone in the fourth row.
    EXPECT_EQ(lobby->Cell(9)->Name(), "row_3_column_0");
    EXPECT_EQ(lobby->Cell(10), nullptr) << "ten sets, no season cell";
    auto* item = seven->GetComponent<CardSetLobbyItem>();
    EXPECT_EQ(TextOf(Child(item, "TmpProgress")), "7/12");
    // The mask's width carries the progress, so this value belongs to 7 of 12 and changes with the
    // count collected above.
    EXPECT_FLOAT_EQ(Child(item, "ImageMask")->Rect().sizeDelta.x, 147);
    EXPECT_TRUE(Active(item, "ImageProgressBg"));
    EXPECT_FALSE(Active(item, "ImageDone"));
    EXPECT_TRUE(Active(item, "ImageNewFlag"));
    auto* done = twelve->GetComponent<CardSetLobbyItem>();
    EXPECT_TRUE(Active(done, "ImageDone"));
    EXPECT_TRUE(Active(done, "TmpCompleted"));
    EXPECT_FALSE(Active(done, "ImageProgressBg"));
    EXPECT_TRUE(Active(lobby, "Prize"));
    EXPECT_FALSE(Active(lobby, "TmpCompleted"));

    // As the detail's header the complete set keeps only its done mark.
    done->OnImageButtonClick();
    // The result is not checked here. The null check on detail below catches a dialog that did not
    // open.
    app_.RunUntil([] { return Shown<DlgCardSetDetail>() != nullptr; }, 2);
    app_.RunFor(0.1);
    DlgCardSetDetail* detail = Shown<DlgCardSetDetail>();
    ASSERT_NE(detail, nullptr);
    EXPECT_FALSE(lobby->GetNode().ActiveSelf()) << "the lobby hides under the set";
    engine::Node* header = Child(detail, "CardSetThumbnailItem");
    EXPECT_TRUE(FindInSubtree(*header, "ImageDone")->ActiveSelf());
    EXPECT_FALSE(FindInSubtree(*header, "TmpCompleted")->ActiveSelf());
    EXPECT_FALSE(FindInSubtree(*header, "ImageProgressBg")->ActiveSelf());
    EXPECT_FALSE(FindInSubtree(*header, "ImageNewFlag")->ActiveSelf());
    Press(detail, "ImageClose");
    ASSERT_TRUE(app_.RunUntil([] { return !Shown<DlgCardSetDetail>(); }, 2));
    // The hidden lobby is the same object throughout and becomes active again once the set is
    // closed.
    EXPECT_TRUE(lobby->GetNode().ActiveSelf());
    Press(lobby, "ImageClose");
    ASSERT_TRUE(app_.RunUntil([] { return !Shown<DlgCardSetLobby>(); }, 2));

    // Set by hand, since only set 2 is paid here. The lobby is opened anew so that it reads the
    // flag.
    Cache().GetCardCollectCache().set_total_prized(true);
    lobby = Open<DlgCardSetLobby>();
    EXPECT_FALSE(Active(lobby, "Prize"));
    EXPECT_TRUE(Active(lobby, "TmpCompleted"));
}

// Uses no fixture, because SnapTarget is static and works from its arguments alone.
TEST(CardHelpSnapTest, AReleasedDragSettlesByItsSpeedAndTheNearestPagesEdge) {
    struct Case {
        // Negative values point left, towards the next page. Speeds of -10 and 30 are slow and
        // keep page 1 whatever the corner is.
        float speed, corner;
        int target;
    };
    // Page 1 (index 1) is nearest in each case.
    for (const Case& c : {Case{-10, -40, 1}, Case{30, 40, 1}, Case{-400, -40, 2}, Case{-400, 40, 1},
                          Case{400, -40, 1}, Case{400, 40, 0}}) {
        SCOPED_TRACE(std::to_string(c.speed) + " " + std::to_string(c.corner));
        // A fast release turns the page only when speed and corner have the same sign: -400 with
        // -40 goes to 2, and 400 with 40 goes to 0. With opposite signs, such as -400 with 40, it
        // settles back on 1.
        EXPECT_EQ(DlgCardSetHelp::SnapTarget(1, c.speed, c.corner), c.target);
    }
}

TEST_F(CardScreensTest, HelpOpensOnPageOneAndAFastLeftSwipeGoesToPageTwo) {
    ASSERT_TRUE(EnterIdleLobby(app_));
    DlgCardSetHelp* help = Open<DlgCardSetHelp>();
    ASSERT_NE(help, nullptr);
    app_.RunFor(0.1);
    EXPECT_EQ(help->NearestPage(), 0);
    EXPECT_FALSE(Active(help, "ImagePrev"));
    EXPECT_TRUE(Active(help, "ImageNext"));
    engine::Node* dots = Child(help, "DotsRoot");
    EXPECT_TRUE(FindInSubtree(*dots->Children()[0], "dotFull")->ActiveSelf());
    EXPECT_FALSE(FindInSubtree(*dots->Children()[1], "dotFull")->ActiveSelf());

    engine::ListView* pages = help->Pages();
    engine::Node* content = pages->GetComponent<engine::ScrollRect>()->GetContent();
    // Moves the content by hand as a finger would, then reports only the release, so no touch
    // input is needed.
    content->Rect().anchoredPosition.x -= 60;
    help->OnDragReleased(-10);
    app_.RunFor(0.5);
    EXPECT_EQ(help->NearestPage(), 0) << "a slow release stays";
    content->Rect().anchoredPosition.x -= 60;
    help->OnDragReleased(-800);
    // Gives the snap time to finish, since NearestPage is read from where the content has come to
    // rest.
    app_.RunFor(0.5);
    EXPECT_EQ(help->NearestPage(), 1);
    EXPECT_TRUE(Active(help, "ImagePrev"));
    EXPECT_TRUE(FindInSubtree(*dots->Children()[1], "dotFull")->ActiveSelf());
    EXPECT_FALSE(FindInSubtree(*dots->Children()[0], "dotFull")->ActiveSelf());
    Press(help, "ImageNext");
    app_.RunFor(0.5);
    Press(help, "ImageNext");
    app_.RunFor(0.5);
    // Two presses lead from page 1 to page 3, the last one, where ImageNext is hidden.
    EXPECT_EQ(help->NearestPage(), 3);
    EXPECT_FALSE(Active(help, "ImageNext"));
}

TEST_F(CardScreensTest, CrownOffersFollowTheCrownsAndTheDotWantsMoreThanAPrice) {
    ASSERT_TRUE(EnterIdleLobby(app_));
    const auto rows = Cards().GetExchangeRows();
    // The test needs two offers, one that equal crowns can buy and a dearer one that holds a pack.
    ASSERT_GE(rows.size(), 2u);
    // Offers count from 1 and rows from 0, so rows[0] is Offer(1) and rows[1] is Offer(2).
    const std::int32_t cheapest = rows[0].costCrowns();
    struct Case {
        std::int32_t crowns;
        bool dot;
    };
    // The button and the dot use different limits. At exactly the price the button works and the
    // dot stays off; one crown more turns the dot on.
    for (const Case& c : {Case{cheapest, false}, Case{cheapest + 1, true}}) {
        SCOPED_TRACE(c.crowns);
        SetCrowns(c.crowns);
        DlgCardSetLobby* lobby = Open<DlgCardSetLobby>();
        EXPECT_EQ(Active(lobby, "CrownCenterRedPoint"), c.dot);
        EXPECT_EQ(TextOf(Child(lobby, "TmpCrownCount")), std::to_string(c.crowns));
        lobby->OnCrownCenterClick();
        app_.RunFor(0.1);
        DlgCrownCenter* center = Shown<DlgCrownCenter>();
        ASSERT_NE(center, nullptr);
        EXPECT_FALSE(lobby->GetNode().ActiveSelf());
        EXPECT_TRUE(center->Offer(1)->Button()->interactable()) << "equal crowns buy";
        EXPECT_FALSE(center->Offer(2)->Button()->interactable());
        // An offer slot without a table row is hidden, so the expectation follows the table's
        // length.
        EXPECT_EQ(center->Offer(4)->GetNode().ActiveSelf(), rows.size() >= 4);
        center->OnCloseClick();
        ASSERT_TRUE(app_.RunUntil([] { return !Shown<DlgCrownCenter>(); }, 2));
        EXPECT_TRUE(lobby->GetNode().ActiveSelf());
        // The next round sets other crowns and needs a lobby opened after that.
        lobby->Close(nullptr);
        app_.RunFor(0.1);
    }

    // A pack bought greys the offers it leaves unaffordable and comes to the lobby's queue.
    const CardCrownExchangeRow& pack = rows[1];
    // The check on the opening queue at the end only makes sense if this offer is a pack.
    ASSERT_TRUE(CardCollectManager::IsPackId(pack.goods().goodsId()));
    GamePrefs::Instance().SetCardCollectUnlocked();
    // Leaves one crown too few for the first offer after the purchase. If the prices were 10 and
    // 30, 39 crowns would buy the pack and leave 9.
    SetCrowns(pack.costCrowns() + cheapest - 1);
    DlgCrownCenter* center = Open<DlgCrownCenter>(std::make_shared<DlgCrownCenterData>());
    ASSERT_TRUE(center->Offer(1)->Button()->interactable());
    const std::int64_t packs = Owned(pack.goods().goodsId());
    center->Offer(2)->OnButtonClick();
    app_.RunFor(0.05);
    EXPECT_FALSE(center->Offer(1)->Button()->interactable()) << "greyed with the crowns' change";
    EXPECT_FALSE(center->Offer(2)->Button()->interactable());
    const auto* price = Child(center->Offer(1), "TmpCrownPrice")->GetComponent<engine::Text>();
    // The price text is a child of the offer, so its colour shows that the grey reaches beyond the
    // button's own image.
    EXPECT_NEAR(price->color.r, ExchangeButton::kGrey, 1e-4) << "the button's tree turns grey";
    // The pack stays unopened in the wallet. Its opening waits in the lobby's queue, checked at
    // the end.
    EXPECT_EQ(Owned(pack.goods().goodsId()), packs + 1);
    DlgCongratulation* congratulation = Shown<DlgCongratulation>();
    ASSERT_NE(congratulation, nullptr);
    EXPECT_EQ(congratulation->DataAs<DlgCongratulationData>()->rewards[0].id,
              pack.goods().goodsId());
    EXPECT_GE(LobbyScene::Instance()->AutoPop()->GetAutoPopDialogCount<DlgUnwrapPack>(), 1);
}

// A run whose games have reached the card collection's unlock.
class CardActivationTest : public CardScreensTest {
protected:
    explicit CardActivationTest(TableApp::Options options = {}) : CardScreensTest(options) {}
    void SetUp() override {
        CardScreensTest::SetUp();
        // Plays games until the feature unlocks, so the test does not fix the number. The cap of
        // 100 keeps a broken unlock from looping forever, and the assert after it reports that
        // case.
        for (int i = 0; i < 100 && !UnlockManager::Instance().IsCardCollectUnlocked(); ++i)
            GamePrefs::Instance().AddTotalPlayCount();
        ASSERT_TRUE(UnlockManager::Instance().IsCardCollectUnlocked());
        // Marks the other features' ceremonies as seen, so that the card collection's notice is
        // the one the lobby shows.
        MarkUnlocksSeen(LobbyFeature::CardCollect);
    }
    bool EnterUntilNotice() {
        return EnterLobby(app_) &&
               app_.RunUntil([] { return Shown<DlgLobbyCardCollectActive>() != nullptr; }, 3);
    }

    // Either of the notice's buttons: one collect step, and the pack granted as it showed.
    void CollectBy(std::string_view path) {
        ASSERT_TRUE(EnterUntilNotice());
        // The flag and the pack are both there before any button is tapped. Tapping only carries
        // on the flow.
        EXPECT_TRUE(GamePrefs::Instance().IsCardCollectUnlocked());
        EXPECT_EQ(Owned(DlgLobbyCardCollectActive::kPackId), 1) << "granted as it shows";
        int got = 0;
        // Adds up the announced packs, so a second collect step would show as 2.
        auto listener = LumoEventBus::Instance().AddListener<EventID::OnCardPackGot>(
            [&got](int count) { got += count; });
        engine::Node* node = Shown<DlgLobbyCardCollectActive>()->GetNode().Find(path);
        ASSERT_NE(node, nullptr);
        node->GetComponent<LumoButton>()->onClick.Invoke();
        // A second tap before any frame has run, while the notice still exists. It must not start
        // another collect step.
        node->GetComponent<LumoButton>()->onClick.Invoke();
        // The style's close animation plays before the collect step.
        app_.RunFor(1);
        // The listener holds got by reference, so it is removed before got goes out of scope.
        listener->Unregister();
        EXPECT_EQ(got, 1) << "one collect step";
        EXPECT_TRUE(LobbyRightAreaUI::Instance()->CardCollectIcon()->Button()->ActiveSelf());
        DlgUnwrapPack* opening = Shown<DlgUnwrapPack>();
        ASSERT_NE(opening, nullptr) << "the flow went on to the pack";
        EXPECT_EQ(opening->OpenedPackId(), DlgLobbyCardCollectActive::kPackId);
        // Opening the pack takes it out of the wallet, so a 1 here would mean a second grant.
        EXPECT_EQ(Owned(DlgLobbyCardCollectActive::kPackId), 0) << "one pack, and only one";
    }
};

TEST_F(CardActivationTest, TheCollectButtonCollectsOnce) {
    CollectBy("Canvas/SafeArea/Root/CollectButton");
}

// Closing the notice is not a refusal: it leads through the same collect step to the same pack.
TEST_F(CardActivationTest, TheCloseButtonCollectsAsWell) {
    CollectBy("Canvas/SafeArea/Root/ImageClose");
}

// A data folder shared by two apps in turn, removed at the end.
struct SharedFolder {
    SharedFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quillo-cards-XXXXXX").string();
        // mkdtemp replaces the X's in the buffer it is given, so it gets the string's own writable
        // data, and path is taken from it afterwards.
        if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no temporary folder";
        path = pattern;
    }
    ~SharedFolder() {
        std::error_code ec;
        // The error_code form reports a failed removal without throwing, which a destructor must
        // not do.
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

// Games played up to the card collection's unlock, saved.
void ReachUnlock(TableApp& app) {
    for (int i = 0; i < 100 && !UnlockManager::Instance().IsCardCollectUnlocked(); ++i)
        GamePrefs::Instance().AddTotalPlayCount();
    // The other features' ceremonies come first otherwise, one per visit.
    MarkUnlocksSeen(LobbyFeature::CardCollect);
    // The kill test calls this before CloseAfter(k), so that the count of saves starts with
    // entering the lobby.
    app.RunFor(0.1);
}

// The first lobby of an unlocked run (fourteen saves up to the notice), cut after its k-th save:
// the next start shows the notice again when the flag was lost, and the player ends with exactly
// one pack. One process per cut (each case is a test of its own), so that no app of an earlier cut
// shares this one's state.
class CardActivationKillTest : public ::testing::TestWithParam<int> {};

TEST_P(CardActivationKillTest, TheFirstPackComesOnce) {
    const int k = GetParam();
    // Declared before both apps and so destroyed after them: the folder outlasts whatever they
    // write while shutting down.
    SharedFolder folder;
    {
        UserCacheData::ResetInstance();
        TableApp app({.dataDir = folder.path});
        ASSERT_TRUE(app.WaitForFirstScene());
        ReachUnlock(app);
        // Stands in for killing the process: the app runs on, but what it saves after the k-th
        // write is lost. With k = 0 none of the lobby's saves remain.
        SaveWriteCounter::CloseAfter(k);
        ASSERT_TRUE(EnterLobby(app));
        app.RunUntil(
            [] {
                return DialogManager::Instance()->DialogAlreadyOpened<DlgLobbyCardCollectActive>();
            },
            2);
    }
    // The gate is shared by the whole process. Left closed, it would also swallow the second app's
    // saves.
    SaveFilesGate::Open();
    UserCacheData::ResetInstance();
    TableApp app({.dataDir = folder.path});
    ASSERT_TRUE(app.WaitForFirstScene());
    // Games already saved are not played again, because the loop ends at once when the unlock is
    // reached.
    ReachUnlock(app);
    ASSERT_TRUE(EnterLobby(app));
    app.RunFor(1);
    // The notice is absent when its flag was saved before the cut, so both outcomes are accepted
    // here and judged by the pack count below.
    if (auto* notice = DialogManager::Instance()->DialogAlreadyOpened<DlgLobbyCardCollectActive>())
        notice->OnCollectClick();
    app.RunFor(1);
    EXPECT_TRUE(GamePrefs::Instance().IsCardCollectUnlocked());
    // The pack is in the wallet, or the opening that followed has stored its cards.
    const std::int64_t packs =
        AssetDataManager::Instance().GetOrCreateItem(DlgLobbyCardCollectActive::kPackId).count;
    const bool opened = !UserCacheData::Instance().GetAllCollectedCards().empty();
    // A pack in the wallet gives 1 + 0 and an opened one gives 0 + 1. A lost pack would give 0 and
    // a double grant 2.
    EXPECT_EQ(packs + (opened ? 1 : 0), 1);
}

// Range leaves out its end, so k runs from 0, nothing saved, to 14, after the last of the fourteen
// saves.
INSTANTIATE_TEST_SUITE_P(EverySaveOfTheStart, CardActivationKillTest, ::testing::Range(0, 15));

// A run with set 3 complete and unpaid: through the collection lobby, the set and its
// congratulation and back; a second start on the same saves pays nothing more.
TEST(CardSetPrizeRunTest, ACompleteSetIsPaidOnceThroughTheScreensAndNotAgainNextStart) {
    SharedFolder folder;
    std::int64_t paidOnce = 0;
    {
        UserCacheData::ResetInstance();
        TableApp app({.dataDir = folder.path});
        ASSERT_TRUE(app.WaitForFirstScene());
        ASSERT_TRUE(EnterIdleLobby(app));
        const CardSetRow set3 = CardCollectManager::Instance().GetCardSets()[3];
        for (const CardRow& card : CardCollectManager::Instance().GetCardsOfSet(set3.id()))
            UserCacheData::Instance().AddCollectedCard(card);
        const std::int64_t before = AssetDataManager::Instance().GetCoins();
        DialogManager& dialogs = *DialogManager::Instance();
        auto* lobby = dynamic_cast<DlgCardSetLobby*>(
            dialogs.OpenDialog<DlgCardSetLobby>({}, DialogPriority::Low));
        app.RunFor(0.2);
        auto* cell = lobby->Cell(2)->GetComponent<CardSetLobbyItem>();
        // Makes sure the cell is the completed set before the clicks go on, as cell 2 counts from
        // 0 and set 3 from 1.
        ASSERT_EQ(cell->SetIndex(), 3);
        cell->OnImageButtonClick();
        ASSERT_TRUE(
            app.RunUntil([&] { return dialogs.DialogAlreadyOpened<DlgCardSetDetail>(); }, 2));
        DlgCardSetDetail* detail = dialogs.DialogAlreadyOpened<DlgCardSetDetail>();
        EXPECT_FALSE(lobby->GetNode().ActiveSelf());
        app.RunFor(2.6);
        FindInSubtree(detail->GetNode(), "BtnCollect")
            ->GetComponent<LumoButton>()
            ->onClick.Invoke();
        ASSERT_TRUE(
            app.RunUntil([&] { return dialogs.DialogAlreadyOpened<DlgCongratulation>(); }, 1));
        app.RunFor(1.1);
        FindInSubtree(dialogs.DialogAlreadyOpened<DlgCongratulation>()->GetNode(), "BgButton")
            ->GetComponent<LumoButton>()
            ->onClick.Invoke();
        // DialogAlreadyOpened is asked directly here, without the IsClosing test that Shown adds.
        ASSERT_TRUE(
            app.RunUntil([&] { return !dialogs.DialogAlreadyOpened<DlgCongratulation>(); }, 2));
        app.RunFor(0.1);
        FindInSubtree(detail->GetNode(), "ImageClose")
            ->GetComponent<LumoButton>()
            ->onClick.Invoke();
        ASSERT_TRUE(
            app.RunUntil([&] { return !dialogs.DialogAlreadyOpened<DlgCardSetDetail>(); }, 2));
        app.RunFor(0.2);
        EXPECT_TRUE(lobby->GetNode().ActiveSelf()) << "the lobby shows again";
        // The cell was fetched before the set was paid, so this checks that the lobby updates it
        // in place.
        EXPECT_TRUE(FindInSubtree(cell->GetNode(), "ImageDone")->ActiveSelf());
        paidOnce = AssetDataManager::Instance().GetCoins() - before;
        EXPECT_EQ(paidOnce, 50000);
    }
    // Empties the cache held in memory, so that the second app has to read the paid state from the
    // saves.
    UserCacheData::ResetInstance();
    TableApp app({.dataDir = folder.path});
    ASSERT_TRUE(app.WaitForFirstScene());
    const std::int64_t coins = AssetDataManager::Instance().GetCoins();
    GamePrefs::Instance().SetCardCollectUnlocked();
    ASSERT_TRUE(EnterIdleLobby(app));
    EXPECT_EQ(LobbyScene::Instance()->AutoPop()->GetAutoPopDialogCount<DlgCardSetDetail>(), 0);
    // Asks for the prize past the screens. A set already paid returns no rewards, and the coins
    // stay as they were after loading.
    EXPECT_EQ(CardCollectManager::Instance().CollectSetPrize(3).size(), 0u);
    EXPECT_EQ(AssetDataManager::Instance().GetCoins(), coins);
}

TEST_F(CardScreensTest, APackThatCompletesASetQueuesItsDetailOnlyForThatSet) {
    ASSERT_TRUE(EnterIdleLobby(app_));
    // Every card but the first of set 1: the other sets are complete before the pack.
    const std::int32_t missing = Cards().GetCardsOfSet(Cards().GetCardSets()[1].id())[0].id();
    for (const CardRow& card : Cards().Cards()->DataList())
        if (card.id() != missing) Cache().AddCollectedCard(card);
    const AssetItem pack{9004, 1, 0};
    // The pack is booked into the wallet first, so that the opening dialog has one to open.
    AssetDataManager::Instance().Ledger().Apply("test:cards:pack", std::span(&pack, 1));
    DlgUnwrapPack* opening = Open<DlgUnwrapPack>();
    ASSERT_NE(opening, nullptr);
    // The cards are stored when the pack opens, before the reveal. The queue check needs the
    // missing card to have been drawn, so the test stops here otherwise.
    ASSERT_TRUE(Cards().IsSetComplete(Cards().GetCardSets()[1].id())) << "the pack drew the card";
    opening->OnRevealClick();
    LobbySortedAutoPopManager* queue = LobbyScene::Instance()->AutoPop();
    // The other sets are complete and unpaid too, yet only the set this pack finished may be
    // queued.
    EXPECT_EQ(queue->GetAutoPopDialogCount<DlgCardSetDetail>(), 1);
}

// Turns drawing on, which the other fixtures leave at its default. The test checks only that the
// dialogs open; the pictures are there to be looked at.
class CardScreensPictures : public CardScreensTest {
protected:
    CardScreensPictures() : CardScreensTest({.draw = true}) {}
    // Opens, lets the art arrive and the open animations end, shoots, closes.
    template <class D>
    void Picture(const std::string& name, ObjectRef data = {}, double wait = 1) {
        // wait is the time between opening and the shot, for screens whose final look comes late.
        D* dialog = Open<D>(std::move(data));
        ASSERT_NE(dialog, nullptr) << name;
        app_.RunFor(wait);
        Shoot(name);
        dialog->Close(nullptr);
        app_.RunFor(0.5);
    }
};

TEST_F(CardScreensPictures, EveryCardScreen) {
    ASSERT_TRUE(EnterIdleLobby(app_));
    Collect(1, 6);
    // Clears the marks of the first six cards. The two added next, at positions 8 and 10, are then
    // the only new ones, so the picture shows old, new and missing cards together.
    Cache().ClearNewFlags(Cache().GetOrCreateCardSet(Cards().GetCardSets()[1].id()));
    const std::vector<CardRow> first = Cards().GetCardsOfSet(Cards().GetCardSets()[1].id());
    Cache().AddCollectedCard(first[8]);
    Cache().AddCollectedCard(first[10]);
    Collect(2, 12);
    Paid(2);
    Collect(4, 4);
    auto set = std::make_shared<DlgCardSetDetailData>();
    set->setIndex = 1;
    Picture<DlgCardSetDetail>("card_set_detail.png", set);
    Picture<DlgCardDetail>("card_detail.png", std::make_shared<DlgCardDetailData>(
                                                  DlgCardDetailData{first[2], nullptr}));
    Picture<DlgCardSetLobby>("card_collection_lobby.png");
    Picture<DlgCardSetHelp>("card_help.png");
    SetCrowns(130);
    Picture<DlgCrownCenter>("crown_exchange.png", std::make_shared<DlgCrownCenterData>());
    Picture<DlgLobbyCardCollectActive>("card_collect_active.png",
                                       std::make_shared<DlgLobbyCardCollectActiveData>());
    GamePrefs::Instance().SetCardCollectUnlocked();
    // The lobby was entered before the flag was set, so its right area has to be refreshed before
    // the icon can show.
    LobbyRightAreaUI::Instance()->Refresh();
    app_.RunFor(0.2);
    Shoot("lobby_card_collect_icon.png");
    // Completed only now, so that the collection lobby's picture above does not show set 3 as
    // complete.
    Collect(3, 12);
    auto locked = std::make_shared<DlgCardSetDetailData>();
    locked->setIndex = 3;
    // Longer than the 2.6 seconds after which the tests find the collect button, so the picture
    // shows the prize with its button.
    Picture<DlgCardSetDetail>("card_set_prize.png", locked, 3.5);
}

}  // namespace
}  // namespace quillo::testing
