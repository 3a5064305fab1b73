#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace quillo {

// One revenue threshold of the remote value "AdsLTVThreshold": the analytics event `name` is
// sent when the day's ad revenue reaches `threshold`.
struct AdsLTVThresholdConfig {
    double threshold = 0;
    std::string name;
};

// {"adsLTVThresholdConfigs": [{"threshold": 0.5, "name": "..."}, ...]}
struct AdsLTVThresholdConfingWrapper {
    std::vector<AdsLTVThresholdConfig> adsLTVThresholdConfigs;
};

// Absent or null fields stay empty; a field of another JSON type does not fit and is an error.
void from_json(const nlohmann::json& json, AdsLTVThresholdConfig& config);
void from_json(const nlohmann::json& json, AdsLTVThresholdConfingWrapper& wrapper);

}  // namespace quillo
