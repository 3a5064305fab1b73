#pragma once

#include <string>
#include <string_view>

#include "platform/Ads.h"

namespace quillo {

// Base of the three kinds of ad unit: each wraps one ad of the advertising service for one
// configured ad unit id and reports the revenue of every paid impression the same way.
// Main thread only; the service's callbacks are posted here first.
class AdUnit {
public:
    // Engine preference keys of the revenue bookkeeping.
    static constexpr std::string_view kTotalRevenueKey = "ad_troas";
    static constexpr std::string_view kDailyRevenueKey = "one_day_ad_revenue";
    // Totals are reported in steps of this much.
    static constexpr double kTotalRevenueStep = 0.01;

    virtual ~AdUnit() = default;

    // One paid impression: its revenue event, then the running total, then the day's total.
    virtual void OnAdPaid(const platform::AdValue& value);

protected:
    static void ReportImpressionRevenue(double amount, const std::string& currency);
    static void AccumulateTotalRevenue(double amount, const std::string& currency);
    static void AccumulateDailyRevenue(double amount, const std::string& currency);
};

}  // namespace quillo
