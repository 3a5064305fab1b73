#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Tween.h"

namespace quillo {

// Covers the whole lobby with an invisible click catcher ("ImageShield") while the entry flow's
// first steps run; it goes when the flow reaches its unlock step or after 5 s, whichever is
// first. Lives on the lobby's "ShieldCanvas". Main thread only.
class LobbyShield final : public engine::Component {
public:
    static constexpr float kTimeout = 5;
    static constexpr const char* kSortingLayer = "LobbyShield";

    static LobbyShield* Instance() { return instance_.Get(); }

    void ClearShield();
    bool IsShown() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline engine::Handle<LobbyShield> instance_;
    engine::Tween timeout_;
};

}  // namespace quillo
