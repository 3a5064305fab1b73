/*
 * Plays tweens and sequences, each held in a shared core that handles configure and the manager's
 * list keeps alive. Update advances only roots: AdvanceRoot turns elapsed time into a position,
 * Goto resolves delay and loops, and Play applies a value or walks a sequence's items, calling
 * Goto again for each child. The factories supply a function that reads the start value once and
 * one that writes each step. User callbacks may kill or create tweens in the middle of a step, so
 * a kill of the advancing root is deferred. A killed core never plays again, and its handles
 * ignore changes.
 */
#include "engine/core/Tween.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"

namespace engine {
namespace detail {

// Only a root's elapsed is counted up; a child's position is worked out from its sequence's time
// at each step.
struct TweenCore {
    bool isSequence = false;
    TweenManager* manager = nullptr;

    float delay = 0;
    float duration = 0;  // one loop; for a sequence, the end of its last item
    int loops = 1;
    Ease ease = Ease::Default;
    bool ignoreTimeScale = false;
    bool linearTime = false;
    // An empty handle alone could not tell a lost node from a link that was never set.
    bool hasLink = false;
    Handle<Node> link;
    std::shared_ptr<LifeAnchor> targetLife;
    std::function<void()> onComplete;
    std::function<void()> onKill;

    // capture runs once, in Startup, to read the start value; apply receives the eased progress
    // and writes the result. Sequences leave both empty.
    std::function<void()> capture;
    std::function<void(float)> apply;

    struct Item {
        // Seconds from the start of the sequence's loop; the child's own delay comes on top.
        float at;
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
    };
    std::vector<Item> items;
    // Where Join puts its tween.
    float lastStart = 0;

