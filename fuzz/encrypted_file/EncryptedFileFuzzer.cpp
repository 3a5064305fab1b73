// Arbitrary bytes on disk where an encrypted save file should be: the read must refuse them
// cleanly. Real files are in the seed corpus, so mutations of valid headers are reached too.
//
// The salt of the seed file is written over the input's own, so that mutations are read at full
// speed under the cached key. One input in 1024, picked by its hash so that no line of mutations
// inherits the choice, keeps its own salt: a new one costs a key derivation, as a foreign file
// does in the app.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/storage/EncryptedFile.h"
#include "fuzz/ScratchFolder.h"

namespace {

constexpr std::size_t kSaltAt = 5;

const std::filesystem::path& Folder() {
    return fuzz::ScratchFolder("encfile");
}

constexpr std::uint32_t kOwnSaltOneIn = 1024;

// The seed written with the fuzzer's password.
std::vector<std::uint8_t> SeedFile() {
    std::ifstream in(
        std::filesystem::path(QUILLO_SOURCE_DIR) / "fuzz/encrypted_file/corpus/prefs_file",
        std::ios::binary);
    std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
    if (bytes.size() < engine::EncryptedFile::HeaderSize) __builtin_trap();
    return bytes;
}

std::uint32_t Fnv1a(const std::uint8_t* data, std::size_t size) {
    std::uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619u;
    return hash;
}

void WriteFile(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<std::uint8_t> seed = SeedFile();
    // One object serves every input; made over the seed, it holds the seed's key.
    static engine::EncryptedFile& file = *[] {
        const auto path = Folder() / "Data/Prefs.d";
        WriteFile(path, seed.data(), seed.size());
        return new engine::EncryptedFile(Folder(), "Data/Prefs.d", "fuzz-password",
                                         engine::FolderSync::Off);
    }();
    const bool ownSalt = Fnv1a(data, size) % kOwnSaltOneIn == 0;
    std::vector<std::uint8_t> bytes(data, data + size);
    if (!ownSalt && bytes.size() > kSaltAt) {
        const std::size_t end = std::min(bytes.size(), kSaltAt + engine::EncryptedFile::SaltSize);
        std::copy(seed.begin() + kSaltAt, seed.begin() + end, bytes.begin() + kSaltAt);
    }
    WriteFile(file.Path(), bytes.data(), bytes.size());

    auto read = file.Read();
    if (!read) return 0;
    // Without the key nothing but a file written with it can authenticate, and what it
    // releases is exactly the bytes between header and tag.
    if (bytes.size() < engine::EncryptedFile::HeaderSize + engine::EncryptedFile::TagSize ||
        read->size() !=
            bytes.size() - engine::EncryptedFile::HeaderSize - engine::EncryptedFile::TagSize)
        __builtin_trap();
    return 0;
}
