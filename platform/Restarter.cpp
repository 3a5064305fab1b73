/*
 * Restarts the app by replacing the process image with a new run of its own executable. Restart
 * flushes saves and log, marks the open descriptors to close, then calls execv, which comes back
 * only on failure.
 */
#include "platform/Restarter.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/close_range.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include <spdlog/spdlog.h>

#include "engine/core/Log.h"
#include "engine/storage/SaveWriter.h"

namespace platform {
namespace {

// The new run must not inherit the old one's files and sockets.
void CloseOnExecAbove2() {
    // The flag marks the descriptors instead of closing them, so they still work if execv fails.
    // Where the call is refused, the loop below marks them one by one.
    if (::close_range(3, ~0u, CLOSE_RANGE_CLOEXEC) == 0) return;
    DIR* dir = ::opendir("/proc/self/fd");
    if (dir == nullptr) return;
    int own = ::dirfd(dir);
    while (dirent* entry = ::readdir(dir)) {
        int fd = std::atoi(entry->d_name);
        // The entries "." and ".." become 0 through atoi and drop out with the standard streams.
        if (fd > 2 && fd != own) ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    ::closedir(dir);
}

}  // namespace

std::vector<std::string> ExecRestarter::CurrentArguments() {
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> arguments;
    std::size_t start = 0;
    while (start < all.size()) {
        std::size_t end = all.find('\0', start);
        // Arguments are separated by NUL bytes: "app\0-x\0" gives "app" and "-x".
        if (end == std::string::npos) end = all.size();
        arguments.emplace_back(all, start, end - start);
        start = end + 1;
    }
    return arguments;
}

ExecRestarter::ExecRestarter(std::vector<std::string> arguments)
    : arguments_(std::move(arguments)) {}

std::expected<void, Error> ExecRestarter::Restart() {
    if (arguments_.empty()) return std::unexpected(Error{"restart: no program arguments"});
    std::vector<char*> argv;
    for (std::string& argument : arguments_) argv.push_back(argument.data());
    argv.push_back(nullptr);
    // The queued saves would go with this process image.
    engine::SaveWriter::FlushAll();
    engine::LogInfo("restart: starting the app anew");
    // A successful execv runs no destructors or exit handlers, so buffered log lines must be
    // written out now.
    spdlog::default_logger()->flush();
    CloseOnExecAbove2();
    ::execv("/proc/self/exe", argv.data());
    Error error{std::string("restart failed: ") + std::strerror(errno)};
    engine::LogError("{}", error.message);
    return std::unexpected(error);
}

}  // namespace platform
