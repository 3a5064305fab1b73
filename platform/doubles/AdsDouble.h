#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Ads.h"
#include "platform/doubles/Answerer.h"

namespace platform {

// An ad network whose answers the test sets. Each kind of answer has its own timing: the start,
// the loads, the opening of a shown ad (opened, impression, paid, reward) and its close (or its
// failure to show), and the banner's loads. A worker timing with an inline executor raises the
// events on a worker thread. Answers only call the callbacks with values prepared in the call,
// so they may come from any thread; everything else is main thread only.
class AdsDouble final : public AdsService {
public:
    enum class Format { Interstitial, Rewarded, Banner };
    enum class LoadOutcome {
        Fill,
        Error,
        // Neither an ad nor an error (banners: the load fails).
        NoAdNoError,
    };
    enum class ShowOutcome { Close, FailToShow };

    static constexpr int kErrorNoFill = 3;

    template <class Base>
    class FakeFullScreenAd : public Base {
    public:
        explicit FakeFullScreenAd(AdsDouble& network, std::string adUnitId)
            : network_(network), adUnitId_(std::move(adUnitId)) {}

        void SetEvents(FullScreenAdEvents events) override { events_ = std::move(events); }
        bool CanShowAd() const override { return canShow_ && !destroyed_; }
        void Destroy() override { destroyed_ = true; }

        const std::string& AdUnitId() const { return adUnitId_; }
        bool Destroyed() const { return destroyed_; }
        int Shows() const { return shows_; }
        // The ad has gone stale: it can no longer be shown.
        void Expire() { canShow_ = false; }

        // Raise an event now, on the calling thread, as a late or repeated callback would.
        void RaiseClosed() const {
            if (events_.closed) events_.closed();
        }
        void RaiseFailedToShow() const {
            if (events_.failedToShow) events_.failedToShow(AdError{1, "double"});
        }
        void RaisePaid(const AdValue& value) const {
            if (events_.paid) events_.paid(value);
        }

    protected:
        void StartShow(std::function<void(const AdReward&)> onReward);

    private:
        AdsDouble& network_;
        std::string adUnitId_;
        FullScreenAdEvents events_;
        bool canShow_ = true;
        bool destroyed_ = false;
        int shows_ = 0;
    };

    class FakeInterstitial final : public FakeFullScreenAd<InterstitialAd> {
    public:
        using FakeFullScreenAd::FakeFullScreenAd;
        void Show() override { StartShow(nullptr); }
    };

    class FakeRewarded final : public FakeFullScreenAd<RewardedAd> {
    public:
        using FakeFullScreenAd::FakeFullScreenAd;
        void Show(std::function<void(const AdReward&)> onReward) override {
            StartShow(std::move(onReward));
        }
    };

    class FakeBanner final : public BannerView {
    public:
        FakeBanner(AdsDouble& network, std::string adUnitId, AdPosition position)
            : network_(network), adUnitId_(std::move(adUnitId)), position_(position) {}

        void SetEvents(BannerEvents events) override { events_ = std::move(events); }
        void LoadAd(const AdRequest& request) override;
        void Show() override {
            showing_ = true;
            ++shows_;
        }
        void Hide() override { showing_ = false; }
        void SetPosition(AdPosition position) override { position_ = position; }
        void Destroy() override { destroyed_ = true; }
        float GetHeightInPixels() const override { return network_.bannerHeight_; }
        float GetWidthInPixels() const override { return network_.bannerWidth_; }

        const std::string& AdUnitId() const { return adUnitId_; }
        bool Showing() const { return showing_; }
        int Shows() const { return shows_; }
        int Loads() const { return loads_; }
        bool Destroyed() const { return destroyed_; }
        AdPosition Position() const { return position_; }
        void RaisePaid(const AdValue& value) const {
            if (events_.paid) events_.paid(value);
        }
        void RaiseOpened() const {
            if (events_.opened) events_.opened();
        }

    private:
        AdsDouble& network_;
        std::string adUnitId_;
        AdPosition position_;
        BannerEvents events_;
        bool showing_ = false;
        bool destroyed_ = false;
        int shows_ = 0;
        int loads_ = 0;
    };

    explicit AdsDouble(Executor& completions, const engine::Clock* clock = nullptr);

    Answerer& InitAnswers() { return initAnswers_; }
    Answerer& LoadAnswers() { return loadAnswers_; }
    Answerer& ShowAnswers() { return showAnswers_; }
    Answerer& CloseAnswers() { return closeAnswers_; }
    Answerer& BannerAnswers() { return bannerAnswers_; }

