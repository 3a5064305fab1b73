#pragma once

#include <functional>

namespace quillo {

// Whether a card-collection season is running, as the goods widgets ask it. The season service
// lives in a higher layer and installs its answer in the start-up's services; until then no
// season runs. Main thread only.
class CardCollectQuery {
public:
    static void Install(std::function<bool()> isRunning);
    static void Reset() { Install({}); }
    static bool IsRunning();

    // The installed answer, as the start-up's services keep it.
    struct Hook {
        std::function<bool()> isRunning;
    };
};

}  // namespace quillo
