#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Tween.h"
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

    // One full-screen show: the ad it shows, where it was asked for, and whether it has been
    // released and its close reported, each at most once.
    template <class Scene>
    struct ShowRecord {
        int adSerial = 0;
        Scene scene{};
        std::string tag;
        bool released = false;
        bool closeReported = false;
    };

    // The bookkeeping every full-screen unit keeps for its shows: the current show's record, the
    // ad on screen (kept until it closes or fails; a load never destroys it) and the safety timer
    // that finishes a show whose close never comes.
    template <class Ad, class Scene>
    class FullScreenShows {
    public:
        using Record = ShowRecord<Scene>;

        // A show holds the screen until it is released.
        bool OnScreen() const { return show_ && !show_->released; }
        // Starts a show of `ad`: records it, holds the banner and the full-screen count, arms the
        // safety timer (its call gets the serial) and keeps the ad until the show ends.
        Ad& Start(std::shared_ptr<Ad> ad, int serial, Scene scene, std::string tag,
                  float safetyDelay, std::function<void(int serial)> onSafetyTimer) {
            show_ = Record{serial, scene, std::move(tag)};
            HoldShow();
            safetyTimer_.Kill();
            safetyTimer_ = engine::DelayedCall(
                safetyDelay,
                [onSafetyTimer = std::move(onSafetyTimer), serial] { onSafetyTimer(serial); },
                true);
            if (showingAd_) showingAd_->Destroy();
            showingAd_ = std::move(ad);
            showingSerial_ = serial;
            return *showingAd_;
        }
        // The current show's record when the serial is its ad's.
        Record* Current(int serial) {
            return show_ && show_->adSerial == serial ? &*show_ : nullptr;
        }
        // Ends the show's hold, once.
        void Release(Record& show, bool now, float releaseDelay) {
            ReleaseShow(show.released, now, releaseDelay);
        }
        void KillSafetyTimer() { safetyTimer_.Kill(); }
        // True the first time only: the closed report is sent once per show.
        static bool TakeCloseReport(Record& show) {
            return !std::exchange(show.closeReported, true);
        }
        // Lets go of the ad on screen once its show has ended.
        void DropShowingAd(int serial) {
            if (!showingAd_ || showingSerial_ != serial) return;
            showingAd_->Destroy();
            showingAd_.reset();
        }

    private:
        std::optional<Record> show_;
        std::shared_ptr<Ad> showingAd_;
        int showingSerial_ = 0;
        engine::Tween safetyTimer_;
    };

    // One show holds back the banner and raises the full-screen count.
    static void HoldShow();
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
