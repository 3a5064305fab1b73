/*
 * Turns triangle lists into pixels on the CPU in two phases. BeginFrame and Draw only record the
 * clear colour, vertices and primitives; EndFrame splits the surface into bands of rows that the
 * worker pool rasterises, each band replaying the recorded commands in order. Axis-aligned
 * rectangles take a fast path with per-column tables, other triangles go through edge functions.
 * Both blend premultiplied pixels with red in the low byte and alpha in the high byte. A command
 * keeps just a pointer to its texture, which must stay alive and unchanged until EndFrame returns.
 */
#include "engine/render/SoftwareRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <limits>
#include <mutex>
#include <thread>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

// x / 255 rounded, exact for every product of two bytes.
inline std::uint32_t Div255(std::uint32_t x) {
    return (x + 128 + ((x + 128) >> 8)) >> 8;
}

// Every channel of a packed pixel times f / 255.
inline std::uint32_t Scale(std::uint32_t c, std::uint32_t f) {
    // Two channels share one multiplication, each in its own 16-bit lane. A lane peaks at 255 x
    // 255 + 128 = 65153, so nothing carries into its neighbour.
    std::uint32_t rb = (c & 0xFF00FF) * f + 0x800080;
    rb = ((rb + ((rb >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
    std::uint32_t ag = ((c >> 8) & 0xFF00FF) * f + 0x800080;
    ag = (ag + ((ag >> 8) & 0xFF00FF)) & 0xFF00FF00;
    return rb | ag;
}

// a + (b - a) x f / 256 on every channel, f in [0, 256).
inline std::uint32_t Lerp(std::uint32_t a, std::uint32_t b, std::uint32_t f) {
    // The weights add up to 256, so a lane peaks at 255 x 256 = 65280. The result is cut, not
    // rounded: halfway between 0 and 255 (f = 128) gives 127.
    std::uint32_t rb = (((a & 0xFF00FF) * (256 - f) + (b & 0xFF00FF) * f) >> 8) & 0xFF00FF;
    std::uint32_t ag = (((a >> 8) & 0xFF00FF) * (256 - f) + ((b >> 8) & 0xFF00FF) * f) & 0xFF00FF00;
    return rb | ag;
}

// Premultiplied source over destination.
inline std::uint32_t Over(std::uint32_t src, std::uint32_t dst) {
    std::uint32_t sa = src >> 24;
    if (sa == 255) return src;
    if (sa == 0) return dst;
    // No carry between channels: a premultiplied channel is at most sa and the scaled destination
    // at most 255 - sa.
    return src + Scale(dst, 255 - sa);
}

// Half-transparent red (255, 0, 0, 128) becomes 0x80000080. On a little-endian machine this
// packing matches the byte order of the RGBA32 surface.
inline std::uint32_t Premultiply(Color32 c) {
    return Div255(c.r * c.a) | Div255(c.g * c.a) << 8 | Div255(c.b * c.a) << 16 |
           static_cast<std::uint32_t>(c.a) << 24;
}

// Channel-wise product of two premultiplied pixels.
inline std::uint32_t Modulate(std::uint32_t c, std::uint32_t t) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        out |= Div255((c >> shift & 0xFF) * (t >> shift & 0xFF)) << shift;
    }
    return out;
}

// Moves each channel towards its inverse (alpha - channel, premultiplied) by f / 255.
inline std::uint32_t Negate(std::uint32_t c, int f) {
    int a = static_cast<int>(c >> 24);
    std::uint32_t out = c & 0xFF000000;
    for (int shift = 0; shift < 24; shift += 8) {
        int ch = static_cast<int>(c >> shift & 0xFF);
        // At f = 255 the step lands on a - ch: with alpha 255, channel 200 moves by -145 to 55.
        // The sign is split off because Div255 works on unsigned values.
        int d = (a - 2 * ch) * f;
        int step = d >= 0 ? static_cast<int>(Div255(static_cast<std::uint32_t>(d)))
                          : -static_cast<int>(Div255(static_cast<std::uint32_t>(-d)));
        out |= static_cast<std::uint32_t>(std::clamp(ch + step, 0, a)) << shift;
    }
    return out;
}

// v in 16.16 fixed point, rounded to nearest (floor of v + 1/2, without a libm call).
inline std::int32_t ToFixed(float v) {
    double x = static_cast<double>(v) * 65536.0 + 0.5;
    // Out-of-range values saturate, as converting them to an integer would be undefined. NaN fails
    // the comparisons and yields INT32_MIN.
    if (!(x > -2147483648.0 && x < 2147483647.0)) return x > 0 ? INT32_MAX : INT32_MIN;
    auto t = static_cast<std::int64_t>(x);
    // The cast truncates towards zero, so negative values may need a step down: -0.5 gives x =
    // -32767.5, truncated to -32767, corrected to -32768.
    if (x < static_cast<double>(t)) --t;
    return static_cast<std::int32_t>(t);
}

// First pixel whose centre lies at or past the edge: 2.5 gives 2, 2.6 gives 3. Serving as both
// start and exclusive end, it keeps rectangles that meet at an edge from overlapping or leaving a
// gap.
inline int PixelStart(float edge) {
    return static_cast<int>(std::ceil(edge - 0.5f));
}

// Bilinear fetches from a premultiplied texture, clamped to a texel window so a sprite never
// samples its atlas neighbours.
struct Sampler {
    const std::uint32_t* texels;
    int width;
    int xMin, xMax, yMin, yMax;

    Sampler(const Texture& t, float u0, float u1, float v0, float v1)
        : texels(t.Premultiplied()), width(t.Width()) {
        float w = static_cast<float>(t.Width()), h = static_cast<float>(t.Height());
        Window(std::min(u0, u1) * w, std::max(u0, u1) * w, t.Width(), xMin, xMax);
        // v counts upwards while rows are stored from the top, so the larger v marks the first
        // row.
        Window((1 - std::max(v0, v1)) * h, (1 - std::min(v0, v1)) * h, t.Height(), yMin, yMax);
    }

    // Converts a texel range to inclusive indexes: 16 to 32 gives 16 to 31. The 0.001 slack
    // absorbs float error, so 15.9995 still starts at 16. An empty range keeps one texel; size
    // must be at least 1, which the callers check.
    static void Window(float lo, float hi, int size, int& first, int& last) {
        first = std::clamp(static_cast<int>(std::floor(lo + 0.001f)), 0, size - 1);
        last = std::clamp(static_cast<int>(std::ceil(hi - 0.001f)) - 1, first, size - 1);
    }

    const std::uint32_t* RowAt(int iy) const {
        return texels + static_cast<size_t>(std::clamp(iy, yMin, yMax)) * width;
    }
    int Col(int ix) const { return std::clamp(ix, xMin, xMax); }

    // The high half of a coordinate picks the texel, the next 8 bits the weight: 2.25 (147456)
    // reads columns 2 and 3 with weight 64 of 256. Shifting rounds down, so -0.5 gives column -1,
    // which Col clamps.
    std::uint32_t Fetch(std::int32_t fx, std::int32_t fy) const {
        int ix = fx >> 16, iy = fy >> 16;
        std::uint32_t ax = static_cast<std::uint32_t>(fx >> 8) & 0xFF;
        std::uint32_t ay = static_cast<std::uint32_t>(fy >> 8) & 0xFF;
        const std::uint32_t* r0 = RowAt(iy);
        std::uint32_t top = ax ? Lerp(r0[Col(ix)], r0[Col(ix + 1)], ax) : r0[Col(ix)];
        if (!ay) return top;
        const std::uint32_t* r1 = RowAt(iy + 1);
        std::uint32_t bottom = ax ? Lerp(r1[Col(ix)], r1[Col(ix + 1)], ax) : r1[Col(ix)];
        return Lerp(top, bottom, ay);
    }
};

struct Shade {
    std::uint32_t tint;  // premultiplied
    bool plainTint;      // opaque white: no multiply
    int negative;        // effect factor in 1/255, 0 for none

    Shade(const DrawState& state, Color32 color)
        : tint(Premultiply(color)),
          plainTint(color == Color32{255, 255, 255, 255}),
          negative(
              state.effect == ColorEffect::Negative
                  ? static_cast<int>(std::clamp(state.effectFactor, 0.0f, 1.0f) * 255.0f + 0.5f)
                  : 0) {}

    // The tint comes before the inversion, so the effect applies to the tinted colour; TexturedRow
    // keeps the same order.
    std::uint32_t operator()(std::uint32_t texel) const {
        std::uint32_t c = plainTint ? texel : Modulate(texel, tint);
        return negative ? Negate(c, negative) : c;
    }
};

// One row of a textured rectangle: per column the two texel columns and the weight between
// them, one or two texel rows and the weight between those. The SSE2 form computes exactly
// the integer formulas of the scalar one (a weight of 0 gives the first texel, an opaque
// source replaces), two pixels at a time, so both give the same bytes.
template <bool kTint, bool kNegative>
void TexturedRow(std::uint32_t* out, int count, const int* c0, const int* c1,
                 const std::uint32_t* ax, const std::uint32_t* ax4, const std::uint32_t* r0,
                 const std::uint32_t* r1, std::uint32_t ay, const Shade& shade) {
    int i = 0;
#if defined(__SSE2__)
    // Rows with the inversion skip this block with i still 0 and go entirely through the scalar
    // loop.
    if constexpr (!kNegative) {
        const __m128i zero = _mm_setzero_si128();
        const __m128i k128 = _mm_set1_epi16(128);
        const __m128i k255 = _mm_set1_epi16(255);
        const __m128i k256 = _mm_set1_epi16(256);
        const __m128i wy = _mm_set1_epi16(static_cast<short>(ay));
        const __m128i wyInv = _mm_sub_epi16(k256, wy);
        const __m128i tint = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(shade.tint)), zero);
        auto pair = [&](const std::uint32_t* row, const int* cols) {
            return _mm_unpacklo_epi8(_mm_set_epi32(0, 0, static_cast<int>(row[cols[i + 1]]),
                                                   static_cast<int>(row[cols[i]])),
                                     zero);
        };
        auto div255 = [&](__m128i x) {
            x = _mm_add_epi16(x, k128);
            return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
        };
        // Each load and store covers two whole pixels; an odd last one falls through to the scalar
        // loop.
        for (; i + 1 < count; i += 2) {
            // ax holds each weight once per channel byte, so two of them widen to 8 lanes.
            __m128i wx =
                _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(ax4 + i)), zero);
            __m128i wxInv = _mm_sub_epi16(k256, wx);
            // Keeping the low 16 bits of each product is enough, because the weighted sum never
            // exceeds 65280; the logical shift then treats it as unsigned.
            __m128i top = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(pair(r0, c0), wxInv),
                                                       _mm_mullo_epi16(pair(r0, c1), wx)),
                                         8);
            __m128i bottom = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(pair(r1, c0), wxInv),
                                                          _mm_mullo_epi16(pair(r1, c1), wx)),
                                            8);
            __m128i c = _mm_srli_epi16(
                _mm_add_epi16(_mm_mullo_epi16(top, wyInv), _mm_mullo_epi16(bottom, wy)), 8);
            if constexpr (kTint) c = div255(_mm_mullo_epi16(c, tint));
            __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(c, _MM_SHUFFLE(3, 3, 3, 3)),
                                                _MM_SHUFFLE(3, 3, 3, 3));
            __m128i dst =
                _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(out + i)), zero);
            // Needs no branch on alpha: 255 multiplies the destination by 0, and 0 multiplies it
            // by 255, which div255 turns back into the same value.
            __m128i blended =
                _mm_add_epi16(c, div255(_mm_mullo_epi16(dst, _mm_sub_epi16(k255, alpha))));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(blended, zero));
        }
    }
