/*
 * Checks that a restart replaces the running process with the same program and passes the given
 * arguments on. Since a successful restart does not return, the real one happens in a forked
 * child, and the parent judges it by exit status and captured output. The double stands in where a
 * test must survive the call.
 */
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "PlatformTestSupport.h"
#include "platform/Restarter.h"
#include "platform/doubles/RestarterDouble.h"

namespace platform {
namespace {

TEST(ExecRestarter, KnowsTheArgumentsOfThisRun) {
    auto arguments = ExecRestarter::CurrentArguments();
    ASSERT_FALSE(arguments.empty());
    EXPECT_NE(arguments[0].find("platform_tests"), std::string::npos);
}

// A child process restarts itself as this test program listing its tests: what it prints
// shows the new run got the arguments it was given.
TEST(ExecRestarter, ReplacesTheProcessWithTheSameProgram) {
    testing::TempFolder folder;
    auto output = folder.path / "output";
    auto self = ExecRestarter::CurrentArguments().at(0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fd, STDOUT_FILENO);
        // The output file is already the child's standard output, and it stays so across the exec.
        // If Restart returns, the exit code is 3 or 4, so the 0 expected by the parent can come
        // only from the new program.
        ExecRestarter restarter({self, "--gtest_list_tests", "--gtest_filter=ExecRestarter.*"});
        auto failed = restarter.Restart();
        ::_exit(failed ? 3 : 4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream in(output);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("ReplacesTheProcessWithTheSameProgram"), std::string::npos);
    // The filter was the second argument, so a name from outside the suite would mean it got lost.
    EXPECT_EQ(text.str().find("AnswersLoopbackRequests"), std::string::npos);
}

TEST(ExecRestarter, WithoutArgumentsItFailsInsteadOfExecutingNothing) {
    ExecRestarter restarter(std::vector<std::string>{});
    EXPECT_FALSE(restarter.Restart());
}

TEST(RestarterDouble, CountsAndCanFail) {
    RestarterDouble restarter;
    EXPECT_TRUE(restarter.Restart());
    restarter.SetFailure(Error{"no activity"});
    EXPECT_FALSE(restarter.Restart());
    // The failed attempt counts as well.
    EXPECT_EQ(restarter.Restarts(), 2);
}

}  // namespace
}  // namespace platform
