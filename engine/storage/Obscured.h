#pragma once

#include <concepts>
#include <cstdint>
#include <type_traits>

namespace engine {

namespace detail {
// Keys come from their own per-thread generator, so that hiding a value never draws from (and so
// never shifts) any random sequence the game relies on.
std::uint64_t NextObscuredKey();
}  // namespace detail

// An integer that is never held in memory as itself: the stored word is value XOR a key of its own,
// and every write picks a new key, so a memory scan for a known coin count finds nothing. Reads
// and writes look like a plain integer; copies get their own key.
template <std::integral T>
requires(!std::same_as<T, bool>) class Obscured {
public:
    Obscured() : Obscured(T{}) {}
    Obscured(T value) { Set(value); }  // NOLINT: implicit, to read like the plain number
    Obscured(const Obscured& other) : Obscured(other.Get()) {}
    Obscured& operator=(const Obscured& other) {
        Set(other.Get());
        return *this;
    }
    Obscured& operator=(T value) {
        Set(value);
        return *this;
    }

    T Get() const { return static_cast<T>(hidden_ ^ key_); }
    void Set(T value) {
        key_ = static_cast<Word>(detail::NextObscuredKey());
        hidden_ = static_cast<Word>(static_cast<Word>(value) ^ key_);
    }
    operator T() const { return Get(); }  // NOLINT: implicit, to read like the plain number

    // Wraps like the unsigned word rather than overflowing into undefined behaviour.
    Obscured& operator+=(T delta) {
        Set(static_cast<T>(static_cast<Word>(Get()) + static_cast<Word>(delta)));
        return *this;
    }
    Obscured& operator-=(T delta) {
        Set(static_cast<T>(static_cast<Word>(Get()) - static_cast<Word>(delta)));
        return *this;
    }
    Obscured& operator++() { return *this += T{1}; }
    Obscured& operator--() { return *this -= T{1}; }
    T operator++(int) {
        const T old = Get();
        ++*this;
        return old;
    }
    T operator--(int) {
        const T old = Get();
        --*this;
        return old;
    }

private:
    using Word = std::make_unsigned_t<T>;
    Word key_{};
    Word hidden_{};
};

using ObscuredInt = Obscured<std::int32_t>;
using ObscuredLong = Obscured<std::int64_t>;

}  // namespace engine