#endif
    for (; i < count; ++i) {
        std::uint32_t c = ax[i] ? Lerp(r0[c0[i]], r0[c1[i]], ax[i]) : r0[c0[i]];
        if (ay) {
            std::uint32_t below = ax[i] ? Lerp(r1[c0[i]], r1[c1[i]], ax[i]) : r1[c0[i]];
            c = Lerp(c, below, ay);
        }
        if constexpr (kTint) c = Modulate(c, shade.tint);
        if constexpr (kNegative) c = Negate(c, shade.negative);
        out[i] = Over(c, out[i]);
    }
}

}  // namespace

// A small pool that runs one job over numbered bands; the calling thread takes bands too.
// Every worker reports back for every job, so none is still busy when the next one starts.
class SoftwareRenderer::Workers {
public:
    // The count includes the caller, so 4 starts three workers and 1 starts none, leaving Run to
    // work inline.
    explicit Workers(int threads) {
        for (int i = 0; i + 1 < threads; ++i) threads_.emplace_back([this] { Loop(); });
    }
    ~Workers() {
        {
            // Setting the flag under the mutex ensures that a worker between its check and its
            // sleep cannot miss it.
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        for (auto& t : threads_) t.join();
    }

    // Blocks until the job is finished everywhere, so job may be a temporary of the caller. One
    // thread at a time may call this, because the counters describe a single job.
    void Run(int bands, const std::function<void(int)>& job) {
        if (threads_.empty() || bands <= 1) {
            for (int b = 0; b < bands; ++b) job(b);
            return;
        }
        {
            std::lock_guard lock(mutex_);
            job_ = &job;
            bands_ = bands;
            next_.store(0);
            done_ = 0;
            reported_ = 0;
            ++generation_;
        }
        wake_.notify_all();
        Work();
        std::unique_lock lock(mutex_);
        // Finished bands alone are not enough: a worker that wakes late may not have touched next_
        // yet, and resetting the counters under it would mix two jobs.
        finished_.wait(lock, [this] {
            return done_ == bands_ && reported_ == static_cast<int>(threads_.size());
        });
        job_ = nullptr;
    }

private:
    void Loop() {
        std::uint64_t seen = 0;
        for (;;) {
            {
                std::unique_lock lock(mutex_);
                // The generation number, not the notification, signals work: a spurious wake-up
                // goes back to sleep, and a worker not yet waiting at notify_all still sees the
                // new number.
                wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
                if (stop_) return;
                seen = generation_;
            }
            // Work locks the mutex itself, so the lock above has to be released first.
            Work();
            std::lock_guard lock(mutex_);
            ++reported_;
            finished_.notify_all();
        }
    }
    void Work() {
        int finishedHere = 0;
        // Each fetch_add hands a band to exactly one thread. Every thread ends on a number past
        // the last band, so next_ overshoots until Run resets it. job_ and bands_ are read without
        // the lock because they stay fixed until all workers have reported.
        for (int b = next_.fetch_add(1); b < bands_; b = next_.fetch_add(1)) {
            (*job_)(b);
            ++finishedHere;
        }
        std::lock_guard lock(mutex_);
        done_ += finishedHere;
        if (done_ == bands_) finished_.notify_all();
    }

    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_, finished_;
    const std::function<void(int)>* job_ = nullptr;
    int bands_ = 0;
    std::atomic<int> next_{0};
    int done_ = 0;
    int reported_ = 0;
    std::uint64_t generation_ = 0;
    bool stop_ = false;
};

SoftwareRenderer::SoftwareRenderer(int width, int height, int threads) : width_(0), height_(0) {
    if (threads <= 0) {
        // hardware_concurrency may return 0 when the count is unknown, which the clamp turns into
        // 1. An explicit count is not capped at 8.
        threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8);
    }
    // Must come before Resize, which runs an empty frame through the pool.
    workers_ = std::make_unique<Workers>(threads);
    Resize(width, height);
}

