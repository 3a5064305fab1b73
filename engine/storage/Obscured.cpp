#include "engine/storage/Obscured.h"

#include <random>

namespace engine::detail {

std::uint64_t NextObscuredKey() {
    // splitmix64: tiny state, good spread, and no lock since every thread has its own.
    thread_local std::uint64_t state = [] {
        std::random_device device;
        return (static_cast<std::uint64_t>(device()) << 32) ^ device();
    }();
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace engine::detail
