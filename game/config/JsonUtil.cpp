/*
 * Parses text into a JSON tree and reads integer status codes out of such trees. Parse keeps three
 * outcomes apart: an empty optional for blank text, an error for bad text, and a tree. The code
 * readers take that optional as it is and share IntAt, so no tree, no key and a value of another
 * type look the same to them.
 */
#include "game/config/JsonUtil.h"
#include "engine/core/JsonNesting.h"

#include <algorithm>

#include "game/config/RemoteValue.h"

namespace quillo {
namespace {

std::optional<std::int32_t> IntAt(const std::optional<nlohmann::json>& tree, std::string_view key) {
    if (!tree) return std::nullopt;
    return RemoteValue<std::int32_t>(&*tree, key);
}

}  // namespace

bool JsonUtil::IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    });
}

std::expected<std::optional<nlohmann::json>, platform::Error> JsonUtil::Parse(
    std::string_view text) {
    if (IsBlank(text)) return std::optional<nlohmann::json>();
    // Checked before the parse, so a text that fails it is never built into a tree.
    if (!engine::JsonNestingWithin(text))
        return std::unexpected(platform::Error{"JSON nested too deeply"});
    try {
        return std::optional(nlohmann::json::parse(text));
    } catch (const nlohmann::json::exception& e) {
        // Not only syntax: a number too large for a double is thrown as out_of_range.
        return std::unexpected(platform::Error{std::string("not valid JSON: ") + e.what()});
    }
}

bool JsonUtil::IsSuccess(const std::optional<nlohmann::json>& tree) {
    // An empty optional compares unequal to 0, so a missing code, or "0" sent as a string, does
    // not count as success.
    return IntAt(tree, "Code") == 0;
}

bool JsonUtil::IsStatusSuccess(const std::optional<nlohmann::json>& tree) {
    return IntAt(tree, "StatusCode") == 0;
}

std::int32_t JsonUtil::GetCode(const std::optional<nlohmann::json>& tree,
                               std::int32_t defaultValue) {
    return IntAt(tree, "Code").value_or(defaultValue);
}

std::int32_t JsonUtil::GetStatusCode(const std::optional<nlohmann::json>& tree,
                                     std::int32_t defaultValue) {
    return IntAt(tree, "StatusCode").value_or(defaultValue);
}

}  // namespace quillo
