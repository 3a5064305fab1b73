/*
 * Keeps one file encrypted and authenticated with AES-256-GCM under a key derived from a password.
 * On disk it is magic, version, salt, nonce, ciphertext, tag; Seal builds that layout and Decrypt
 * takes it apart. Write seals and replaces the file at once, while WriteLater seals at once and
 * hands the bytes to the folder's SaveWriter, so reads and direct writes first wait for queued
 * saves. keyMutex_ guards the cached key in current_, and writeMutex_ keeps this object's saves in
 * order.
 */
#include "engine/storage/EncryptedFile.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr std::array<std::uint8_t, 4> Magic{'Q', 'S', 'A', 'V'};
// HasOurHeader accepts this value alone, so changing it makes existing files read as
// UnknownFormat.
constexpr std::uint8_t FormatVersion = 1;
// The password ships inside the app, so stretching guards little; keep opening a file cheap.
constexpr int KdfIterations = 10000;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

CipherContext NewContext() {
    return {EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free};
}

// The size test comes first, so the magic and version bytes are there to be read.
bool HasOurHeader(ByteView file) {
    return file.size() >= Magic.size() + 1 &&
           std::equal(Magic.begin(), Magic.end(), file.begin()) &&
           file[Magic.size()] == FormatVersion;
}

}  // namespace

// The name is normalised because it is authenticated with the content: "a/../save.dat" and
// "save.dat" must give the same tag. No key is derived here; that waits for the first read or
// write.
EncryptedFile::EncryptedFile(std::filesystem::path dataFolder, std::string_view relativeName,
                             std::string_view password, FolderSync folderSync)
    : folder_(std::move(dataFolder)),
      relativeName_(std::filesystem::path(relativeName).lexically_normal().generic_string()),
      password_(password),
      folderSync_(folderSync) {
    path_ = folder_ / relativeName_;
    AwaitQueuedSaves();
    // Adopt the salt of the file already there, so its first read needs no second derivation.
    Salt salt{};
    const auto existing = ReadWholeFile(path_);
    if (existing && existing->size() >= HeaderSize && HasOurHeader(*existing)) {
        std::copy_n(existing->begin() + Magic.size() + 1, SaltSize, salt.begin());
    } else if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1) {
        // Left without a key, every write fails loudly instead of using a predictable salt.
        LogError("No random salt for {}; it cannot be saved", relativeName_);
        return;
    }
    salt_ = salt;
    hasSalt_ = true;
}

// Stays false after construction until a read or write has derived a key.
bool EncryptedFile::HasKey() const {
    std::lock_guard lock(keyMutex_);
    return current_.key != Key{};
}

EncryptedFile::~EncryptedFile() {
    // Unlike a plain memset, OPENSSL_cleanse is not optimised away just before the memory is
    // released.
    OPENSSL_cleanse(password_.data(), password_.size());
    OPENSSL_cleanse(current_.key.data(), current_.key.size());
}

// Links are not followed, so a link whose target is gone counts as well. Queued saves are not
// waited for.
bool EncryptedFile::Exists() const {
    std::error_code ec;
    // Anything in the file's place counts: a folder there is for the read to refuse, not a
    // missing file that a fresh one may replace.
    return std::filesystem::exists(std::filesystem::symlink_status(path_, ec));
}

// Keeps one key, that of the last salt asked for, because derivation is deliberately slow. Holding
// the lock throughout makes a second thread wait and then reuse the result. Reading a file with a
// different salt replaces the cached key, and later saves then use that salt.
EncryptedFile::DerivedKey EncryptedFile::KeyForSalt(const Salt& salt) const {
    std::lock_guard lock(keyMutex_);
    if (current_.salt == salt && current_.key != Key{}) return current_;
    DerivedKey derived{salt, {}};
    // The iteration count is not stored in the file, so changing it would make existing files fail
    // authentication.
    PKCS5_PBKDF2_HMAC(password_.data(), static_cast<int>(password_.size()), salt.data(),
                      static_cast<int>(salt.size()), KdfIterations, EVP_sha256(),
                      static_cast<int>(derived.key.size()), derived.key.data());
    current_ = derived;
    return derived;
}

