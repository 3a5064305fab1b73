/*
 * Keeps the revenue books that all ad units share and the hold a full-screen show has on the rest
 * of the ads. A paid impression is logged by itself, then added to a running total and to a total
 * for the day, both stored as text in the preferences so they survive a restart. Each HoldShow is
 * undone by one ReleaseShow.
 */
#include "game/services/AdUnit.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <vector>

#include <spdlog/fmt/fmt.h>

#include "engine/core/Log.h"
#include "game/config/ParseUtil.h"
#include "game/data/LocalCalendar.h"
#include "game/frame/events/AnalyticsLogger.h"
#include "game/services/AdsEnvironment.h"
#include "game/services/AdsManager.h"
#include "game/services/AdsServices.h"

namespace quillo {
namespace {

// The analytics service's standard parameters of a revenue event.
constexpr std::string_view kParameterValue = "value";
constexpr std::string_view kParameterCurrency = "currency";

// Shortest text that reads back as the same number, in the classic form.
template <class Number>
std::string NumberText(Number value) {
    // to_chars ignores the locale, so the stored text has a point for decimals on every device.
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

void LogRevenue(std::string_view name, double value, const std::string& currency) {
    if (!AnalyticsLogger::enabled) return;
    const auto& analytics = AdsServices::Current().analytics;
    if (!analytics) return;
    const platform::AnalyticsParameter parameters[] = {
        {std::string(kParameterValue), value},
        {std::string(kParameterCurrency), currency},
    };
    analytics->LogEvent(name, parameters);
}

// The store stays owned by the services; on nullptr the callers skip their total.
engine::PreferenceStore* Preferences() {
    engine::PreferenceStore* store = AdsServices::Current().preferences.get();
    if (!store) engine::LogWarning("ad revenue: no preference store; the totals are not kept");
    return store;
}

// Month and day are padded to two digits, so month 3 is written 03 and the text can be compared as
// it stands.
std::string TodayText() {
    std::chrono::year_month_day date{LocalCalendar::Today()};
    return fmt::format("{:04}{:02}{:02}", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
}

}  // namespace

void AdUnit::OnAdPaid(const platform::AdValue& value) {
    // The service counts in millionths: 2500 micros become 0.0025.
    double amount = static_cast<double>(value.valueMicros) / 1000000.0;
    std::string currency = value.currencyCode.value_or("");
    ReportImpressionRevenue(amount, currency);
    AccumulateTotalRevenue(amount, currency);
    AccumulateDailyRevenue(amount, currency);
}

void AdUnit::ReportImpressionRevenue(double amount, const std::string& currency) {
    LogRevenue("Ad_Impression_Revenue", amount, currency);
}

void AdUnit::AccumulateTotalRevenue(double amount, const std::string& currency) {
    engine::PreferenceStore* store = Preferences();
    if (!store) return;
    double total = ParseUtil::ParseDouble(store->GetString(kTotalRevenueKey), 0) + amount;
    // The whole total is reported and the count restarts from zero, with no remainder carried
    // over: 0.008 stored plus 0.005 logs 0.013 and stores 0, while 0.004 plus 0.005 only stores
    // 0.009.
    if (total >= kTotalRevenueStep) {
        LogRevenue("Total_Ads_Revenue_001", total, currency);
        store->SetString(kTotalRevenueKey, "0");
    } else {
        store->SetString(kTotalRevenueKey, NumberText(total));
    }
}

void AdUnit::AccumulateDailyRevenue(double amount, const std::string& currency) {
    auto thresholds = AdsServices::Environment().GetAdsLTVThreshold();
    // With no thresholds configured the day's total is not stored either.
    if (!thresholds || thresholds->adsLTVThresholdConfigs.empty()) return;
    engine::PreferenceStore* store = Preferences();
    if (!store) return;

    std::string today = TodayText();
    double previous = 0;
    std::string stored = store->GetString(kDailyRevenueKey);
    auto bar = stored.find('|');
    // The text is the day, one bar and the total. With another day or another shape, previous
    // stays 0 and the count starts afresh.
    if (bar != std::string::npos && stored.find('|', bar + 1) == std::string::npos &&
        stored.substr(0, bar) == today) {
        previous = ParseUtil::ParseDouble(std::string_view(stored).substr(bar + 1), 0);
    }
    float newTotal = static_cast<float>(previous + amount);
    store->SetString(kDailyRevenueKey, today + "|" + NumberText(newTotal));

    // Sorts a copy, leaving the configured order alone; when one impression passes several
    // thresholds, the lowest is logged first.
    std::vector<AdsLTVThresholdConfig> entries = thresholds->adsLTVThresholdConfigs;
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.threshold < b.threshold; });
    for (const AdsLTVThresholdConfig& entry : entries) {
        // Logs just the thresholds this impression crossed: going from 0.2 to 0.6 with thresholds
        // 0.1, 0.5 and 1 logs 0.5 alone. The value sent is the threshold, not the total.
        if (previous < entry.threshold && newTotal >= entry.threshold) {
            LogRevenue(entry.name, entry.threshold, currency);
        }
    }
}

void AdUnit::HoldShow() {
    AdsManager& manager = AdsManager::Instance();
    manager.BanBanner();
    manager.IncreaseFullScreenCount();
}

void AdUnit::ReleaseShow(bool& released, bool now, float releaseDelay) {
    if (released) return;
    // Set before the manager is called, so a second close, failure or timer for the same show
    // cannot lower the count twice.
    released = true;
    AdsManager& manager = AdsManager::Instance();
    // The banner's hold ends at once even when the full-screen count is lowered later.
    manager.UnbanBanner();
    if (now) {
        manager.DecreaseFullScreenCount();
    } else {
        manager.DecreaseFullScreenCountLater(releaseDelay);
    }
}

}  // namespace quillo