    int createdFrame = 0;
    bool killed = false;
    bool paused = false;
    bool started = false;
    bool finished = false;
    // finished means the last position was reached; this one means onComplete has had its turn, so
    // that Goto, AdvanceRoot and KillCore do not call it twice.
    bool completedFired = false;
    bool inSequence = false;
    // Set on a root while Goto runs, so that KillCore only records the request: clearing the items
    // at that moment would pull them from under Play.
    bool advancing = false;
    int killRequest = 0;  // asked for during its own advance: 1 kill, 2 kill with completion
    double elapsed = 0;
    int loopIndex = 0;
    float loopPos = -1;  // position in the current loop; -1 before its start
};

struct TweenAccess {
    static Tween Make(std::shared_ptr<TweenCore> core) { return Tween(std::move(core)); }
    static Sequence MakeSequence(std::shared_ptr<TweenCore> core) {
        return Sequence(std::move(core));
    }
};

}  // namespace detail

namespace {

using detail::TweenAccess;
using detail::TweenCore;

// Absorbs rounding at boundaries. Play shifts both ends of a step by it, so a callback still fires
// once: with one at 1.0 and a step ending at 0.999995, it fires in that step and is excluded from
// the next, which begins at 0.999995.
constexpr float kEps = 1e-5f;
// Loops replayed with their callbacks when one frame spans several; the rest are skipped.
constexpr int kMaxLoopsReplayed = 64;

// A tween with no anchor counts as having a live target.
bool TargetAlive(const TweenCore& c) {
    return !c.targetLife || c.targetLife->alive;
}

// Negative for an endless tween, so callers must check loops before using it as a time. The delay
// counts once, not per loop: delay 1, duration 2 and 3 loops give 7.
float Total(const TweenCore& c) {
    return c.loops < 0 ? -1.0f : c.delay + c.duration * c.loops;
}

void Call(std::function<void()>& fn, const char* what) {
    if (fn) InvokeGuarded(what, fn);
}

// Runs at the first step past the delay rather than at creation, so a tween appended after another
// one on the same property starts from where that one left it.
void Startup(TweenCore& c) {
    if (c.started) return;
    c.started = true;
    if (c.capture && TargetAlive(c)) InvokeGuarded("tween start", c.capture);
}

void ApplyTweener(TweenCore& c, float pos) {
    if (!c.apply || !TargetAlive(c)) return;
    // A zero duration would divide by zero; it goes straight to the end value instead.
    float t = c.duration > 0 ? std::clamp(pos / c.duration, 0.0f, 1.0f) : 1.0f;
    // Default is resolved at each step, so a change of the manager's default ease also reaches
    // tweens already running.
    Ease ease = c.ease == Ease::Default ? c.manager->DefaultEase() : c.ease;
    float e = c.linearTime ? t : Evaluate(ease, t);
    InvokeGuarded("tween step", [&] { c.apply(e); });
}

void Rewind(TweenCore& c);

// Goes backwards so that the child added first writes last. With x moved 0 to 5 and then 5 to 10,
// x ends up at 0, not 5.
void RewindChildren(TweenCore& c) {
    for (auto it = c.items.rbegin(); it != c.items.rend(); ++it) {
        if (it->tween && !it->tween->killed) Rewind(*it->tween);
    }
}

// Back to the state before its first step, start values applied, so a loop can replay it.
void Rewind(TweenCore& c) {
    // A tween that never started has nothing to undo. started stays set below, so a replay reuses
    // the start value captured the first time.
    if (!c.started) return;
    if (c.isSequence) {
        RewindChildren(c);
    } else {
        ApplyTweener(c, 0);
    }
    c.loopIndex = 0;
    c.loopPos = -1;
    c.finished = false;
    c.completedFired = false;
}

// Checked after each callback a step makes, since those may ask for the root's end.
bool Aborted(const TweenCore& root) {
    return root.killed || root.killRequest != 0;
}

bool Goto(TweenCore& c, double t, bool callbacks, TweenCore& root);

// Plays one loop's stretch (from, to]; false when the root was killed on the way.
bool Play(TweenCore& c, float from, float to, bool callbacks, TweenCore& root) {
    if (!c.isSequence) {
        // A step that does not move writes nothing, except the first one of a loop.
        if (from < 0 || to != from) ApplyTweener(c, to);
        return true;
    }
    // Items run in the order they were added, not by time: when two children write the same
    // property in one step, the one added later wins.
    for (std::size_t i = 0; i < c.items.size(); ++i) {
        TweenCore::Item& item = c.items[i];
        if (item.callback) {
            // from is -1 at a loop's start, so a callback at 0 fires too.
            if (callbacks && item.at > from + kEps && item.at <= to + kEps) {
                Call(item.callback, "sequence callback");
                if (Aborted(root)) return false;
            }
            continue;
        }
        TweenCore& child = *item.tween;
        if (child.killed) continue;
        // A child at 1 lasting 2 ends at 3. A step from 2.9 to 3.5 still reaches it, with its time
        // held to 2, so it lands exactly on its end.
        float end = item.at + Total(child);
        if (to + kEps < item.at) continue;
        // A child that ended by the previous position has had its final step. At a loop's start
        // from is -1, which lets even zero-length children through.
        if (from >= 0 && from >= end - kEps) continue;
        if (!Goto(child, std::min(to - item.at, end - item.at), callbacks, root)) return false;
    }
    return true;
}

// Moves a tween to time t since its own start (delay included), loops and all.
bool Goto(TweenCore& c, double t, bool callbacks, TweenCore& root) {
    if (t + kEps < c.delay) return true;
    Startup(c);
    double local = std::max(0.0, t - c.delay);
    float length = c.duration;
    int index;
    float pos;
    bool atEnd = false;
    // Must come before the division by length below. A zero-length sequence with 3 loops goes to
    // index 2 at once, and the replay code below then fires its callbacks three times.
    if (length <= 0) {
        index = c.loops < 0 ? 0 : std::max(0, c.loops - 1);
        pos = 0;
        atEnd = true;
    } else if (c.loops >= 0 && local + kEps >= static_cast<double>(length) * c.loops) {
        index = std::max(0, c.loops - 1);
        pos = length;
        atEnd = true;
    } else {
        // The tolerance can round up into the next loop: with length 2 and local 1.999995 the
        // index is 1, and the position would be slightly negative without the max.
        index = static_cast<int>(std::floor((local + kEps) / length));
        pos = static_cast<float>(std::max(0.0, local - static_cast<double>(index) * length));
    }

    // Finishes the current loop, replays the whole loops in between, then opens the new one. With
    // length 1, going from 0.5 to 3.2 plays 0.5 to 1, two full loops, and then 0 to 0.2 of loop 3.
    if (index != c.loopIndex) {
        if (!Play(c, c.loopPos, length, callbacks, root)) return false;
        int skipped = index - c.loopIndex - 1;
        // Without callbacks the loops in between are not played at all. Past the cap they are
        // dropped, but the index still jumps to the right loop.
        int replay = callbacks ? std::min(skipped, kMaxLoopsReplayed) : 0;
        for (int r = 0; r < replay; ++r) {
            RewindChildren(c);
            if (!Play(c, -1, length, callbacks, root)) return false;
        }
        RewindChildren(c);
        c.loopIndex = index;
        c.loopPos = -1;
    }
    if (!Play(c, c.loopPos, pos, callbacks, root)) return false;
    c.loopPos = pos;
    if (atEnd && !c.finished) {
        c.finished = true;
        // A root's completion is left to AdvanceRoot and KillCore, which go on to end it; a child
        // completes here, in the middle of its sequence's step.
        if (&c != &root && callbacks && !c.completedFired) {
            c.completedFired = true;
            Call(c.onComplete, "tween completion");
            if (Aborted(root)) return false;
        }
    }
    return true;
}

// Handles may outlive the tween, so its captures are dropped now rather than with the core. This
// also breaks the cycle made by a callback that holds a handle to its own tween.
void ReleaseCallbacks(TweenCore& c) {
    c.onComplete = nullptr;
    c.capture = nullptr;
    c.apply = nullptr;
    for (auto& item : c.items) {
        if (item.tween) ReleaseCallbacks(*item.tween);
    }
    c.items.clear();
}

void KillCore(TweenCore& c, bool complete) {
    if (c.killed) return;
    if (c.advancing) {
        // If several kills arrive in one step, the one with completion wins.
        c.killRequest = std::max(c.killRequest, complete ? 2 : 1);
        return;
    }
    if (complete && !c.completedFired) {
        // Gives an endless tween an end, that of its current loop: killed in loop index 4, it gets
        // 5 loops and Total becomes finite.
        if (c.loops < 0) c.loops = c.loopIndex + 1;
        c.advancing = true;
        // Jumps to the end values with callbacks off, so sequence callbacks and children's
        // completions are skipped; only this tween's own onComplete is called below.
        Goto(c, Total(c), false, c);
        c.advancing = false;
        c.killRequest = 0;
        c.completedFired = true;
        // Moved out first, because the callback may kill this tween again, which would clear the
        // function while it runs. completedFired is already set, so that nested kill goes straight
        // to the ending below.
        auto done = std::move(c.onComplete);
        c.onComplete = nullptr;
        Call(done, "tween completion");
        if (c.killed) return;
    }
    // Marked and emptied before onKill runs, so the callback sees an inactive tween and a further
    // kill from it does nothing.
    c.killed = true;
    auto onKill = std::move(c.onKill);
    c.onKill = nullptr;
    ReleaseCallbacks(c);
    Call(onKill, "tween kill");
}

void AdvanceRoot(TweenCore& c) {
    bool forever = c.loops < 0;
    double total = Total(c);
    // Held to the total so that a late frame lands on the end: elapsed 2.03 of 2 plays to 2. An
    // endless tween has no total to hold to.
    double t = forever ? c.elapsed : std::min(c.elapsed, total);
    c.advancing = true;
    Goto(c, t, true, c);
    c.advancing = false;
    // Now that no step is on the stack, the kill asked for during it can be carried out.
    if (c.killRequest) {
        bool complete = c.killRequest == 2;
        c.killRequest = 0;
        KillCore(c, complete);
        return;
    }
    if (c.killed || forever || c.elapsed + kEps < total) return;
    c.completedFired = true;
    auto done = std::move(c.onComplete);
    c.onComplete = nullptr;
    Call(done, "tween completion");
    // A normal end passes through the kill too, so onKill follows onComplete.
    KillCore(c, false);
}

std::shared_ptr<TweenCore> NewCore(bool sequence) {
    Host* host = Host::Current();
    if (!host) {
        LogError("a tween was created with no host running; it will not play");
        // Returned already killed, so handles stay usable: setters and sequence edits ignore it
        // and Adopt refuses it.
        auto inert = std::make_shared<TweenCore>();
        inert->killed = true;
        return inert;
    }
    return host->Tweens().Create(sequence);
}

// The default for life may stand only on this declaration; repeating it on the definition would
// not compile.
template <class T, class Lerp>
Tween MakeTo(std::function<T()> getter, std::function<void(T)> setter, T end, float duration,
             Lerp lerp, std::shared_ptr<detail::LifeAnchor> life = {});

}  // namespace

// --- Tween --------------------------------------------------------------------------------

bool Tween::IsActive() const {
    return core_ && !core_->killed;
}
bool Tween::IsPlaying() const {
    return IsActive() && !core_->paused;
}
bool Tween::IsComplete() const {
    return core_ && (core_->completedFired || core_->finished);
}

Tween& Tween::SetEase(Ease ease) {
    if (IsActive()) core_->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Each step subtracts the delay from the time, so a change after the start would make the
    // position jump.
    if (IsActive() && !core_->started) core_->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops) {
    if (!IsActive()) return *this;
    if (loops < 0 && core_->inSequence) {
        LogError("SetLoops: a tween inside a sequence cannot loop forever");
        return *this;
    }
    // Any negative count becomes -1, and 0 becomes 1.
    core_->loops = loops < 0 ? -1 : std::max(1, loops);
    return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool ignore) {
    if (IsActive()) core_->ignoreTimeScale = ignore;
    return *this;
}

Tween& Tween::SetLink(Node& node) {
    if (IsActive()) {
        core_->hasLink = true;
        core_->link = Handle<Node>(&node);
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (IsActive()) core_->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (IsActive()) core_->onKill = std::move(callback);
    return *this;
}

void Tween::Pause() {
    // Only Update acts on this flag, and only for roots; a child keeps following its sequence.
    if (IsActive()) core_->paused = true;
}

void Tween::Play() {
    if (IsActive()) core_->paused = false;
}

void Tween::Kill(bool complete) {
    if (!IsActive()) return;
    // The callbacks may reset or reassign this very handle, so the core needs a reference of its
    // own until KillCore returns.
    std::shared_ptr<TweenCore> keep = core_;
    KillCore(*keep, complete);
}

float Tween::Duration() const {
    return core_ ? core_->duration : 0;
}
float Tween::TotalDuration() const {
    return core_ ? Total(*core_) : 0;
}

// --- Sequence -----------------------------------------------------------------------------

namespace {
bool CanEdit(const std::shared_ptr<TweenCore>& seq) {
    if (!seq || seq->killed) return false;
    // Play holds a reference into the item list while callbacks run, and loop positions depend on
    // the duration, so neither may change after the start.
    if (seq->started) {
        LogError("a sequence cannot change once it has started");
        return false;
    }
    return true;
}

bool Adopt(const std::shared_ptr<TweenCore>& seq, const std::shared_ptr<TweenCore>& child) {
    if (!child || child->killed || child == seq) return false;
    if (child->inSequence || child->started) {
        LogError("a tween can join one sequence only, before it starts");
        return false;
    }
    // Total would be -1 here, which would put the child's end before its start in Place.
    if (child->loops < 0) {
        LogError("a tween that loops forever cannot join a sequence; it plays once");
        child->loops = 1;
    }
    // From now on the manager skips this core and drops it at its next Update; the sequence's item
    // keeps it alive.
    child->inSequence = true;
    return true;
}

void Place(TweenCore& seq, float at, std::shared_ptr<TweenCore> child) {
    // Read before child is moved from. Appending 1 s and then 2 s gives starts 0 and 1 and
    // duration 3; joining a 3 s tween with delay 0.5 starts it at 1 too and extends the duration
    // to 4.5.
    float end = at + Total(*child);
    seq.items.push_back({at, std::move(child), nullptr});
    seq.lastStart = at;
    seq.duration = std::max(seq.duration, end);
}
}  // namespace

Sequence& Sequence::Append(Tween tween) {
    if (CanEdit(core_) && Adopt(core_, tween.core_)) Place(*core_, core_->duration, tween.core_);
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    if (CanEdit(core_) && Adopt(core_, tween.core_)) Place(*core_, core_->lastStart, tween.core_);
    return *this;
}

Sequence& Sequence::Insert(float atTime, Tween tween) {
    if (CanEdit(core_) && Adopt(core_, tween.core_)) {
        Place(*core_, std::max(0.0f, atTime), tween.core_);
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (CanEdit(core_)) {
        // A tween joined after an interval starts together with the interval, not after it.
        core_->lastStart = core_->duration;
        core_->duration += std::max(0.0f, seconds);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (CanEdit(core_)) {
        // Takes no time: the next Append, or a Join, starts at the same moment.
        core_->items.push_back({core_->duration, nullptr, std::move(callback)});
        core_->lastStart = core_->duration;
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
    if (CanEdit(core_)) {
        atTime = std::max(0.0f, atTime);
        core_->items.push_back({atTime, nullptr, std::move(callback)});
        core_->lastStart = atTime;
        // A callback placed past the end extends the sequence; otherwise the playhead would never
        // reach it.
        core_->duration = std::max(core_->duration, atTime);
    }
    return *this;
}

// --- TweenManager -------------------------------------------------------------------------

TweenManager::TweenManager(const Time& time) : time_(time) {}

TweenManager::~TweenManager() {
    Clear();
}

// The list holds its own reference, so a tween plays on when the caller drops the handle.
std::shared_ptr<detail::TweenCore> TweenManager::Create(bool sequence) {
    auto core = std::make_shared<TweenCore>();
    core->isSequence = sequence;
    core->manager = this;
    core->createdFrame = time_.FrameCount();
    tweens_.push_back(core);
    return core;
}

void TweenManager::Update() {
    const int frame = time_.FrameCount();
    // Callbacks may append tweens during the loop; with the count fixed, those wait for the next
    // Update.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy, not a reference, since an append may reallocate the list.
        std::shared_ptr<TweenCore> core = tweens_[i];
        if (core->killed || core->inSequence) continue;
        // A lost target or link ends the tween without onComplete, but onKill still runs.
        if (!TargetAlive(*core) || (core->hasLink && !core->link)) {
            KillCore(*core, false);
            continue;
        }
        // A tween made this frame first moves in the next one, so it is not charged for time
        // before it existed.
        if (core->paused || core->createdFrame >= frame) continue;
        core->elapsed += core->ignoreTimeScale ? time_.UnscaledDeltaTime() : time_.DeltaTime();
        AdvanceRoot(*core);
    }
    std::erase_if(tweens_, [](const auto& c) { return c->killed || c->inSequence; });
}

void TweenManager::KillOrphans() {
    // onKill may create tweens and so change tweens_, hence the loop over a copy.
    std::vector<std::shared_ptr<TweenCore>> snapshot = tweens_;
    for (auto& core : snapshot) {
        if (core->killed || core->inSequence) continue;
        if (!TargetAlive(*core) || (core->hasLink && !core->link)) KillCore(*core, false);
    }
}

int TweenManager::KillAll(bool complete) {
    std::vector<std::shared_ptr<TweenCore>> snapshot = tweens_;
    int killed = 0;
    for (auto& core : snapshot) {
        if (core->killed || core->inSequence) continue;
        // Called from a tween's own step, this only leaves a request on the advancing root, which
        // is counted all the same.
        KillCore(*core, complete);
        ++killed;
    }
    return killed;
}

void TweenManager::Clear() {
    // Emptied first, so that anything run while captures are destroyed finds a list that no longer
    // holds these tweens. Neither onComplete nor onKill is called.
    std::vector<std::shared_ptr<TweenCore>> dropped;
    dropped.swap(tweens_);
    for (auto& core : dropped) {
        core->killed = true;
        core->onKill = nullptr;
        ReleaseCallbacks(*core);
    }
}

// Filters by flag because killed and adopted cores stay listed until Update erases them.
int TweenManager::ActiveCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& c) {
        return !c->killed && !c->inSequence;
    }));
}

