/*
 * Turns JSON recipes into sound samples and samples into WAV bytes. ParseRecipe checks names and
 * ranges and fills in defaults; Render relies on those checks, since it divides by values such as
 * duration and release without testing them. Render mixes the voices of a clip into one buffer
 * through AddVoice and then limits the sum, and EncodeWav packs the result. Noise is seeded from
 * the clip's name and the voice's index, so no state is carried from one clip to the next.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sfxgen {

namespace {

using nlohmann::json;

std::expected<Voice::Wave, std::string> ParseWave(const std::string& name) {
    if (name == "sine") return Voice::Wave::Sine;
    if (name == "triangle") return Voice::Wave::Triangle;
    if (name == "square") return Voice::Wave::Square;
    if (name == "noise") return Voice::Wave::Noise;
    return std::unexpected("unknown wave \"" + name + "\"");
}

// Returns the fallback, without a range check, when the key is absent. The bounds are inclusive,
// and the negated comparison also refuses NaN.
std::expected<double, std::string> Number(const json& v, const char* key, double fallback,
                                          double min, double max) {
    if (!v.contains(key)) return fallback;
    if (!v[key].is_number()) return std::unexpected(std::string(key) + " must be a number");
    double x = v[key].get<double>();
    if (!(x >= min && x <= max)) {
        return std::unexpected(std::string(key) + " out of range");
    }
    return x;
}

// Each field's current value serves as its fallback, so the defaults live in Voice alone. The
// table holds pointers into the local voice and is used up before the voice is returned.
std::expected<Voice, std::string> ParseVoice(const json& v) {
    if (!v.is_object()) return std::unexpected("a voice must be an object");
    Voice voice;
    auto wave = ParseWave(v.value("wave", std::string("sine")));
    if (!wave) return std::unexpected(wave.error());
    voice.wave = *wave;
    struct Field {
        const char* key;
        double* out;
        double min, max;
    };
    double repeat = 1;
    // Duration, freq and release have minimums above 0 because AddVoice divides by them. An attack
    // of 0 is fine, as its division is then skipped.
    const Field fields[] = {
        {"at", &voice.at, 0, 30},
        {"duration", &voice.duration, 0.001, 30},
        {"freq", &voice.freq, 1, 20000},
        {"freqEnd", &voice.freqEnd, 0, 20000},
        {"volume", &voice.volume, 0, 2},
        {"attack", &voice.attack, 0, 10},
        {"release", &voice.release, 0.001, 30},
        {"cutoff", &voice.cutoff, 0, 20000},
        {"repeat", &repeat, 1, 256},
        {"every", &voice.every, 0, 10},
    };
    for (const Field& f : fields) {
        auto x = Number(v, f.key, *f.out, f.min, f.max);
        if (!x) return std::unexpected(x.error());
        *f.out = *x;
    }
    // Fractions are cut off: a repeat of 2.9 plays twice.
    voice.repeat = static_cast<int>(repeat);
    return voice;
}

// Deterministic white noise.
struct Noise {
    // A xorshift generator; the state must not be 0, as shifts and xors would keep it there.
    // Dividing by 2^31 and subtracting 1 maps it to -1..1: 0x80000000 gives 0.
    std::uint32_t state;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

// Hashes the name with FNV-1a and mixes in the voice's index, so two noise voices of one clip
// differ. Renaming a clip or reordering its voices therefore changes its noise. A result of 0
// becomes 1, which Noise needs.
std::uint32_t Seed(const std::string& name, int voice) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    h ^= static_cast<std::uint32_t>(voice) * 2654435761u;
    return h ? h : 1;
}

// Adds the voice to what is already in the buffer, so voices overlap freely. Phase and filter
// restart with each repeat, while the noise generator runs on, giving each repeat a different
// stretch of noise.
void AddVoice(std::vector<float>& out, const Voice& v, int rate, std::uint32_t seed) {
    Noise noise{seed};
    const double pi2 = 2 * std::numbers::pi;
    const double fade = 0.004;  // avoids a click where a voice is cut off
    for (int r = 0; r < v.repeat; ++r) {
        double start = v.at + r * v.every;
        auto first = static_cast<std::size_t>(std::lround(start * rate));
        auto count = static_cast<std::size_t>(std::lround(v.duration * rate));
        double phase = 0;
        double lowpass = 0;
        // Share of the new sample taken in by the low-pass: 1000 Hz at a rate of 22050 gives about
        // 0.25. With no cutoff it is 1 and the noise passes unchanged.
        double alpha = v.cutoff > 0 ? 1 - std::exp(-pi2 * v.cutoff / rate) : 1;
        // The second condition cuts a voice off at the end of the buffer when the clip's length is
        // shorter than its voices.
        for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
            double t = static_cast<double>(i) / rate;
            // The glide is exponential, so equal times give equal musical intervals: from 440 to
            // 880 Hz the midpoint is about 622, not 660.
            double f =
                v.freqEnd > 0 ? v.freq * std::pow(v.freqEnd / v.freq, t / v.duration) : v.freq;
            // Adding up the steps keeps the wave continuous while the frequency changes; computing
            // it from f * t would make the phase jump. Just the fraction is kept, so phase stays
            // in 0..1.
            phase += f / rate;
            phase -= std::floor(phase);
            double s = 0;
            switch (v.wave) {
                case Voice::Wave::Sine:
                    s = std::sin(pi2 * phase);
                    break;
                case Voice::Wave::Triangle:
                    // Phase 0 gives -1, 0.25 gives 0, 0.5 gives 1 and 0.75 gives 0 again.
                    s = 1 - 4 * std::abs(phase - 0.5);
                    break;
                case Voice::Wave::Square:
                    s = phase < 0.5 ? 0.6 : -0.6;
                    break;
                case Voice::Wave::Noise:
                    lowpass += alpha * (noise.Next() - lowpass);
                    s = lowpass;
                    break;
            }
            // Rises linearly to 1 during the attack, then decays; one release time later the level
            // is about 0.37.
            double env = t < v.attack ? t / v.attack : std::exp(-(t - v.attack) / v.release);
            double tail = v.duration - t;
            // Scales the last 4 ms down towards 0, about 88 samples at a rate of 22050.
            if (tail < fade) env *= tail / fade;
            out[first + i] += static_cast<float>(s * env * v.volume);
        }
    }
}

}  // namespace

std::expected<Recipe, std::string> ParseRecipe(const json& doc) {
    if (!doc.is_object() || !doc.contains("clips") || !doc["clips"].is_array()) {
        return std::unexpected("a recipe is an object with a list of \"clips\"");
    }
    Recipe recipe;
    auto rate = Number(doc, "sampleRate", recipe.sampleRate, 8000, 96000);
    if (!rate) return std::unexpected(rate.error());
    recipe.sampleRate = static_cast<int>(*rate);
    for (const json& c : doc["clips"]) {
        if (!c.is_object() || !c.contains("name") || !c["name"].is_string()) {
            return std::unexpected("a clip needs a \"name\"");
        }
        Clip clip;
        clip.name = c["name"].get<std::string>();
        // The name becomes the output file's name, so separators and dots are refused; "../x"
        // could otherwise leave the folder.
        if (clip.name.empty() || clip.name.find_first_of("/\\.") != std::string::npos) {
            return std::unexpected("clip name \"" + clip.name + "\" is not a plain file name");
        }
        auto fail = [&](const std::string& why) { return std::unexpected(clip.name + ": " + why); };
        auto length = Number(c, "length", 0, 0, 30);
        auto gain = Number(c, "gain", 1, 0, 4);
        if (!length) return fail(length.error());
        if (!gain) return fail(gain.error());
        clip.length = *length;
        clip.gain = *gain;
        if (!c.contains("voices") || !c["voices"].is_array() || c["voices"].empty()) {
            return fail("needs a list of voices");
        }
        for (const json& v : c["voices"]) {
            auto voice = ParseVoice(v);
            if (!voice) return fail(voice.error());
            clip.voices.push_back(*voice);
        }
        // Must run before the move below, because fail reads clip.name.
        for (const Clip& other : recipe.clips) {
            if (other.name == clip.name) return fail("defined twice");
        }
        recipe.clips.push_back(std::move(clip));
    }
    return recipe;
}

std::vector<float> Render(const Clip& clip, int sampleRate) {
    double length = clip.length;
    if (length <= 0) {
        for (const Voice& v : clip.voices) {
            length = std::max(length, v.at + (v.repeat - 1) * v.every + v.duration);
        }
    }
    std::vector<float> out(static_cast<std::size_t>(std::lround(length * sampleRate)), 0.0f);
    for (std::size_t i = 0; i < clip.voices.size(); ++i) {
        AddVoice(out, clip.voices[i], sampleRate, Seed(clip.name, static_cast<int>(i)));
    }
    // A gentle limiter keeps stacked voices from clipping harshly.
    for (float& s : out) s = static_cast<float>(std::tanh(s * clip.gain));
    return out;
}

// Writes a 44-byte header and two bytes per sample, lowest byte first. The lambdas advance a
// shared position, so the order of the calls is the file layout. For 22050 samples the data size
// is 44100 and the RIFF size 44136, which leaves out the first 8 bytes.
std::vector<std::uint8_t> EncodeWav(const std::vector<float>& samples, int sampleRate) {
    auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out(44 + dataBytes);
    std::size_t at = 0;
    auto put = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out[at++] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    auto text = [&](const char* s) {
        for (int i = 0; i < 4; ++i) out[at++] = static_cast<std::uint8_t>(s[i]);
    };
    text("RIFF");
    put(36 + dataBytes, 4);
    text("WAVE");
    text("fmt ");
    put(16, 4);
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(static_cast<std::uint32_t>(sampleRate), 4);
    // Bytes per second, then bytes per sample frame and bits per sample; all three follow from
    // 16-bit mono and must change together.
    put(static_cast<std::uint32_t>(sampleRate) * 2, 4);
    put(2, 2);
    put(16, 2);
    text("data");
    put(dataBytes, 4);
    for (float s : samples) {
        // Scaling by 32767 on both sides keeps the range symmetric: -1 becomes -32767.
        auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        put(static_cast<std::uint16_t>(v), 2);
    }
    return out;
}

}  // namespace sfxgen
