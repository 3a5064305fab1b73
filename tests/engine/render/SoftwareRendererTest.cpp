#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "engine/render/SoftwareRenderer.h"

namespace engine {
namespace {

std::array<Vertex, 4> QuadVertices(float x0, float y0, float x1, float y1, UvRect uv,
                                   Color32 c = {255, 255, 255, 255}) {
    // Bottom-left, top-left, top-right, bottom-right in screen space (y down).
    return {Vertex{x0, y1, uv.uMin, uv.vMin, c}, Vertex{x0, y0, uv.uMin, uv.vMax, c},
            Vertex{x1, y0, uv.uMax, uv.vMax, c}, Vertex{x1, y1, uv.uMax, uv.vMin, c}};
}

constexpr std::uint32_t kQuadIndices[6] = {0, 1, 2, 2, 3, 0};

DrawState Textured(const Texture* texture) {
    DrawState state;
    state.texture = texture;
    return state;
}

std::shared_ptr<Texture> Checker() {
    // 2 x 2: red, green / blue, half-transparent white.
    auto t = std::make_shared<Texture>(2, 2);
    t->SetPixel(0, 0, {255, 0, 0, 255});
    t->SetPixel(1, 0, {0, 255, 0, 255});
    t->SetPixel(0, 1, {0, 0, 255, 255});
    t->SetPixel(1, 1, {255, 255, 255, 128});
    return t;
}

TEST(SoftwareRenderer, UnscaledQuadCopiesTexelsExactly) {
    SoftwareRenderer r(4, 4);
    r.BeginFrame({0, 0, 0, 255});
    auto tex = Checker();
    auto v = QuadVertices(1, 1, 3, 3, {0, 0, 1, 1});
    r.Draw(Textured(tex.get()), v, kQuadIndices);
    r.EndFrame();
    EXPECT_EQ(r.GetPixel(1, 1), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(r.GetPixel(2, 1), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(r.GetPixel(1, 2), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(r.GetPixel(2, 2), (Color32{128, 128, 128, 255}));  // white at half over black
    EXPECT_EQ(r.GetPixel(0, 0), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(r.GetPixel(3, 3), (Color32{0, 0, 0, 255}));
}

TEST(SoftwareRenderer, TintClipAndNegativeEffect) {
    SoftwareRenderer r(4, 1);
    r.BeginFrame({0, 0, 0, 255});
    auto v = QuadVertices(0, 0, 4, 1, {}, {200, 100, 0, 255});
    DrawState clipped;
    clipped.clip = RectInt{1, 0, 2, 1};
    r.Draw(clipped, v, kQuadIndices);
    r.EndFrame();
    EXPECT_EQ(r.GetPixel(0, 0), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(r.GetPixel(1, 0), (Color32{200, 100, 0, 255}));
    EXPECT_EQ(r.GetPixel(3, 0), (Color32{0, 0, 0, 255}));

    DrawState negative;
    negative.effect = ColorEffect::Negative;
    negative.effectFactor = 1.0f;
    r.BeginFrame({0, 0, 0, 255});
    r.Draw(negative, v, kQuadIndices);
    r.EndFrame();
    EXPECT_EQ(r.GetPixel(0, 0), (Color32{55, 155, 255, 255}));
    negative.effectFactor = 0.3f;  // 77/255 of the way to the inverse
    r.BeginFrame({0, 0, 0, 255});
    r.Draw(negative, v, kQuadIndices);
    r.EndFrame();
    EXPECT_EQ(r.GetPixel(0, 0), (Color32{156, 117, 77, 255}));
}

TEST(SoftwareRenderer, MagnifiedQuadBlendsNeighboursAndStaysInsideItsRegion) {
    // Left half of a 2 x 1 texture (black | white) drawn 4 pixels wide: the region's only
    // texel, never the white neighbour.
    auto tex = std::make_shared<Texture>(2, 1);
    tex->SetPixel(0, 0, {0, 0, 0, 255});
    tex->SetPixel(1, 0, {255, 255, 255, 255});
    SoftwareRenderer r(8, 1);
    r.BeginFrame({255, 0, 0, 255});
    auto left = QuadVertices(0, 0, 4, 1, {0, 0, 0.5f, 1});
    r.Draw(Textured(tex.get()), left, kQuadIndices);
    r.EndFrame();
    for (int x = 0; x < 4; ++x) EXPECT_EQ(r.GetPixel(x, 0), (Color32{0, 0, 0, 255})) << x;
    // Whole texture 8 wide: a ramp from black to white, clamped at both ends.
    auto whole = QuadVertices(0, 0, 8, 1, {0, 0, 1, 1});
    r.BeginFrame({255, 0, 0, 255});
    r.Draw(Textured(tex.get()), whole, kQuadIndices);
    r.EndFrame();
    EXPECT_EQ(r.GetPixel(0, 0).r, 0);
    EXPECT_EQ(r.GetPixel(7, 0).r, 255);
    for (int x = 1; x < 8; ++x) EXPECT_GE(r.GetPixel(x, 0).r, r.GetPixel(x - 1, 0).r);
}

TEST(SoftwareRenderer, TrianglesShareEdgesWithoutGapsOrDoubleBlending) {
    // A rotated square as two triangles at half alpha: every covered pixel gets exactly one
    // blend, so the same grey everywhere inside.
    SoftwareRenderer r(16, 16);
    r.BeginFrame({0, 0, 0, 255});
    Color32 c{255, 255, 255, 128};
    Vertex v[4] = {{8, 1, 0, 0, c}, {15, 8, 0, 0, c}, {8, 15, 0, 0, c}, {1, 8, 0, 0, c}};
    std::uint32_t idx[6] = {0, 1, 2, 2, 3, 0};
    r.Draw({}, v, idx);
    r.EndFrame();
    int covered = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            Color32 p = r.GetPixel(x, y);
            if (p.r == 0) continue;
            EXPECT_EQ(p.r, 128) << x << "," << y;
            ++covered;
        }
    }
    EXPECT_NEAR(covered, 98, 8);  // area of the diamond
}

TEST(SoftwareRenderer, SameBytesOnEveryRunAndThreadCount) {
    // Big enough for several bands; the clip and the magnified quad cross band edges.
    auto draw = [](int threads) {
        SoftwareRenderer r(120, 100, threads);
        r.BeginFrame({10, 20, 30, 255});
        auto tex = Checker();
        auto v = QuadVertices(3.3f, 2.7f, 109.1f, 90.5f, {0, 0, 1, 1}, {250, 200, 150, 190});
        DrawState clipped = Textured(tex.get());
        clipped.clip = RectInt{5, 20, 100, 50};
        r.Draw(clipped, v, kQuadIndices);
        Vertex tri[3] = {{0, 0, 0, 1, {255, 0, 0, 255}},
                         {119, 15, 1, 1, {0, 255, 0, 200}},
                         {30, 99, 0, 0, {0, 0, 255, 100}}};
        std::uint32_t idx[3] = {0, 1, 2};
        r.Draw(Textured(tex.get()), tri, idx);
        r.EndFrame();
        return std::vector<std::uint32_t>(r.Pixels().begin(), r.Pixels().end());
    };
    auto once = draw(1);
    EXPECT_EQ(once, draw(1));
    EXPECT_EQ(once, draw(4));
}

}  // namespace
}  // namespace engine