SoftwareRenderer::~SoftwareRenderer() {
    // Joins the threads before the surface they draw into is freed.
    workers_.reset();
    if (surface_) SDL_FreeSurface(surface_);
}

// Sizes below 1 become 1. An unchanged size keeps the picture and any recorded draws; a new one
// discards both and leaves the surface opaque black.
void SoftwareRenderer::Resize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (surface_ && width == width_ && height == height_) return;
    if (surface_) SDL_FreeSurface(surface_);
    width_ = width;
    height_ = height;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    BeginFrame({0, 0, 0, 255});
    EndFrame();
}

std::uint32_t* SoftwareRenderer::Row(int y) const {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface_->pixels) +
                                            static_cast<size_t>(y) * surface_->pitch);
}

// Includes any padding at row ends, so pixel (x, y) is at y x (pitch / 4) + x, which may differ
// from y x width + x.
std::span<const std::uint32_t> SoftwareRenderer::Pixels() const {
    return {Row(0), static_cast<size_t>(surface_->pitch / 4) * height_};
}

// The channels come back as stored, premultiplied; outside the surface all four are 0.
Color32 SoftwareRenderer::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    std::uint32_t p = Row(y)[x];
    return {static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 8),
            static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 24)};
}

std::expected<void, MediaError> SoftwareRenderer::SavePng(const std::string& path) const {
    if (IMG_SavePNG(surface_, path.c_str()) != 0) {
        return std::unexpected(MediaError{"screenshot " + path + ": " + IMG_GetError()});
    }
    return {};
}

