#include "engine/storage/EncryptedPrefs.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

// Payload: version byte, u32 entry count, then per entry: u8 kind (the variant index + 1),
// u16 key length, key bytes, value (1, 4 or 8 bytes); all little-endian.
constexpr std::uint8_t PayloadVersion = 1;

void PutUnsigned(Bytes& out, std::uint64_t v, std::size_t width) {
    for (std::size_t i = 0; i < width; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

class Reader {
public:
    explicit Reader(ByteView bytes) : bytes_(bytes) {}
    bool Unsigned(std::size_t width, std::uint64_t& v) {
        if (bytes_.size() - pos_ < width) return false;
        v = 0;
        for (std::size_t i = 0; i < width; ++i)
            v |= static_cast<std::uint64_t>(bytes_[pos_ + i]) << (8 * i);
        pos_ += width;
        return true;
    }
    bool Text(std::size_t length, std::string& text) {
        if (bytes_.size() - pos_ < length) return false;
        text.assign(AsText(bytes_.subspan(pos_, length)));
        pos_ += length;
        return true;
    }
    bool AtEnd() const { return pos_ == bytes_.size(); }

private:
    ByteView bytes_;
    std::size_t pos_ = 0;
};

}  // namespace

EncryptedPrefs::EncryptedPrefs(std::filesystem::path dataFolder, std::string_view relativeName,
                               std::string_view password, FolderSync folderSync)
    : file_(std::move(dataFolder), relativeName, password, folderSync) {
    auto bytes = file_.Read();
    if (!bytes) {
        // Missing is normal on a first run; unreadable was logged by the file.
        loadError_ = std::move(bytes.error());
        return;
    }
    auto decoded = Decode(*bytes);
    if (!decoded) {
        LogError("Preferences {} are unreadable: {}", file_.RelativeName(),
                 decoded.error().message);
        loadError_ = std::move(decoded.error());
        return;
    }
    values_ = std::move(*decoded);
}

template <typename T>
T EncryptedPrefs::Get(std::string_view key, T defaultValue) const {
    std::lock_guard lock(mutex_);
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const T* value = std::get_if<T>(&it->second);
    return value != nullptr ? *value : defaultValue;
}

bool EncryptedPrefs::GetBool(std::string_view key, bool defaultValue) const {
    return Get<bool>(key, defaultValue);
}

std::int32_t EncryptedPrefs::GetInt(std::string_view key, std::int32_t defaultValue) const {
    return Get<std::int32_t>(key, defaultValue);
}

std::int64_t EncryptedPrefs::GetLong(std::string_view key, std::int64_t defaultValue) const {
    return Get<std::int64_t>(key, defaultValue);
}

bool EncryptedPrefs::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.contains(key);
}

void EncryptedPrefs::Set(std::string_view key, Value value) {
    if (key.size() > 0xFFFF) {
        LogError("Preference key of {} bytes is too long to store", key.size());
        return;
    }
    std::lock_guard lock(mutex_);
    const auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), value);
    } else if (it->second != value) {
        it->second = value;
    } else {
        return;
    }
    dirty_ = true;
}

void EncryptedPrefs::SetBool(std::string_view key, bool value) {
    Set(key, value);
}
void EncryptedPrefs::SetInt(std::string_view key, std::int32_t value) {
    Set(key, value);
}
void EncryptedPrefs::SetLong(std::string_view key, std::int64_t value) {
    Set(key, value);
}

bool EncryptedPrefs::HasUnsavedChanges() const {
    std::lock_guard lock(mutex_);
    return dirty_ || lostSave_->load();
}

std::expected<void, StorageError> EncryptedPrefs::Save() {
    // Held across the write so that two saves cannot land in the wrong order.
    std::lock_guard lock(mutex_);
    auto written = file_.Write(Encode());
    if (written) dirty_ = false;
    return written;
}

std::expected<bool, StorageError> EncryptedPrefs::SaveIfChanged() {
    std::lock_guard lock(mutex_);
    if (!dirty_ && !lostSave_->load()) return false;
    lostSave_->store(false);
    auto written = file_.Write(Encode());
    if (!written) return std::unexpected(std::move(written.error()));
    dirty_ = false;
    return true;
}

bool EncryptedPrefs::SaveLaterIfChanged(SaveWriter::Done done, SaveWriter::Admit admit) {
    std::lock_guard lock(mutex_);
    if (!dirty_ && !lostSave_->exchange(false)) return false;
    dirty_ = false;
    file_.WriteLater(
        Encode(),
        [lost = lostSave_, done = std::move(done)](const std::expected<void, StorageError>& saved) {
            if (!saved) lost->store(true);
            if (done) done(saved);
        },
        std::move(admit));
    return true;
}

Bytes EncryptedPrefs::Encode() const {
    Bytes out;
    out.push_back(PayloadVersion);
    PutUnsigned(out, values_.size(), 4);
    for (const auto& [key, value] : values_) {
        out.push_back(static_cast<std::uint8_t>(value.index() + 1));
        PutUnsigned(out, key.size(), 2);
        out.insert(out.end(), key.begin(), key.end());
        std::visit([&out](auto v) { PutUnsigned(out, static_cast<std::uint64_t>(v), sizeof(v)); },
                   value);
    }
    return out;
}

std::expected<std::map<std::string, EncryptedPrefs::Value, std::less<>>, StorageError>
EncryptedPrefs::Decode(ByteView bytes) {
    const auto malformed = [](std::string_view why) {
        return std::unexpected(StorageError{StorageErrc::Malformed, std::string(why)});
    };
    Reader reader(bytes);
    std::uint64_t version = 0;
    std::uint64_t count = 0;
    if (!reader.Unsigned(1, version) || version != PayloadVersion)
        return malformed("unknown preferences version");
    if (!reader.Unsigned(4, count)) return malformed("missing entry count");

    std::map<std::string, Value, std::less<>> values;
    for (std::uint64_t i = 0; i < count; ++i) {
        std::uint64_t kind = 0;
        std::uint64_t length = 0;
        std::uint64_t raw = 0;
        std::string key;
        if (!reader.Unsigned(1, kind) || !reader.Unsigned(2, length) || !reader.Text(length, key))
            return malformed("entry cut short");
        Value value;
        switch (kind) {
            case 1:
                if (!reader.Unsigned(1, raw) || raw > 1) return malformed("bad truth value");
                value = raw == 1;
                break;
            case 2:
                if (!reader.Unsigned(4, raw)) return malformed("entry cut short");
                value = static_cast<std::int32_t>(static_cast<std::uint32_t>(raw));
                break;
            case 3:
                if (!reader.Unsigned(8, raw)) return malformed("entry cut short");
                value = static_cast<std::int64_t>(raw);
                break;
            default:
                return malformed("unknown value kind");
        }
        if (!values.emplace(std::move(key), value).second) return malformed("duplicate key");
    }
    if (!reader.AtEnd()) return malformed("trailing bytes");
    return values;
}

}  // namespace engine
