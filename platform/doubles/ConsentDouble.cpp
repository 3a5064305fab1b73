/*
 * Counts each consent call at once, then passes its callback and the error set at that time to the
 * Answerer of that step.
 */
#include "platform/doubles/ConsentDouble.h"

namespace platform {

void ConsentDouble::Update(const ConsentRequestParameters& parameters, ConsentCallback onUpdated) {
    ++updates_;
    parameters_ = parameters;
    updateAnswers_.Answer([onUpdated = std::move(onUpdated), error = updateError_] {
        if (onUpdated) onUpdated(error);
    });
}

void ConsentDouble::LoadAndShowConsentFormIfRequired(ConsentCallback onDismissed) {
    ++formRequests_;
    if (formRequired_) ++formsShown_;
    // Decided now but applied just before onDismissed, so the callback already finds ads allowed.
    bool grants = formRequired_ && !formError_;
    formAnswers_.Answer([this, onDismissed = std::move(onDismissed), error = formError_, grants] {
        if (grants) canRequestAds_ = true;
        if (onDismissed) onDismissed(error);
    });
}

}  // namespace platform
