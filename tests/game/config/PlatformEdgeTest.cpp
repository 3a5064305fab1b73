/*
 * Checks two thin layers between the game and what runs beneath it: the restart request, which is
 * handed to a replaceable platform object, and the adapter that turns a coroutine into a plain
 * callable. The coroutine tests need a live host, since a routine waiting for the next frame goes
 * on only when the host steps.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "game/config/AppRestarter.h"
#include "game/config/AsyncActionUtil.h"
#include "platform/doubles/RestarterDouble.h"

namespace quillo {
namespace {

TEST(AppRestarterTest, AsksThePlatformAndPassesItsFailureOn) {
    auto restarter = std::make_shared<platform::RestarterDouble>();
    AppRestarter::SetRestarter(restarter);
    EXPECT_TRUE(AppRestarter::Restart());
    EXPECT_EQ(restarter->Restarts(), 1);

    restarter->SetFailure(platform::Error{"no launch intent"});
    const auto failed = AppRestarter::Restart();
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().message, "no launch intent");
    // The failed attempt counts as well, so the platform was really asked a second time.
    EXPECT_EQ(restarter->Restarts(), 2);
    // The restarter is held statically; clearing it keeps this double out of later tests.
    AppRestarter::SetRestarter(nullptr);
}

TEST(AsyncActionUtilTest, TheActionReturnsAtTheFirstWaitAndRunsStayIndependent) {
    engine::Host host;
    std::vector<std::string> trace;
    const auto action =
        AsyncActionUtil::ToAction<std::string>([&trace](std::string name) -> engine::Task<> {
            // The name is taken by value, so each run keeps its own copy after the call that
            // started it has returned.
            trace.push_back(name + " begins");
            co_await engine::NextFrame();
            trace.push_back(name + " ends");
        });

    action("first");
    action("second");
    EXPECT_EQ(trace, (std::vector<std::string>{"first begins", "second begins"}));
    host.Step(1.0 / 60);
    EXPECT_EQ(trace, (std::vector<std::string>{"first begins", "second begins", "first ends",
                                               "second ends"}));
}

TEST(AsyncActionUtilTest, AFailureInsideTheRoutineIsLoggedNotThrown) {
    engine::Host host;
    int errors = 0;
    const auto listener = engine::AddLogListener([&](const std::string&, engine::LogType type) {
        if (type == engine::LogType::Exception || type == engine::LogType::Error) ++errors;
    });
    const auto action = AsyncActionUtil::ToAction<int>([](int) -> engine::Task<> {
        co_await engine::NextFrame();
        // Thrown after the wait, so it surfaces during the host's step, when the caller of the
        // action is long gone and could not catch it.
        throw std::runtime_error("routine failed");
    });
    EXPECT_NO_THROW(action(1));
    EXPECT_NO_THROW(host.Step(1.0 / 60));
    engine::RemoveLogListener(listener);
    EXPECT_EQ(errors, 1);
}

}  // namespace
}  // namespace quillo
