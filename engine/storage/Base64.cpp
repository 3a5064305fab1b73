/*
 * Converts between bytes and Base64 text by packing three bytes into a 24-bit number and splitting
 * it into four 6-bit digits, or the reverse. Decoding uses a table built from the alphabet at
 * compile time and rejects the whole text at the first bad character.
 */
#include "engine/storage/Base64.h"

#include <array>

namespace engine {
namespace {

constexpr std::string_view Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Characters outside the alphabet, '=' included, map to -1. The unsigned cast keeps bytes above
// 127 from becoming negative indexes.
constexpr std::array<int, 256> MakeReverse() {
    std::array<int, 256> table{};
    table.fill(-1);
    for (std::size_t i = 0; i < Alphabet.size(); ++i)
        table[static_cast<unsigned char>(Alphabet[i])] = static_cast<int>(i);
    return table;
}

constexpr std::array<int, 256> Reverse = MakeReverse();

}  // namespace

std::string Base64Encode(ByteView bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // "Man" packs to 0x4D616E, giving digits 19, 22, 5, 46: "TWFu".
        const std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += Alphabet[(v >> 18) & 63];
        out += Alphabet[(v >> 12) & 63];
        out += Alphabet[(v >> 6) & 63];
        out += Alphabet[v & 63];
    }
    const std::size_t rest = bytes.size() - i;
    // Missing bytes count as zero: "M" gives "TQ==" and "Ma" gives "TWE=".
    if (rest > 0) {
        std::uint32_t v = bytes[i] << 16;
        if (rest == 2) v |= bytes[i + 1] << 8;
        out += Alphabet[(v >> 18) & 63];
        out += Alphabet[(v >> 12) & 63];
        out += rest == 2 ? Alphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::expected<Bytes, StorageError> Base64Decode(std::string_view text) {
    const auto bad = [] {
        return std::unexpected(
            StorageError{StorageErrc::BadBase64, std::string(Describe(StorageErrc::BadBase64))});
    };
    if (text.size() % 4 != 0) return bad();
    std::size_t padding = 0;
    // The length check guarantees at least 4 characters here, so size() - 2 is valid.
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;

    Bytes out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        std::uint32_t v = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            // Only the counted '=' at the very end are treated as zero digits; one anywhere else
            // looks up -1 and fails.
            const bool isPad = last && j >= 4 - padding;
            const int d = isPad ? 0 : Reverse[static_cast<unsigned char>(text[i + j])];
            if (d < 0) return bad();
            v = (v << 6) | static_cast<std::uint32_t>(d);
        }
        out.push_back(static_cast<std::uint8_t>(v >> 16));
        // "TWE=" decodes to 0x4D6100 with padding 1, so 0x4D and 0x61 are kept and the last byte
        // is dropped.
        if (!last || padding < 2) out.push_back(static_cast<std::uint8_t>(v >> 8));
        if (!last || padding < 1) out.push_back(static_cast<std::uint8_t>(v));
    }
    return out;
}

}  // namespace engine
