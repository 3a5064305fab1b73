#pragma once

#include <string>

namespace quillo {

// Payload of OnShowLoading and OnHideLoading.
struct LoadingEventArgs {
    // Who asked, for the log: "WindowManager", "InterstitialAdBehaviour".
    std::string source = "unknown";
    // Seconds before the overlay shows.
    float delay = 0;
};

}  // namespace quillo
