/*
 * Runs an object tree through frames of nine ordered phases and carries its components from start
 * to destruction. RunFrame begins the frame's time, then RunPhase does each phase's own work and
 * calls its hooks. Starts, destructions and posted actions wait in queues that are swapped out
 * before they are worked through, so callbacks can queue more meanwhile. Since a callback may
 * destroy almost anything, pending work is held by Handle and looked up again before use, while
 * the update list leaves null holes. Shutdown and the destructor share Teardown, which empties the
 * tree outside the frame loop.
 */
#include "engine/core/Host.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/Task.h"
#include "engine/core/Tween.h"
#include "engine/storage/SaveWriter.h"

namespace engine {
namespace {
std::atomic<Host*> gCurrent{nullptr};

// A clock given in the options wins even when headless is set. Step depends on the clock's actual
// type, so a ManualClock passed to a host with a window works there too.
std::shared_ptr<Clock> ChooseClock(const HostOptions& options) {
    if (options.clock) return options.clock;
    if (options.headless) return std::make_shared<ManualClock>();
    return std::make_shared<RealClock>();
}

// Stops a misbehaving callback chain (destroying in OnDestroy forever) from hanging a frame.
constexpr int kMaxDestructionRounds = 16;
}  // namespace

// The initialisers depend on member order in the header: time_ is built from *clock_, and tasks_
// and tweens_ are built from time_, so the clock must be declared before them. previous_ is read
// before the body replaces gCurrent.
Host::Host(HostOptions options)
    : previous_(gCurrent.load()),
      headless_(options.headless),
      mainThread_(std::this_thread::get_id()),
      clock_(ChooseClock(options)),
      manualClock_(dynamic_cast<ManualClock*>(clock_.get())),
      wallClock_(options.wallClock ? options.wallClock : std::make_shared<SystemWallClock>()),
      time_(*clock_),
      random_(options.randomSeed),
      fixedSeed_(options.fixedSeed ? std::optional(options.randomSeed) : std::nullopt),
      queue_(std::make_shared<MainThreadQueue>()),
      tasks_(std::make_unique<TaskScheduler>(time_)),
      tweens_(std::make_unique<TweenManager>(time_)) {
    // Published before the root is built, so Host::Current() already returns this host during the
    // Node constructor, although root_ is still null then.
    gCurrent.store(this);
    root_.reset(new Node(*this, nullptr, "Root"));
    root_->rect_.sizeDelta = {0, 0};

    std::weak_ptr<MainThreadQueue> queue = queue_;
    std::thread::id mainThread = mainThread_;
    // The listener holds the queue weakly, so it does not extend the queue's life. Messages from
    // the main thread are delivered at once; others are copied and wait for a drain, which keeps
    // component callbacks on the main thread.
    logListener_ =
        AddLogListener([this, queue, mainThread](const std::string& message, LogType type) {
            if (std::this_thread::get_id() == mainThread) {
                DeliverLog(message, type);
            } else if (auto q = queue.lock()) {
                q->Post([this, message, type] { DeliverLog(message, type); });
            }
        });
}

// The order matters. The log listener goes first, so messages logged by teardown callbacks do not
// reach components. Tweens and tasks still exist while OnDisable and OnDestroy run, and the queue
// is emptied because delayed log actions capture this host.
Host::~Host() {
    RemoveLogListener(logListener_);
    Teardown();
    tweens_->Clear();
    tasks_->CancelAll();
    queue_->Clear();
    root_.reset();
    // Only the newest host hands "current" back to the one before it.
    Host* expected = this;
    gCurrent.compare_exchange_strong(expected, previous_);
}

Host* Host::Current() {
    return gCurrent.load();
}

// Null is ignored, so wallClock_ stays set and Wall() can return a reference.
void Host::SetWallClock(std::shared_ptr<WallClock> clock) {
    if (clock) wallClock_ = std::move(clock);
}

// --- Frames -------------------------------------------------------------------------------

bool Host::RunFrame() {
    // These flags are checked only on entry: pausing or shutting down in the middle of a frame
    // lets its remaining phases run. A nested call is refused because it would run all phases
    // inside one of them.
    if (paused_ || shutDown_) return false;
    if (inFrame_) {
        LogError("RunFrame called from inside a frame; ignored");
        return false;
    }
    inFrame_ = true;
    time_.BeginFrame();
    for (int p = 0; p < kFramePhaseCount; ++p) RunPhase(static_cast<FramePhase>(p));
    inFrame_ = false;
    phase_ = FramePhase::Input;
    return true;
}

bool Host::Step(double seconds) {
    if (!manualClock_) {
        LogError("Host::Step needs a manual clock");
        return false;
    }
    // Time advances even if RunFrame then refuses to run, for example while paused.
    manualClock_->Advance(seconds);
    return RunFrame();
}

int Host::Run(int maxFrames) {
    int frames = 0;
    int ticks = 0;
    // The limit counts ticks, including paused ones, while the result counts frames: with
    // maxFrames 10 and 4 paused ticks, Run returns 6.
    while (!quitRequested_ && !shutDown_ && (maxFrames <= 0 || ticks < maxFrames)) {
        ++ticks;
        int fps = time_.TargetFrameRate();
        // Without a positive target rate a step is 1/60 second. A manual clock moves by that much,
        // and a paused loop on a real clock waits by it, but an unpaused one then runs without
        // waiting.
        double step = 1.0 / (fps > 0 ? fps : 60);
        double began = clock_->Now();
        if (manualClock_) manualClock_->Advance(step);
        if (paused_) {
            // Iterates over a copy, since a hook may add or remove paused hooks.
            for (auto& hook : std::vector(pausedHooks_)) InvokeGuarded("paused hook", hook.fn);
        } else if (RunFrame()) {
            ++frames;
        }
        if (!manualClock_ && (fps > 0 || paused_)) {
            // Only the rest of the step is slept away. At 50 frames per second a step is 20 ms: a
            // 5 ms frame sleeps 15 ms, and a 25 ms frame sleeps not at all.
            double wait = began + step - clock_->Now();
            if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        }
    }
    return frames;
}

Host::HookId Host::AddPhaseHook(FramePhase phase, PhaseHook hook) {
    HookId id = nextHookId_++;
    // Held by shared_ptr so that the snapshot in RunHooks and this list refer to the same Hook.
    // Ids come from one counter for phase and paused hooks, so RemovePhaseHook can search both by
    // id.
    hooks_[static_cast<int>(phase)].push_back(std::make_shared<Hook>(Hook{id, std::move(hook)}));
    return id;
}

Host::HookId Host::AddPausedHook(PhaseHook hook) {
    HookId id = nextHookId_++;
    pausedHooks_.push_back({id, std::move(hook)});
    return id;
}

void Host::RemovePhaseHook(HookId id) {
    for (auto& list : hooks_) {
        for (auto& hook : list) {
            // Erasing alone would not reach a snapshot being walked; clearing fn makes RunHooks
            // skip the hook there.
            if (hook->id == id) hook->fn = nullptr;
        }
        std::erase_if(list, [id](const auto& h) { return h->id == id; });
    }
    std::erase_if(pausedHooks_, [id](const Hook& h) { return h.id == id; });
}

void Host::RunHooks(FramePhase phase) {
    auto& list = hooks_[static_cast<int>(phase)];
    if (list.empty()) return;
    // A hook added during the walk is not in the snapshot and first runs the next time this phase
    // does.
    std::vector<std::shared_ptr<Hook>> snapshot = list;
    for (auto& hook : snapshot) {
        if (hook->fn) InvokeGuarded("frame hook", hook->fn);
    }
}

void Host::RunPhase(FramePhase phase) {
    phase_ = phase;
    // Input and Draw have no work of their own here; they exist for their hooks.
    switch (phase) {
        case FramePhase::Input:
            break;
        case FramePhase::MainThreadQueue:
            queue_->Drain();
            break;
        case FramePhase::Start:
            RunStarts();
            break;
        case FramePhase::Update:
            RunUpdates(false);
            break;
        case FramePhase::Tasks:
            tasks_->Service();
            break;
        case FramePhase::Tweens:
            tweens_->Update();
            break;
        case FramePhase::LateUpdate:
            RunUpdates(true);
            break;
        case FramePhase::Destruction:
            RunDestruction();
            break;
        case FramePhase::Draw:
            break;
    }
    RunHooks(phase);
}

void Host::RunStarts() {
    std::vector<Handle<Component>> batch;
    // A component queued by a Start callback lands in the fresh list and waits for the next frame.
    batch.swap(pendingStarts_);
    for (const Handle<Component>& h : batch) {
        Component* c = h.Get();
        if (!c) continue;
        // Cleared before the checks, so a component skipped because it is disabled can be queued
        // again later.
        c->startQueued_ = false;
        if (c->started_ || !c->enableDelivered_ || c->destroyNotified_) continue;
        if (c->destroyRequested_ || c->node_->IsDestroyRequested()) continue;
        // Set before the call, so a Start that throws is not repeated.
        c->started_ = true;
        c->Guarded("Start", [c] { c->Start(); });
    }
}

void Host::RunUpdates(bool late) {
    ++walkDepth_;
    // The count is fixed up front, so components registered during the walk wait for the next one.
    // walkDepth_ holds off compaction, which would shift entries under the index.
    const std::size_t count = updating_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = updating_[i];
        if (!c || !c->started_ || c->destroyRequested_ || c->node_->IsDestroyRequested()) continue;
        if (late) {
            c->Guarded("LateUpdate", [c] { c->LateUpdate(); });
        } else {
            c->Guarded("Update", [c] { c->Update(); });
        }
    }
    --walkDepth_;
    CompactUpdating();
}

