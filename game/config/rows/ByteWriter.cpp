#include "game/config/rows/ByteWriter.h"

#include <bit>

namespace quillo {

void ByteWriter::Put(std::uint8_t marker, std::uint64_t value, int tail) {
    const std::uint64_t top = tail >= 8 ? 0 : value >> (8 * tail);
    bytes_.push_back(static_cast<std::uint8_t>(marker | top));
    for (int i = tail - 1; i >= 0; --i)
        bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void ByteWriter::WriteUint(std::uint32_t value) {
    if (value < (1u << 7)) return Put(0x00, value, 0);
    if (value < (1u << 14)) return Put(0x80, value, 1);
    if (value < (1u << 21)) return Put(0xC0, value, 2);
    if (value < (1u << 28)) return Put(0xE0, value, 3);
    bytes_.push_back(0xF0);
    for (int i = 3; i >= 0; --i) bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void ByteWriter::WriteLong(std::int64_t signedValue) {
    const auto value = static_cast<std::uint64_t>(signedValue);
    if (value < (1ull << 28)) return WriteUint(static_cast<std::uint32_t>(value));
    if (value < (1ull << 35)) return Put(0xF0, value, 4);
    if (value < (1ull << 42)) return Put(0xF8, value, 5);
    if (value < (1ull << 49)) return Put(0xFC, value, 6);
    if (value < (1ull << 56)) return Put(0xFE, value, 7);
    Put(0xFF, value, 8);
}

void ByteWriter::WriteFloat(float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

void ByteWriter::WriteString(std::string_view text) {
    WriteSize(static_cast<std::int32_t>(text.size()));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
}

}  // namespace quillo
