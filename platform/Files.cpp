/*
 * Reads whole files up to a size cap, and replaces files through a temporary one that is flushed
 * and then renamed into place. The functions keep no state between calls, and failures come back
 * as an Error with the path in its message.
 */
#include "platform/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace platform {
namespace {

// Reads errno, so it must run before any other call that can change it; the failure paths below
// build the error before they close and unlink.
Error SystemError(std::string_view what, const std::filesystem::path& path) {
    return Error{std::string(what) + " " + path.string() + ": " + std::strerror(errno)};
}

}  // namespace

std::expected<std::string, Error> ReadSmallFile(const std::filesystem::path& path,
                                                std::uintmax_t maxBytes) {
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    if (ec) return std::unexpected(Error{"cannot read " + path.string() + ": " + ec.message()});
    if (size > maxBytes) return std::unexpected(Error{path.string() + " is too large"});
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Tests the input stream, not text: inserting an empty file sets the fail bit on text only, so
    // an empty file correctly yields an empty string.
    if (!in) return std::unexpected(Error{"cannot read " + path.string()});
    return text.str();
}

std::expected<void, Error> WriteFileAtomically(const std::filesystem::path& path,
                                               std::string_view content) {
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::filesystem::path temporary = path;
    // The temporary file lies in the same folder, hence normally on the same file system, which
    // rename requires.
    temporary += ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return std::unexpected(SystemError("cannot create", temporary));
    const char* data = content.data();
    std::size_t left = content.size();
    // A write may take only part of the data: if 6 of 10 bytes go out, data moves on by 6 and 4
    // are left. Empty content skips the loop and gives an empty file.
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            Error error = SystemError("cannot write", temporary);
            ::close(fd);
            ::unlink(temporary.c_str());
            return std::unexpected(error);
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    // Flushed before the rename, or a power cut could leave the final name on a file whose content
    // never reached the disk.
    if (::fsync(fd) != 0) {
        Error error = SystemError("cannot flush", temporary);
        ::close(fd);
        ::unlink(temporary.c_str());
        return std::unexpected(error);
    }
    ::close(fd);
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        Error error = SystemError("cannot replace", path);
        ::unlink(temporary.c_str());
        return std::unexpected(error);
    }
    return {};
}

}  // namespace platform
