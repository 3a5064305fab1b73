/*
 * Holds two process-wide switches in atomics, which the setters overwrite and the getters read,
 * and turns a build type's name into its value. The debug dump switch has no setter, so its getter
 * returns the constant itself.
 */
#include "game/config/BuildConfig.h"

#include <array>
#include <atomic>
#include <utility>

namespace quillo {
namespace {

// Atomics, because worker threads (the stores' loading) may read a switch.
std::atomic<BuildType> gType{BuildConfig::kDefaultType};
std::atomic<bool> gAutoPlay{BuildConfig::kDefaultAutoPlay};

}  // namespace

BuildType BuildConfig::Type() {
    // Relaxed order is enough because each switch stands alone: no other data is published through
    // it.
    return gType.load(std::memory_order_relaxed);
}

bool BuildConfig::AutoPlay() {
    return gAutoPlay.load(std::memory_order_relaxed);
}

bool BuildConfig::DebugDump() {
    return kDefaultDebugDump;
}

void BuildConfig::SetType(BuildType type) {
    gType.store(type, std::memory_order_relaxed);
}

void BuildConfig::SetAutoPlay(bool autoPlay) {
    gAutoPlay.store(autoPlay, std::memory_order_relaxed);
}

std::optional<BuildType> BuildConfig::ParseBuildType(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, BuildType>, 4> kNames{{
        {"None", BuildType::None},
        {"Release", BuildType::Release},
        {"Debug", BuildType::Debug},
        {"PreRelease", BuildType::PreRelease},
    }};
    // The match is exact, case included: "Debug" is found, "debug" is not.
    for (const auto& [text, type] : kNames)
        if (text == name) return type;
    return std::nullopt;
}

}  // namespace quillo
