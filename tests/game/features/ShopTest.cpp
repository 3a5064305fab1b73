// The shop on the whole headless app: what a bought row grants, what the shop lists and shows,
// the free-coins cell, the road from a finished table, and a purchase granted once whatever
// moment the app is killed at.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../config/TableFromRows.h"
#include "../lobby/LobbyTestSupport.h"
#include "../rummy/TableAppFixture.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Text.h"
#include "game/config/BuildConfig.h"
#include "game/config/rows/ByteWriter.h"
#include "game/config/rows/RecordSchema.h"
#include "game/data/AssetDataManager.h"
#include "game/data/CardCollectQuery.h"
#include "game/data/LocalCalendar.h"
#include "game/data/SaveFilesGate.h"
#include "game/data/UserCacheData.h"
#include "game/features/CardCollectManager.h"
#include "game/features/DlgCongratulation.h"
#include "game/features/DlgShop.h"
#include "game/features/InAppPurchaseManager.h"
#include "game/features/ShopAdReward.h"
#include "game/features/ShopManager.h"
#include "game/features/ShopProductItem.h"
#include "game/frame/dialogs/DialogManager.h"
#include "game/frame/events/IEventListener.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/ui/LumoButton.h"
#include "game/lobby/GameResultRoad.h"
#include "game/lobby/LobbyCoinUI.h"
#include "game/lobby/LobbyLeftAreaUI.h"
#include "game/lobby/LobbyScene.h"
#include "game/lobby/LobbyTopAreaUI.h"
#include "game/rummy/GameRuntime.h"
#include "game/services/AdsManager.h"
#include "game/services/DlgRewardAdLoading.h"
#include "game/services/RewardAdBehaviour.h"
#include "platform/MainThreadExecutor.h"
#include "platform/SimulatedStore.h"
#include "platform/doubles/PurchaseStoreDouble.h"

namespace quillo::testing {
namespace {

// Builds a shop row from its id, product id, type and goods pairs of id and count. The name
// becomes Row plus the id, which is how the purchase of row 2 is later found in analytics as
// Purchased_Row2; icon and price are the same for all rows.
ShopRow Row(std::int32_t id, std::string iapid, ProductType type,
            std::vector<std::pair<std::int32_t, std::int64_t>> goods) {
    std::vector<GoodsItem> items;
    for (auto [goodsId, num] : goods) items.push_back(RecordSchema::Make<GoodsItem>(goodsId, num));
    return RecordSchema::Make<ShopRow>(id, std::move(iapid), std::string("Shop_Coins1"),
                                       "Row" + std::to_string(id), std::move(items), type, 0.99f);
}

// Turns rows into a table of the type ShopManager::UseTable takes, so a test can sell goods of its
// own choosing.
std::shared_ptr<const TbShop> Table(const std::vector<ShopRow>& rows) {
    return test::TableFromRows<TbShop>(rows);
}

DialogManager& Dialogs() {
    return *DialogManager::Instance();
}

// Frames as the app runs them: the store's sheet pauses the app and answers on the paused hook.
void Pump(TableApp& app, double seconds) {
    // Time is counted by frames whether or not the app is paused, so the loop ends even if a sheet
    // never closes. Stepping alone would not do, as the sheet answers on the paused hook.
    for (double t = 0; t < seconds; t += TableApp::kFrame) {
        if (app.Host().IsPaused()) {
            app.Host().Run(1);
        } else {
            app.Host().Step(TableApp::kFrame);
        }
    }
}

// Runs the shop inside a whole app while steering its edges: the table, the store, the season, the
// free-coins draw and the save gate. Many of these are process-wide, so a test changes them freely
// and the destructor puts them back. Events are gathered in the vectors below, which tests compare
// as whole lists, so an extra event fails as surely as a missing one.
class ShopTest : public ::testing::Test {
protected:
    explicit ShopTest(bool draw = false) : app_({.draw = draw}) {}
    ~ShopTest() override {
        // The listeners capture this, so they are taken off the bus before the vectors they write
        // to are destroyed. The rest restores process-wide state that would otherwise carry over
        // into the next test.
        for (auto& listener : listeners_) listener->Unregister();
        ShopAdReward::SetRewardDraw({});
        ShopManager::Instance().UseTable(nullptr);
        // Tests install fixed answers for the season; this puts back the query that asks the
        // collection manager.
        CardCollectQuery::Install([] { return CardCollectManager::Instance().IsRunning(); });
        // A gate left closed would keep later tests in this process from writing their save files.
        SaveFilesGate::Open();
    }

