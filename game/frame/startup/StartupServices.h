#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "game/frame/startup/AppStartup.h"

namespace engine {
class PreferenceStore;
}  // namespace engine

namespace platform {
class AnalyticsService;
class CloudServices;
class OsBridge;
class ReviewService;
}  // namespace platform

namespace quillo {

// The run's device services and the hooks the layers install for each other, in one object. The
// start-up owns it and hands it to LaunchContext; when it goes, every service and hook goes with
// it, so nothing is undone by hand. A member left empty is skipped by its reader. Main thread
// only.
class StartupServices {
public:
    StartupServices() = default;
    StartupServices(const StartupServices&) = delete;
    StartupServices& operator=(const StartupServices&) = delete;

    // What the frame's start-up asks of the layers above it.
    AppStartup startup;

    std::shared_ptr<engine::PreferenceStore> preferences;
    std::shared_ptr<platform::AnalyticsService> analytics;
    std::shared_ptr<platform::CloudServices> cloud;
    std::shared_ptr<platform::ReviewService> review;
    std::shared_ptr<platform::OsBridge> osBridge;

    // The banner ad, as the layout components ask about it (the ads live higher up).
    std::function<float()> bannerHeight;
    std::function<bool()> bannerShowing;

    // The part a layer above the frame keeps here (its services or the hook a higher layer
    // installs for it), made empty on first use. The frame cannot name those types, so each
    // layer reaches its own part by type.
    template <class T>
    T& Part() {
        std::shared_ptr<void>& slot = parts_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> parts_;
};

}  // namespace quillo