StorageError EncryptedFile::Unreadable(StorageErrc code) const {
    std::string message =
        "Save file " + relativeName_ + " is unreadable: " + std::string(Describe(code));
    if (code == StorageErrc::AuthenticationFailed)
        message += " (damaged, written under another password, or another file's content)";
    LogMessage(LogType::Error, message);
    return {code, std::move(message)};
}

// Does nothing when the folder has no writer yet.
void EncryptedFile::AwaitQueuedSaves() const {
    if (auto writer = SaveWriter::Existing(folder_)) writer->Flush();
}

std::expected<Bytes, StorageError> EncryptedFile::Read() const {
    // A save of this process still on its way to the disk is what a read must see.
    AwaitQueuedSaves();
    auto file = ReadWholeFile(path_);
    if (!file) {
        // A missing file is returned without a log entry, so the caller can treat it as a first
        // run.
        if (file.error().code != StorageErrc::NotFound)
            LogMessage(LogType::Error, file.error().message);
        return std::unexpected(std::move(file.error()));
    }
    return Decrypt(*file);
}

std::expected<Bytes, StorageError> EncryptedFile::Decrypt(ByteView file) const {
    // Checked before the length, so a short foreign file is UnknownFormat rather than Truncated;
    // fewer than 4 bytes is Truncated.
    if (file.size() >= Magic.size() && !std::equal(Magic.begin(), Magic.end(), file.begin()))
        return std::unexpected(Unreadable(StorageErrc::UnknownFormat));
    if (file.size() < HeaderSize + TagSize)
        return std::unexpected(Unreadable(StorageErrc::Truncated));
    if (!HasOurHeader(file)) return std::unexpected(Unreadable(StorageErrc::UnknownFormat));

    Salt salt;
    std::copy_n(file.begin() + Magic.size() + 1, SaltSize, salt.begin());
    const DerivedKey key = KeyForSalt(salt);
    const ByteView header = file.first(HeaderSize);
    const ByteView nonce = header.last(NonceSize);
    // The length check above keeps this subtraction from wrapping. A file of exactly header and
    // tag holds empty content.
    const ByteView cipher = file.subspan(HeaderSize, file.size() - HeaderSize - TagSize);
    // A copy, because the control call that sets the tag takes a non-const pointer.
    Bytes tag(file.end() - TagSize, file.end());

    CipherContext ctx = NewContext();
    Bytes plain(cipher.size());
    int n = 0;
    // The updates without an output buffer authenticate the header and then the name, in the same
    // order as Seal; a different order would fail every file. Including the name makes content
    // copied from another save file fail. Afterwards n holds the count of plain bytes.
    const bool ok = ctx &&
                    EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.key.data(),
                                       nonce.data()) == 1 &&
                    EVP_DecryptUpdate(ctx.get(), nullptr, &n, header.data(),
                                      static_cast<int>(header.size())) == 1 &&
                    EVP_DecryptUpdate(ctx.get(), nullptr, &n,
                                      reinterpret_cast<const unsigned char*>(relativeName_.data()),
                                      static_cast<int>(relativeName_.size())) == 1 &&
                    EVP_DecryptUpdate(ctx.get(), plain.data(), &n, cipher.data(),
                                      static_cast<int>(cipher.size())) == 1 &&
                    EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(TagSize),
                                        tag.data()) == 1;
    int tail = 0;
    // Only a verified tag releases the plain bytes.
    if (!ok || EVP_DecryptFinal_ex(ctx.get(), plain.data() + n, &tail) != 1) {
        // GCM has already written decrypted bytes by the time the tag is checked, so they are
        // wiped on failure.
        OPENSSL_cleanse(plain.data(), plain.size());
        return std::unexpected(Unreadable(StorageErrc::AuthenticationFailed));
    }
    return plain;
}

