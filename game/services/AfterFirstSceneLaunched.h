#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/frame/IEventListener.h"

namespace engine {
class Node;
}  // namespace engine

namespace quillo {

// The services that must not hold up the first scene, started one frame after it is on screen:
// the first-open time, the freeze watchdog, the ads SDK with consent (once the banner is
// unlocked) and the remote-configuration fetch. It lives on "LumoKeepALive" for the rest of the
// run. Main thread only.
class AfterFirstSceneLaunched final : public engine::Component {
public:
    static constexpr const char* kKeepAliveName = "LumoKeepALive";

    // Adds the component to the live "LumoKeepALive" object unless it has one; nothing
    // happens without that object.
    static void OnLauncherLoaded();

    // Starts the ads SDK at most once per run, and only once the banner is unlocked.
    void InitAds();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

private:
    static engine::Node* FindKeepAlive();
    void StartAfterFirstFrame();

    engine::Handle<engine::Node> keepAlive_;
    bool adsStarted_ = false;
    std::vector<std::shared_ptr<IEventListener>> listeners_;
};

}  // namespace quillo
