#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "game/frame/startup/AssetGroup.h"
#include "game/frame/startup/ILaunchModule.h"

namespace quillo {

// A launch module that creates one overlay: it loads the stored tree at its address, creates it
// under its parent, names it, adds the overlay's component and reports. Its assets stay loaded
// for the whole run. A tree that cannot be loaded or created is logged and the loader reports
// all the same, so start-up goes on without that overlay.
class SplashLoader final : public ILaunchModule, public std::enable_shared_from_this<SplashLoader> {
public:
    using AddComponentFn = std::function<void(engine::Node& instance)>;

    SplashLoader(engine::Node* parent, std::string address, std::string objectName,
                 AddComponentFn addComponent);

    // A loader for the overlay component T ("Base_Loading", "LoadingObj", LoadingComponent).
    template <class T>
    static std::shared_ptr<SplashLoader> For(engine::Node* parent, std::string address,
                                             std::string objectName) {
        return std::make_shared<SplashLoader>(parent, std::move(address), std::move(objectName),
                                              [](engine::Node& node) { node.AddComponent<T>(); });
    }

    void AsyncInitialize(ReportCallback report) override;
    LaunchDepend GetMyLaunchDepend() const override { return LaunchDepend::None; }
    std::optional<std::vector<LaunchDepend>> GetLaunchDepends() const override {
        return std::nullopt;
    }

    // The overlay once created; null before and when it could not be made.
    engine::Node* Instance() const { return instance_.Get(); }

private:
    void CreateInstance(const engine::AssetHandle<engine::Template>& tree, ReportCallback report);
    void OnInstanceCreated(engine::Node* instance, ReportCallback report);

    AssetGroup assets_;
    engine::Handle<engine::Node> parent_;
    std::string address_;
    std::string objectName_;
    AddComponentFn addComponent_;
    engine::Handle<engine::Node> instance_;
};

}  // namespace quillo
