#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "game/frame/events/LumoEventBus.h"

namespace quillo::test {

// A host on the manual clock and a clean bus. Frames are counted from 1; Frame() is the number
// of the frame running now, or of the last one run.
class FrameCoreTest : public ::testing::Test {
protected:
    FrameCoreTest() { LumoEventBus::Instance().ClearAll(); }
    ~FrameCoreTest() override { LumoEventBus::Instance().ClearAll(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) host.Step(kDelta);
    }
    int Frame() { return host.GetTime().FrameCount(); }
    engine::FramePhase Phase() { return host.CurrentPhase(); }

    static constexpr double kDelta = 1.0 / 60;
    engine::Host host;
};

// A component whose Start and Update run the given functions.
class Probe final : public engine::Component {
public:
    std::function<void()> onStart;
    std::function<void()> onUpdate;

protected:
    void Start() override {
        if (onStart) onStart();
    }
    void Update() override {
        if (onUpdate) onUpdate();
    }
};

// Collects the engine log lines of one type while it lives.
class LogCapture {
public:
    explicit LogCapture(engine::LogType type) {
        id_ = engine::AddLogListener([this, type](const std::string& message, engine::LogType t) {
            if (t == type) lines.push_back(message);
        });
    }
    ~LogCapture() { engine::RemoveLogListener(id_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool Contains(const std::string& part) const {
        for (const auto& line : lines) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    std::vector<std::string> lines;

private:
    engine::LogListenerId id_ = 0;
};

}  // namespace quillo::test
