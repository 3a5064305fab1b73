/*
 * Collects a star rating and closes with it. Each star node found gets a RateUsStar that reports
 * presses to OnStarClick by index. The last star and the submit button both end in
 * CloseWithRating, where rated_ lets a single call through.
 */
#include "game/lobby/settings/DlgRateUs.h"

#include <string>

#include "engine/core/Node.h"
#include "game/frame/events/AnalyticsLogger.h"
#include "game/lobby/settings/LinkSettings.h"
#include "game/lobby/settings/RateUsStar.h"

namespace quillo {

void DlgRateUs::Awake() {
    DialogStyle1::Awake();
    for (int i = 0; i < kStarCount; ++i) {
        engine::Node* node = BindChild("RateUsStar" + std::to_string(i + 1));
        // A missing star leaves its slot empty, and Star() then gives null for it.
        if (!node) continue;
        RateUsStar* star = node->GetOrAddComponent<RateUsStar>();
        star->Init(*this, i);
        stars_[i] = star;
    }
    BindButton("SubmitButton", &DlgRateUs::OnSubmit);
}

RateUsStar* DlgRateUs::Star(int index) const {
    return index >= 0 && index < kStarCount ? stars_[index].Get() : nullptr;
}

void DlgRateUs::OnStarClick(int index) {
    if (index < 0 || index >= kStarCount || rated_ || IsClosing()) return;
    // Index 2 gives a rating of 3 and fills the stars 0 to 2.
    rating_ = index + 1;
    for (int j = 0; j < kStarCount; ++j)
        if (RateUsStar* star = stars_[j].Get()) star->FillStar(j <= index);
    if (rating_ == kStarCount) {
        CloseWithRating();
        OpenConfiguredLink("store page", LinkSettings::Current().StorePageUrl());
    }
}

void DlgRateUs::OnSubmit() {
    CloseWithRating();
}

void DlgRateUs::CloseWithRating() {
    // A closing already begun by the back key is not logged as a rating either.
    if (rated_ || IsClosing()) return;
    rated_ = true;
    Close(nullptr);
    AnalyticsLogger::LogEvent("RateUs_" + std::to_string(rating_) + "_Star");
}

}  // namespace quillo