// --- Factories ----------------------------------------------------------------------------

Sequence NewSequence() {
    return TweenAccess::MakeSequence(NewCore(true));
}

Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
    // The callback sits at the end of an interval, so Kill(true) does not call it: completing by a
    // kill skips sequence callbacks. A delay of 0 or less fires at the first step.
    Sequence seq = NewSequence();
    seq.AppendInterval(delay).AppendCallback(std::move(callback));
    seq.SetIgnoreTimeScale(ignoreTimeScale);
    return seq;
}

namespace {
template <class T, class Lerp>
Tween MakeTo(std::function<T()> getter, std::function<void(T)> setter, T end, float duration,
             Lerp lerp, std::shared_ptr<detail::LifeAnchor> life) {
    std::shared_ptr<TweenCore> core = NewCore(false);
    core->duration = std::max(0.0f, duration);
    core->targetLife = std::move(life);
    // Shared by both functions: capture fills it at the first step and apply reads it from then
    // on.
    auto start = std::make_shared<T>();
    core->capture = [getter = std::move(getter), start] { *start = getter(); };
    core->apply = [setter = std::move(setter), start, end, lerp](float e) {
        setter(lerp(*start, end, e));
    };
    return TweenAccess::Make(core);
}

float LerpF(float a, float b, float t) {
    // Not clamped: a t outside 0 to 1 goes past the ends.
    return a + (b - a) * t;
}

// A node's getter/setter pair that does nothing once the node is gone.
template <class T, class Get, class Set>
Tween NodeTo(Node& node, Get get, Set set, T end, float duration) {
    // The anchor passed below stops the steps once the node is gone; the handle guards the
    // accessors themselves, which then return T{} or write nothing.
    Handle<Node> h(&node);
    std::function<T()> getter = [h, get]() -> T { return h ? get(*h.Get()) : T{}; };
    std::function<void(T)> setter = [h, set](T v) {
        if (Node* n = h.Get()) set(*n, v);
    };
    // float has no Lerp member, so naming T::Lerp for it would not compile; the branch has to be
    // chosen at compile time.
    if constexpr (std::is_same_v<T, float>) {
        return MakeTo<T>(getter, setter, end, duration, LerpF, node.Anchor());
    } else {
        return MakeTo<T>(getter, setter, end, duration, T::Lerp, node.Anchor());
    }
}

// Widgets that are components are checked for life; plain implementations are not.
template <class T>
std::shared_ptr<detail::LifeAnchor> LifeOf(const T* target) {
    const Object* object = dynamic_cast<const Object*>(target);
    return object ? object->Anchor() : nullptr;
}
}  // namespace

