// Arbitrary bytes as card art: the decode either gives a texture of the header's size, at most
// 1024 x 1024, or one of its two errors; it never reads or writes out of bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "game/features/WebpLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto texture = quillo::DecodeWebp(std::span<const std::uint8_t>(data, size));
    if (!texture) return 0;
    const engine::Texture& decoded = **texture;
    if (decoded.Width() < 1 || decoded.Height() < 1 || decoded.Width() > quillo::kMaxWebpSide ||
        decoded.Height() > quillo::kMaxWebpSide ||
        decoded.StraightPixels().size() != std::size_t(decoded.Width()) * decoded.Height() * 4)
        std::abort();
    return 0;
}
