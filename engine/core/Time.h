#pragma once

#include <chrono>

namespace engine {

// Monotonic seconds. Real in the window, manual in tests and headless runs.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() const = 0;
};

class RealClock final : public Clock {
public:
    RealClock() : start_(std::chrono::steady_clock::now()) {}
    double Now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

private:
    std::chrono::steady_clock::time_point start_;
};

class ManualClock final : public Clock {
public:
    double Now() const override { return now_; }
    void Advance(double seconds) {
        if (seconds > 0) now_ += seconds;
    }
    void Set(double seconds) {
        if (seconds > now_) now_ = seconds;
    }

private:
    double now_ = 0;
};

// Frame time as components see it. The host advances it once at the start of every frame.
class Time {
public:
    // Longest unscaled step the first frame after a pause may take, so real-time timers do not
    // jump by the time the app spent in the background.
    static constexpr double kResumeDeltaCap = 0.15;

    explicit Time(const Clock& clock);

    float DeltaTime() const { return deltaTime_; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    // Seconds of game time (scaled) and of real time (unscaled) since the host started, summed
    // from the deltas.
    double ScaledTime() const { return scaledTime_; }
    double UnscaledTime() const { return unscaledTime_; }
    // The clock itself, uncapped.
    double RealtimeSinceStartup() const;
    int FrameCount() const { return frameCount_; }

    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

    // Frames per second the window loop aims at; 0 or less means as fast as possible.
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // Called by the host.
    void BeginFrame();
    void NoteResumed() { capNextDelta_ = true; }

private:
    const Clock& clock_;
    double startedAt_;
    double lastClock_;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    double scaledTime_ = 0;
    double unscaledTime_ = 0;
    int frameCount_ = 0;
    float timeScale_ = 1;
    int targetFrameRate_ = -1;
    bool capNextDelta_ = false;
};

}  // namespace engine
