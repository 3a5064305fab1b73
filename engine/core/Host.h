#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"

namespace engine {

class TaskScheduler;
class TweenManager;

// The phases of one frame, in the order they run.
enum class FramePhase : std::uint8_t {
    Input,            // 1: input events (hooks of the input layer)
    MainThreadQueue,  // 2: actions posted before the drain began
    Start,            // 3: pending Starts
    Update,           // 4: Updates
    Tasks,            // 5: task continuations
    Tweens,           // 6: tweens and delayed calls
    LateUpdate,       // 7: LateUpdates, then layout hooks
    Destruction,      // 8: nodes and components marked for destruction
    Draw,             // 9: drawing hooks
};
inline constexpr int kFramePhaseCount = 9;

struct HostOptions {
    // No window, no device; every test and the headless app run this way.
    bool headless = true;
    // A manual clock when none is given and the host is headless, a real one otherwise.
    std::shared_ptr<Clock> clock;
    // The system's when none is given.
    std::shared_ptr<WallClock> wallClock;
    std::uint32_t randomSeed = 0x5eed1234u;
    // A run made reproducible (the command line's --seed): reseeds that would read the clock
    // take randomSeed instead.
    bool fixedSeed = false;
};

// Owns the object tree, the frame loop and the engine services components reach through
// Host::Current(). Main thread only, except Queue().Post.
class Host {
public:
    using PhaseHook = std::function<void()>;
    using HookId = std::uint64_t;

    explicit Host(HostOptions options = {});
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // The host constructed last and still alive; null when there is none.
    static Host* Current();

    bool Headless() const { return headless_; }
    bool IsMainThread() const { return std::this_thread::get_id() == mainThread_; }

    Node& Root() { return *root_; }
    Time& GetTime() { return time_; }
    Clock& GetClock() { return *clock_; }
    // The clock when it is manual (the default when headless); null otherwise.
    ManualClock* GetManualClock() { return manualClock_; }
    WallClock& Wall() { return *wallClock_; }
    void SetWallClock(std::shared_ptr<WallClock> clock);
    MainThreadQueue& Queue() { return *queue_; }
    TaskScheduler& Tasks() { return *tasks_; }
    TweenManager& Tweens() { return *tweens_; }
    // The engine's own generator ("the engine's random range"); seedable.
    Random& Rand() { return random_; }
    // The seed a reproducible run fixed, or nothing when reseeding from the clock is fine.
    std::optional<std::uint32_t> FixedSeed() const { return fixedSeed_; }

    // --- Frames ---
    // Runs one frame now, reading the clock; nothing runs while the app is paused. Returns
    // whether a frame ran.
    bool RunFrame();
    // Manual clock only: advances it by seconds, then runs one frame.
    bool Step(double seconds);
    // Runs frames until Quit() (or maxFrames when positive), pacing to the target frame rate
    // against a real clock; returns the frames run.
    int Run(int maxFrames = 0);
    bool InFrame() const { return inFrame_; }
    FramePhase CurrentPhase() const { return phase_; }

    // Hooks run in their phase, after the phase's own work, in the order added; an exception in
    // one is logged and the next runs. A hook removed while its phase runs does not run again.
    HookId AddPhaseHook(FramePhase phase, PhaseHook hook);
    // Run() calls these once per tick while the app is paused and no frame runs (an overlay that
    // must still end the pause, for example).
    HookId AddPausedHook(PhaseHook hook);
    void RemovePhaseHook(HookId id);

    // --- Application notices (sent to every component that had its Awake) ---
    void SetPaused(bool paused);
    bool IsPaused() const { return paused_; }
    void SetFocused(bool focused);
    bool IsFocused() const { return focused_; }
    void NotifyLowMemory();
    // Asks Run() to stop after the current frame.
    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    // Sends OnApplicationQuit to every component, then tears the tree down (OnDisable,
    // OnDestroy). The destructor tears down without the quit notice when this was not called.
    void Shutdown();

    // Live components that have Update; for diagnostics and benchmarks.
    int UpdatingCount() const;

private:
    friend class Node;
    friend class Component;

    struct Hook {
        HookId id;
        PhaseHook fn;
    };

    void RunPhase(FramePhase phase);
    void RunHooks(FramePhase phase);
    void RunStarts();
    void RunUpdates(bool late);
    void RunDestruction();
    void Teardown();
    void CompactUpdating();
    template <class F>
    void ForEachAwokenComponent(F&& fn);
    void DeliverLog(const std::string& message, LogType type);

    // Called by components and nodes.
    void RegisterUpdating(Component* component);
    void UnregisterUpdating(Component* component);
    void QueueStart(Component* component);
    void QueueDestroy(Object* object, bool isNode);
    void DestroyNodeNow(Node* node);
    void DestroyComponentNow(Component* component);
    void NotifyDestroyed(Component* component);

    Host* previous_;
    bool headless_;
    std::thread::id mainThread_;
    std::shared_ptr<Clock> clock_;
    ManualClock* manualClock_ = nullptr;
    std::shared_ptr<WallClock> wallClock_;
    Time time_;
    Random random_;
    std::optional<std::uint32_t> fixedSeed_;
    std::shared_ptr<MainThreadQueue> queue_;
    std::unique_ptr<TaskScheduler> tasks_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<Node> root_;

    std::vector<Component*> updating_;
    int walkDepth_ = 0;
    bool updatingHasHoles_ = false;
    std::vector<Handle<Component>> pendingStarts_;
    struct PendingDestroy {
        Handle<Object> object;
        bool isNode;
    };
    std::vector<PendingDestroy> pendingDestroy_;
    bool destroyedThisFrame_ = false;
    bool inDestruction_ = false;

    std::array<std::vector<std::shared_ptr<Hook>>, kFramePhaseCount> hooks_;
    std::vector<Hook> pausedHooks_;
    HookId nextHookId_ = 1;
    std::vector<Handle<Component>> logReceivers_;
    LogListenerId logListener_ = 0;
    int logDepth_ = 0;

    FramePhase phase_ = FramePhase::Input;
    bool inFrame_ = false;
    bool paused_ = false;
    bool focused_ = true;
    bool quitRequested_ = false;
    bool shutDown_ = false;
};

}  // namespace engine