void Host::RunDestruction() {
    inDestruction_ = true;
    destroyedThisFrame_ = false;
    // Destruction requested by a callback is handled in another round of the same phase. A handle
    // is already null when an earlier entry, such as the parent node, took the object with it.
    for (int round = 0; round < kMaxDestructionRounds && !pendingDestroy_.empty(); ++round) {
        std::vector<PendingDestroy> batch;
        batch.swap(pendingDestroy_);
        for (const PendingDestroy& p : batch) {
            Object* object = p.object.Get();
            if (!object) continue;
            if (p.isNode) {
                DestroyNodeNow(static_cast<Node*>(object));
            } else {
                DestroyComponentNow(static_cast<Component*>(object));
            }
        }
    }
    if (!pendingDestroy_.empty()) {
        LogWarning("destruction kept requesting more destruction; the rest waits for next frame");
    }
    inDestruction_ = false;
    // One sweep covers the whole phase; destroying outside it sweeps after each object.
    if (destroyedThisFrame_) tweens_->KillOrphans();
}

// --- Tree bookkeeping ---------------------------------------------------------------------

void Host::RegisterUpdating(Component* component) {
    if (component->updateSlot_ >= 0) return;
    component->updateSlot_ = static_cast<int>(updating_.size());
    updating_.push_back(component);
}

