#pragma once

#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Task.h"
#include "game/frame/startup/ILaunchModule.h"

namespace quillo {

// The modules of one launch, in launch order. Service singletons are listed by reference (they
// outlive the launch); module objects the launch creates (the overlay loaders) are owned by it.
class LaunchModuleList {
public:
    void Add(ILaunchModule& singleton);
    void Add(std::shared_ptr<ILaunchModule> owned);

    const std::vector<std::shared_ptr<ILaunchModule>>& Modules() const { return modules_; }

private:
    std::vector<std::shared_ptr<ILaunchModule>> modules_;
};

// Runs the launch modules in dependency order and, once every module has reported, the ready
// action it was given. A component on the root object; it destroys itself when done.
//
// Frame by frame: when the component starts (start phase) it asks the builder for the modules
// and starts every module without a needs list, in list order. In each of its updates, beginning
// with that same frame, it starts the waiting modules whose needs have all been reported (last
// listed first). A report, from whatever thread and even from inside AsyncInitialize, is posted
// to the main thread and counted in a later frame's main-thread phase, so its dependants start
// in that frame's update. The ready action runs in the task phase of the frame in which the last
// report was counted; the component is destroyed at the end of that frame.
class AsyncLauncherInitializer final : public engine::Component {
public:
    using ModuleListBuilder = std::function<void(LaunchModuleList& list)>;

    explicit AsyncLauncherInitializer(ModuleListBuilder builder);

    // Waits until every module has reported, then runs the ready action (when given) and
    // destroys this component. Call once, right after adding the component; no need to await.
    engine::Task<> LauncherSceneReady(std::function<void()> readyAction);

    bool IsReported(LaunchDepend id) const { return doneIds_.contains(id); }
    // Modules that have not reported yet; 0 before the start too.
    int RemainingCount() const { return static_cast<int>(allModules_.size()); }
    int WaitingCount() const { return static_cast<int>(waitingModules_.size()); }

protected:
    void Start() override;
    void Update() override;

private:
    void StartImmediateModules();
    void StartReadyModules();
    void Launch(ILaunchModule& module, bool waiting);
    ILaunchModule::ReportCallback MakeReport(ILaunchModule& module, bool waiting);
    void OnModuleDone(ILaunchModule* module, LaunchDepend id, bool waiting);

    ModuleListBuilder builder_;
    std::vector<std::shared_ptr<ILaunchModule>> owned_;
    std::vector<ILaunchModule*> allModules_;
    std::vector<ILaunchModule*> waitingModules_;
    std::vector<ILaunchModule*> immediateModules_;
    std::set<LaunchDepend> doneIds_;
    bool started_ = false;
};

}  // namespace quillo