// No anchor is passed by the four To overloads, so whatever the getter and setter refer to must
// last until the tween ends.
Tween To(std::function<float()> getter, std::function<void(float)> setter, float end,
         float duration) {
    return MakeTo<float>(std::move(getter), std::move(setter), end, duration, LerpF);
}
Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
         float duration) {
    return MakeTo<Vector2>(std::move(getter), std::move(setter), end, duration, Vector2::Lerp);
}
Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
         float duration) {
    return MakeTo<Vector3>(std::move(getter), std::move(setter), end, duration, Vector3::Lerp);
}
Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
         float duration) {
    return MakeTo<Color>(std::move(getter), std::move(setter), end, duration, Color::Lerp);
}

Tween DoValue(float from, float to, float duration, std::function<void(float)> onValue) {
    // The start is fixed by the caller, so nothing is read from a target.
    return MakeTo<float>([from] { return from; }, std::move(onValue), to, duration, LerpF);
}

Tween DoValue(int from, int to, float duration, std::function<void(int)> onValue) {
    auto setter = [onValue = std::move(onValue)](float v) {
        // Rounds to the nearest, so counting 0 to 10 shows 10 from 9.5 on. It is called at each
        // step, even when the integer has not changed. Values pass through float, which is exact
        // for integers up to 16777216.
        if (onValue) onValue(static_cast<int>(std::lround(v)));
    };
    return MakeTo<float>([from] { return static_cast<float>(from); }, setter,
                         static_cast<float>(to), duration, LerpF);
}

