/*
 * Saves and loads whole files through POSIX calls, retrying those that a signal interrupts. A
 * replace goes through a uniquely named temporary file, and the order write, flush, close, rename
 * is what keeps the old content intact until the new is complete. The shared writeNumber supplies
 * the unique part of the name, and the common suffix lets the clean-up find what a killed process
 * left. Write failures are logged here, while read failures are only returned.
 */
#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Closes on every path out, so an error return cannot leak the descriptor.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    // Close errors matter for writes: NFS and some file systems report ENOSPC only here.
    int Close() {
        const int rc = ::close(fd_);
        // Stops the destructor from closing the number again, when another thread may already have
        // been given it for a new file.
        fd_ = -1;
        return rc;
    }

private:
    int fd_;
};

// Takes the error number as an argument because building the message may itself change errno.
StorageError WriteFailure(const std::filesystem::path& path, std::string_view step, int err) {
    std::string message =
        "Could not save " + path.string() + " (" + std::string(step) + "): " + std::strerror(err);
    // The exception type is what the full-disk monitor watches for.
    LogMessage(LogType::Exception, message);
    return {StorageErrc::WriteFailed, std::move(message)};
}

// write may take fewer bytes than asked: if 4096 of 10000 are taken, the next call starts at 4096
// with 5904 left. Empty input succeeds without a call and gives an empty file.
bool WriteAll(int fd, ByteView bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// On failure errno is still that of fsync, for the caller to report.
int SyncRetrying(int fd) {
    int rc;
    do rc = ::fsync(fd);
    while (rc != 0 && errno == EINTR);
    return rc;
}

std::atomic<std::uint64_t> writeNumber{0};

constexpr std::string_view kTemporarySuffix = ".tmp";

// Appends to the file name, so the temporary file is in the same folder; rename cannot cross file
// systems. Write 1 of process 812 to save.dat uses save.dat.812-1.tmp.
std::filesystem::path TemporaryPath(const std::filesystem::path& path, std::uint64_t number) {
    std::filesystem::path temp = path;
    temp += "." + std::to_string(::getpid()) + "-" + std::to_string(number);
    temp += kTemporarySuffix;
    return temp;
}

}  // namespace

// Only looks at the counter; the number is not reserved, so another replace may take it first.
std::filesystem::path TemporaryPathFor(const std::filesystem::path& path) {
    return TemporaryPath(path, writeNumber.load() + 1);
}

// The suffix alone decides, so any regular file here ending in .tmp is removed. If the folder
// cannot be opened, the loop has nothing to visit.
void RemoveStaleTemporaryFiles(const std::filesystem::path& folder) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.ends_with(kTemporarySuffix) || !entry.is_regular_file(ec)) continue;
        std::error_code removed;
        if (std::filesystem::remove(entry.path(), removed))
            LogInfo("Removed {}, left by a save that was cut off", entry.path().string());
    }
}

std::expected<void, StorageError> ReplaceFileAtomically(const std::filesystem::path& path,
                                                        ByteView bytes, FolderSync folderSync) {
    const std::filesystem::path temp = TemporaryPath(path, ++writeNumber);
    const auto abandon = [&](std::string_view step) {
        // Saved first, since unlink may overwrite errno.
        const int err = errno;
        ::unlink(temp.c_str());
        return std::unexpected(WriteFailure(path, step, err));
    };

    // The rename carries the owner-only mode over to the final file. O_TRUNC empties a leftover of
    // the same name, possible when a process number is reused.
    FileDescriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (!fd.Valid()) return std::unexpected(WriteFailure(path, "create", errno));
    if (!WriteAll(fd.Get(), bytes)) return abandon("write");
    // Without this flush before the rename, a power cut could leave path naming a file whose data
    // never reached the disk.
    if (SyncRetrying(fd.Get()) != 0) return abandon("flush");
    if (fd.Close() != 0) return abandon("close");
    if (::rename(temp.c_str(), path.c_str()) != 0) return abandon("rename");

    if (folderSync == FolderSync::On) {
        std::filesystem::path folder = path.parent_path();
        // A bare file name has an empty parent path, meaning the current folder.
        if (folder.empty()) folder = ".";
        FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        // The new content is already in place; report that its rename may not be durable.
        if (!dir.Valid()) return std::unexpected(WriteFailure(path, "open folder", errno));
        if (SyncRetrying(dir.Get()) != 0)
            return std::unexpected(WriteFailure(path, "flush folder", errno));
    }
    return {};
}

// The size from fstat is only a first guess; reading goes on until read returns 0.
std::expected<Bytes, StorageError> ReadWholeFile(const std::filesystem::path& path,
                                                 std::size_t maxBytes) {
    const auto fail = [&](StorageErrc code, int err) {
        return std::unexpected(
            StorageError{code, "Could not read " + path.string() + ": " + std::strerror(err)});
    };
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.Valid())
        return fail(errno == ENOENT ? StorageErrc::NotFound : StorageErrc::ReadFailed, errno);
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) return fail(StorageErrc::ReadFailed, errno);
    // No system call has failed here, so the error number is supplied by hand, as for the size
    // limit.
    if (!S_ISREG(info.st_mode)) return fail(StorageErrc::ReadFailed, EISDIR);
    if (static_cast<std::size_t>(info.st_size) > maxBytes)
        return fail(StorageErrc::ReadFailed, EFBIG);

    Bytes bytes(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (true) {
        // A full buffer must grow even at the end of the file, because a read of 0 bytes would
        // return 0 and look like the end. A 100-byte file fills the buffer, grows it to 4196, then
        // reads 0 and is trimmed back to 100.
        if (done == bytes.size()) bytes.resize(done + 4096);  // the file may have grown
        const ssize_t n = ::read(fd.Get(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(StorageErrc::ReadFailed, errno);
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
        // Checked again because the file can grow after fstat; exactly maxBytes is still accepted.
        if (done > maxBytes) return fail(StorageErrc::ReadFailed, EFBIG);
    }
    bytes.resize(done);
    return bytes;
}

}  // namespace engine
