#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "game/frame/events/MainThreadDispatcher.h"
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
    // The service calls from its own threads: each event reaches the unit on the main thread, only
    // while the unit lives, tagged with the show it belongs to. `Unit` names AdUnit a friend.
    template <class Unit>
    static platform::FullScreenAdEvents MainThreadEvents(std::weak_ptr<Unit> weak, int serial,
                                                         std::string what);

    // Ends one show's hold on the banner and the full-screen count, once: at once, or after
    // `releaseDelay` seconds so a following placement does not open over the closing ad.
    static void ReleaseShow(bool& released, bool now, float releaseDelay);

    static void ReportImpressionRevenue(double amount, const std::string& currency);
    static void AccumulateTotalRevenue(double amount, const std::string& currency);
    static void AccumulateDailyRevenue(double amount, const std::string& currency);
};

template <class Unit>
platform::FullScreenAdEvents AdUnit::MainThreadEvents(std::weak_ptr<Unit> weak, int serial,
                                                      std::string what) {
    using Callback = typename Unit::Callback;
    auto post = [weak, serial](Callback kind) {
        return [weak, serial, kind] {
            MainThreadDispatcher::Post([weak, serial, kind] {
                if (auto unit = weak.lock()) unit->OnCallback(kind, serial);
            });
        };
    };
    platform::FullScreenAdEvents events;
    events.opened = post(Callback::Opened);
    events.closed = post(Callback::Closed);
    events.impression = post(Callback::Impression);
    events.failedToShow = [show = post(Callback::FailedToShow),
                           what = std::move(what)](const platform::AdError& error) {
        engine::LogInfo("{} could not be shown: {}", what, error.message);
        show();
    };
    events.paid = [weak](const platform::AdValue& value) {
        MainThreadDispatcher::Post([weak, value] {
            if (auto unit = weak.lock()) unit->OnAdPaid(value);
        });
    };
    return events;
}

}  // namespace quillo