Tween DoScale(Node& node, float end, float duration) {
    return DoScale(node, Vector3{end, end, end}, duration);
}
Tween DoScale(Node& node, Vector3 end, float duration) {
    return NodeTo<Vector3>(
        node, [](Node& n) { return n.Rect().localScale; },
        [](Node& n, Vector3 v) { n.Rect().localScale = v; }, end, duration);
}
// Writes one component only, so it can run beside DoScaleY on the same node.
Tween DoScaleX(Node& node, float end, float duration) {
    return NodeTo<float>(
        node, [](Node& n) { return n.Rect().localScale.x; },
        [](Node& n, float v) { n.Rect().localScale.x = v; }, end, duration);
}
Tween DoScaleY(Node& node, float end, float duration) {
    return NodeTo<float>(
        node, [](Node& n) { return n.Rect().localScale.y; },
        [](Node& n, float v) { n.Rect().localScale.y = v; }, end, duration);
}
Tween DoLocalMove(Node& node, Vector3 end, float duration) {
    return NodeTo<Vector3>(
        node, [](Node& n) { return n.Rect().LocalPosition(); },
        [](Node& n, Vector3 v) { n.Rect().SetLocalPosition(v); }, end, duration);
}
Tween DoLocalMoveX(Node& node, float end, float duration) {
    return NodeTo<float>(
        node, [](Node& n) { return n.Rect().LocalPosition().x; },
        [](Node& n, float v) {
            // Read again at each step, so y and z keep what others, such as a DoLocalMoveY, wrote
            // in the meantime.
            Vector3 p = n.Rect().LocalPosition();
            p.x = v;
            n.Rect().SetLocalPosition(p);
        },
        end, duration);
}
Tween DoLocalMoveY(Node& node, float end, float duration) {
    return NodeTo<float>(
        node, [](Node& n) { return n.Rect().LocalPosition().y; },
        [](Node& n, float v) {
            Vector3 p = n.Rect().LocalPosition();
            p.y = v;
            n.Rect().SetLocalPosition(p);
        },
        end, duration);
}
Tween DoMove(Node& node, Vector3 endWorld, float duration) {
    return NodeTo<Vector3>(
        node, [](Node& n) { return n.Rect().Position(); },
        [](Node& n, Vector3 v) { n.Rect().SetPosition(v); }, endWorld, duration);
}
Tween DoMoveX(Node& node, float endWorldX, float duration) {
    return NodeTo<float>(
        node, [](Node& n) { return n.Rect().Position().x; },
        [](Node& n, float v) {
            // The start x was captured in world space; only the other two axes are taken afresh
            // here.
            Vector3 p = n.Rect().Position();
            p.x = v;
            n.Rect().SetPosition(p);
        },
        endWorldX, duration);
}
Tween DoMoveY(Node& node, float endWorldY, float duration) {
    return NodeTo<float>(
        node, [](Node& n) { return n.Rect().Position().y; },
        [](Node& n, float v) {
            Vector3 p = n.Rect().Position();
            p.y = v;
            n.Rect().SetPosition(p);
        },
        endWorldY, duration);
}
Tween DoAnchorPos(Node& node, Vector2 end, float duration) {
    return NodeTo<Vector2>(
        node, [](Node& n) { return n.Rect().anchoredPosition; },
        [](Node& n, Vector2 v) { n.Rect().anchoredPosition = v; }, end, duration);
}
Tween DoSizeDelta(Node& node, Vector2 end, float duration) {
    return NodeTo<Vector2>(
        node, [](Node& n) { return n.Rect().sizeDelta; },
        [](Node& n, Vector2 v) { n.Rect().sizeDelta = v; }, end, duration);
}