std::expected<void, StorageError> EncryptedFile::Write(ByteView plain) {
    // Queued older bytes must not land after these.
    AwaitQueuedSaves();
    // Covers sealing and replacing together, so another writer of this object cannot slip between
    // them.
    std::lock_guard writeLock(writeMutex_);
    auto sealed = Seal(plain);
    if (!sealed) return std::unexpected(std::move(sealed.error()));
    return ReplaceFileAtomically(path_, *sealed, folderSync_);
}

// Encrypts before returning, so the queue holds its own sealed bytes and plain need not outlive
// the call. If sealing fails, done runs on the calling thread with writeMutex_ still held, and
// admit is not passed on.
void EncryptedFile::WriteLater(ByteView plain, SaveWriter::Done done, SaveWriter::Admit admit) {
    std::lock_guard writeLock(writeMutex_);
    auto sealed = Seal(plain);
    if (!sealed) {
        if (done) done(std::unexpected(std::move(sealed.error())));
        return;
    }
    if (!writer_) writer_ = SaveWriter::ForFolder(folder_);
    // Submitted under writeMutex_, so saves are queued in the order they were sealed.
    writer_->Submit(path_, std::move(*sealed), folderSync_, std::move(done), std::move(admit));
}

// Uses the cached key if there is one, else derives it from salt_. With neither, it fails rather
// than write.
std::expected<Bytes, StorageError> EncryptedFile::Seal(ByteView plain) {
    DerivedKey key;
    {
        // Released before KeyForSalt, which locks the same mutex.
        std::lock_guard lock(keyMutex_);
        key = current_;
    }
    if (key.key == Key{} && hasSalt_) key = KeyForSalt(salt_);
    const auto fail = [&](std::string_view what) {
        std::string message = "Could not save " + relativeName_ + ": " + std::string(what);
        LogMessage(LogType::Exception, message);
        return std::unexpected(StorageError{StorageErrc::CryptoFailure, std::move(message)});
    };
    if (key.key == Key{}) return fail("no key");

    Bytes out(HeaderSize + plain.size() + TagSize);
    std::copy(Magic.begin(), Magic.end(), out.begin());
    out[Magic.size()] = FormatVersion;
    std::copy(key.salt.begin(), key.salt.end(), out.begin() + Magic.size() + 1);
    // The nonce fills the end of the header. It is drawn afresh for each save because the key is
    // reused, and GCM must not see the same nonce twice under one key.
    std::uint8_t* nonce = out.data() + HeaderSize - NonceSize;
    if (RAND_bytes(nonce, static_cast<int>(NonceSize)) != 1) return fail("no random nonce");

    CipherContext ctx = NewContext();
    int n = 0;
    int tail = 0;
    // The header has to be complete by now, since it is authenticated as it stands. GCM adds no
    // padding, so the ciphertext is as long as plain and the tag follows directly; it can be
    // fetched only after the final step.
    const bool ok =
        ctx &&
        EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.key.data(), nonce) == 1 &&
        EVP_EncryptUpdate(ctx.get(), nullptr, &n, out.data(), static_cast<int>(HeaderSize)) == 1 &&
        EVP_EncryptUpdate(ctx.get(), nullptr, &n,
                          reinterpret_cast<const unsigned char*>(relativeName_.data()),
                          static_cast<int>(relativeName_.size())) == 1 &&
        EVP_EncryptUpdate(ctx.get(), out.data() + HeaderSize, &n, plain.data(),
                          static_cast<int>(plain.size())) == 1 &&
        EVP_EncryptFinal_ex(ctx.get(), out.data() + HeaderSize + n, &tail) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(TagSize),
                            out.data() + HeaderSize + plain.size()) == 1;
    // Wipes this local copy; current_ keeps the key for the next save.
    OPENSSL_cleanse(key.key.data(), key.key.size());
    if (!ok) return fail("encryption failed");
    return out;
}

}  // namespace engine
