#pragma once

namespace quillo {

// What the back key reaches: the newest registered dialog or scene.
class IBackEventProcessor {
public:
    virtual ~IBackEventProcessor() = default;
    virtual void OnBackEventEnter() = 0;
};

}  // namespace quillo
