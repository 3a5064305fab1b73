// The store's start after the first scene.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ServicesTestSupport.h"
#include "game/config/rows/ByteWriter.h"
#include "game/config/rows/RecordSchema.h"
#include "game/features/InAppPurchaseManager.h"
#include "platform/doubles/PurchaseStoreDouble.h"

namespace quillo::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

ShopRow Row(std::int32_t id, std::string iapid, std::string name, float price) {
    return RecordSchema::Make<ShopRow>(id, std::move(iapid), std::string("Shop_Coin"),
                                       std::move(name), std::vector<GoodsItem>{}, ProductType::Coin,
                                       price);
}

// The table is written as bytes, row count first and then each row, and read back through TbShop's
// own loader, so the tests work on a table built the way Deserialize builds it.
std::shared_ptr<const TbShop> Table(const std::vector<ShopRow>& rows) {
    ByteWriter out;
    out.WriteSize(static_cast<std::int32_t>(rows.size()));
    for (const ShopRow& row : rows) RecordSchema::Write(out, row);
    // The bytes are kept in a named variable so that they outlive the buffer reading from them.
    const auto bytes = out.TakeBytes();
    ByteBuf buf(bytes);
    auto table = TbShop::Deserialize(buf);
    EXPECT_TRUE(table.has_value());
    return std::make_shared<const TbShop>(std::move(*table));
}

// The title contains the price with the six decimals of std::to_string, such as "Title 4.990000",
// which makes it differ between products of different price.
platform::StoreProduct Product(std::string id, bool available, double price) {
    return {std::move(id), available, "Title " + std::to_string(price), "EUR", price};
}

class PurchasesStartTest : public ServicesTest {
protected:
    PurchasesStartTest() {
        // The factory hands out the same double each time, so a test can prepare the store before
        // Initialize and inspect it afterwards. The call count shows whether the manager asked for
        // a store again.
        manager.SetStoreFactory([this](std::span<const ShopRow> rows) {
            ++factoryCalls;
            rowsSeen = rows.size();
            return store;
        });
        LumoEventBus::Instance().AddListener<EventID::OnInAppPurchaseInitialized>(
            [this] { ++initializedEvents; });
    }

    // The second row has no store id. It still reaches the factory with the others, but must not
    // become a product definition.
    std::shared_ptr<const TbShop> shop =
        Table({Row(1, "coins_small", "Small", 0.99f), Row(2, "", "Broken", 1.99f),
               Row(3, "coins_big", "Big", 4.99f), Row(4, "no_ads", "NoAds", 2.99f)});
    // The manager gets a function that returns the table and not the table itself; shop is
    // declared before it and so outlives it.
    InAppPurchaseManager manager{[this] { return shop; }};
    std::shared_ptr<platform::PurchaseStoreDouble> store =
        std::make_shared<platform::PurchaseStoreDouble>(executor, &host.GetClock());
    int factoryCalls = 0;
    std::size_t rowsSeen = 0;
    int initializedEvents = 0;
};

// Of four rows, three have a store id and are defined, and two of those are available and listed.
// The second Initialize comes while the first is still waiting for its answer and must not start
// the store again.
TEST_F(PurchasesStartTest, StartsOnceWithEveryProductAndListsTheAvailableOnesCheapestFirst) {
    // The store returns the dearer product first, so the cheapest-first list below cannot come
    // from simply keeping the store's order.
    store->SetProducts({Product("coins_big", true, 4.99), Product("coins_small", true, 0.99),
                        Product("no_ads", false, 2.99)});
    store->Answers().SetTiming(platform::AnswerTiming::After(1));
    manager.Initialize();
    manager.Initialize();
    EXPECT_TRUE(manager.IsInitializing());
    ASSERT_EQ(store->Initializations(), 1);
    std::vector<std::string> ids;
    for (const auto& definition : store->Definitions()) {
        ids.push_back(definition.id);
        // Even the no_ads row is defined as consumable; the kind does not vary by row.
        EXPECT_EQ(definition.type, platform::ProductType::Consumable);
    }
    EXPECT_THAT(ids, ElementsAre("coins_small", "coins_big", "no_ads")) << "table order";
    // The factory sees all four rows, the one without a store id included, so the filtering
    // happens only for the definitions.
    EXPECT_EQ(rowsSeen, 4u);

    Advance(1.1);
    ASSERT_TRUE(manager.IsInitialized());
    EXPECT_FALSE(manager.IsInitializing());
    const auto& infos = manager.ProductInfos();
    ASSERT_EQ(infos.size(), 2u);
    EXPECT_EQ(infos[0].productId, "coins_small");
    // Currency and amount come from the store's product; the table rows carry no currency.
    EXPECT_EQ(infos[0].priceText, "EUR 0.99");
    EXPECT_EQ(infos[1].productId, "coins_big");
    EXPECT_EQ(infos[1].priceText, "EUR 4.99");
    EXPECT_EQ(infos[1].title, store->Products()[0].localizedTitle);
    EXPECT_THAT(analytics->EventNames(), ElementsAre("GIAP_OnInitialized"));
    Step(2);
    EXPECT_EQ(initializedEvents, 1);

    // A start after success changes nothing either: no second store start and no second factory
    // call.
    manager.Initialize();
    Step(2);
    EXPECT_EQ(store->Initializations(), 1);
    EXPECT_EQ(factoryCalls, 1);
}