    void SetUp() override {
        ASSERT_TRUE(app_.WaitForFirstScene());
        listeners_.push_back(LumoEventBus::Instance().AddListener<EventID::OnInAppPurchaseSucceed>(
            [this](const std::string& id) { succeeded_.push_back(id); }));
        listeners_.push_back(LumoEventBus::Instance().AddListener<EventID::OnCardPackGot>(
            [this](int count) { packsGot_.push_back(count); }));
        listeners_.push_back(LumoEventBus::Instance().AddListener<EventID::OnShowToast>(
            [this](const std::string& text, float, float) { toasts_.push_back(text); }));
    }

    // The store double in place of the desktop's, listing every row of the table in use but
    // the ones left out; started unless asked not to.
    void UseStoreDouble(bool start = true, const std::string& unlisted = "") {
        // The old manager is dropped first, so that the new one takes its store from the factory
        // set below. A test that needs its own table calls UseTable before this, because the
        // product list is read from the table in use at this moment.
        InAppPurchaseManager::ResetInstance();
        store_ =
            std::make_shared<platform::PurchaseStoreDouble>(executor_, &app_.Host().GetClock());
        // The wallet outlives the app in this process: each test pays under ids of its own.
        store_->SetTransactionPrefix(Id(""));
        std::vector<platform::StoreProduct> products;
        // A row left out here is still in the shop's table, but the store knows no price for it.
        for (const ShopRow& row : ShopManager::Instance().Table()->DataList())
            if (row.iapid() != unlisted)
                products.push_back({row.iapid(), true, row.name(), "USD", row.price()});
        store_->SetProducts(std::move(products));
        // The factory ignores the rows it is given and returns the shared double, so the test and
        // the manager talk to the same store.
        InAppPurchaseManager::Instance().SetStoreFactory(
            [store = store_](std::span<const ShopRow>) { return store; });
        // Without the start the manager has a factory but is not initialized, which is the state
        // where prices still read Loading.
        if (start) InAppPurchaseManager::Instance().Initialize();
        app_.RunFor(0.05);
    }

    DlgShop* OpenShop() {
        // The cast gives null when the dialog did not open as a DlgShop, and callers check for
        // that.
        auto* shop =
            dynamic_cast<DlgShop*>(Dialogs().OpenDialog<DlgShop>(nullptr, DialogPriority::Low));
        app_.RunFor(0.1);
        return shop;
    }
    // Returns one entry for each row in row order, with null where the list shows no cell, so an
    // index means the same in both lists.
    static std::vector<ShopProductItem*> Cells(DlgShop* shop) {
        std::vector<ShopProductItem*> cells;
        for (int i = 0; i < static_cast<int>(shop->Rows().size()); ++i) {
            engine::Node* cell = shop->List()->GetShownItem(i);
            cells.push_back(cell ? cell->GetComponent<ShopProductItem>() : nullptr);
        }
        return cells;
    }
    // Joins the running test's name, -T and n, so Id("1") ends in -T1. It needs a test to be
    // running, since the name comes from gtest's current test.
    static std::string Id(const std::string& n) {
        return std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-T" +
               n;
    }
    int AnalyticsCount(const std::string& event) { return app_.AnalyticsCount(event); }
    static std::int64_t Coins() { return AssetDataManager::Instance().GetCoins(); }
    static std::int64_t Pool() { return UserCacheData::Instance().GetCoinPool(); }
    // The rewards the open congratulation shows, closing it; none when none is open.
    std::vector<AssetItem> TakeCongratulation() {
        auto* dialog = Dialogs().DialogAlreadyOpened<DlgCongratulation>();
        if (!dialog) return {};
        // The rewards are copied out because the dialog and its data go with the node. Destroying
        // it at once also means that a second call finds a dialog only if another one has opened.
        std::vector<AssetItem> rewards = dialog->DataAs<DlgCongratulationData>()->rewards;
        dialog->GetNode().DestroyImmediate();
        return rewards;
    }

