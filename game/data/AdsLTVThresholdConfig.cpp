/*
 * Reads the ad revenue thresholds from JSON, with the wrapper's list converting each element
 * through the threshold overload.
 */
#include "game/data/AdsLTVThresholdConfig.h"

namespace quillo {
namespace {

void RequireObject(const nlohmann::json& json, const char* what) {
    // find() on a non-object just returns end(), so without this check an array or a string would
    // pass as an empty config.
    if (!json.is_object())
        throw nlohmann::json::type_error::create(
            302, std::string(what) + " must be an object, not " + json.type_name(), &json);
}

template <class T>
void ReadIfPresent(const nlohmann::json& json, const char* key, T& field) {
    const auto it = json.find(key);
    // Null is skipped because get_to would throw on it; the field keeps its earlier value.
    if (it != json.end() && !it->is_null()) it->get_to(field);
}

}  // namespace

void from_json(const nlohmann::json& json, AdsLTVThresholdConfig& config) {
    RequireObject(json, "a threshold");
    ReadIfPresent(json, "threshold", config.threshold);
    ReadIfPresent(json, "name", config.name);
}

void from_json(const nlohmann::json& json, AdsLTVThresholdConfingWrapper& wrapper) {
    RequireObject(json, "AdsLTVThreshold");
    ReadIfPresent(json, "adsLTVThresholdConfigs", wrapper.adsLTVThresholdConfigs);
}

}  // namespace quillo
