/*
 * Draws triangle lists through an SDL_Renderer with premultiplied alpha, keeping uploaded copies
 * of textures between frames. BeginFrame advances the frame counter and fills the viewport, Draw
 * uploads what it needs and submits geometry, and EndFrame flushes and then drops textures that
 * have gone idle. Plain and colour-effect copies live in separate maps keyed by texture id, so one
 * texture can be drawn both ways without uploading again each time.
 */
#include "engine/render/GpuRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

// Textures not drawn for this many frames leave the card.
constexpr std::uint64_t kIdleFrames = 120;

// Result is source + destination x (1 - source alpha), for colour and alpha alike. The source
// colour is not multiplied by alpha again, so texels and tints must already be premultiplied.
SDL_BlendMode PremultipliedBlend() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

std::uint8_t Mul255(int a, int b) {
    // Adding 127 rounds to nearest: 200 x 128 / 255 is 100.4 and gives 100, and multiplying by 255
    // returns the other value unchanged.
    return static_cast<std::uint8_t>((a * b + 127) / 255);
}

// The software renderer's colour effect on one premultiplied texel.
std::uint32_t Negate(std::uint32_t c, int f) {
    int a = static_cast<int>(c >> 24);
    std::uint32_t out = c & 0xFF000000;
    for (int shift = 0; shift < 24; shift += 8) {
        int ch = static_cast<int>(c >> shift & 0xFF);
        // Inverting a premultiplied channel gives a - ch, so the full step is a - 2 * ch, scaled
        // by f / 255. With a 255 and ch 200, f 255 gives 55 and f 128 gives 127. The clamp to a
        // keeps the texel validly premultiplied.
        int d = (a - 2 * ch) * f;
        int step = d >= 0 ? (d + 127) / 255 : -((-d + 127) / 255);
        out |= static_cast<std::uint32_t>(std::clamp(ch + step, 0, a)) << shift;
    }
    return out;
}

}  // namespace

GpuRenderer::GpuRenderer(SDL_Renderer* renderer) : renderer_(renderer) {}

// The textures belong to this class but the SDL_Renderer does not; it must still exist here,
// because destroying it would free them first.
GpuRenderer::~GpuRenderer() {
    for (auto* map : {&textures_, &effectTextures_}) {
        for (auto& [id, entry] : *map) SDL_DestroyTexture(entry.texture);
    }
}

void GpuRenderer::BeginFrame(Color32 clear) {
    ++frame_;
    SDL_Rect view{viewport_.x, viewport_.y, viewport_.width, viewport_.height};
    SDL_RenderSetViewport(renderer_, &view);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    // A filled rectangle stays within the viewport, where SDL_RenderClear would cover the whole
    // target. Its origin is relative to the viewport.
    SDL_Rect all{0, 0, viewport_.width, viewport_.height};
    SDL_RenderFillRect(renderer_, &all);
}

// Returns the card's copy of the texture, refreshing it when the version, size or effect has
// changed. An effect entry holds one effect and factor per texture, so drawing with alternating
// factors uploads each time.
SDL_Texture* GpuRenderer::Upload(const Texture& texture, ColorEffect effect, int factor) {
    if (texture.Width() <= 0 || texture.Height() <= 0) return nullptr;
    const bool plain = effect == ColorEffect::None || factor == 0;
    auto& map = plain ? textures_ : effectTextures_;
    Uploaded& entry = map[texture.Id()];
    entry.lastFrame = frame_;
    if (entry.texture && entry.version == texture.Version() &&
        (plain || (entry.effect == effect && entry.effectFactor == factor))) {
        return entry.texture;
    }
    int w = 0, h = 0;
    if (entry.texture) SDL_QueryTexture(entry.texture, nullptr, nullptr, &w, &h);
    // Changed pixels at the same size are written into the existing SDL texture; only a new size
    // needs another one.
    if (!entry.texture || w != texture.Width() || h != texture.Height()) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
        // Packed R | G << 8 | B << 16 | A << 24: bytes R, G, B, A in memory.
        entry.texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                              texture.Width(), texture.Height());
        if (!entry.texture) {
            // Leaves no entry without a texture behind, so the next draw tries again.
            map.erase(texture.Id());
            return nullptr;
        }
        SDL_SetTextureBlendMode(entry.texture, PremultipliedBlend());
        SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
    }
    const std::uint32_t* pixels = texture.Premultiplied();
    if (!plain) {
        size_t count = static_cast<size_t>(texture.Width()) * texture.Height();
        scratch_.resize(count * 4);
        auto* out = reinterpret_cast<std::uint32_t*>(scratch_.data());
        for (size_t i = 0; i < count; ++i) out[i] = Negate(pixels[i], factor);
        pixels = out;
    }
    SDL_UpdateTexture(entry.texture, nullptr, pixels, texture.Width() * 4);
    entry.version = texture.Version();
    entry.effect = effect;
    entry.effectFactor = factor;
    return entry.texture;
}