// Touches no pixel: the surface shows the previous frame until EndFrame, where each band fills
// itself with clear_.
void SoftwareRenderer::BeginFrame(Color32 clear) {
    clear_ = Premultiply(clear);
    vertices_.clear();
    primitives_.clear();
    commands_.clear();
}

// Vertices are copied, so both spans may go away after the call. Rectangles carry their own
// corners; other triangles refer to the frame's vertex list through base.
void SoftwareRenderer::Draw(const DrawState& state, std::span<const Vertex> vertices,
                            std::span<const std::uint32_t> indices) {
    auto base = static_cast<std::uint32_t>(vertices_.size());
    Command command{state, static_cast<std::uint32_t>(primitives_.size()), 0,
                    std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest()};
    // Leftover indices that make no full triangle are dropped: 8 indices give two triangles.
    size_t count = indices.size() / 3 * 3;
    auto valid = [&](size_t t) {
        return indices[t] < vertices.size() && indices[t + 1] < vertices.size() &&
               indices[t + 2] < vertices.size();
    };
    for (size_t t = 0; t < count; t += 3) {
        if (!valid(t)) continue;  // a broken mesh loses the triangle, not the frame
        const Vertex* a = &vertices[indices[t]];
        const Vertex* b = &vertices[indices[t + 1]];
        const Vertex* c = &vertices[indices[t + 2]];
        Primitive p{};
        if (t + 5 < count && valid(t + 3)) {
            // Two triangles sharing a diagonal of an axis-aligned rectangle are one rectangle.
            const Vertex* d = nullptr;
            int shared = 0;
            for (size_t k = t + 3; k < t + 6; ++k) {
                const Vertex* v = &vertices[indices[k]];
                // Vertices are matched by address, hence by index: 0 1 2 and 2 3 0 share two and
                // leave 3 as d. Equal vertices under different indices do not count as shared.
                if (v == a || v == b || v == c) {
                    ++shared;
                } else {
                    d = v;
                }
            }
            const Vertex* quad[4] = {a, b, c, d};
            if (shared == 2 && d && AsQuad(quad, p.quad)) {
                p.isQuad = true;
                p.minY = p.quad.y0;
                p.maxY = p.quad.y1;
                // Skips the second triangle, which the rectangle already covers; the loop adds the
                // other 3.
                t += 3;
            }
        }
        if (!p.isQuad) {
            p.a = base + indices[t];
            p.b = base + indices[t + 1];
            p.c = base + indices[t + 2];
            p.minY = std::min({a->y, b->y, c->y});
            p.maxY = std::max({a->y, b->y, c->y});
        }
        command.minY = std::min(command.minY, p.minY);
        command.maxY = std::max(command.maxY, p.maxY);
        primitives_.push_back(p);
    }
    command.primitiveCount =
        static_cast<std::uint32_t>(primitives_.size()) - command.firstPrimitive;
    // With no primitive added, the vertices would never be referenced, so the batch leaves no
    // trace.
    if (command.primitiveCount == 0) return;
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    commands_.push_back(command);
}