void Host::UnregisterUpdating(Component* component) {
    int slot = component->updateSlot_;
    if (slot < 0) return;
    component->updateSlot_ = -1;
    // The slot is nulled, not erased, because a walk may be in progress and other components store
    // their own indexes.
    updating_[slot] = nullptr;
    updatingHasHoles_ = true;
    CompactUpdating();
}

void Host::CompactUpdating() {
    if (walkDepth_ > 0 || !updatingHasHoles_) return;
    updatingHasHoles_ = false;
    std::size_t out = 0;
    // Closes the holes in order and rewrites the stored slots: [A, null, C] becomes [A, C], and
    // C's slot goes from 2 to 1.
    for (Component* c : updating_) {
        if (!c) continue;
        c->updateSlot_ = static_cast<int>(out);
        updating_[out++] = c;
    }
    updating_.resize(out);
}

int Host::UpdatingCount() const {
    return static_cast<int>(std::count_if(updating_.begin(), updating_.end(),
                                          [](const Component* c) { return c != nullptr; }));
}

void Host::QueueStart(Component* component) {
    if (component->startQueued_) return;
    component->startQueued_ = true;
    pendingStarts_.emplace_back(component);
}

void Host::QueueDestroy(Object* object, bool isNode) {
    // isNode must match the object's real type, since RunDestruction picks its static_cast by it.
    pendingDestroy_.push_back({Handle<Object>(object), isNode});
}

void Host::NotifyDestroyed(Component* c) {
    if (c->destroyNotified_) return;
    // Set before the callbacks, so destroying the component again from inside them does not notify
    // it twice. OnDisable goes only to a component whose enable was delivered, OnDestroy only to
    // one that was awoken.
    c->destroyNotified_ = true;
    if (c->enableDelivered_) {
        c->enableDelivered_ = false;
        UnregisterUpdating(c);
        c->Guarded("OnDisable", [c] { c->OnDisable(); });
    }
    if (c->awoken_) c->Guarded("OnDestroy", [c] { c->OnDestroy(); });
}

void Host::DestroyNodeNow(Node* node) {
    // The root has no parent, so it is not destroyed here; the destructor frees it.
    if (!node || !node->parent_) return;
    Handle<Node> target(node);
    // Callbacks may add children to a dying node; they are notified in a further round.
    for (int round = 0; round < kMaxDestructionRounds; ++round) {
        Node* live = target.Get();
        if (!live) return;
        std::vector<Handle<Node>> order;
        live->CollectUnnotified(order);
        if (order.empty()) break;
        // The whole batch is marked before the first callback, so callbacks run in a subtree
        // already flagged as dying.
        for (const Handle<Node>& h : order) h->destroyNotified_ = true;
        for (const Handle<Node>& h : order) {
            Node* n = h.Get();
            if (!n) continue;
            std::vector<Handle<Component>> components;
            for (const auto& c : n->components_) components.emplace_back(c.get());
            for (const Handle<Component>& c : components) {
                if (Component* component = c.Get()) NotifyDestroyed(component);
            }
        }
    }
    // Looked up again, because a callback may have destroyed or detached the node.
    Node* live = target.Get();
    if (!live || !live->parent_) return;
    // Release passes ownership here, and the node is freed before the tween sweep so that its
    // tweens' targets are gone by then.
    std::unique_ptr<Node> owned = live->parent_->Release(live);
    owned.reset();
    destroyedThisFrame_ = true;
    if (!inDestruction_) tweens_->KillOrphans();
}

