#pragma once

#include <expected>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/StorageError.h"

namespace engine {

// The engine's own small preferences ("Key_Sound_Mute" and the like): plain int, float and string
// values with defaults, kept in "EnginePrefs.json" in the folder it is given (outside the save
// data, so deleting the player's data keeps them). Every set that changes a value rewrites the
// file atomically, so a kill never loses a switch the player flipped. A missing or unreadable
// file gives the defaults. Reading a key with another type than it was set with gives the default.
class PreferenceStore {
public:
    static constexpr std::string_view FileName = "EnginePrefs.json";

    explicit PreferenceStore(std::filesystem::path folder, FolderSync folderSync = FolderSync::On);

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    const std::filesystem::path& Path() const { return path_; }

private:
    using Value = std::variant<int, float, std::string>;

    template <typename T>
    T Get(std::string_view key, T defaultValue) const;
    void Set(std::string_view key, Value value);
    std::expected<void, StorageError> Save() const;
    void Load();

    std::filesystem::path folder_;
    std::filesystem::path path_;
    FolderSync folderSync_;
    mutable std::mutex mutex_;
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace engine
