/*
 * Wraps encoded audio bytes and works out their length, by one of two routes. WAV data is decoded
 * once at creation to validate and measure it, which needs no device; other formats are decoded
 * through Chunk, and only if the device opens. Chunk keeps its result, so the mixer's copy is made
 * at most once per clip and freed with it.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/audio/AudioDevice.h"

namespace engine {

namespace {

// The size test comes first because the comparisons read up to byte 12: "RIFF" at 0, a four-byte
// size that is ignored, "WAVE" at 8.
bool IsWav(const std::vector<std::uint8_t>& b) {
    return b.size() >= 12 && std::memcmp(b.data(), "RIFF", 4) == 0 &&
           std::memcmp(b.data() + 8, "WAVE", 4) == 0;
}

// The chunk is already in the device's format, with 2 bytes per sample. At 44100 Hz and 2 channels
// a second takes 176400 bytes, so 352800 bytes last 2 seconds.
float ChunkSeconds(const Mix_Chunk* chunk) {
    int frequency = audio::DeviceFrequency(), channels = audio::DeviceChannels();
    if (!chunk || frequency <= 0 || channels <= 0) return 0;
    return static_cast<float>(chunk->alen) / static_cast<float>(frequency * channels * 2);
}

}  // namespace

AudioClip::AudioClip(std::vector<std::uint8_t> bytes, std::string name, float length)
    : bytes_(std::move(bytes)), name_(std::move(name)), length_(length) {}

AudioClip::~AudioClip() {
    if (chunk_) Mix_FreeChunk(chunk_);
}

std::expected<std::shared_ptr<AudioClip>, MediaError> AudioClip::FromEncoded(
    std::vector<std::uint8_t> bytes, std::string name) {
    if (bytes.empty()) return std::unexpected(MediaError{"audio " + name + ": no bytes"});
    float length = 0;
    if (IsWav(bytes)) {
        // WAV decodes without a device, so a broken one is refused even when running silent.
        SDL_AudioSpec desc;
        Uint8* data = nullptr;
        Uint32 size = 0;
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        // The 1 makes SDL close the stream itself, on failure too.
        if (!SDL_LoadWAV_RW(rw, 1, &desc, &data, &size)) {
            return std::unexpected(MediaError{"audio " + name + ": " + SDL_GetError()});
        }
        // A frame is one sample for every channel: 16 bits in stereo is 16 / 8 * 2 = 4 bytes.
        int frameBytes = SDL_AUDIO_BITSIZE(desc.format) / 8 * desc.channels;
        if (desc.freq > 0 && frameBytes > 0) {
            length = static_cast<float>(size) / static_cast<float>(desc.freq * frameBytes);
        }
        SDL_FreeWAV(data);
    }
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(bytes), std::move(name), length));
    // Without a device these bytes are accepted undecoded and the length stays 0. The messages
    // below use clip->name_ because name has been moved from.
    if (!IsWav(clip->bytes_) && audio::DeviceOpen()) {
        if (!clip->Chunk()) {
            return std::unexpected(MediaError{"audio " + clip->name_ + ": " + Mix_GetError()});
        }
        clip->length_ = ChunkSeconds(clip->chunk_);
    }
    return clip;
}

std::expected<std::shared_ptr<AudioClip>, MediaError> AudioClip::FromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::unexpected(MediaError{"audio: cannot open " + path});
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    // "sounds/click.ogg" becomes "click". With no slash, npos + 1 wraps to 0 and the whole path is
    // kept.
    std::string name = path.substr(path.find_last_of('/') + 1);
    if (auto dot = name.find_last_of('.'); dot != std::string::npos) name.resize(dot);
    return FromEncoded(std::move(bytes), std::move(name));
}

// Having no bytes, such a clip gets null from Chunk and never reaches the mixer; only its length
// counts.
std::shared_ptr<AudioClip> AudioClip::Silence(std::string name, float seconds) {
    return std::shared_ptr<AudioClip>(
        new AudioClip({}, std::move(name), seconds > 0 ? seconds : 0));
}

Mix_Chunk* AudioClip::Chunk() {
    if (chunk_ || decodeTried_ || bytes_.empty() || !audio::DeviceOpen()) return chunk_;
    // Set before decoding so that a failed decode is not repeated on every play, and after the
    // device check so that a call without a device does not use up the attempt.
    decodeTried_ = true;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
    chunk_ = Mix_LoadWAV_RW(rw, 1);
    return chunk_;
}

}  // namespace engine