void SoftwareRenderer::EndFrame() {
    constexpr int kBandRows = 32;
    // Rounds up: 1080 rows give 34 bands, the last with 24 rows.
    int bands = (height_ + kBandRows - 1) / kBandRows;
    // Bands cover separate rows, so no two threads write the same pixel and the surface needs no
    // lock.
    workers_->Run(bands, [this](int band) {
        RasteriseBand(band * kBandRows, std::min(height_, (band + 1) * kBandRows));
    });
    commands_.clear();
}

void SoftwareRenderer::RasteriseBand(int y0, int y1) const {
    for (int y = y0; y < y1; ++y) std::fill_n(Row(y), width_, clear_);
    RectInt band{0, y0, width_, y1 - y0};
    // Coarse rejection by vertical extent; a shape that merely touches the rectangle passes, and
    // the fill methods find the exact rows.
    auto outside = [](float minY, float maxY, const RectInt& r) {
        return maxY < static_cast<float>(r.y) || minY > static_cast<float>(r.YMax());
    };
    for (const Command& command : commands_) {
        if (outside(command.minY, command.maxY, band)) continue;
        RectInt clip = band;
        if (command.state.clip) clip = clip.Intersect(*command.state.clip);
        if (clip.Empty()) continue;
        for (std::uint32_t i = 0; i < command.primitiveCount; ++i) {
            const Primitive& p = primitives_[command.firstPrimitive + i];
            if (outside(p.minY, p.maxY, clip)) continue;
            if (p.isQuad) {
                FillQuad(command.state, p.quad, clip);
            } else {
                FillTriangle(command.state, vertices_[p.a], vertices_[p.b], vertices_[p.c], clip);
            }
        }
    }
}

