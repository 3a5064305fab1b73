/*
 * Provides a shared log of lifecycle calls and a component that writes to it, so tests can compare
 * both the order and the number of calls.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine::test {

// Records lifecycle calls as "name.Call" lines.
struct Trace {
    std::vector<std::string> lines;
    void Add(std::string line) { lines.push_back(std::move(line)); }
    int Count(const std::string& line) const {
        int n = 0;
        // The comparison adds 1 for an equal line and 0 otherwise.
        for (const auto& l : lines) n += l == line;
        return n;
    }
    int IndexOf(const std::string& line) const {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i] == line) return static_cast<int>(i);
        }
        // A missing line sorts before any real index, so an order check on its own can pass
        // without it; pair it with a count.
        return -1;
    }
};

class Traced : public Component {
public:
    Traced(Trace& trace, std::string name) : trace_(trace), name_(std::move(name)) {}

protected:
    void Awake() override { trace_.Add(name_ + ".Awake"); }
    void OnEnable() override { trace_.Add(name_ + ".OnEnable"); }
    void OnDisable() override { trace_.Add(name_ + ".OnDisable"); }
    void Start() override { trace_.Add(name_ + ".Start"); }
    void Update() override { trace_.Add(name_ + ".Update"); }
    void LateUpdate() override { trace_.Add(name_ + ".LateUpdate"); }
    void OnDestroy() override { trace_.Add(name_ + ".OnDestroy"); }

    // Held by reference and written to as late as OnDestroy, so the log must outlive the
    // component.
    Trace& trace_;
    std::string name_;
};

}  // namespace engine::test
