/*
 * Turns a bundle's bytes into a checked map from address to data, and writes the same layout back.
 * Loading moves the buffer into the bundle first, then walks the entry table and gives each entry
 * a view into that buffer, so no entry's data is copied. The asynchronous request runs the same
 * parse on another thread and passes its outcome through a shared future. Failures come back as
 * values that carry the bundle's name.
 */
#include "engine/assets/AssetBundle.h"

#include <chrono>
#include <cstring>

namespace engine {

namespace {

// Four characters with no closing zero, so it is compared and copied by length.
constexpr char kMagic[4] = {'Q', 'B', 'D', 'L'};

void PutU16(Bytes& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutU32(Bytes& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A cursor over the bytes. The reads do not check bounds themselves: call Has for the full amount
// first.
class Reader {
public:
    explicit Reader(ByteView bytes) : bytes_(bytes) {}

    // Subtracting keeps a huge n from wrapping round, as pos_ + n could. It relies on pos_ never
    // passing the end.
    bool Has(std::size_t n) const { return bytes_.size() - pos_ >= n; }
    std::size_t Position() const { return pos_; }
    std::uint8_t U8() { return bytes_[pos_++]; }
    std::uint16_t U16() {
        std::uint16_t v = static_cast<std::uint16_t>(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
        pos_ += 2;
        return v;
    }
    std::uint32_t U32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(bytes_[pos_ + i]) << (8 * i);
        pos_ += 4;
        return v;
    }
    std::string_view Text(std::size_t n) {
        std::string_view v(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
        pos_ += n;
        return v;
    }

private:
    ByteView bytes_;
    std::size_t pos_ = 0;
};

}  // namespace

std::expected<std::shared_ptr<AssetBundle>, AssetError> AssetBundle::LoadFromMemory(
    Bytes bytes, std::string name) {
    auto fail = [&](const std::string& why) {
        return std::unexpected(AssetError{"bundle " + name + ": " + why});
    };
    // The bytes move into the bundle before anything is read, because the entries' views must
    // point into the buffer that stays. The name is copied, since fail still uses it.
    std::shared_ptr<AssetBundle> bundle(new AssetBundle(std::move(bytes), name));
    Reader in(bundle->bytes_);
    // 12 is the magic, the version and the count at 4 bytes each. The length is tested first so
    // that memcmp does not read past a short file.
    if (!in.Has(12) || std::memcmp(bundle->bytes_.data(), kMagic, 4) != 0) {
        return fail("not a bundle file");
    }
    in.Text(4);
    if (std::uint32_t version = in.U32(); version != kVersion) {
        return fail("unsupported version " + std::to_string(version));
    }
    std::uint32_t count = in.U32();
    struct Header {
        std::string_view address;
        AssetKind kind;
        std::uint32_t size;
    };
    std::vector<Header> headers;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!in.Has(2)) return fail("entry table cut short");
        std::uint16_t length = in.U16();
        // The 5 covers the kind (1) and the size (4) after the address: a length of 3 needs 8 more
        // bytes.
        if (length == 0 || !in.Has(length + 5u)) return fail("entry table cut short");
        Header h;
        h.address = in.Text(length);
        std::uint8_t kind = in.U8();
        // The range runs from the first to the last kind, so a kind added after Material must move
        // the upper bound.
        if (kind < static_cast<std::uint8_t>(AssetKind::Template) ||
            kind > static_cast<std::uint8_t>(AssetKind::Material)) {
            return fail("unknown kind of " + std::string(h.address));
        }
        h.kind = static_cast<AssetKind>(kind);
        h.size = in.U32();
        headers.push_back(h);
    }
    // The table stores no offsets; they are summed up here. With the table ending at 40 and sizes
    // 10 and 6, the data starts at 40 and 50 and the file must end at 56.
    std::size_t offset = in.Position();
    for (const Header& h : headers) {
        if (bundle->bytes_.size() - offset < h.size) {
            return fail("data of " + std::string(h.address) + " cut short");
        }
        Entry entry{h.kind, ByteView(bundle->bytes_.data() + offset, h.size)};
        if (!bundle->entries_.emplace(std::string(h.address), entry).second) {
            return fail("address " + std::string(h.address) + " twice");
        }
        offset += h.size;
    }
    if (offset != bundle->bytes_.size()) return fail("bytes after the last entry");
    return bundle;
}

// LoadFromMemory takes the outcome back only when addresses are distinct, not empty and at most
// 65535 bytes long.
Bytes AssetBundle::Write(const std::vector<Source>& entries) {
    Bytes out(kMagic, kMagic + 4);
    PutU32(out, kVersion);
    PutU32(out, static_cast<std::uint32_t>(entries.size()));
    for (const Source& e : entries) {
        PutU16(out, static_cast<std::uint16_t>(e.address.size()));
        out.insert(out.end(), e.address.begin(), e.address.end());
        out.push_back(static_cast<std::uint8_t>(e.kind));
        PutU32(out, static_cast<std::uint32_t>(e.bytes.size()));
    }
    for (const Source& e : entries) out.insert(out.end(), e.bytes.begin(), e.bytes.end());
    return out;
}

// The pointer goes into the bundle's map and stays good while the bundle lives.
const AssetBundle::Entry* AssetBundle::Find(std::string_view address) const {
    auto it = entries_.find(address);
    return it == entries_.end() ? nullptr : &it->second;
}

std::vector<std::string> AssetBundle::Addresses() const {
    std::vector<std::string> out;
    for (const auto& [address, entry] : entries_) out.push_back(address);
    return out;
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundleCreateRequest::FromMemory(Bytes bytes,
                                                                               std::string name) {
    auto request = std::make_shared<AssetBundleCreateRequest>();
    // Dropping the last reference to an unfinished request waits for its worker, as futures from
    // std::async do.
    request->future_ = std::async(std::launch::async, [bytes = std::move(bytes),
                                                       name = std::move(name)]() mutable {
                           return AssetBundle::LoadFromMemory(std::move(bytes), std::move(name));
                       }).share();
    return request;
}

// The future is ready from the start, so callers treat an early failure like a finished load.
std::shared_ptr<AssetBundleCreateRequest> AssetBundleCreateRequest::Failed(AssetError error) {
    auto request = std::make_shared<AssetBundleCreateRequest>();
    std::promise<Result> done;
    done.set_value(std::unexpected(std::move(error)));
    request->future_ = done.get_future().share();
    return request;
}

bool AssetBundleCreateRequest::IsDone() const {
    return future_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

const AssetBundleCreateRequest::Result& AssetBundleCreateRequest::Get() {
    return future_.get();
}

}  // namespace engine
