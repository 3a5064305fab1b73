#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

// A finite-state machine over an enum (or any equality-comparable id). Each state may have
// enter, update and exit actions. A change asked for inside an enter or exit action takes effect
// right after the running change completes.
template <class Id>
class StateMachine {
public:
    using Action = std::function<void()>;

    void AddState(Id id, Action onEnter = {}, Action onUpdate = {}, Action onExit = {}) {
        if (Find(id)) {
            LogError("StateMachine: state added twice");
            return;
        }
        states_.push_back({id, std::move(onEnter), std::move(onUpdate), std::move(onExit)});
    }

    // Exits the current state and enters the new one (also when it is the current state).
    // Returns false for an unknown state.
    bool ChangeState(Id id) {
        if (!Find(id)) {
            LogError("StateMachine: change to an unknown state");
            return false;
        }
        if (changing_) {
            queued_ = id;
            return true;
        }
        changing_ = true;
        std::optional<Id> next = id;
        while (next) {
            Id target = *next;
            queued_.reset();
            if (current_) Run(Find(*current_)->onExit);
            previous_ = current_;
            current_ = target;
            Run(Find(target)->onEnter);
            next = queued_;
        }
        changing_ = false;
        return true;
    }

    // Runs the current state's update action.
    void Update() {
        if (current_) Run(Find(*current_)->onUpdate);
    }

    std::optional<Id> Current() const { return current_; }
    std::optional<Id> Previous() const { return previous_; }
    bool IsIn(Id id) const { return current_ && *current_ == id; }

private:
    struct State {
        Id id;
        Action onEnter;
        Action onUpdate;
        Action onExit;
    };

    State* Find(const Id& id) {
        for (State& s : states_) {
            if (s.id == id) return &s;
        }
        return nullptr;
    }
    static void Run(const Action& action) {
        if (action) InvokeGuarded("state machine action", action);
    }

    std::vector<State> states_;
    std::optional<Id> current_;
    std::optional<Id> previous_;
    std::optional<Id> queued_;
    bool changing_ = false;
};

}  // namespace engine
