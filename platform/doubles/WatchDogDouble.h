#pragma once

#include <optional>
#include <string>

#include "platform/WatchDog.h"

namespace platform {

// Records what the game asks of the watchdog; the test decides when a freeze is reported.
class WatchDogDouble final : public WatchDog {
public:
    struct Created {
        int timeoutMs = 0;
        int checkIntervalMs = 0;
    };
    static constexpr const char* kTestFreezeReport = "test freeze of the main thread";

    void SetReport(std::string report) { report_ = std::move(report); }

    const std::optional<Created>& CreatedWith() const { return created_; }
    bool Started() const { return started_; }
    int Heartbeats() const { return heartbeats_; }
    int ReportsSent() const { return reportsSent_; }
    int GetReportCalls() const { return getReportCalls_; }

    void Create(int timeoutMs, int checkIntervalMs) override {
        created_ = Created{timeoutMs, checkIntervalMs};
    }
    void Start() override { started_ = true; }
    std::string GetReport() override {
        ++getReportCalls_;
        return report_;
    }
    void ReportSent() override {
        ++reportsSent_;
        report_.clear();
    }
    void Heartbeat() override { ++heartbeats_; }
    // Stands for the freeze it would cause: the next GetReport finds one.
    void GenerateANROnMainThreadTEST() override { report_ = kTestFreezeReport; }

private:
    std::optional<Created> created_;
    bool started_ = false;
    int heartbeats_ = 0;
    int reportsSent_ = 0;
    int getReportCalls_ = 0;
    std::string report_;
};

}  // namespace platform
