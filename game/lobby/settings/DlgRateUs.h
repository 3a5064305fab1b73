#pragma once

#include <array>
#include <string_view>

#include "engine/core/Handle.h"
#include "game/frame/dialogs/DialogStyle1.h"

namespace quillo {

class RateUsStar;

// Asks for a rating of one to five stars. The fifth star closes at once and opens the app's
// store page; "SubmitButton" closes with the rating chosen (0 without a star). Either logs
// "RateUs_<n>_Star"; the close button and the back key close without logging. Main thread only.
class DlgRateUs final : public DialogStyle1 {
public:
    static constexpr std::string_view kAddress = "Lobby_DialogRateUs";
    static constexpr int kStarCount = 5;

    void OnBackEventEnter() override { Close(nullptr); }

    // Star `index` (0 to 4) pressed: it and every star before it fill.
    void OnStarClick(int index);

    int Rating() const { return rating_; }
    RateUsStar* Star(int index) const;

protected:
    void Awake() override;

private:
    void OnSubmit();
    // Closes and logs the rating; only the first call counts.
    void CloseWithRating();

    std::array<engine::Handle<RateUsStar>, kStarCount> stars_;
    int rating_ = 0;
    bool rated_ = false;
};

}  // namespace quillo