void GpuRenderer::Draw(const DrawState& state, std::span<const Vertex> vertices,
                       std::span<const std::uint32_t> indices) {
    if (vertices.empty() || indices.size() < 3) return;
    // Rounds to whole steps, so 0.5 becomes 128; a factor that rounds to 0 uses the plain copy.
    const int factor = std::clamp(static_cast<int>(state.effectFactor * 255 + 0.5f), 0, 255);
    const bool negate = state.effect == ColorEffect::Negative && factor > 0;
    SDL_Texture* texture = state.texture ? Upload(*state.texture, state.effect, factor) : nullptr;
    // A null texture would make SDL draw solid triangles, so a failed upload skips the draw.
    if (state.texture && !texture) return;

    vertexBytes_.resize(vertices.size() * sizeof(SDL_Vertex));
    auto* out = reinterpret_cast<SDL_Vertex*>(vertexBytes_.data());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        // Premultiplied tint: the texture's premultiplied colour times (rgb x a, a).
        std::uint32_t tint = Mul255(v.color.r, v.color.a) | Mul255(v.color.g, v.color.a) << 8 |
                             Mul255(v.color.b, v.color.a) << 16 |
                             static_cast<std::uint32_t>(v.color.a) << 24;
        // Textured draws are negated in the uploaded texels already; doing it here as well would
        // apply the effect twice.
        if (negate && !texture) tint = Negate(tint, factor);
        out[i].position = {v.x, v.y};
        out[i].color = {static_cast<Uint8>(tint & 0xFF), static_cast<Uint8>(tint >> 8 & 0xFF),
                        static_cast<Uint8>(tint >> 16 & 0xFF), static_cast<Uint8>(tint >> 24)};
        // v counts upwards from the texture's bottom row; SDL's from the top.
        out[i].tex_coord = {v.u, 1 - v.v};
    }
    indices_.clear();
    // Drops an incomplete last triangle: 8 indices become 6.
    const size_t whole = indices.size() / 3 * 3;
    for (size_t i = 0; i < whole; ++i) {
        // One index past the vertices abandons the whole call before anything is submitted.
        if (indices[i] >= vertices.size()) return;
        indices_.push_back(static_cast<int>(indices[i]));
    }
    if (state.clip) {
        RectInt clip = state.clip->Intersect({0, 0, viewport_.width, viewport_.height});
        if (clip.Empty()) return;
        SDL_Rect r{clip.x, clip.y, clip.width, clip.height};
        SDL_RenderSetClipRect(renderer_, &r);
    } else {
        // The clip persists in the renderer between draws, so the previous one must be cleared.
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
    // This mode governs untextured geometry; textured geometry uses the mode set on the texture in
    // Upload.
    SDL_SetRenderDrawBlendMode(renderer_, PremultipliedBlend());
    SDL_RenderGeometry(renderer_, texture, out, static_cast<int>(vertices.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
}

void GpuRenderer::EndFrame() {
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Queued draws reach the driver before DropUnused destroys any texture.
    SDL_RenderFlush(renderer_);
    DropUnused();
}

void GpuRenderer::DropUnused() {
    for (auto* map : {&textures_, &effectTextures_}) {
        std::erase_if(*map, [this](auto& item) {
            // Last drawn in frame 10, a copy survives frame 129 and goes in frame 130. The two
            // maps age separately, so an unused effect copy can go while the plain one stays.
            if (frame_ - item.second.lastFrame < kIdleFrames) return false;
            SDL_DestroyTexture(item.second.texture);
            return true;
        });
    }
}

}  // namespace engine