TEST_F(PurchasesStartTest, FailedStartIsLoggedWithItsReasonAndMayBeStartedAgain) {
    store->SetInitializeFailure(platform::InitializationFailureReason::NoProductsAvailable);
    manager.Initialize();
    Step(2);
    EXPECT_FALSE(manager.IsInitialized());
    // The flag has to fall on failure too, since a start is ignored while another one is under
    // way.
    EXPECT_FALSE(manager.IsInitializing());
    const auto events = analytics->Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "GIAP_OnInitializeFailed");
    ASSERT_EQ(events[0].parameters.size(), 1u);
    EXPECT_EQ(events[0].parameters[0].name, "reason");
    EXPECT_EQ(std::get<std::string>(events[0].parameters[0].value), "NoProductsAvailable");
    EXPECT_EQ(initializedEvents, 0);

    // Clearing the prepared failure lets the second attempt succeed on the same store object.
    store->SetInitializeFailure(std::nullopt);
    manager.Initialize();
    Step(2);
    EXPECT_EQ(store->Initializations(), 2);
    EXPECT_EQ(factoryCalls, 1) << "the same store is started again";
    EXPECT_TRUE(manager.IsInitialized());
}

TEST_F(PurchasesStartTest, DesktopStoreSellsTheShopRowsAtTheirTablePrices) {
    // This replaces the factory set by the fixture, and has to happen before the first Initialize,
    // because the store obtained then is kept.
    manager.SetStoreFactory(InAppPurchaseManager::SimulatedStoreFactory(host, executor));
    manager.Initialize();
    Step(2);
    ASSERT_TRUE(manager.IsInitialized());
    std::vector<std::string> texts;
    for (const auto& info : manager.ProductInfos())
        texts.push_back(info.productId + " " + info.priceText);
    // Sorting by price puts no_ads between the two coin rows, though it is last in the table. The
    // float 0.99f is shown as 0.99, without its rounding tail.
    EXPECT_THAT(texts,
                ElementsAre("coins_small USD 0.99", "no_ads USD 2.99", "coins_big USD 4.99"));
    // The simulated store takes its titles from the row's name.
    EXPECT_EQ(manager.ProductInfos()[0].title, "Small");
}

TEST_F(PurchasesStartTest, WithoutAStoreOrATablePurchasesStayOff) {
    // No factory is set here, so Initialize returns without entering the initializing state.
    InAppPurchaseManager noStore{[this] { return shop; }};
    noStore.Initialize();
    EXPECT_FALSE(noStore.IsInitializing());

    // No shop table: the store starts with no product and says so.
    InAppPurchaseManager noTable{[] { return std::shared_ptr<const TbShop>(); }};
    noTable.SetStoreFactory(InAppPurchaseManager::SimulatedStoreFactory(host, executor));
    noTable.Initialize();
    Step(2);
    EXPECT_FALSE(noTable.IsInitialized());
    // The single failure event belongs to the manager without a table; the one without a store
    // logs none.
    EXPECT_EQ(Count("GIAP_OnInitializeFailed"), 1);
}

TEST_F(PurchasesStartTest, AnAnswerAfterTheManagerWentIsDropped) {
    store->Answers().SetTiming(platform::AnswerTiming::After(1));
    {
        // The inner scope destroys the manager while its answer is still due at 1 s. The fixture
        // keeps the store alive, so the answer does come, and it must neither touch the destroyed
        // manager nor log anything.
        InAppPurchaseManager shortLived{[this] { return shop; }};
        shortLived.SetStoreFactory([this](std::span<const ShopRow>) { return store; });
        shortLived.Initialize();
    }
    Advance(1.5);
    EXPECT_THAT(analytics->EventNames(), IsEmpty());
}

}  // namespace
}  // namespace quillo::test
