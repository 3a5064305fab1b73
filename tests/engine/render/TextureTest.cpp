/*
 * Runs Texture and Sprite on tiny images: a PNG round trip, refused input, the version counter,
 * the premultiplied pixel store and the UVs of an atlas region. Pixels go in with straight alpha,
 * are stored premultiplied and are converted back by GetPixel, so translucent colours can come
 * back slightly changed.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

TEST(Texture, DecodesPngAndRefusesGarbage) {
    auto source = std::make_shared<Texture>(3, 2);
    source->SetPixel(2, 1, {10, 20, 30, 40});
    // The surface borrows this buffer instead of copying it, so the vector must outlive the
    // surface. The pitch of 12 is 3 pixels of 4 bytes.
    std::vector<std::uint8_t> straight = source->StraightPixels();
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(straight.data(), 3, 2, 32, 12, SDL_PIXELFORMAT_RGBA32);
    std::string path = std::string(QUILLO_BINARY_DIR) + "/texture_test.png";
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
    SDL_FreeSurface(s);
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    std::remove(path.c_str());

    auto decoded = Texture::FromEncoded(bytes);
    ASSERT_TRUE(decoded.has_value()) << decoded.error().message;
    EXPECT_EQ((*decoded)->Width(), 3);
    EXPECT_EQ((*decoded)->Height(), 2);
    // A translucent colour is kept premultiplied, so it comes back rounded, and the same way
    // after a trip through a file.
    EXPECT_EQ((*decoded)->GetPixel(2, 1), source->GetPixel(2, 1));
    EXPECT_EQ((*decoded)->GetPixel(2, 1).a, 40);
    // At alpha 40, blue 30 is stored as 30 * 40 / 255 = 4.7, rounded to 5, and 5 * 255 / 40 comes
    // back as about 32.
    EXPECT_NEAR((*decoded)->GetPixel(2, 1).b, 30, 3);

    // Half a file still starts like a PNG, so recognising the start is not enough to accept it.
    bytes.resize(bytes.size() / 2);
    EXPECT_FALSE(Texture::FromEncoded(bytes).has_value());
    std::vector<std::uint8_t> garbage(64, 0x5A);
    EXPECT_FALSE(Texture::FromEncoded(garbage).has_value());
    EXPECT_FALSE(Texture::FromEncoded({}).has_value());
}

TEST(Texture, RefusesPixelBuffersOfTheWrongSize) {
    Texture t(2, 2);
    std::uint64_t version = t.Version();
    // 2 x 2 pixels need 16 bytes. A refused buffer must leave the version alone, since nothing
    // changed.
    EXPECT_FALSE(t.SetPixels(std::vector<std::uint8_t>(15)));
    EXPECT_EQ(t.Version(), version);
    EXPECT_TRUE(t.Reinitialize(1, 1, std::vector<std::uint8_t>{1, 2, 3, 255}));
    EXPECT_GT(t.Version(), version);
    EXPECT_EQ(t.GetPixel(0, 0), (Color32{1, 2, 3, 255}));
}

TEST(Texture, KeepsOnePremultipliedCopy) {
    // 2 x 1: an opaque pixel and a half-transparent one.
    Texture t(2, 1, std::vector<std::uint8_t>{200, 100, 50, 255, 200, 100, 50, 128});
    // Two pixels of 4 bytes make 8. A second, straight copy would double that.
    EXPECT_EQ(t.MemoryBytes(), 8u);
    EXPECT_EQ(t.Premultiplied()[0], 200u | 100u << 8 | 50u << 16 | 255u << 24);
    // Red sits in the lowest byte and alpha in the highest. Red is 200 * 128 / 255 = 100.4, stored
    // as 100.
    EXPECT_EQ(t.Premultiplied()[1], 100u | 50u << 8 | 25u << 16 | 128u << 24);
    EXPECT_EQ(t.GetPixel(0, 0), (Color32{200, 100, 50, 255}));
    // Red comes back as 100 * 255 / 128 = 199.2, hence 199 and not 200.
    EXPECT_EQ(t.GetPixel(1, 0), (Color32{199, 100, 50, 128}));
    t.WriteAlpha(0, 0, 1, 1, std::vector<std::uint8_t>{64});
    // Writing alpha also turns the pixel's colour white, whatever it held before.
    EXPECT_EQ(t.GetPixel(0, 0), (Color32{255, 255, 255, 64}));
    EXPECT_EQ(t.GetPixel(5, 0), Color32{});
}

TEST(Sprite, OuterAndInnerUvOfAnAtlasRegion) {
    auto atlas = std::make_shared<Texture>(200, 100);
    // 50 x 40 region whose top-left is at (100, 10); border 5 left, 6 bottom, 7 right, 8 top.
    Sprite sprite(atlas, "Panel", {100, 10, 50, 40}, {5, 6, 7, 8});
    // V counts up from the bottom while rows count down from the top, so the region's top row 10
    // becomes 1 - 10 / 100 = 0.9.
    UvRect o = sprite.OuterUV();
    EXPECT_FLOAT_EQ(o.uMin, 0.5f);
    EXPECT_FLOAT_EQ(o.uMax, 0.75f);
    EXPECT_FLOAT_EQ(o.vMin, 0.5f);  // bottom edge at row 50 of 100
    EXPECT_FLOAT_EQ(o.vMax, 0.9f);
    // The border moves each edge inward: left (100 + 5) / 200 = 0.525, right (150 - 7) / 200 =
    // 0.715, bottom 0.5 + 0.06 and top 0.9 - 0.08.
    UvRect i = sprite.InnerUV();
    EXPECT_FLOAT_EQ(i.uMin, 0.525f);
    EXPECT_FLOAT_EQ(i.vMin, 0.56f);
    EXPECT_FLOAT_EQ(i.uMax, 0.715f);
    EXPECT_FLOAT_EQ(i.vMax, 0.82f);
    Sprite whole(atlas, "Whole");
    EXPECT_EQ(whole.Rect(), (RectInt{0, 0, 200, 100}));
}

}  // namespace
}  // namespace engine
