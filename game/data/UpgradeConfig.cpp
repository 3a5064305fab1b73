/*
 * Finds the entry for one app version in a JSON text, checking the structure step by step and
 * returning an error at the first breach. BoolOrFalse then reads the two flags of the match
 * leniently, so a badly typed flag does not cost the whole entry.
 */
#include "game/data/UpgradeConfig.h"

#include <nlohmann/json.hpp>

#include "game/config/JsonUtil.h"

namespace quillo {
namespace {

bool BoolOrFalse(const nlohmann::json& entry, const char* key) {
    const auto it = entry.find(key);
    return it != entry.end() && it->is_boolean() && it->get<bool>();
}

}  // namespace

std::expected<std::optional<UpgradeEntry>, platform::Error> SelectUpgradeEntry(
    std::string_view text, std::string_view appVersion) {
    auto tree = JsonUtil::Parse(text);
    if (!tree) return std::unexpected(tree.error());
    // Parsing can succeed without yielding a tree, which must be ruled out before the double
    // dereference below.
    if (!*tree) return std::unexpected(platform::Error{"the text is empty"});
    const nlohmann::json& root = **tree;
    if (!root.is_object()) return std::unexpected(platform::Error{"not a JSON object"});
    const auto versions = root.find("Versions");
    if (versions == root.end() || !versions->is_array()) {
        return std::unexpected(platform::Error{"\"Versions\" is not an array"});
    }
    std::size_t index = 0;
    for (const nlohmann::json& entry : *versions) {
        const std::string where = "entry " + std::to_string(index++);
        if (!entry.is_object())
            return std::unexpected(platform::Error{where + " is not an object"});
        const auto version = entry.find("Version");
        if (version == entry.end() || !version->is_string()) {
            return std::unexpected(platform::Error{where + ": \"Version\" is not a text"});
        }
        // Entries are checked in order and only up to the match: with the match at index 1, a
        // broken entry 0 is an error, while a broken entry 2 goes unseen.
        if (version->get_ref<const std::string&>() != appVersion) continue;
        UpgradeEntry selected;
        selected.version = std::string(appVersion);
        selected.upgrade = BoolOrFalse(entry, "Upgrade");
        selected.force = BoolOrFalse(entry, "Force");
        if (const auto info = entry.find("Info"); info != entry.end() && info->is_string())
            selected.info = info->get<std::string>();
        return selected;
    }
    // An empty optional inside a successful result, so the caller can tell no match from an error.
    return std::optional<UpgradeEntry>();
}

}  // namespace quillo
