#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Tween.h"
#include "engine/ui/Image.h"

namespace quillo {

// The red dot of a feature with something to collect: its direct child "ImageRedPoint" shows
// exactly while checkFunc says so, checked when it starts and every 5 s of real time after.
// The owner sets checkFunc before the component starts. Main thread only.
class RedPointComponent final : public engine::Component {
public:
    static constexpr float kCheckInterval = 5;

    std::function<bool()> checkFunc;

    engine::Image* RedPoint() const { return redPoint_.Get(); }

protected:
    void Awake() override;
    void Start() override;

private:
    void Check();

    engine::Handle<engine::Image> redPoint_;
    engine::Tween timer_;
};

}  // namespace quillo
