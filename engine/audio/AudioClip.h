#pragma once

#include <cstdint>
#include <expected>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/MediaError.h"

struct Mix_Chunk;

namespace engine {

// A sound held as its encoded bytes (WAV, or any format SDL_mixer reads) and decoded for the
// mixer the first time it plays on an open device.
class AudioClip {
public:
    static std::expected<std::shared_ptr<AudioClip>, MediaError> FromEncoded(
        std::vector<std::uint8_t> bytes, std::string name);
    static std::expected<std::shared_ptr<AudioClip>, MediaError> FromFile(const std::string& path);
    // A clip that plays nothing for `seconds`.
    static std::shared_ptr<AudioClip> Silence(std::string name, float seconds);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return name_; }
    // Seconds; 0 when it cannot be known without a device.
    float Length() const { return length_; }

    // Decoded for the open mixer; null when there is no device or the bytes do not decode.
    Mix_Chunk* Chunk();

private:
    AudioClip(std::vector<std::uint8_t> bytes, std::string name, float length);

    std::vector<std::uint8_t> bytes_;
    std::string name_;
    float length_;
    Mix_Chunk* chunk_ = nullptr;
    bool decodeTried_ = false;
};

}  // namespace engine
