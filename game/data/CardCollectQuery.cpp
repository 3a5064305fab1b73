#include "game/data/CardCollectQuery.h"

#include <utility>

namespace quillo {

void CardCollectQuery::Install(std::function<bool()> isRunning) {
    isRunning_ = std::move(isRunning);
}

bool CardCollectQuery::IsRunning() {
    return isRunning_ && isRunning_();
}

}  // namespace quillo
