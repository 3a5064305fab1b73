#include "game/frame/startup/AsyncLauncherInitializer.h"

#include <algorithm>
#include <utility>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/frame/events/MainThreadDispatcher.h"
#include "game/frame/events/TypeName.h"

namespace quillo {
namespace {

void EraseFirst(std::vector<ILaunchModule*>& list, ILaunchModule* module) {
    auto it = std::find(list.begin(), list.end(), module);
    if (it != list.end()) list.erase(it);
}

std::string ModuleName(const ILaunchModule& module) {
    return ReadableTypeName(typeid(module));
}

}  // namespace

void LaunchModuleList::Add(ILaunchModule& singleton) {
    // Not owned: the aliasing pointer shares no ownership.
    modules_.push_back(std::shared_ptr<ILaunchModule>(std::shared_ptr<void>(), &singleton));
}

void LaunchModuleList::Add(std::shared_ptr<ILaunchModule> owned) {
    if (owned) modules_.push_back(std::move(owned));
}

AsyncLauncherInitializer::AsyncLauncherInitializer(ModuleListBuilder builder)
    : builder_(std::move(builder)) {}

void AsyncLauncherInitializer::Start() {
    LaunchModuleList list;
    if (builder_) builder_(list);
    owned_ = list.Modules();
    for (const auto& module : owned_) allModules_.push_back(module.get());
    for (ILaunchModule* module : allModules_) {
        if (module->GetLaunchDepends()) {
            waitingModules_.push_back(module);
        } else {
            immediateModules_.push_back(module);
        }
    }
    started_ = true;
    StartImmediateModules();
}

void AsyncLauncherInitializer::Update() {
    StartReadyModules();
}

void AsyncLauncherInitializer::StartImmediateModules() {
    std::vector<ILaunchModule*> immediate = immediateModules_;
    for (ILaunchModule* module : immediate) Launch(*module, false);
}

void AsyncLauncherInitializer::StartReadyModules() {
    for (std::size_t i = waitingModules_.size(); i-- > 0;) {
        if (i >= waitingModules_.size()) continue;
        ILaunchModule* module = waitingModules_[i];
        auto needs = module->GetLaunchDepends();
        bool ready = !needs || std::all_of(needs->begin(), needs->end(), [this](LaunchDepend id) {
            return doneIds_.contains(id);
        });
        if (!ready) continue;
        waitingModules_.erase(waitingModules_.begin() + static_cast<std::ptrdiff_t>(i));
        Launch(*module, true);
    }
}

void AsyncLauncherInitializer::Launch(ILaunchModule& module, bool waiting) {
    engine::LogInfo("Launch: start {}", ModuleName(module));
    auto report = MakeReport(module, waiting);
    try {
        module.AsyncInitialize(report);
    } catch (...) {
        // A module that failed to start would hold the launch for good; count it as reported.
        engine::LogCurrentException("launch module " + ModuleName(module));
        report(module, module.GetMyLaunchDepend());
    }
}

ILaunchModule::ReportCallback AsyncLauncherInitializer::MakeReport(ILaunchModule& module,
                                                                   bool waiting) {
    engine::Handle<AsyncLauncherInitializer> launcher(this);
    // A module that is itself an engine object (the loading screen) may be destroyed before a
    // worker thread reports for it; that report must not be counted.
    auto* object = dynamic_cast<engine::Object*>(&module);
    engine::Handle<engine::Object> moduleLife(object);
    bool moduleIsObject = object != nullptr;
    return
        [launcher, moduleLife, moduleIsObject, waiting](ILaunchModule& reported, LaunchDepend id) {
            ILaunchModule* module = &reported;
            MainThreadDispatcher::Post([launcher, moduleLife, moduleIsObject, waiting, module, id] {
                AsyncLauncherInitializer* self = launcher.Get();
                if (!self || (moduleIsObject && !moduleLife)) {
                    engine::LogWarning("Launch: a report for {} arrived after its {} was destroyed",
                                       LaunchDependName(id), self ? "module" : "launcher");
                    return;
                }
                self->OnModuleDone(module, id, waiting);
            });
        };
}

void AsyncLauncherInitializer::OnModuleDone(ILaunchModule* module, LaunchDepend id, bool waiting) {
    EraseFirst(allModules_, module);
    EraseFirst(waiting ? waitingModules_ : immediateModules_, module);
    doneIds_.insert(id);
    engine::LogInfo("Launch: {} reported {} ({} left)", ModuleName(*module), LaunchDependName(id),
                    allModules_.size());
}

engine::Task<> AsyncLauncherInitializer::LauncherSceneReady(std::function<void()> readyAction) {
    co_await engine::WaitUntil([this] { return started_ && allModules_.empty(); }, DestroyToken());
    if (readyAction) engine::InvokeGuarded("launcher ready action", readyAction);
    Destroy();
}

}  // namespace quillo
