/*
 * Posts numbered actions from several threads while the main thread steps frames, then checks that
 * none is lost, that each thread's order is kept and that the sampled actions ran on the main
 * thread.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/core/Host.h"

namespace engine::test {
namespace {

TEST(MainThreadQueueTest, PostsFromEightThreadsKeepEachThreadsOrder) {
    Host host;
    constexpr int kThreads = 8;
    constexpr int kPosts = 2000;
    // Only the actions write to these lists, and they run on the stepping thread, so no lock is
    // needed.
    std::vector<std::vector<int>> seen(kThreads);
    std::vector<std::thread::id> ranOn;
    {
        // Leaving this scope joins the workers, so the step after it finds every remaining post
        // queued.
        std::vector<std::jthread> workers;
        for (int t = 0; t < kThreads; ++t) {
            workers.emplace_back([&, t] {
                for (int i = 0; i < kPosts; ++i) {
                    host.Queue().Post([&, t, i] {
                        seen[t].push_back(i);
                        if (i == 0) ranOn.push_back(std::this_thread::get_id());
                    });
                }
            });
        }
        // Frames run while the workers post; each drain takes what has arrived so far.
        for (int f = 0; f < 5; ++f) host.Step(1.0 / 60);
    }
    host.Step(1.0 / 60);

    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kPosts)) << "thread " << t;
        for (int i = 0; i < kPosts; ++i) ASSERT_EQ(seen[t][i], i) << "thread " << t;
    }
    for (auto id : ranOn) EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_EQ(host.Queue().Pending(), 0u);
}

}  // namespace
}  // namespace engine::test
