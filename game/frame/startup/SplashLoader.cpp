#include "game/frame/startup/SplashLoader.h"

#include <utility>

#include "engine/core/Log.h"

namespace quillo {

SplashLoader::SplashLoader(engine::Node* parent, std::string address, std::string objectName,
                           AddComponentFn addComponent)
    : parent_(parent),
      address_(std::move(address)),
      objectName_(std::move(objectName)),
      addComponent_(std::move(addComponent)) {}

void SplashLoader::AsyncInitialize(ReportCallback report) {
    std::weak_ptr<SplashLoader> weak = weak_from_this();
    auto tree = assets_.LoadAssetAsync<engine::Template>(address_);
    tree.Completed([weak, report](const engine::AssetHandle<engine::Template>& loaded) {
        if (auto self = weak.lock()) self->CreateInstance(loaded, report);
    });
}

void SplashLoader::CreateInstance(const engine::AssetHandle<engine::Template>& tree,
                                  ReportCallback report) {
    if (!tree.Result()) {
        engine::LogError("SplashLoader: \"{}\" could not be loaded ({}); going on without it",
                         address_, tree.Error());
        report(*this, LaunchDepend::None);
        return;
    }
    if (!parent_) {
        engine::LogError("SplashLoader: the parent of \"{}\" is gone; going on without it",
                         address_);
        report(*this, LaunchDepend::None);
        return;
    }
    std::weak_ptr<SplashLoader> weak = weak_from_this();
    tree.InstantiateAsync(parent_.Get())
        .Completed([weak, report](const engine::InstantiateOperation& op) {
            if (auto self = weak.lock()) self->OnInstanceCreated(op.Result(), report);
        });
}

void SplashLoader::OnInstanceCreated(engine::Node* instance, ReportCallback report) {
    if (!instance) {
        engine::LogError("SplashLoader: \"{}\" could not be created; going on without it",
                         address_);
        report(*this, LaunchDepend::None);
        return;
    }
    instance->SetName(objectName_);
    if (addComponent_)
        engine::InvokeGuarded("SplashLoader component", [&] { addComponent_(*instance); });
    engine::RectTransform& rect = instance->Rect();
    rect.localEulerAngles = {0, 0, rect.localEulerAngles.z - rect.WorldRotationZ()};
    rect.SetPosition({0, 0, 0});
    rect.localScale = engine::Vector3::One();
    instance_ = instance->GetHandle();
    report(*this, LaunchDepend::None);
}

}  // namespace quillo
