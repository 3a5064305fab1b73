#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

class Host;
class Node;
class RectTransform;

// Behaviour attached to a node. The host calls the lifecycle below on the main thread; an
// exception escaping any of them is logged with the component and node, and the frame goes on.
//
// Awake runs once, when the component first finds its node active in the hierarchy (inside
// AddComponent when it already is). OnEnable/OnDisable follow "enabled and active in the
// hierarchy". Start runs once, in the first frame's start phase after the first OnEnable, before
// the first Update. OnDestroy runs once, only for a component that had its Awake.
class Component : public Object {
public:
    ~Component() override;

    Node& GetNode() const { return *node_; }
    RectTransform& Rect() const;
    Host& GetHost() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return enableDelivered_; }
    bool HasStarted() const { return started_; }

    // Removes this component (only) at the end of the frame.
    void Destroy();
    bool IsDestroyRequested() const { return destroyRequested_; }

    // Cancelled when this component is destroyed (its node's destruction included).
    CancelToken DestroyToken() const { return CancelToken::Of(this); }

    template <class T>
    T* GetComponent() const;

    // Readable type and node path, for log lines.
    std::string Describe() const;

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnLowMemory() {}
    // Engine log messages, delivered on the main thread once ReceiveLogMessages(true) was called.
    virtual void OnLogMessage(const std::string& /*message*/, LogType /*type*/) {}
    void ReceiveLogMessages(bool receive);

private:
    friend class Node;
    friend class Host;

    // Brings Awake/OnEnable/OnDisable in line with the node's state.
    void SyncState();
    // Runs one lifecycle call; an exception is logged with this component as its source.
    template <class F>
    bool Guarded(const char* what, F&& fn) {
        try {
            fn();
            return true;
        } catch (...) {
            LogCurrentException(Describe() + "." + what);
            return false;
        }
    }

    Node* node_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableDelivered_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyRequested_ = false;
    bool destroyNotified_ = false;
    bool receivesLog_ = false;
    int updateSlot_ = -1;
};

}  // namespace engine

// Node.h completes the templates above.
#include "engine/core/Node.h"