    // app_ is declared first because executor_ takes its queue while being built, and members are
    // destroyed in reverse order, so the queue outlives the executor.
    TableApp app_;
    platform::MainThreadExecutor executor_{app_.Host().Queue()};
    std::shared_ptr<platform::PurchaseStoreDouble> store_;
    std::vector<std::shared_ptr<IEventListener>> listeners_;
    std::vector<std::string> succeeded_;
    std::vector<int> packsGot_;
    std::vector<std::string> toasts_;
};

// BuildGrant works from the row alone, so no app is started. The pool gets twice the coins, so
// 20000 gives 40000. Packs are counted by entry and not by amount: three of 9002 and one of 9004
// make 2.
TEST(ShopGrant, ARowGrantsItsCountedGoodsTwiceItsCoinsToThePoolAndCountsItsPacks) {
    struct Case {
        const char* name;
        ShopRow row;
        std::vector<std::pair<std::int32_t, std::int64_t>> items;
        std::int64_t pool;
        int packs;
    };
    const Case cases[] = {
        {"coins", Row(1, "a", ProductType::Coin, {{1001, 50000}}), {{1001, 50000}}, 100000, 0},
        {"two packs of any count",
         Row(2, "b", ProductType::Pack, {{9002, 3}, {1001, 20000}, {9004, 1}}),
         {{9002, 3}, {1001, 20000}, {9004, 1}},
         40000,
         2},
        {"nothing of count 0 or goods 0",
         Row(3, "c", ProductType::Pack, {{1001, 0}, {9002, 0}, {0, 5}, {1010, 1}}),
         {{1010, 1}},
         0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ShopGrant grant = ShopManager::BuildGrant(c.row);
        // Stops this test on a wrong size, since the loop below indexes both lists together.
        ASSERT_EQ(grant.items.size(), c.items.size());
        for (std::size_t i = 0; i < c.items.size(); ++i) {
            EXPECT_EQ(grant.items[i].id, c.items[i].first);
            EXPECT_EQ(grant.items[i].count, c.items[i].second);
        }
        EXPECT_EQ(grant.poolDelta, c.pool);
        EXPECT_EQ(grant.packEntries, c.packs);
    }
}

// Walks one store through a plain purchase, packs, a repeated delivery, a cancelled purchase and a
// product that is sold only later. The transaction numbers follow the order of purchases, so a
// purchase added in between would shift the ids expected further down.
TEST_F(ShopTest, ABoughtRowIsGrantedOnceConfirmedAndShownAndAnUnknownIdStaysWithTheStore) {
    EnterIdleLobby(app_);
    ShopManager::Instance().UseTable(
        Table({Row(1, "coins", ProductType::Coin, {{1001, 50000}}),
               Row(2, "packs", ProductType::Pack, {{9002, 3}, {9004, 1}, {1001, 0}})}));
    UseStoreDouble();
    ASSERT_TRUE(InAppPurchaseManager::Instance().IsInitialized());

    // Balances are compared as differences, because the wallet may already hold coins from earlier
    // tests.
    std::int64_t coins = Coins(), pool = Pool();
    ShopManager::Instance().BuyProduct("coins");
    app_.RunFor(0.1);
    EXPECT_EQ(Coins(), coins + 50000);
    EXPECT_EQ(Pool(), pool + 100000);
    EXPECT_EQ(TakeCongratulation().size(), 1u);
    EXPECT_EQ(succeeded_, std::vector<std::string>{"coins"});
    // Confirming tells the store that the purchase is settled; the list holds ids in the order
    // they were confirmed.
    EXPECT_EQ(store_->Confirmed(), std::vector<std::string>{Id("1")});
    EXPECT_TRUE(packsGot_.empty());

    ShopManager::Instance().BuyProduct("packs");
    app_.RunFor(0.1);
    // Two entries are packs, so the event carries 2 although four packs were bought. The row's
    // coins have a count of 0 and add nothing.
    EXPECT_EQ(packsGot_, std::vector<int>{2});
    EXPECT_EQ(AssetDataManager::Instance().GetOrCreateItem(9002).count, 3);
    EXPECT_EQ(TakeCongratulation().size(), 2u) << "the coins of count 0 are not shown";
    EXPECT_EQ(AnalyticsCount("CC_PackInShop"), 1);
    EXPECT_EQ(AnalyticsCount("Purchased_Row2"), 1);

    // One transaction delivered twice, an unknown product and a purchase without an id.
    coins = Coins();
    pool = Pool();
    // Cleared so that the list checked below holds this round's successes alone.
    succeeded_.clear();
    // The flag covers just the next purchase and is taken back right after it, so that the later
    // ones are delivered once.
    store_->SetDeliverTwice(true);
    ShopManager::Instance().BuyProduct("coins");
    store_->SetDeliverTwice(false);
    store_->Redeliver("gone_product", Id("77"));
    store_->SetNextTransactionId("");
    ShopManager::Instance().BuyProduct("coins");
    app_.RunFor(0.1);
    // Several deliveries reached the shop, yet the wallet grew by a single 50000: a repeated
    // transaction id is not paid again.
    EXPECT_EQ(Coins(), coins + 50000);
    EXPECT_EQ(Pool(), pool + 100000);
    EXPECT_EQ(succeeded_, std::vector<std::string>{"coins"});
    EXPECT_EQ(store_->Confirmed(), (std::vector<std::string>{Id("1"), Id("2"), Id("3"), Id("3")}))
        << "the repeat is only confirmed; the unknown and the id-less stay unconfirmed";
    // One congratulation for the one grant; the check after it makes sure no second dialog was
    // waiting behind it.
    EXPECT_EQ(TakeCongratulation().size(), 1u);
    EXPECT_EQ(Dialogs().DialogAlreadyOpened<DlgCongratulation>(), nullptr);

    // A purchase the player cancels: the failure is told, nothing is granted.
    int failedEvents = 0;
    listeners_.push_back(LumoEventBus::Instance().AddListener<EventID::OnInAppPurchaseFailed>(
        [&] { ++failedEvents; }));
    // Set for this one purchase and cleared straight after, so the redelivery at the end is not
    // affected.
    store_->SetPurchaseFailure(platform::PurchaseFailureReason::UserCancelled);
    ShopManager::Instance().BuyProduct("coins");
    store_->SetPurchaseFailure(std::nullopt);
    app_.RunFor(0.1);
    EXPECT_EQ(failedEvents, 1);
    EXPECT_EQ(toasts_, std::vector<std::string>{"Your purchase failed."});
    EXPECT_EQ(AnalyticsCount("GIAP_OnPurchaseFailed"), 1);
    // Still the balance from before the cancelled purchase.
    EXPECT_EQ(Coins(), coins + 50000);

    // Once a table sells it, the unknown one is granted when the store brings it again.
    ShopManager::Instance().UseTable(
        Table({Row(3, "gone_product", ProductType::Coin, {{1001, 7}})}));
    store_->Redeliver("gone_product", Id("77"));
    // Checked before any frame has run: the coins are in the wallet as soon as the delivery
    // returns, 50000 + 7 over the balance read earlier. The confirmation is looked for only after
    // some frames.
    EXPECT_EQ(Coins(), coins + 50007);
    app_.RunFor(0.1);
    EXPECT_EQ(store_->Confirmed().back(), Id("77")) << "confirmed once the grant is on disk";
}

// Uses the app's own table, so the expected ids and prices have to follow it when it changes.
// quillo_coins_5 is hidden from the store because it comes last in both lists, which lets the same
// check on the last cell serve both cases.
TEST_F(ShopTest, OutsideASeasonOnlyCoinRowsAreListedAndDuringOnePacksComeFirst) {
    EnterIdleLobby(app_);
    UseStoreDouble(true, "quillo_coins_5");
    struct Case {
        bool season;
        std::vector<std::string> rows;
        std::vector<std::string> cells;
    };
    const std::vector<std::string> coins = {"quillo_coins_1", "quillo_coins_2", "quillo_coins_3",
                                            "quillo_coins_4", "quillo_coins_5"};
    // The two packs go in front and the coin rows keep their order behind them.
    std::vector<std::string> seasonRows = {"quillo_pack_silver", "quillo_pack_gold"};
    seasonRows.insert(seasonRows.end(), coins.begin(), coins.end());
    const Case cases[] = {
        {false, coins, std::vector<std::string>(5, "CoinProductItem0")},
        {true,
         seasonRows,
         {"PackProductItem", "PackProductItem", "CoinProductItem", "CoinProductItem",
          "CoinProductItem", "CoinProductItem", "CoinProductItem"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.season ? "season" : "no season");
        // The answer is installed before the shop opens, since the rows are chosen for the season
        // in force at that time.
        CardCollectQuery::Install([season = c.season] { return season; });
        DlgShop* shop = OpenShop();
        ASSERT_NE(shop, nullptr);
        std::vector<std::string> rows, cells;
        // Rows are the data chosen and cells are the nodes built from it. Comparing both shows
        // that coin rows use another cell outside a season than beside packs.
        for (const ShopRow& row : shop->Rows()) rows.push_back(row.iapid());
        for (ShopProductItem* cell : Cells(shop)) {
            ASSERT_NE(cell, nullptr);
            cells.push_back(cell->GetNode().Name());
        }
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(cells, c.cells);
        const auto shown = Cells(shop);
        // The first cell is the silver pack during a season and the smallest coin row outside one,
        // hence two prices.
        EXPECT_EQ(shown.front()->PriceText()->GetText(), c.season ? "USD 1.99" : "USD 0.99");
        EXPECT_TRUE(shown.front()->PriceButton()->interactable());
        // A ready store that lists no price for a row: no price, and no way to buy it.
        EXPECT_EQ(shown.back()->PriceText()->GetText(), "");
        EXPECT_FALSE(shown.back()->PriceButton()->interactable());
        // The shop is removed so that the next case opens a fresh one under its own season.
        shop->GetNode().DestroyImmediate();
    }
}

// Opens the shop with a store that has not been started, then starts it, so the same ad-removal
// purchase is seen failing and succeeding.
TEST_F(ShopTest, BeforeTheStoreIsReadyPricesLoadAndBuyingTheAdRemovalToastsAndHoldsTheAppOpenAd) {
    EnterIdleLobby(app_);
    UseStoreDouble(false);
    DlgShop* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    ASSERT_FALSE(shop->Rows().empty());
    for (ShopProductItem* cell : Cells(shop)) {
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->PriceText()->GetText(), "Loading");
        EXPECT_FALSE(cell->PriceButton()->interactable());
    }
    // The count is compared with its starting value, as other parts of the app may hold it too.
    const int held = AdsManager::Instance().FullScreenCount();
    // The purchase fails before reaching the store, but the app-open ad is still held back: the
    // count goes up by one.
    ShopManager::Instance().BuyRemoveAds();
    app_.RunFor(0.1);
    EXPECT_EQ(toasts_, std::vector<std::string>{"Your purchase failed."});
    EXPECT_TRUE(store_->PurchasesAsked().empty());
    EXPECT_EQ(AdsManager::Instance().FullScreenCount(), held + 1);
    // 0.1 + 29.8 = 29.9 s after the purchase the hold is still on. Another 0.2 s makes 30.1 s and
    // it is gone, which puts its length at about 30 s.
    app_.RunFor(29.8);
    EXPECT_EQ(AdsManager::Instance().FullScreenCount(), held + 1);
    app_.RunFor(0.2);
    EXPECT_EQ(AdsManager::Instance().FullScreenCount(), held);

    // Once ready, the ad removal is bought by its own row.
    InAppPurchaseManager::Instance().Initialize();
    app_.RunFor(0.1);
    ShopManager::Instance().BuyRemoveAds();
    // One entry proves that the first attempt left nothing behind in the store.
    EXPECT_EQ(store_->PurchasesAsked(), std::vector<std::string>{"quillo_noads"});
    app_.RunFor(0.1);
    EXPECT_EQ(AssetDataManager::Instance().GetOrCreateItem(1010).count, 1);
}

// Follows the cell from the draw to the end of the day's allowance. The draw is replaced before a
// shop is opened, so each shop opened here shows the amount its own draw gave.
TEST_F(ShopTest, TheFreeCoinsCellPaysOnceThroughTheLedgerAndIsOffWhenUsedUp) {
    EnterIdleLobby(app_);
    {
        // The start-up's draw: one of the free-coins table's shop rewards.
        DlgShop* shop = OpenShop();
        ASSERT_NE(shop, nullptr);
        EXPECT_TRUE(shop->AdReward()->FreeButton()->interactable());
        EXPECT_GT(shop->AdReward()->Amount().value_or(0), 0);
        shop->GetNode().DestroyImmediate();
    }
    {
        // An empty optional means that no reward was drawn, and the cell then cannot be clicked.
        ShopAdReward::SetRewardDraw([] { return std::optional<std::int64_t>(); });
        DlgShop* shop = OpenShop();
        ASSERT_NE(shop, nullptr);
        EXPECT_FALSE(shop->AdReward()->FreeButton()->interactable()) << "nothing drawn";
        shop->GetNode().DestroyImmediate();
    }
    ShopAdReward::SetRewardDraw([] { return std::optional<std::int64_t>(2500); });
    DlgShop* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    ShopAdReward* cell = shop->AdReward();
    ASSERT_TRUE(cell->FreeButton()->interactable());
    EXPECT_EQ(cell->GetNode().Find("ProductNumber")->GetComponent<engine::Text>()->GetText(),
              "2 500");
    UserCacheData& cache = UserCacheData::Instance();
    // Kept from before the grant because the ledger key is built from the day and this earlier
    // count. If it was 0, the key uses 0 while the counter moves on to 1.
    const std::int32_t used = cache.GetExtraRewardUsed();
    const std::int64_t coins = Coins();
    RewardAdBehaviour* rewarded = RewardAdBehaviour::Instance();
    // The click asks for the video, and the earned answer is then given by hand twice, as an ad
    // network might repeat it.
    cell->FreeButton()->onClick.Invoke();
    rewarded->OnRewardedAdEarned(RewardedScene::InShop);
    rewarded->OnRewardedAdEarned(RewardedScene::InShop);
    EXPECT_EQ(Coins(), coins + 2500) << "one video, one grant";
    EXPECT_EQ(cache.GetExtraRewardUsed(), used + 1);
    EXPECT_TRUE(AssetDataManager::Instance().Ledger().Holds(
        ShopAdReward::GrantKey(LocalCalendar::Today().time_since_epoch().count(), used)));
    app_.RunFor(0.1);
    EXPECT_EQ(TakeCongratulation().size(), 1u);

    // The day's videos run out while one is on: closing it unearned turns the cell off.
    cell->FreeButton()->onClick.Invoke();
    while (cache.CanUseExtraReward()) cache.AddExtraRewardUsed();
    // Using up the allowance does not touch the open cell by itself; it is turned off when the
    // video closes.
    EXPECT_TRUE(cell->FreeButton()->interactable());
    rewarded->OnRewardedAdClosed();
    EXPECT_FALSE(cell->FreeButton()->interactable());
    EXPECT_EQ(Coins(), coins + 2500);
    // The loading dialog is still up because no video ever played, so it is closed by hand.
    Dialogs().CloseDialog<DlgRewardAdLoading>();
    shop->GetNode().DestroyImmediate();
    // A newly opened shop has to reach the same answer from the stored count, not from the old
    // cell.
    shop = OpenShop();
    EXPECT_FALSE(shop->AdReward()->FreeButton()->interactable());
}

TEST_F(ShopTest, TheLobbysButtonsOpenTheShopAndTheAdRemovalIsBoughtAndThenGone) {
    EnterIdleLobby(app_);
    UseStoreDouble();
    LobbyLeftAreaUI* left = LobbyLeftAreaUI::Instance();
    ASSERT_NE(left, nullptr);
    // Two entrances lead to the same shop: the plus beside the coins and the shop button on the
    // left. The shop is destroyed after each, so the second check cannot pass on the first one's
    // dialog.
    for (engine::Node* button : {LobbyTopAreaUI::Instance()->Coin()->AddCoin(), left->Shop()}) {
        ASSERT_TRUE(button->ActiveInHierarchy()) << button->Name();
        button->GetComponent<LumoButton>()->onClick.Invoke();
        app_.RunFor(0.1);
        auto* shop = Dialogs().DialogAlreadyOpened<DlgShop>();
        ASSERT_NE(shop, nullptr) << button->Name();
        shop->GetNode().DestroyImmediate();
    }
    // The wallet is the process's: an earlier test in it may have bought the ad removal.
    AssetDataManager::Instance().SetGoodsCount(GoodsId::AdRemoval, 0);
    // The button was laid out for the old count, so the area is refreshed after the wallet is
    // changed.
    left->Refresh();
    ASSERT_TRUE(left->NoAd()->ActiveSelf());
    left->NoAd()->GetComponent<LumoButton>()->onClick.Invoke();
    EXPECT_EQ(store_->PurchasesAsked(), std::vector<std::string>{"quillo_noads"});
    app_.RunFor(0.1);
    EXPECT_FALSE(left->NoAd()->ActiveSelf()) << "owned now";

    // An auto-played run does not wait at the shop.
    BuildConfig::SetAutoPlay(true);
    // The handle turns false once the dialog is destroyed, where a plain pointer would dangle.
    // Auto-play is on only while the shop opens, so the decision to close by itself is taken then
    // and holds after the flag is off.
    engine::Handle<DlgShop> shop(OpenShop());
    BuildConfig::SetAutoPlay(false);
    // OpenShop has already run 0.1 s, so the shop is still there at about 2.8 s and must be gone
    // at about 3.8 s.
    app_.RunFor(2.7);
    EXPECT_TRUE(shop);
    app_.RunFor(1.0);
    EXPECT_FALSE(shop);
}

// No EnterIdleLobby here: the test needs the table that a new player starts at, and checks that it
// lives under the shop until the shop is left.
TEST_F(ShopTest, FromAFinishedTableTheShopOpensOverItAndTheLobbyFollowsItsClose) {
    ASSERT_NE(GameRuntime::Instance(), nullptr) << "a new player starts at a table";
    // A handle, so that the end of the table can be seen after the lobby has taken over.
    engine::Handle<GameRuntime> table(GameRuntime::Instance());
    GameResultRoad::ToShop("DlgGameLose");
    app_.RunFor(0.6);
    DlgShop* shop = Dialogs().DialogAlreadyOpened<DlgShop>();
    ASSERT_NE(shop, nullptr);
    // The table must not be torn down yet, and no lobby may exist, while the shop is open.
    EXPECT_TRUE(table);
    EXPECT_EQ(LobbyScene::Instance(), nullptr);
    // Leaving by the back event is what sends the player on to the lobby; loading it is given up
    // to 10 s of real time.
    shop->OnBackEventEnter();
    ASSERT_TRUE(app_.RunUntilRealTime([] { return LobbyScene::Instance() != nullptr; }, 10));
    EXPECT_FALSE(table);
}

// A coin product bought through the desktop store's sheet, the app ended at a save or right
// after the wallet's save (before the store hears of the grant), then a second app on the same
// folder: the purchase is applied to the wallet once, its pool share arrives once, and nothing is
// left pending.
TEST(ShopKill, APurchaseCutAtAnyMomentIsGrantedOnceByTheNextRun) {
    // AfterSaves lets a given number of saves through and then shuts the gate. AfterTheGrant shuts
    // it on the ledger's log line and does not use the number. None lets the first run finish.
    enum class Cut { AfterSaves, AfterTheGrant, None };
    struct Case {
        const char* name;
        Cut cut;
        int saves;
        bool confirmedInFirstRun;
    };
    const Case cases[] = {
        {"before any save", Cut::AfterSaves, 0, false},
        {"after the user cache's save", Cut::AfterSaves, 1, false},
        {"after the wallet's save", Cut::AfterTheGrant, 0, false},
        {"not cut", Cut::None, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string folder =
            (std::filesystem::temp_directory_path() / "quillo-shop-kill-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so the string names the new folder
        // afterwards. Every case gets a folder of its own and so starts as a new player.
        ASSERT_NE(::mkdtemp(folder.data()), nullptr);
        // Applications of a purchase to the wallet, by the grant or by the start-up's replay.
        int applied = 0;
        const auto counter = engine::AddLogListener([&](const std::string& line, engine::LogType) {
            // A grant logged after the gate has shut never reached the disk, so it does not count.
            // With no save let through, the first run adds 0 and the redelivery in the second run
            // adds the 1 that is expected.
            const bool granted = line.starts_with("Ledger: purchase:") &&
                                 line.ends_with("(applied)") && SaveWriteCounter::StillOpen();
            const bool replayed =
                line.starts_with("The pending grant purchase:") && line.ends_with("applied");
            if (granted || replayed) ++applied;
        });
        std::int64_t pool = 0;
        std::string key;
        {
            // The end of this block is the kill. The gate is still shut when the app is destroyed
            // in the cut cases, so nothing saved on the way out can reach the folder.
            TableApp app({.dataDir = folder});
            ASSERT_TRUE(app.WaitForFirstScene());
            ASSERT_TRUE(app.RunUntilRealTime(
                [] { return InAppPurchaseManager::Instance().IsInitialized(); }, 10));
            const std::int64_t coins = AssetDataManager::Instance().GetCoins();
            pool = UserCacheData::Instance().GetCoinPool();
            ShopManager::Instance().BuyProduct("quillo_coins_1");
            // The desktop's own store is needed here and not the double, because it carries an
            // unconfirmed purchase over to the next app on the same folder.
            auto* store = dynamic_cast<platform::SimulatedStore*>(
                InAppPurchaseManager::Instance().Store().get());
            ASSERT_NE(store, nullptr);
            // A single frame brings up the sheet, which then pauses the app.
            app.Host().Step(TableApp::kFrame);
            ASSERT_TRUE(store->IsSheetShowing());
            EXPECT_TRUE(app.Host().IsPaused()) << "the game waits under the sheet";
            engine::LogListenerId cutNow = 0;
            // The cut is armed while the sheet waits for its answer, so saves made during start-up
            // are not counted and the first save seen belongs to the purchase.
            if (c.cut == Cut::AfterTheGrant) {
                cutNow = engine::AddLogListener([](const std::string& line, engine::LogType) {
                    if (line.starts_with("Ledger: purchase:")) SaveFilesGate::Close();
                });
            }
            if (c.cut == Cut::AfterSaves) SaveWriteCounter::CloseAfter(c.saves);
            // Lets the sheet answer and the grant run as far as the gate allows.
            Pump(app, 2);
            if (cutNow) engine::RemoveLogListener(cutNow);
            EXPECT_FALSE(store->IsSheetShowing());
            // A purchase stays pending in the store until it is confirmed, so the cut cases leave
            // one and the finished run leaves none.
            ASSERT_EQ(store->Pending().size(), c.confirmedInFirstRun ? 0u : 1u);
            // The key comes from the pending transaction. The finished run has none, and the key
            // is not looked at in that case.
            key = ShopManager::PurchaseKey(
                store->Pending().empty() ? std::string() : store->Pending().front().transactionId);
            if (c.cut == Cut::None) {
                EXPECT_EQ(AssetDataManager::Instance().GetCoins(), coins + 100000);
                EXPECT_NE(DialogManager::Instance()->DialogAlreadyOpened<DlgCongratulation>(),
                          nullptr);
            }
        }
        // The gate is process-wide and would otherwise stay shut for the second run.
        SaveFilesGate::Open();
        {
            TableApp app({.dataDir = folder});
            ASSERT_TRUE(app.WaitForFirstScene());
            ASSERT_TRUE(app.RunUntilRealTime(
                [] { return InAppPurchaseManager::Instance().IsInitialized(); }, 10));
            auto* store = dynamic_cast<platform::SimulatedStore*>(
                InAppPurchaseManager::Instance().Store().get());
            ASSERT_NE(store, nullptr);
            // The store brings the pending purchase again on its own; an empty list means the app
            // has confirmed it.
            EXPECT_TRUE(app.RunUntilRealTime([&] { return store->Pending().empty(); }, 5))
                << "the redelivered purchase is confirmed";
            app.RunFor(0.2);
            // Covers both runs together. After the user cache's save the pending grant is replayed
            // at start-up, and the redelivered purchase must then add nothing.
            EXPECT_EQ(applied, 1);
            if (!c.confirmedInFirstRun) {
                EXPECT_TRUE(AssetDataManager::Instance().Ledger().Holds(key));
            }
            // quillo_coins_1 pays 100000 coins, and the pool gets twice that. The amount is
            // measured from before the purchase, so a share lost or paid twice shows up here.
            EXPECT_EQ(UserCacheData::Instance().GetCoinPool(), pool + 200000);
            // Grants may remain in the cache as long as the wallet holds their keys, since the
            // start-up then has nothing left to pay for them.
            for (const auto& grant : UserCacheData::Instance().GetPendingGrants())
                EXPECT_TRUE(AssetDataManager::Instance().Ledger().Holds(grant.key()));
        }
        // The listener refers to this turn's counter, so it has to go before the turn ends.
        engine::RemoveLogListener(counter);
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
}

// Pictures of the shop, looked at by hand.
class ShopPictures : public ShopTest {
protected:
    // Asks the fixture for a drawing app, which the other shop tests leave off.
    ShopPictures() : ShopTest(true) {}
    void Shoot(const std::string& name) { app_.Shoot(name); }
};

TEST_F(ShopPictures, TheShopInAndOutOfASeasonBeforeTheStoreIsReadyTheSheetAndAPurchase) {
    EnterIdleLobby(app_);
    // A set amount keeps the free-coins cell the same in every picture.
    ShopAdReward::SetRewardDraw([] { return std::optional<std::int64_t>(2500); });
    // The store is left unstarted for the first picture and started after it.
    UseStoreDouble(false);
    DlgShop* shop = OpenShop();
    // OpenShop runs just 0.1 s; the longer run lets the dialog settle before it is shot.
    app_.RunFor(0.6);
    Shoot("shop_store_not_ready.png");
    shop->GetNode().DestroyImmediate();
    InAppPurchaseManager::Instance().Initialize();
    for (bool season : {false, true}) {
        CardCollectQuery::Install([season] { return season; });
        shop = OpenShop();
        app_.RunFor(0.6);
        Shoot(season ? "shop_season.png" : "shop.png");
        shop->GetNode().DestroyImmediate();
    }
    ShopManager::Instance().BuyProduct("quillo_coins_3");
    app_.RunFor(1.2);
    Shoot("shop_purchase_congratulation.png");
    // Takes the congratulation away so that it does not cover the next picture.
    TakeCongratulation();

    // The desktop store's own sheet over the shop.
    InAppPurchaseManager::ResetInstance();
    // The manager was reset above, so this factory replaces the double and the next Initialize
    // creates the simulated store.
    InAppPurchaseManager::Instance().SetStoreFactory(
        InAppPurchaseManager::SimulatedStoreFactory(app_.Host(), executor_, {}));
    InAppPurchaseManager::Instance().Initialize();
    app_.RunFor(0.1);
    shop = OpenShop();
    app_.RunFor(0.6);
    ShopManager::Instance().BuyProduct("quillo_coins_2");
    // One frame puts the sheet up and pauses the app, so the picture is taken without running any
    // further.
    app_.Host().Step(TableApp::kFrame);
    ASSERT_TRUE(app_.Host().IsPaused());
    Shoot("shop_purchase_sheet.png");
    // Lets the sheet answer and the purchase finish before the fixture is torn down.
    Pump(app_, 2);
}

}  // namespace
}  // namespace quillo::testing
