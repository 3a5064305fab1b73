#include "game/config/rows/ByteBuf.h"

#include <bit>

namespace quillo {

namespace {

// Length of a compact 32-bit value from its first byte.
int Uint32Length(std::uint8_t first) {
    if (first < 0x80) return 1;
    if (first < 0xC0) return 2;
    if (first < 0xE0) return 3;
    if (first < 0xF0) return 4;
    return 5;
}

int Int64Length(std::uint8_t first) {
    if (first < 0xF0) return Uint32Length(first);
    if (first < 0xF8) return 5;
    if (first < 0xFC) return 6;
    if (first < 0xFE) return 7;
    if (first == 0xFE) return 8;
    return 9;
}

// Bits of the first byte that belong to the value, by total length (the 8- and 9-byte forms
// keep none, and neither does the 5-byte 32-bit form).
std::uint8_t Int64FirstMask(int length) {
    static constexpr std::uint8_t kMasks[] = {0, 0x7F, 0x3F, 0x1F, 0x0F, 0x07, 0x03, 0x01, 0, 0};
    return kMasks[length];
}

}  // namespace

ReadResult<bool> ByteBuf::ReadBool() {
    if (Size() < 1) return std::unexpected(FormatError{});
    return bytes_[readerIndex_++] != 0;
}

ReadResult<std::uint32_t> ByteBuf::ReadUint() {
    if (Size() < 1) return std::unexpected(FormatError{});
    const std::uint8_t first = bytes_[readerIndex_];
    const int length = Uint32Length(first);
    if (Size() < length) return std::unexpected(FormatError{});
    std::uint32_t value = length == 5 ? 0 : first & Int64FirstMask(length);
    for (int i = 1; i < length; ++i) value = (value << 8) | bytes_[readerIndex_ + i];
    readerIndex_ += length;
    return value;
}

ReadResult<std::int32_t> ByteBuf::ReadSize() {
    auto value = ReadUint();
    if (!value) return std::unexpected(value.error());
    return static_cast<std::int32_t>(*value);
}

ReadResult<std::int64_t> ByteBuf::ReadLong() {
    if (Size() < 1) return std::unexpected(FormatError{});
    const std::uint8_t first = bytes_[readerIndex_];
    const int length = Int64Length(first);
    if (Size() < length) return std::unexpected(FormatError{});
    std::uint64_t value = first & Int64FirstMask(length);
    for (int i = 1; i < length; ++i) value = (value << 8) | bytes_[readerIndex_ + i];
    readerIndex_ += length;
    return static_cast<std::int64_t>(value);
}

ReadResult<float> ByteBuf::ReadFloat() {
    if (Size() < 4) return std::unexpected(FormatError{});
    std::uint32_t bits = 0;
    for (int i = 3; i >= 0; --i) bits = (bits << 8) | bytes_[readerIndex_ + i];
    readerIndex_ += 4;
    return std::bit_cast<float>(bits);
}

ReadResult<std::string> ByteBuf::ReadString() {
    const int start = readerIndex_;
    auto length = ReadSize();
    if (!length) return std::unexpected(length.error());
    if (*length <= 0) return std::string();
    if (Size() < *length) {
        readerIndex_ = start;
        return std::unexpected(FormatError{});
    }
    std::string text(reinterpret_cast<const char*>(bytes_.data() + readerIndex_),
                     static_cast<std::size_t>(*length));
    readerIndex_ += *length;
    return text;
}

}  // namespace quillo
