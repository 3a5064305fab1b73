// Arbitrary plain contents of the preferences file, written through the real encryption so the
// decoder behind it sees them: every key must read as a value or its default, and a save after a
// change must read back.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "engine/storage/EncryptedFile.h"
#include "engine/storage/EncryptedPrefs.h"
#include "fuzz/ScratchFolder.h"

namespace {

constexpr const char* kPassword = "fuzz-password";

const std::filesystem::path& Folder() {
    return fuzz::ScratchFolder("prefs");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::EncryptedFile file(Folder(), "Data/Prefs.d", kPassword, engine::FolderSync::Off);
    if (!file.Write(engine::ByteView(data, size))) return 0;
    engine::EncryptedPrefs prefs(Folder(), "Data/Prefs.d", kPassword, engine::FolderSync::Off);
    for (const char* key : {"a", "b", "key", ""}) {
        (void)prefs.GetBool(key, true);
        (void)prefs.GetInt(key, 7);
        (void)prefs.GetLong(key, 7);
        (void)prefs.HasKey(key);
    }
    prefs.SetLong("fuzz.written", 42);
    if (!prefs.Save()) return 0;
    engine::EncryptedPrefs again(Folder(), "Data/Prefs.d", kPassword, engine::FolderSync::Off);
    if (again.GetLong("fuzz.written") != 42) __builtin_trap();
    return 0;
}
