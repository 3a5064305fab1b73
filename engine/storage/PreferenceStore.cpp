#include "engine/storage/PreferenceStore.h"
#include "engine/core/JsonNesting.h"

#include <climits>
#include <cstdint>

#include <nlohmann/json.hpp>
#include "engine/core/Log.h"

namespace engine {

PreferenceStore::PreferenceStore(std::filesystem::path folder, FolderSync folderSync)
    : folder_(std::move(folder)), path_(folder_ / FileName), folderSync_(folderSync) {
    Load();
}

void PreferenceStore::Load() {
    auto bytes = ReadWholeFile(path_);
    if (!bytes) {
        if (bytes.error().code != StorageErrc::NotFound)
            LogMessage(LogType::Error, bytes.error().message);
        return;
    }
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    const auto json = JsonNestingWithin(text) ? nlohmann::json::parse(text, nullptr, false)
                                              : nlohmann::json(nlohmann::json::value_t::discarded);
    if (json.is_discarded() || !json.is_object()) {
        LogError("Engine preferences {} are unreadable; using defaults", path_.string());
        return;
    }
    for (const auto& [key, value] : json.items()) {
        if (value.is_number_integer() && value.get<std::int64_t>() >= INT_MIN &&
            value.get<std::int64_t>() <= INT_MAX)
            values_[key] = value.get<int>();
        else if (value.is_number_float())
            values_[key] = value.get<float>();
        else if (value.is_string())
            values_[key] = value.get<std::string>();
        else
            LogError("Engine preference {} has an unusable value; ignored", key);
    }
}

template <typename T>
T PreferenceStore::Get(std::string_view key, T defaultValue) const {
    std::lock_guard lock(mutex_);
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const T* value = std::get_if<T>(&it->second);
    return value != nullptr ? *value : defaultValue;
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    return Get<int>(key, defaultValue);
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    return Get<float>(key, defaultValue);
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return Get<std::string>(key, std::string(defaultValue));
}

bool PreferenceStore::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.contains(key);
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    Set(key, value);
}
void PreferenceStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

void PreferenceStore::Set(std::string_view key, Value value) {
    std::lock_guard lock(mutex_);
    const auto it = values_.find(key);
    if (it != values_.end() && it->second == value) return;
    values_.insert_or_assign(std::string(key), std::move(value));
    // A failed save was logged; memory keeps the value and the next change writes everything.
    (void)Save();
}

std::expected<void, StorageError> PreferenceStore::Save() const {
    nlohmann::json json = nlohmann::json::object();
    for (const auto& entry : values_)
        std::visit([&json, &entry](const auto& v) { json[entry.first] = v; }, entry.second);
    // Invalid UTF-8 in a string is replaced rather than failing the whole file.
    const std::string text = json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    return ReplaceFileAtomically(path_, AsBytes(text), folderSync_);
}

}  // namespace engine