// Accepts the vertices in any order if they occupy the four corners of a rectangle. q is written
// only on success; after a refusal Draw records the triangle as it is.
bool SoftwareRenderer::AsQuad(const Vertex* v[4], Quad& q) {
    float xa = v[0]->x, ya = v[0]->y;
    float xb = xa, yb = ya;
    // With (0, 0), (10, 0), (10, 20), (0, 20) this finds xb = 10 and yb = 20. A third distinct x
    // or y is refused below.
    for (int k = 1; k < 4; ++k) {
        if (v[k]->x != xa) xb = v[k]->x;
        if (v[k]->y != ya) yb = v[k]->y;
    }
    if (xa == xb || ya == yb) return false;
    bool corners[4] = {};
    float uAtA = 0, uAtB = 0, vAtA = 0, vAtB = 0;
    for (int k = 0; k < 4; ++k) {
        const Vertex& p = *v[k];
        if ((p.x != xa && p.x != xb) || (p.y != ya && p.y != yb)) return false;
        if (!(p.color == v[0]->color)) return false;
        // Bit 0 is the x side, bit 1 the y side, so (10, 20) is corner 3. A repeated corner means
        // another one is absent.
        int corner = (p.x == xb ? 1 : 0) | (p.y == yb ? 2 : 0);
        if (corners[corner]) return false;
        corners[corner] = true;
        (p.x == xa ? uAtA : uAtB) = p.u;
        (p.y == ya ? vAtA : vAtB) = p.v;
    }
    // u must follow x alone and v follow y alone.
    for (int k = 0; k < 4; ++k) {
        const Vertex& p = *v[k];
        if (p.u != (p.x == xa ? uAtA : uAtB) || p.v != (p.y == ya ? vAtA : vAtB)) return false;
    }
    // The first vertex may be on the right or bottom side. Swapping u together with x keeps each
    // texture coordinate at its own edge, so a mirrored sprite simply has u0 > u1.
    bool flipX = xb < xa, flipY = yb < ya;
    q.x0 = flipX ? xb : xa;
    q.x1 = flipX ? xa : xb;
    q.u0 = flipX ? uAtB : uAtA;
    q.u1 = flipX ? uAtA : uAtB;
    q.y0 = flipY ? yb : ya;
    q.y1 = flipY ? ya : yb;
    q.v0 = flipY ? vAtB : vAtA;
    q.v1 = flipY ? vAtA : vAtB;
    q.color = v[0]->color;
    return true;
}

