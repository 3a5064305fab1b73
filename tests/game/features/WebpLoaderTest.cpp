/*
 * Checks DecodeWebp against images made on the spot by the libwebp encoder, so no image file is
 * needed. One good card is decoded first for its size and a pixel, and the same bytes are then cut
 * or overwritten to make bad inputs. The size limit is tested from both sides: 1025 fails in
 * either direction, 1024 x 1024 passes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include <webp/encode.h>

#include "game/features/WebpLoader.h"

namespace quillo {
namespace {

// The picture is one flat opaque colour and the encoding is lossless, so a test can expect the
// exact channel values back.
std::vector<std::uint8_t> Encode(int width, int height) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = 200;
        rgba[i + 1] = 40;
        rgba[i + 2] = 90;
        rgba[i + 3] = 255;
    }
    std::uint8_t* out = nullptr;
    const std::size_t size = WebPEncodeLosslessRGBA(rgba.data(), width, height, width * 4, &out);
    // libwebp allocates out, so the bytes are copied before WebPFree releases them.
    std::vector<std::uint8_t> bytes(out, out + size);
    WebPFree(out);
    return bytes;
}

TEST(WebpLoaderTest, DecodesCardArtAndNamesEachFault) {
    const std::vector<std::uint8_t> card = Encode(256, 320);
    ASSERT_FALSE(card.empty());
    const auto texture = DecodeWebp(card);
    ASSERT_TRUE(texture);
    EXPECT_EQ((*texture)->Width(), 256);
    EXPECT_EQ((*texture)->Height(), 320);
    EXPECT_EQ((*texture)->GetPixel(10, 10).r, 200);
    EXPECT_EQ((*texture)->GetPixel(10, 10).a, 255);

    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        WebpError error;
    };
    std::vector<std::uint8_t> truncated(card.begin(), card.begin() + card.size() / 2);
    std::vector<std::uint8_t> damaged = card;
    // The first 40 bytes stay intact, so the header still parses and the fault shows up later, as
    // DecodingError instead of InvalidHeader.
    for (std::size_t i = 40; i < damaged.size(); ++i) damaged[i] = 0xFF;
    const std::vector<Case> cases = {
        {"empty", {}, WebpError::InvalidHeader},
        {"not WebP", {'P', 'N', 'G', 0, 1, 2, 3, 4, 5, 6, 7, 8}, WebpError::InvalidHeader},
        {"truncated: its RIFF size names missing bytes", truncated, WebpError::InvalidHeader},
        {"damaged", damaged, WebpError::DecodingError},
        {"wider than 1024", Encode(1025, 4), WebpError::InvalidHeader},
        {"higher than 1024", Encode(4, 1025), WebpError::InvalidHeader},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = DecodeWebp(c.bytes);
        ASSERT_FALSE(result);
        EXPECT_EQ(WebpErrorName(result.error()), WebpErrorName(c.error));
    }
    EXPECT_TRUE(DecodeWebp(Encode(1024, 1024))) << "1024 x 1024 is allowed";
}

}  // namespace
}  // namespace quillo
