#include "game/frame/startup/LoadingComponent.h"

#include "engine/assets/ReferenceCollector.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/scenes/WindowManager.h"
#include "game/frame/ui/CanvasBinding.h"

namespace quillo {
namespace {

constexpr int kForever = 10'000'000;

}  // namespace

void LoadingComponent::Awake() {
    instance_ = engine::Handle<LoadingComponent>(this);
    auto* rc = GetComponent<engine::ReferenceCollector>();
    if (engine::Node* label = rc ? rc->GetTreeNode("TmpLoading") : nullptr) {
        label_ = label->GetOrAddComponent<engine::Text>();
    }
    WindowManager* window = WindowManager::Instance();
    BindCanvases(GetNode(), window ? window->topCamera.Get() : nullptr, "Loading");
}

void LoadingComponent::Start() {
    auto& bus = LumoEventBus::Instance();
    showListener_ = bus.AddListener<EventID::OnShowLoading>(this, &LoadingComponent::OnShowLoading);
    hideListener_ = bus.AddListener<EventID::OnHideLoading>(this, &LoadingComponent::OnHideLoading);
    GetNode().SetActive(false);
}

void LoadingComponent::OnDestroy() {
    if (instance_.Get() == this) instance_ = nullptr;
    if (showListener_) showListener_->Unregister();
    if (hideListener_) hideListener_->Unregister();
}

void LoadingComponent::OnShowLoading(const LoadingEventArgs& args) {
    if (blocked_) return;
    pendingShow_.Kill();
    engine::Handle<LoadingComponent> self(this);
    pendingShow_ = engine::DelayedCall(
        args.delay,
        [self] {
            LoadingComponent* overlay = self.Get();
            if (!overlay || overlay->blocked_) return;
            overlay->GetNode().SetActive(true);
            overlay->StartDots();
        },
        true);
    pendingShow_.SetLink(GetNode());
}

void LoadingComponent::ShowNow() {
    if (blocked_) return;
    pendingShow_.Kill();
    if (GetNode().ActiveSelf()) return;
    GetNode().SetActive(true);
    StartDots();
}

void LoadingComponent::OnHideLoading(const LoadingEventArgs&) {
    StopDots();
    pendingShow_.Kill();
    GetNode().SetActive(false);
}

void LoadingComponent::BlockLoading() {
    blocked_ = true;
    StopDots();
    GetNode().SetActive(false);
}

void LoadingComponent::StartDots() {
    dotIndex_ = 0;
    if (label_) label_->text = kLoadingTexts[0];
    dotsSequence_.Kill();
    engine::Handle<LoadingComponent> self(this);
    engine::Sequence loop = engine::NewSequence();
    loop.AppendInterval(kDotSeconds).AppendCallback([self] {
        LoadingComponent* overlay = self.Get();
        if (!overlay) return;
        overlay->dotIndex_ = (overlay->dotIndex_ + 1) % static_cast<int>(kLoadingTexts.size());
        if (overlay->label_) {
            overlay->label_->text = kLoadingTexts[static_cast<std::size_t>(overlay->dotIndex_)];
        }
    });
    loop.SetLoops(kForever).SetIgnoreTimeScale(true).SetLink(GetNode());
    dotsSequence_ = loop;
}

void LoadingComponent::StopDots() {
    dotsSequence_.Kill();
}

}  // namespace quillo