void SoftwareRenderer::FillQuad(const DrawState& state, const Quad& q, RectInt clip) const {
    int px0 = std::max(clip.x, PixelStart(q.x0)), px1 = std::min(clip.XMax(), PixelStart(q.x1));
    int py0 = std::max(clip.y, PixelStart(q.y0)), py1 = std::min(clip.YMax(), PixelStart(q.y1));
    if (px0 >= px1 || py0 >= py1) return;
    Shade shade(state, q.color);
    const Texture* texture = state.texture;
    if (!texture || texture->Width() == 0 || texture->Height() == 0) {
        // White modulated by the tint is the tint itself, so one colour serves the whole
        // rectangle.
        std::uint32_t c = shade(0xFFFFFFFF);
        for (int y = py0; y < py1; ++y) {
            std::uint32_t* row = Row(y);
            for (int x = px0; x < px1; ++x) row[x] = Over(c, row[x]);
        }
        return;
    }
    float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
    // AsQuad guarantees x0 < x1 and y0 < y1, so neither divisor is 0.
    float dudx = (q.u1 - q.u0) / (q.x1 - q.x0);
    float dvdy = (q.v1 - q.v0) / (q.y1 - q.y0);
    // Texel coordinates are fixed at the quad's own first pixel and stepped in integers from
    // there, so a pixel samples the same point whatever clip or band it is drawn in.
    int firstX = PixelStart(q.x0), firstY = PixelStart(q.y0);
    // Taking off 0.5 makes whole numbers fall on texel centres. A full 16-texel texture on a quad
    // from 10 to 26 starts at 0.5 / 16 x 16 - 0.5 = 0 and steps by 65536, so each pixel reads one
    // texel unblended.
    std::int32_t fxFirst =
        ToFixed((q.u0 + (static_cast<float>(firstX) + 0.5f - q.x0) * dudx) * w - 0.5f);
    std::int32_t fyFirst =
        ToFixed((1 - (q.v0 + (static_cast<float>(firstY) + 0.5f - q.y0) * dvdy)) * h - 0.5f);
    std::int32_t stepX = ToFixed(dudx * w);
    std::int32_t stepY = ToFixed(-dvdy * h);
    auto advance = [](std::int32_t first, std::int32_t step, int count) {
        return static_cast<std::int32_t>(first + static_cast<std::int64_t>(step) * count);
    };
    std::int32_t fxStart = advance(fxFirst, stepX, px0 - firstX);
    std::int32_t fy = advance(fyFirst, stepY, py0 - firstY);
    Sampler sampler(*texture, q.u0, q.u1, q.v0, q.v1);
    int count = px1 - px0;
    // Kept per thread because several bands may run this method at once; the capacity is reused
    // between calls.
    thread_local std::vector<int> c0, c1;
    thread_local std::vector<std::uint32_t> ax, ax4;
    c0.resize(count);
    c1.resize(count);
    ax.resize(count);
    ax4.resize(count);
    std::int32_t fx = fxStart;
    // Column sampling is the same for every row of a rectangle, so it is worked out once. A weight
    // of 64 is stored again as 0x40404040 for the SSE2 path.
    for (int i = 0; i < count; ++i, fx += stepX) {
        c0[i] = sampler.Col(fx >> 16);
        c1[i] = sampler.Col((fx >> 16) + 1);
        ax[i] = static_cast<std::uint32_t>(fx >> 8) & 0xFF;
        ax4[i] = ax[i] * 0x01010101u;
    }
    auto row = &TexturedRow<false, false>;
    if (!shade.plainTint)
        row = shade.negative ? &TexturedRow<true, true> : &TexturedRow<true, false>;
    else if (shade.negative)
        row = &TexturedRow<false, true>;
    for (int y = py0; y < py1; ++y, fy += stepY) {
        std::uint32_t ay = static_cast<std::uint32_t>(fy >> 8) & 0xFF;
        // Both rows are clamped to the sprite's window, so the second pointer is valid even past
        // its last row.
        row(Row(y) + px0, count, c0.data(), c1.data(), ax.data(), ax4.data(),
            sampler.RowAt(fy >> 16), sampler.RowAt((fy >> 16) + 1), ay, shade);
    }
}

