#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace sfxgen {

// One sounding part of a clip: a waveform with a pitch glide, an attack and an exponential
// release, optionally repeated at a fixed interval.
struct Voice {
    enum class Wave { Sine, Triangle, Square, Noise } wave = Wave::Sine;
    double at = 0;  // seconds from the clip's start
    double duration = 0.1;
    double freq = 440;   // Hz at the start
    double freqEnd = 0;  // Hz at the end (0: no glide)
    double volume = 0.5;
    double attack = 0.005;
    double release = 0.1;  // seconds for the level to fall by e after the attack
    double cutoff = 0;     // noise only: one-pole low-pass in Hz (0: none)
    int repeat = 1;
    double every = 0;  // seconds between repeats
};

struct Clip {
    std::string name;
    double length = 0;  // seconds; 0: until the last voice ends
    double gain = 1;
    std::vector<Voice> voices;
};

struct Recipe {
    int sampleRate = 22050;
    std::vector<Clip> clips;
};

std::expected<Recipe, std::string> ParseRecipe(const nlohmann::json& doc);
// Mono samples in -1..1; the same clip always gives the same samples.
std::vector<float> Render(const Clip& clip, int sampleRate);
// 16-bit PCM mono WAV bytes.
std::vector<std::uint8_t> EncodeWav(const std::vector<float>& samples, int sampleRate);

}  // namespace sfxgen
