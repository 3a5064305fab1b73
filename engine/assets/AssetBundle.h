#pragma once

#include <cstdint>
#include <expected>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetError.h"
#include "engine/assets/AssetKind.h"
#include "engine/storage/Bytes.h"

namespace engine {

// A bundle file once decrypted: a table of entries (address, kind, size) followed by their bytes.
//
//   "QBDL" | u32 version | u32 count | count x (u16 address length, address, u8 kind, u32 size)
//   | the entries' bytes back to back, in table order
//
// All numbers little-endian. Readers check every length against the file before using it.
class AssetBundle {
public:
    struct Entry {
        AssetKind kind;
        ByteView bytes;  // into the bundle's own buffer; valid while the bundle lives
    };
    struct Source {
        std::string address;
        AssetKind kind;
        Bytes bytes;
    };

    static constexpr std::uint32_t kVersion = 1;

    // The asset system's "bundle from memory" load.
    static std::expected<std::shared_ptr<AssetBundle>, AssetError> LoadFromMemory(Bytes bytes,
                                                                                  std::string name);
    static Bytes Write(const std::vector<Source>& entries);

    const std::string& Name() const { return name_; }
    const Entry* Find(std::string_view address) const;
    std::vector<std::string> Addresses() const;
    std::size_t ByteSize() const { return bytes_.size(); }

private:
    AssetBundle(Bytes bytes, std::string name) : bytes_(std::move(bytes)), name_(std::move(name)) {}

    Bytes bytes_;
    std::string name_;
    std::map<std::string, Entry, std::less<>> entries_;
};

// The asynchronous "bundle from memory" load: the bytes are parsed on a worker thread and the
// result is picked up on the main thread once IsDone().
class AssetBundleCreateRequest {
public:
    using Result = std::expected<std::shared_ptr<AssetBundle>, AssetError>;

    static std::shared_ptr<AssetBundleCreateRequest> FromMemory(Bytes bytes, std::string name);
    static std::shared_ptr<AssetBundleCreateRequest> Failed(AssetError error);

    bool IsDone() const;
    // Waits when not done yet; the result stays readable afterwards.
    const Result& Get();

private:
    std::shared_future<Result> future_;
};

}  // namespace engine