void SoftwareRenderer::FillTriangle(const DrawState& state, const Vertex& a, const Vertex& b0,
                                    const Vertex& c0, RectInt clip) const {
    // Each edge is evaluated from its lower endpoint (by y, then x) whichever way a triangle
    // runs along it, so two triangles sharing an edge get exactly opposite values there and the
    // ownership rule below gives every pixel centre on it to exactly one of them.
    struct Edge {
        float px, py, dx, dy, sign;
        // True for edges running upwards, or rightwards when level: the left and top sides of the
        // triangle. A neighbour runs along the shared edge the other way, so one of the two owns
        // it.
        bool owned;
        float Row(float cy) const { return dx * (cy - py); }
        float At(float row, float cx) const { return sign * (row - dy * (cx - px)); }
    };
    auto makeEdge = [](const Vertex& p, const Vertex& q) {
        bool forward = p.y < q.y || (p.y == q.y && p.x < q.x);
        const Vertex& lo = forward ? p : q;
        const Vertex& hi = forward ? q : p;
        float dx = q.x - p.x, dy = q.y - p.y;
        return Edge{lo.x,
                    lo.y,
                    hi.x - lo.x,
                    hi.y - lo.y,
                    forward ? 1.0f : -1.0f,
                    dy < 0 || (dy == 0 && dx > 0)};
    };
    float area = (b0.x - a.x) * (c0.y - a.y) - (b0.y - a.y) * (c0.x - a.x);
    if (area == 0 || !std::isfinite(area)) return;
    // Swapping two vertices makes the area positive, so both windings are drawn and inner points
    // have three non-negative edge values.
    const Vertex& b = area > 0 ? b0 : c0;
    const Vertex& c = area > 0 ? c0 : b0;
    float invArea = 1.0f / std::fabs(area);
    float minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
    float minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
    int px0 = std::max(clip.x, PixelStart(minX)), px1 = std::min(clip.XMax(), PixelStart(maxX));
    int py0 = std::max(clip.y, PixelStart(minY)), py1 = std::min(clip.YMax(), PixelStart(maxY));
    if (px0 >= px1 || py0 >= py1) return;
    // Each edge is named after the opposite vertex, whose weight is the edge value over the
    // doubled area. For (0, 0), (10, 0), (0, 10) the centre (0.5, 0.5) has wc = 5 of 100, so c
    // weighs 0.05.
    Edge ea = makeEdge(b, c), eb = makeEdge(c, a), ec = makeEdge(a, b);
    const Texture* texture = state.texture;
    bool textured = texture && texture->Width() > 0 && texture->Height() > 0;
    float w = textured ? static_cast<float>(texture->Width()) : 0;
    float h = textured ? static_cast<float>(texture->Height()) : 0;
    std::optional<Sampler> sampler;
    if (textured) {
        sampler.emplace(*texture, std::min({a.u, b.u, c.u}), std::max({a.u, b.u, c.u}),
                        std::min({a.v, b.v, c.v}), std::max({a.v, b.v, c.v}));
    }
    bool flat = a.color == b.color && a.color == c.color;
    Shade flatShade(state, a.color);
    for (int y = py0; y < py1; ++y) {
        std::uint32_t* row = Row(y);
        float cy = static_cast<float>(y) + 0.5f;
        float ra = ea.Row(cy), rb = eb.Row(cy), rc = ec.Row(cy);
        // Only the columns between the edges (a pixel of slack each side for the exact test).
        float lo = static_cast<float>(px0), hi = static_cast<float>(px1);
        // Solves each edge for the column where its value reaches 0. In the triangle (0, 0), (10,
        // 0), (0, 10), row 3 has k = -35 and slope 10 on the slanted edge, so hi = 10 - 3.5 + 1 =
        // 7.5. Columns up to 7 are tested and those up to 5 kept; column 6 lies on the edge, which
        // is not owned.
        for (const Edge* e : {&ea, &eb, &ec}) {
            float slope = e->sign * e->dy;  // value(cx) = sign * row - slope * (cx - px)
            float k = e->sign * e->Row(cy);
            if (slope > 0) {
                hi = std::min(hi, e->px + k / slope + 1.0f);
            } else if (slope < 0) {
                lo = std::max(lo, e->px + k / slope - 2.0f);
            } else if (k < 0) {
                // A level edge with the row on its outer side, so no column can pass.
                lo = hi;
            }
        }
        if (!(lo < hi)) continue;
        int x0 = std::max(px0, static_cast<int>(std::floor(lo)));
        int x1 = std::min(px1, static_cast<int>(std::ceil(hi)));
        for (int x = x0; x < x1; ++x) {
            float cx = static_cast<float>(x) + 0.5f;
            float wa = ea.At(ra, cx), wb = eb.At(rb, cx), wc = ec.At(rc, cx);
            if (wa < 0 || wb < 0 || wc < 0) continue;
            if ((wa == 0 && !ea.owned) || (wb == 0 && !eb.owned) || (wc == 0 && !ec.owned)) {
                continue;
            }
            float la = wa * invArea, lb = wb * invArea, lc = wc * invArea;
            std::uint32_t texel = 0xFFFFFFFF;
            if (textured) {
                float u = la * a.u + lb * b.u + lc * c.u;
                float v = la * a.v + lb * b.v + lc * c.v;
                texel = sampler->Fetch(ToFixed(u * w - 0.5f), ToFixed((1 - v) * h - 0.5f));
            }
            if (flat) {
                row[x] = Over(flatShade(texel), row[x]);
                continue;
            }
            auto mix = [&](std::uint8_t ca, std::uint8_t cb, std::uint8_t cc) {
                // Clamped because float weights may add up to slightly more than 1. The mix is of
                // straight-alpha colours; Shade premultiplies the result.
                float m = la * ca + lb * cb + lc * cc;
                return static_cast<std::uint8_t>(std::clamp(m + 0.5f, 0.0f, 255.0f));
            };
            Color32 color{
                mix(a.color.r, b.color.r, c.color.r), mix(a.color.g, b.color.g, c.color.g),
                mix(a.color.b, b.color.b, c.color.b), mix(a.color.a, b.color.a, c.color.a)};
            row[x] = Over(Shade(state, color)(texel), row[x]);
        }
    }
}

}  // namespace engine
