#pragma once

#include <atomic>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/storage/EncryptedFile.h"

namespace engine {

// Typed key/value preferences kept in memory and saved whole to one EncryptedFile.
//
// The file is loaded when the object is made; a missing or unreadable file gives an empty store
// (every key reads its default). Reading a key with another type than it was set with also
// gives the default. Sets only change memory: the owner calls Save (or SaveIfChanged) at the
// moments it chooses, such as the end of a frame that changed something, pause and quit.
// All members are safe from any thread.
class EncryptedPrefs {
public:
    EncryptedPrefs(std::filesystem::path dataFolder, std::string_view relativeName,
                   std::string_view password, FolderSync folderSync = FolderSync::On);

    bool GetBool(std::string_view key, bool defaultValue = false) const;
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    std::int64_t GetLong(std::string_view key, std::int64_t defaultValue = 0) const;
    bool HasKey(std::string_view key) const;
    // Why the file did not load when the object was made (NotFound for none); nothing when it
    // loaded.
    const std::optional<StorageError>& LoadError() const { return loadError_; }
    const std::filesystem::path& Path() const { return file_.Path(); }

    void SetBool(std::string_view key, bool value);
    void SetInt(std::string_view key, std::int32_t value);
    void SetLong(std::string_view key, std::int64_t value);

    // Whether a set changed a value since the last successful save.
    bool HasUnsavedChanges() const;
    // Writes the whole store; after a failure the changes stay unsaved for the next attempt.
    std::expected<void, StorageError> Save();
    // Save only when something changed; true when a write happened and succeeded.
    std::expected<bool, StorageError> SaveIfChanged();
    // Hands the store to the folder's writer thread when something changed; true when it did.
    // A save that then fails or is refused leaves the changes unsaved for the next attempt.
    bool SaveLaterIfChanged(SaveWriter::Done done = {}, SaveWriter::Admit admit = {});

private:
    using Value = std::variant<bool, std::int32_t, std::int64_t>;

    template <typename T>
    T Get(std::string_view key, T defaultValue) const;
    void Set(std::string_view key, Value value);

    Bytes Encode() const;
    static std::expected<std::map<std::string, Value, std::less<>>, StorageError> Decode(
        ByteView bytes);

    mutable std::mutex mutex_;
    EncryptedFile file_;
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;
    // Set on the writer thread by a save that did not land; kept apart from mutex_, which a
    // read holds while it waits for the writer.
    std::shared_ptr<std::atomic<bool>> lostSave_ = std::make_shared<std::atomic<bool>>(false);
    std::optional<StorageError> loadError_;
};

}  // namespace engine
