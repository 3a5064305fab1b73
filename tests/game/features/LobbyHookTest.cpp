/*
 * Checks that calls to LobbyHook reach the callbacks installed for the current start-up object,
 * and that they do nothing when there are none. The fixture puts its own StartupServices into the
 * LaunchContext before each test, so no hook carries over. Callbacks record what they receive in
 * locals, which the test then compares. Replacing the services object at the end shows that the
 * hook belongs to that object and not to the process.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <typeindex>
#include <vector>

#include "game/features/DlgCongratulation.h"
#include "game/features/DlgOutOfCoin.h"
#include "game/features/LobbyHook.h"
#include "game/frame/startup/LaunchContext.h"
#include "game/frame/startup/StartupServices.h"

namespace quillo::test {
namespace {

// Holds the arguments of one insertAutoPop call. A type_index has no default constructor, so a
// record is built with its dialog type.
struct Queued {
    std::type_index dialog;
    int priority;
    ObjectRef data;
    bool allowDuplicate;
};

class LobbyHookTest : public ::testing::Test {
protected:
    // Each test runs on a start-up object of its own, as the app's start-up hands one in.
    LobbyHookTest() { LaunchContext::Instance().SetServices(&services); }
    // The destructor body runs before the members are destroyed, so the context lets go of
    // services while it still exists.
    ~LobbyHookTest() override { LaunchContext::Instance().SetServices(nullptr); }

    StartupServices services;
};

TEST_F(LobbyHookTest, EmptyHookDoesNothing) {
    LobbyHook::InsertAutoPopDialog<DlgOutOfCoin>(30, std::make_shared<int>(1), true);
    LobbyHook::RemoveAutoPopDialog<DlgOutOfCoin>();
    LobbyHook::OnDailyBonusClaimed();
    EXPECT_EQ(LobbyHook::GetCardCollectButtonPosition(), std::nullopt);
}

TEST_F(LobbyHookTest, InstalledHookIsReachedAndGoesWithItsStartup) {
    std::vector<Queued> queued;
    std::vector<std::type_index> removed;
    int claimed = 0;
    LobbyHook hook;
    hook.insertAutoPop = [&](std::type_index dialog, int priority, ObjectRef data, bool dup) {
        queued.push_back({dialog, priority, std::move(data), dup});
    };
    hook.removeAutoPop = [&](std::type_index dialog) { removed.push_back(dialog); };
    hook.cardCollectButtonPosition = [] { return engine::Vector3{12, -40, 0}; };
    hook.onDailyBonusClaimed = [&] { ++claimed; };
    // The hook is moved from here on, so the calls below go through the static functions. Its
    // callbacks refer to the locals above and must not be called after the test ends.
    LobbyHook::Install(std::move(hook));

    // Leaves out the last two arguments, so the callback should see empty data and no permission
    // for duplicates.
    LobbyHook::InsertAutoPopDialog<DlgOutOfCoin>(20);
    LobbyHook::InsertAutoPopDialog<DlgCongratulation>(5, std::make_shared<int>(7), true);
    LobbyHook::RemoveAutoPopDialog<DlgOutOfCoin>();
    LobbyHook::OnDailyBonusClaimed();

    ASSERT_EQ(queued.size(), 2u);
    EXPECT_EQ(queued[0].dialog, std::type_index(typeid(DlgOutOfCoin)));
    EXPECT_EQ(queued[0].priority, 20);
    EXPECT_FALSE(queued[0].data);
    EXPECT_FALSE(queued[0].allowDuplicate);
    EXPECT_EQ(queued[1].dialog, std::type_index(typeid(DlgCongratulation)));
    EXPECT_EQ(*queued[1].data.As<int>(), 7);
    EXPECT_TRUE(queued[1].allowDuplicate);
    EXPECT_EQ(removed, std::vector{std::type_index(typeid(DlgOutOfCoin))});
    EXPECT_EQ(claimed, 1);
    auto position = LobbyHook::GetCardCollectButtonPosition();
    ASSERT_TRUE(position);
    EXPECT_FLOAT_EQ(position->x, 12);
    EXPECT_FLOAT_EQ(position->y, -40);

    // Another run's start-up object holds none of this one's hooks.
    StartupServices next;
    LaunchContext::Instance().SetServices(&next);
    LobbyHook::OnDailyBonusClaimed();
    EXPECT_EQ(claimed, 1);
    EXPECT_EQ(LobbyHook::GetCardCollectButtonPosition(), std::nullopt);
}

}  // namespace
}  // namespace quillo::test
