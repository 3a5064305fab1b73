/*
 * Drives a component's lifecycle by comparing the state it should have with what it has already
 * been told. SetEnabled changes a flag and leaves the callbacks to SyncState, which also registers
 * the component for updates and queues its Start.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/Host.h"

namespace engine {

namespace {
std::string Demangle(const char* name) {
    int status = 0;
    // __cxa_demangle returns malloc'd memory, hence std::free as the deleter.
    std::unique_ptr<char, decltype(&std::free)> out(
        abi::__cxa_demangle(name, nullptr, nullptr, &status), &std::free);
    return status == 0 && out ? std::string(out.get()) : std::string(name);
}
}  // namespace

Component::~Component() {
    // A slot still held here must be given back, or the host would keep a pointer to a dead
    // component.
    if (updateSlot_ >= 0 && node_) node_->host_->UnregisterUpdating(this);
}

RectTransform& Component::Rect() const {
    return node_->Rect();
}

Host& Component::GetHost() const {
    return node_->GetHost();
}

std::string Component::Describe() const {
    std::string type = Demangle(typeid(*this).name());
    return node_ ? type + " on '" + node_->Path() + "'" : type;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    SyncState();
}

void Component::Destroy() {
    if (destroyRequested_ || !node_) return;
    destroyRequested_ = true;
    node_->host_->QueueDestroy(this, false);
}

void Component::ReceiveLogMessages(bool receive) {
    if (receivesLog_ == receive || !node_) return;
    receivesLog_ = receive;
    auto& receivers = node_->host_->logReceivers_;
    if (receive) {
        receivers.emplace_back(this);
    } else {
        std::erase_if(receivers, [this](const Handle<Component>& h) { return h.Get() == this; });
    }
}

void Component::SyncState() {
    if (destroyNotified_ || !node_) return;
    Host& host = *node_->host_;
    if (!node_->activeInHierarchy_) {
        if (enableDelivered_) {
            // The flag changes before the callback, here and below, so a nested SyncState set off
            // from inside it does not deliver the same call twice.
            enableDelivered_ = false;
            host.UnregisterUpdating(this);
            Guarded("OnDisable", [this] { OnDisable(); });
        }
        return;
    }
    // Awake depends on the node alone: a disabled component on an active node still gets it, but
    // no OnEnable.
    if (!awoken_) {
        awoken_ = true;
        Guarded("Awake", [this] { Awake(); });
        if (destroyNotified_) return;
    }
    // Computed after Awake, which may have disabled the component or deactivated its node.
    bool want = enabled_ && node_->activeInHierarchy_;
    if (want && !enableDelivered_) {
        enableDelivered_ = true;
        host.RegisterUpdating(this);
        if (!started_) host.QueueStart(this);
        Guarded("OnEnable", [this] { OnEnable(); });
    } else if (!want && enableDelivered_) {
        enableDelivered_ = false;
        host.UnregisterUpdating(this);
        Guarded("OnDisable", [this] { OnDisable(); });
    }
}

}  // namespace engine