    // What the start reports; none completes it without a status.
    void SetInitStatus(std::optional<InitializationStatus> status) { initStatus_ = status; }
    void SetLoadOutcome(Format format, LoadOutcome outcome);
    void SetShowOutcome(ShowOutcome outcome) { showOutcome_ = outcome; }
    // What a shown ad reports as paid; none: no paid event.
    void SetPaidValue(std::optional<AdValue> value) { paidValue_ = std::move(value); }
    // Whether a shown rewarded ad grants its reward before it closes.
    void SetEarnsReward(bool earns) { earnsReward_ = earns; }
    void SetBannerSize(float heightPixels, float widthPixels) {
        bannerHeight_ = heightPixels;
        bannerWidth_ = widthPixels;
    }

    int Initializations() const { return initializations_; }
    bool RaisesEventsOnMainThread() const { return raiseOnMainThread_; }
    bool PausesAppOnFullScreenAd() const { return pauseOnFullScreen_; }
    const std::optional<RequestConfiguration>& Configuration() const { return configuration_; }
    // Ad unit ids of the load requests, in order.
    const std::vector<std::string>& InterstitialRequests() const { return interstitialRequests_; }
    const std::vector<std::string>& RewardedRequests() const { return rewardedRequests_; }
    // Every ad handed out, in order.
    const std::vector<std::shared_ptr<FakeInterstitial>>& Interstitials() const {
        return interstitials_;
    }
    const std::vector<std::shared_ptr<FakeRewarded>>& Rewardeds() const { return rewardeds_; }
    // Banner views made, in order. Their creators hold views that forward to these.
    const std::vector<std::shared_ptr<FakeBanner>>& Banners() const { return banners_; }

    void SetAppPauseOnFullScreenAd(bool pause) override { pauseOnFullScreen_ = pause; }
    void SetRaiseAdEventsOnMainThread(bool onMainThread) override {
        raiseOnMainThread_ = onMainThread;
    }
    void SetRequestConfiguration(RequestConfiguration configuration) override {
        configuration_ = std::move(configuration);
    }
    void Initialize(InitializationCallback onDone) override;
    void LoadInterstitial(const std::string& adUnitId, const AdRequest& request,
                          InterstitialLoadCallback onDone) override;
    void LoadRewarded(const std::string& adUnitId, const AdRequest& request,
                      RewardedLoadCallback onDone) override;
    AdSize FullWidthAdaptiveBannerSize() const override {
        return {static_cast<int>(bannerWidth_), static_cast<int>(bannerHeight_)};
    }
    std::unique_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                 AdPosition position) override;

private:
    LoadOutcome& OutcomeOf(Format format) { return loadOutcomes_[static_cast<int>(format)]; }
    // Records the request, makes the ad when the format fills, and answers the load later.
    template <class Fake, class Callback>
    void AnswerLoad(Format format, const std::string& adUnitId,
                    std::vector<std::string>& requests, std::vector<std::shared_ptr<Fake>>& made,
                    Callback onDone);

    std::optional<InitializationStatus> initStatus_ = InitializationStatus{};
    LoadOutcome loadOutcomes_[3] = {LoadOutcome::Fill, LoadOutcome::Fill, LoadOutcome::Fill};
    ShowOutcome showOutcome_ = ShowOutcome::Close;
    std::optional<AdValue> paidValue_;
    bool earnsReward_ = true;
    float bannerHeight_ = 90;
    float bannerWidth_ = 720;
    int initializations_ = 0;
    bool raiseOnMainThread_ = false;
    bool pauseOnFullScreen_ = false;
    std::optional<RequestConfiguration> configuration_;
    std::vector<std::string> interstitialRequests_;
    std::vector<std::string> rewardedRequests_;
    std::vector<std::shared_ptr<FakeInterstitial>> interstitials_;
    std::vector<std::shared_ptr<FakeRewarded>> rewardeds_;
    std::vector<std::shared_ptr<FakeBanner>> banners_;
    Answerer initAnswers_;
    Answerer loadAnswers_;
    Answerer showAnswers_;
    Answerer closeAnswers_;
    Answerer bannerAnswers_;
};

template <class Base>
void AdsDouble::FakeFullScreenAd<Base>::StartShow(std::function<void(const AdReward&)> onReward) {
    ++shows_;
    if (destroyed_) return;
    if (!canShow_ || network_.showOutcome_ == ShowOutcome::FailToShow) {
        network_.closeAnswers_.Answer([failed = events_.failedToShow] {
            if (failed) failed(AdError{1, "the ad could not be shown"});
        });
        return;
    }
    canShow_ = false;
    if (!network_.earnsReward_) onReward = nullptr;
    network_.showAnswers_.Answer(
        [events = events_, paid = network_.paidValue_, onReward = std::move(onReward)] {
            if (events.opened) events.opened();
            if (events.impression) events.impression();
            if (paid && events.paid) events.paid(*paid);
            if (onReward) onReward(AdReward{"coins", 1});
        });
    network_.closeAnswers_.Answer([closed = events_.closed] {
        if (closed) closed();
    });
}

}  // namespace platform
