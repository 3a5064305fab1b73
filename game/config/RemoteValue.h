#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace quillo {

// The value at `key` of a remote settings object when it is of the type a setting takes: a JSON
// integer within the range of T for integers, true or false for truth values, a JSON string for
// texts. Nothing otherwise (no object, not an object, no such key, another type), so the caller
// falls back to its table value.
template <class T>
std::optional<T> RemoteValue(const nlohmann::json* object, std::string_view key) {
    if (!object || !object->is_object()) return std::nullopt;
    const auto it = object->find(key);
    if (it == object->end()) return std::nullopt;
    const nlohmann::json& value = *it;
    if constexpr (std::is_same_v<T, bool>) {
        if (value.is_boolean()) return value.get<bool>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (value.is_string()) return value.get<std::string>();
    } else {
        static_assert(std::is_integral_v<T> && std::is_signed_v<T>);
        if (value.is_number_unsigned()) {
            const auto v = value.get<std::uint64_t>();
            if (v <= static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
                return static_cast<T>(v);
        } else if (value.is_number_integer()) {
            const auto v = value.get<std::int64_t>();
            if (v >= std::numeric_limits<T>::min() && v <= std::numeric_limits<T>::max())
                return static_cast<T>(v);
        }
    }
    return std::nullopt;
}

// Whether the object holds the key with a value RemoteValue<T> would not take.
template <class T>
bool HoldsUnusableValue(const nlohmann::json* object, std::string_view key) {
    return object && object->is_object() && object->contains(key) && !RemoteValue<T>(object, key);
}

}  // namespace quillo