Tween DoLocalRotate(Node& node, Vector3 endEuler, float duration, RotateMode mode) {
    std::shared_ptr<TweenCore> core = NewCore(false);
    core->duration = std::max(0.0f, duration);
    core->targetLife = node.Anchor();
    Handle<Node> h(&node);
    auto range = std::make_shared<std::pair<Vector3, Vector3>>();
    // The end depends on the start angle, which is known only at the first step, so both are
    // worked out here instead of through MakeTo.
    core->capture = [h, range, endEuler, mode] {
        if (!h) return;
        Vector3 start = h->Rect().localEulerAngles;
        Vector3 end = endEuler;
        if (mode == RotateMode::Fast) {
            auto shortest = [](float from, float to) {
                // Leaves a turn above -180 and up to 180 degrees. From 350 to 10 the difference is
                // -340, which becomes 20, so the tween ends at 370 rather than turning back. From
                // 0 to 360 it does not move at all; the other modes take the end angles as given.
                float d = std::fmod(to - from, 360.0f);
                if (d > 180) d -= 360;
                if (d <= -180) d += 360;
                return from + d;
            };
            end = {shortest(start.x, end.x), shortest(start.y, end.y), shortest(start.z, end.z)};
        }
        *range = {start, end};
    };
    core->apply = [h, range](float e) {
        if (Node* n = h.Get())
            n->Rect().localEulerAngles = Vector3::Lerp(range->first, range->second, e);
    };
    return TweenAccess::Make(core);
}

