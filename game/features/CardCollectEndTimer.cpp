/*
 * Shows the time left in the card season on a label, refreshed each second and after each remote
 * fetch. Refresh asks CardCollectManager for the end, writes the text and, once no time is left,
 * stops the timer and announces the end a single time.
 */
#include "game/features/CardCollectEndTimer.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/data/LocalCalendar.h"
#include "game/features/CardCollectManager.h"

namespace quillo {

namespace {

// One tick a second makes this about 115 days.
constexpr int kTickRepeats = 10'000'000;

}  // namespace

std::string CardCollectEndTimer::FormatRemaining(std::string_view prefix,
                                                 std::optional<std::chrono::seconds> remaining) {
    using namespace std::chrono;
    // Exactly zero is not over yet and reads "0s", in line with IsSeasonEnded.
    if (!remaining || *remaining < seconds(0)) return "ENDED";
    const auto d = duration_cast<days>(*remaining);
    const auto h = duration_cast<hours>(*remaining - d);
    const auto m = duration_cast<minutes>(*remaining - d - h);
    const auto s = *remaining - d - h - m;
    // The two largest units are shown and the rest is cut off: 90,061 s gives "1d 1h".
    if (d.count() > 0) return fmt::format("{}{}d {}h", prefix, d.count(), h.count());
    if (h.count() > 0) return fmt::format("{}{}h {}m", prefix, h.count(), m.count());
    if (m.count() > 0) return fmt::format("{}{}m {}s", prefix, m.count(), s.count());
    return fmt::format("{}{}s", prefix, s.count());
}

void CardCollectEndTimer::Awake() {
    label_ = GetComponent<engine::Text>();
    if (!label_.Get()) engine::LogError("{}: no text label", Describe());
}

void CardCollectEndTimer::Start() {
    fetchListener_ = LumoEventBus::Instance().AddListener<EventID::OnRemoteConfigFetchSucceed>(
        this, &CardCollectEndTimer::Refresh);
    Refresh();
    // The first Refresh may already find the season over; a timer started after that would have
    // nothing left to stop it.
    if (ended_) return;
    timer_ = engine::DelayedCall(
        1,
        [self = engine::Handle<CardCollectEndTimer>(this)] {
            if (CardCollectEndTimer* timer = self.Get()) timer->Refresh();
        },
        true);
    timer_.SetLoops(kTickRepeats).SetLink(GetNode());
}

void CardCollectEndTimer::OnDestroy() {
    if (fetchListener_) fetchListener_->Unregister();
    timer_.Kill();
}

void CardCollectEndTimer::Refresh() {
    // The end is final for this component: a later fetch that moves the date does not revive the
    // count-down.
    if (ended_) return;
    const auto end = CardCollectManager::Instance().GetSeasonEndTime();
    std::optional<std::chrono::seconds> left;
    if (end) {
        const auto now = LocalCalendar::ToLocal(LocalCalendar::NowPacked());
        if (!(*end < now)) left = std::chrono::floor<std::chrono::seconds>(*end - now);
    }
    if (engine::Text* label = label_.Get()) label->SetText(FormatRemaining(prefix, left));
    if (left) return;
    ended_ = true;
    timer_.Kill();
    LumoEventBus::DispatchDeferred<EventID::OnCardCollectEnded>();
}

}  // namespace quillo
