#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/Error.h"

namespace quillo {

// The JSON reader and writer. Typed conversions go through the target type's from_json and
// to_json, whose field names are the type's member names.
class JsonUtil {
public:
    // Nothing for an empty or blank text (the reader is not asked); otherwise the text read into
    // a new T. A text that is not JSON, or does not fit T, is an error.
    template <class T>
    static std::expected<std::optional<T>, platform::Error> ToObject(std::string_view text) {
        auto tree = Parse(text);
        if (!tree) return std::unexpected(tree.error());
        if (!*tree) return std::optional<T>();
        try {
            return std::optional<T>((*tree)->template get<T>());
        } catch (const nlohmann::json::exception& e) {
            return std::unexpected(
                platform::Error{std::string("JSON of the wrong shape: ") + e.what()});
        }
    }

    // The empty text for nothing.
    template <class T>
    static std::string ToJson(const std::optional<T>& value) {
        return value ? nlohmann::json(*value).dump() : std::string();
    }

    // Nothing for an empty or blank text; an error for a text that is not JSON.
    static std::expected<std::optional<nlohmann::json>, platform::Error> Parse(
        std::string_view text);

    // Whether the tree holds an integer 0 at "Code" ("StatusCode").
    static bool IsSuccess(const std::optional<nlohmann::json>& tree);
    static bool IsStatusSuccess(const std::optional<nlohmann::json>& tree);
    // The 32-bit integer at "Code" ("StatusCode"), or the default.
    static std::int32_t GetCode(const std::optional<nlohmann::json>& tree,
                                std::int32_t defaultValue);
    static std::int32_t GetStatusCode(const std::optional<nlohmann::json>& tree,
                                      std::int32_t defaultValue);

    static bool IsBlank(std::string_view text);
};

}  // namespace quillo