namespace {
enum class ShakeKind { Position, Rotation, Scale };

Tween MakeShake(Node& node, ShakeKind kind, float duration, Vector3 strength, int vibrato,
                float randomness, bool fadeOut) {
    std::shared_ptr<TweenCore> core = NewCore(false);
    core->duration = std::max(0.0f, duration);
    core->targetLife = node.Anchor();
    // Time runs evenly through the table of offsets, so SetEase has no effect on a shake.
    core->linearTime = true;
    // vibrato counts swings per second: 0.5 s at 10 gives 5 steps. At least 2 are needed for one
    // offset between the two ends.
    int steps = std::max(2, static_cast<int>(std::lround(duration * static_cast<float>(vibrato))));
    // The loop below fills entries 1 to steps - 1; the first and last keep Vector3's default. The
    // table is made once, so each loop of the tween repeats the same shake.
    auto offsets = std::make_shared<std::vector<Vector3>>(steps + 1);
    Random& random = node.GetHost().Rand();
    float angle = random.Range(0.0f, 360.0f);
    for (int i = 1; i < steps; ++i) {
        // With 5 steps the fade gives 0.8, 0.6, 0.4 and 0.2.
        float amplitude = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(steps) : 1.0f;
        // Half a turn sends each swing to the opposite side; randomness bends it by at most that
        // many degrees either way, and with 0 the swings stay on one line.
        angle += 180.0f + random.Range(-randomness, randomness);
        float cs = std::cos(angle * kDegToRad), sn = std::sin(angle * kDegToRad);
        (*offsets)[i] = {strength.x * amplitude * cs, strength.y * amplitude * sn,
                         strength.z * amplitude * cs};
    }
    Handle<Node> h(&node);
    auto get = [kind](Node& n) {
        switch (kind) {
            case ShakeKind::Position:
                return n.Rect().LocalPosition();
            case ShakeKind::Rotation:
                return n.Rect().localEulerAngles;
            case ShakeKind::Scale:
                break;
        }
        return n.Rect().localScale;
    };
    auto set = [kind](Node& n, Vector3 v) {
        switch (kind) {
            case ShakeKind::Position:
                n.Rect().SetLocalPosition(v);
                return;
            case ShakeKind::Rotation:
                n.Rect().localEulerAngles = v;
                return;
            case ShakeKind::Scale:
                n.Rect().localScale = v;
                return;
        }
    };
    auto start = std::make_shared<Vector3>();
    // The rest value is taken at the first step, and every later step writes it plus an offset,
    // replacing what others wrote to the property meanwhile.
    core->capture = [h, start, get] {
        if (Node* n = h.Get()) *start = get(*n);
    };
    core->apply = [h, start, set, offsets, steps](float t) {
        Node* n = h.Get();
        if (!n) return;
        float f = t * static_cast<float>(steps);
        // At t = 0.5 with 5 steps f is 2.5, halfway between offsets 2 and 3. At t = 1 the min
        // keeps i at 4, so i + 1 stays inside the table and the blend reaches the last entry.
        int i = std::min(steps - 1, static_cast<int>(f));
        Vector3 offset = Vector3::Lerp((*offsets)[i], (*offsets)[i + 1], f - static_cast<float>(i));
        set(*n, *start + offset);
    };
    return TweenAccess::Make(core);
}
}  // namespace

