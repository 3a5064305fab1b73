/*
 * Records what the code under test asks of the ad network and hands each reply to the Answerer for
 * that kind of event, which decides when it arrives. Outcomes, statuses and banner events are
 * captured when the request is made, so changing a setting affects later requests but not replies
 * already pending. Ads and banners are shared between the double and their users, letting a test
 * inspect them or raise events afterwards. They refer back to the double, which must therefore
 * outlive their use.
 */
#include "platform/doubles/AdsDouble.h"

namespace platform {
namespace {

// What the creator of a banner view holds: the double keeps the view itself for the test.
class BannerProxy final : public BannerView {
public:
    explicit BannerProxy(std::shared_ptr<AdsDouble::FakeBanner> banner)
        : banner_(std::move(banner)) {}

    void SetEvents(BannerEvents events) override { banner_->SetEvents(std::move(events)); }
    void LoadAd(const AdRequest& request) override { banner_->LoadAd(request); }
    void Show() override { banner_->Show(); }
    void Hide() override { banner_->Hide(); }
    void SetPosition(AdPosition position) override { banner_->SetPosition(position); }
    void Destroy() override { banner_->Destroy(); }
    float GetHeightInPixels() const override { return banner_->GetHeightInPixels(); }
    float GetWidthInPixels() const override { return banner_->GetWidthInPixels(); }

private:
    // Shared with the double's list, so the banner's counters and state stay readable after the
    // creator drops this proxy.
    std::shared_ptr<AdsDouble::FakeBanner> banner_;
};

AdError NoFill() {
    return AdError{AdsDouble::kErrorNoFill, "no fill"};
}

}  // namespace

AdsDouble::AdsDouble(Executor& completions, const engine::Clock* clock)
    : initAnswers_(completions, clock),
      loadAnswers_(completions, clock),
      showAnswers_(completions, clock),
      closeAnswers_(completions, clock),
      bannerAnswers_(completions, clock) {}

void AdsDouble::SetLoadOutcome(Format format, LoadOutcome outcome) {
    OutcomeOf(format) = outcome;
}

void AdsDouble::Initialize(InitializationCallback onDone) {
    ++initializations_;
    // The callback may receive an empty status, which stands for a start that completed without
    // one.
    initAnswers_.Answer([onDone = std::move(onDone), status = initStatus_] {
        if (onDone) onDone(status);
    });
}

// The template body can stay in this file because the two load methods below are what instantiate
// it.
template <class Fake, class Callback>
void AdsDouble::AnswerLoad(Format format, const std::string& adUnitId,
                           std::vector<std::string>& requests,
                           std::vector<std::shared_ptr<Fake>>& made, Callback onDone) {
    // Recorded before the outcome is looked at, so failed loads count as requests too.
    requests.push_back(adUnitId);
    std::shared_ptr<Fake> ad;
    std::optional<AdError> error;
    switch (OutcomeOf(format)) {
        case LoadOutcome::Fill:
            ad = std::make_shared<Fake>(*this, adUnitId);
            // The ad is listed at once, so a test can reach it while the callback is still
            // waiting.
            made.push_back(ad);
            break;
        case LoadOutcome::Error:
            error = NoFill();
            break;
        // Both ad and error stay empty, and the callback must cope with having neither.
        case LoadOutcome::NoAdNoError:
            break;
    }
    loadAnswers_.Answer([onDone = std::move(onDone), ad, error] {
        if (onDone) onDone(ad, error);
    });
}

void AdsDouble::LoadInterstitial(const std::string& adUnitId, const AdRequest&,
                                 InterstitialLoadCallback onDone) {
    AnswerLoad(Format::Interstitial, adUnitId, interstitialRequests_, interstitials_,
               std::move(onDone));
}

void AdsDouble::LoadRewarded(const std::string& adUnitId, const AdRequest&,
                             RewardedLoadCallback onDone) {
    AnswerLoad(Format::Rewarded, adUnitId, rewardedRequests_, rewardeds_, std::move(onDone));
}

std::unique_ptr<BannerView> AdsDouble::CreateBannerView(const std::string& adUnitId, AdSize,
                                                        AdPosition position) {
    auto banner = std::make_shared<FakeBanner>(*this, adUnitId, position);
    banners_.push_back(banner);
    return std::make_unique<BannerProxy>(banner);
}

void AdsDouble::FakeBanner::LoadAd(const AdRequest&) {
    // Counted before the destroyed check: a load after Destroy raises the count but gets no
    // answer.
    ++loads_;
    if (destroyed_) return;
    bool fill = network_.OutcomeOf(Format::Banner) == LoadOutcome::Fill;
    // The events are copied here, so handlers set after this call do not receive this load's
    // result.
    network_.bannerAnswers_.Answer([events = events_, fill] {
        if (fill) {
            if (events.loaded) events.loaded();
        } else if (events.loadFailed) {
            events.loadFailed(NoFill());
        }
    });
}

}  // namespace platform
