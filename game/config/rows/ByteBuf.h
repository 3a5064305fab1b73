#pragma once

#include <cstdint>
#include <expected>
#include <span>
#include <string>

namespace quillo {

// The reader's one error kind: the bytes do not hold the value being read. The reason is a fixed
// text for logs only.
struct FormatError {
    const char* reason = "value runs past the end of the table";
};

template <class T>
using ReadResult = std::expected<T, FormatError>;

// Reads the compact table encoding over bytes it does not own. A failed read leaves ReaderIndex
// where it was, so a caller can report the offset that broke.
class ByteBuf {
public:
    explicit ByteBuf(std::span<const std::uint8_t> bytes)
        : bytes_(bytes), writerIndex_(static_cast<int>(bytes.size())) {}

    int ReaderIndex() const { return readerIndex_; }
    int WriterIndex() const { return writerIndex_; }
    int Size() const { return writerIndex_ - readerIndex_; }

    ReadResult<bool> ReadBool();
    ReadResult<std::uint32_t> ReadUint();
    ReadResult<std::int32_t> ReadSize();
    ReadResult<std::int64_t> ReadLong();
    ReadResult<float> ReadFloat();
    ReadResult<std::string> ReadString();

private:
    std::span<const std::uint8_t> bytes_;
    int readerIndex_ = 0;
    int writerIndex_ = 0;
};

}  // namespace quillo
