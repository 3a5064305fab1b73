#pragma once

#include "engine/core/Component.h"

namespace quillo {

// The red dot on the collection lobby's exchange button: shown while the spare crowns are more
// than some offer's price, checked when it starts and each time the exchange closes.
// Main thread only.
class CrownCenterRedPoint final : public engine::Component {
public:
    static bool ShouldShow();
    void Refresh();

protected:
    void Start() override;
};

}  // namespace quillo