void Host::DestroyComponentNow(Component* component) {
    Handle<Component> target(component);
    NotifyDestroyed(component);
    Component* live = target.Get();
    if (!live) return;
    // The list is searched only after the notices, which may have changed it. The component leaves
    // the list before its destructor runs.
    auto& list = live->node_->components_;
    auto it =
        std::find_if(list.begin(), list.end(), [live](const auto& c) { return c.get() == live; });
    if (it == list.end()) return;
    std::unique_ptr<Component> owned = std::move(*it);
    list.erase(it);
    owned.reset();
    destroyedThisFrame_ = true;
    if (!inDestruction_) tweens_->KillOrphans();
}

void Host::Teardown() {
    if (!root_) return;
    // Suppresses the tween sweep after each object. The root node itself stays; only its children
    // and its own components go.
    inDestruction_ = true;
    for (Node* child : root_->Children()) DestroyNodeNow(child);
    std::vector<Handle<Component>> own;
    for (const auto& c : root_->components_) own.emplace_back(c.get());
    for (const Handle<Component>& c : own) {
        if (Component* live = c.Get()) DestroyComponentNow(live);
    }
    inDestruction_ = false;
    pendingDestroy_.clear();
    pendingStarts_.clear();
}

// --- Application notices ------------------------------------------------------------------

template <class F>
void Host::ForEachAwokenComponent(F&& fn) {
    // Collected as handles first, because a notice may destroy components further along. Those
    // created during the notices do not get this one.
    std::vector<Handle<Component>> all;
    for (Component* c : root_->GetComponentsInChildren<Component>(true)) all.emplace_back(c);
    for (const Handle<Component>& h : all) {
        Component* c = h.Get();
        if (c && c->awoken_ && !c->destroyNotified_) fn(c);
    }
}

void Host::SetPaused(bool paused) {
    if (paused_ == paused) return;
    // Changed before the notices, so callbacks that ask IsPaused() see the new state.
    paused_ = paused;
    ForEachAwokenComponent([paused](Component* c) {
        c->Guarded("OnApplicationPause", [&] { c->OnApplicationPause(paused); });
    });
    // A paused process may be ended without another word: its saves are on disk first.
    if (paused) SaveWriter::FlushAll();
    if (!paused) time_.NoteResumed();
}

void Host::SetFocused(bool focused) {
    if (focused_ == focused) return;
    focused_ = focused;
    ForEachAwokenComponent([focused](Component* c) {
        c->Guarded("OnApplicationFocus", [&] { c->OnApplicationFocus(focused); });
    });
    // Losing focus writes saves as pausing does, but frames keep running.
    if (!focused) SaveWriter::FlushAll();
}

void Host::NotifyLowMemory() {
    ForEachAwokenComponent(
        [](Component* c) { c->Guarded("OnLowMemory", [c] { c->OnLowMemory(); }); });
}

void Host::Shutdown() {
    if (shutDown_) return;
    ForEachAwokenComponent(
        [](Component* c) { c->Guarded("OnApplicationQuit", [c] { c->OnApplicationQuit(); }); });
    // The quit notice goes out while the tree is still whole. Saves are flushed last, so data that
    // OnDisable or OnDestroy hands over is included.
    shutDown_ = true;
    Teardown();
    SaveWriter::FlushAll();
}

void Host::DeliverLog(const std::string& message, LogType type) {
    // A delivery from the queue runs outside LogMessage's own listener guard, so logDepth_ is what
    // stops a receiver that logs from being called again.
    if (logDepth_ > 0 || logReceivers_.empty()) return;
    ++logDepth_;
    std::vector<Handle<Component>> receivers = logReceivers_;
    for (const Handle<Component>& h : receivers) {
        Component* c = h.Get();
        if (c && c->awoken_ && !c->destroyNotified_) {
            c->Guarded("OnLogMessage", [&] { c->OnLogMessage(message, type); });
        }
    }
    std::erase_if(logReceivers_, [](const Handle<Component>& h) { return !h; });
    --logDepth_;
}

}  // namespace engine
