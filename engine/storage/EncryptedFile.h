#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/Bytes.h"
#include "engine/storage/SaveWriter.h"
#include "engine/storage/StorageError.h"

namespace engine {

// One save file, read and written whole under a password.
//
// On disk: magic "QSAV", format version, 16-byte salt, 12-byte nonce, AES-256-GCM cipher text and
// its 16-byte tag. The key comes from PBKDF2-HMAC-SHA256 over the password and the salt; it is
// derived by the first read or write (on whichever thread makes it: the stores read theirs on
// workers) and kept, so later reads and writes do not pay for it. Every write
// takes a fresh nonce. The header and the file's name relative to the data folder are
// authenticated too: a file copied over another fails to read, while the data folder itself can
// move. A damaged, truncated or foreign file reads as an error, never as wrong bytes.
//
// Reads and writes are safe from any thread; writes of one object are serialised, and a read
// or a direct write first waits for the saves this process has queued for the folder. Keep one
// object per file: two objects writing the same path at once would share the temporary file.
class EncryptedFile {
public:
    static constexpr std::size_t SaltSize = 16;
    static constexpr std::size_t NonceSize = 12;
    static constexpr std::size_t TagSize = 16;
    static constexpr std::size_t HeaderSize = 4 + 1 + SaltSize + NonceSize;

    // relativeName ("Data/AssetData.d") is joined to dataFolder for the path on disk. The folder
    // holding the file must exist before the first write; nothing here creates it.
    EncryptedFile(std::filesystem::path dataFolder, std::string_view relativeName,
                  std::string_view password, FolderSync folderSync = FolderSync::On);
    ~EncryptedFile();
    EncryptedFile(const EncryptedFile&) = delete;
    EncryptedFile& operator=(const EncryptedFile&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    const std::string& RelativeName() const { return relativeName_; }
    // Whether anything (even a folder) lies at the file's path.
    bool Exists() const;

    // An unreadable file is logged once per read (never with the password) and returned as an
    // error; NotFound is returned without a log.
    std::expected<Bytes, StorageError> Read() const;
    // Replaces the file atomically; a failure is logged and leaves the previous file intact.
    std::expected<void, StorageError> Write(ByteView plain);
    // Encrypts now and hands the bytes to the data folder's writer thread, which replaces the
    // file as Write does; `done` and `admit` run there.
    void WriteLater(ByteView plain, SaveWriter::Done done = {}, SaveWriter::Admit admit = {});
    // Whether the key has been derived yet.
    bool HasKey() const;

private:
    using Salt = std::array<std::uint8_t, SaltSize>;
    using Key = std::array<std::uint8_t, 32>;

    struct DerivedKey {
        Salt salt{};
        Key key{};
    };

    DerivedKey KeyForSalt(const Salt& salt) const;
    // The file's bytes on disk for plain, under a fresh nonce; writeMutex_ held.
    std::expected<Bytes, StorageError> Seal(ByteView plain);
    // Waits until the saves queued for this folder are on disk.
    void AwaitQueuedSaves() const;
    std::expected<Bytes, StorageError> Decrypt(ByteView file) const;
    StorageError Unreadable(StorageErrc code) const;

    std::filesystem::path folder_;
    std::filesystem::path path_;
    std::string relativeName_;
    std::string password_;
    FolderSync folderSync_;
    // The salt a write uses until a read adopts another; none when no random salt was had.
    Salt salt_{};
    bool hasSalt_ = false;

    mutable std::mutex keyMutex_;
    mutable DerivedKey current_;
    std::mutex writeMutex_;
    std::shared_ptr<SaveWriter> writer_;
};

}  // namespace engine