Tween DoShakePosition(Node& node, float duration, Vector3 strength, int vibrato, float randomness,
                      bool fadeOut) {
    return MakeShake(node, ShakeKind::Position, duration, strength, vibrato, randomness, fadeOut);
}
Tween DoShakeRotation(Node& node, float duration, Vector3 strength, int vibrato, float randomness,
                      bool fadeOut) {
    return MakeShake(node, ShakeKind::Rotation, duration, strength, vibrato, randomness, fadeOut);
}
Tween DoShakeScale(Node& node, float duration, Vector3 strength, int vibrato, float randomness,
                   bool fadeOut) {
    return MakeShake(node, ShakeKind::Scale, duration, strength, vibrato, randomness, fadeOut);
}

Tween DoColor(ColorTarget& target, Color end, float duration) {
    // LifeOf finds an anchor only for targets that are Objects; any other target must outlive the
    // tween, since the raw pointer is used at each step.
    ColorTarget* t = &target;
    auto life = LifeOf(t);
    return MakeTo<Color>([t] { return t->GetColor(); }, [t](Color c) { t->SetColor(c); }, end,
                         duration, Color::Lerp, life);
}

Tween DoFade(ColorTarget& target, float endAlpha, float duration) {
    ColorTarget* t = &target;
    auto life = LifeOf(t);
    return MakeTo<float>([t] { return t->GetColor().a; },
                         [t](float a) {
                             // Only alpha is tweened; the rest of the colour is read afresh, so a
                             // change made to it during the fade stays.
                             Color c = t->GetColor();
                             c.a = a;
                             t->SetColor(c);
                         },
                         endAlpha, duration, LerpF, life);
}

Tween DoFade(AlphaTarget& target, float endAlpha, float duration) {
    AlphaTarget* t = &target;
    auto life = LifeOf(t);
    return MakeTo<float>([t] { return t->GetAlpha(); }, [t](float a) { t->SetAlpha(a); }, endAlpha,
                         duration, LerpF, life);
}

Tween DoFillAmount(FillTarget& target, float end, float duration) {
    FillTarget* t = &target;
    auto life = LifeOf(t);
    return MakeTo<float>([t] { return t->GetFillAmount(); }, [t](float v) { t->SetFillAmount(v); },
                         end, duration, LerpF, life);
}

}  // namespace engine
