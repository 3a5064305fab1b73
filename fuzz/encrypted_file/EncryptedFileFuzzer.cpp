// Arbitrary bytes on disk where an encrypted save file should be: the read must refuse them
// cleanly. Real files are in the seed corpus, so mutations of valid headers are reached too.
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/storage/EncryptedFile.h"

namespace {

std::filesystem::path Folder() {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() /
                    ("quillo-fuzz-encfile-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path / "Data");
        return path;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The key derivation is slow, so one object serves every input.
    static engine::EncryptedFile file(Folder(), "Data/Prefs.d", "fuzz-password",
                                      engine::FolderSync::Off);
    {
        std::ofstream out(file.Path(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    auto read = file.Read();
    // Without the key nothing but a corpus file written with it can authenticate.
    if (read && size < engine::EncryptedFile::HeaderSize + engine::EncryptedFile::TagSize)
        __builtin_trap();
    return 0;
}
