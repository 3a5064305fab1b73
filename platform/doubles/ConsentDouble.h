#pragma once

#include <atomic>
#include <optional>

#include "platform/Consent.h"
#include "platform/doubles/Answerer.h"

namespace platform {

// A consent service whose answers the test sets: whether ads may be requested, an update error,
// whether a form is required and how its dismissal ends. CanRequestAds is safe from any thread.
class ConsentDouble final : public ConsentService {
public:
    explicit ConsentDouble(Executor& completions, const engine::Clock* clock = nullptr)
        : updateAnswers_(completions, clock), formAnswers_(completions, clock) {}

    Answerer& UpdateAnswers() { return updateAnswers_; }
    Answerer& FormAnswers() { return formAnswers_; }

    void SetCanRequestAds(bool can) { canRequestAds_ = can; }
    void SetUpdateError(std::optional<FormError> error) { updateError_ = std::move(error); }
    // With a form required the form is shown; its dismissal allows ads unless it ends in error.
    void SetFormRequired(bool required) { formRequired_ = required; }
    void SetFormError(std::optional<FormError> error) { formError_ = std::move(error); }

    int Updates() const { return updates_; }
    int FormsShown() const { return formsShown_; }
    int FormRequests() const { return formRequests_; }
    const std::optional<ConsentRequestParameters>& LastParameters() const { return parameters_; }

    bool CanRequestAds() const override { return canRequestAds_; }
    void Update(const ConsentRequestParameters& parameters, ConsentCallback onUpdated) override;
    void LoadAndShowConsentFormIfRequired(ConsentCallback onDismissed) override;

private:
    std::atomic<bool> canRequestAds_ = false;
    std::optional<FormError> updateError_;
    bool formRequired_ = false;
    std::optional<FormError> formError_;
    int updates_ = 0;
    int formsShown_ = 0;
    int formRequests_ = 0;
    std::optional<ConsentRequestParameters> parameters_;
    Answerer updateAnswers_;
    Answerer formAnswers_;
};

}  // namespace platform
