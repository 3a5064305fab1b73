#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace quillo {

// Writes the compact table encoding, always in the shortest form; the table writer and the tests
// use it, the game only reads.
class ByteWriter {
public:
    void WriteBool(bool value) { bytes_.push_back(value ? 1 : 0); }
    void WriteUint(std::uint32_t value);
    void WriteSize(std::int32_t value) { WriteUint(static_cast<std::uint32_t>(value)); }
    void WriteLong(std::int64_t value);
    void WriteFloat(float value);
    void WriteString(std::string_view text);

    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    std::vector<std::uint8_t> TakeBytes() { return std::move(bytes_); }

private:
    // The marker byte with the value's top bits, then `tail` bytes most significant first.
    void Put(std::uint8_t marker, std::uint64_t value, int tail);

    std::vector<std::uint8_t> bytes_;
};

}  // namespace quillo
