/*
 * Plays an install referrer service for tests. StartConnection counts the call and answers with
 * the set response code through an Answerer, while GetInstallReferrer returns the set details
 * directly, on the caller's thread. The two are independent: details can be read without a
 * connection, whatever code was given.
 */
#pragma once

#include <stdexcept>

#include "platform/InstallReferrer.h"
#include "platform/doubles/Answerer.h"

namespace platform {

// Gives any response code, throws where the client may throw, or never answers (timing Never).
class InstallReferrerDouble final : public InstallReferrerClient {
public:
    explicit InstallReferrerDouble(Executor& completions, const engine::Clock* clock = nullptr)
        : answers_(completions, clock) {}

    Answerer& Answers() { return answers_; }
    void SetResponseCode(int code) { responseCode_ = code; }
    void SetDetails(std::optional<ReferrerDetails> details) { details_ = std::move(details); }
    void SetThrowOnStart(bool throws) { throwOnStart_ = throws; }
    void SetThrowOnGetReferrer(bool throws) { throwOnGet_ = throws; }

    int Connections() const { return connections_; }
    int ReferrerReads() const { return reads_; }

    void StartConnection(std::function<void(int responseCode)> onSetupFinished) override {
        ++connections_;
        // Thrown after the count goes up and before an answer is handed over, so Connections()
        // includes the attempt but onSetupFinished is not called.
        if (throwOnStart_) throw std::runtime_error("install referrer: cannot bind the service");
        answers_.Answer([onSetupFinished = std::move(onSetupFinished), code = responseCode_] {
            onSetupFinished(code);
        });
    }
    std::optional<ReferrerDetails> GetInstallReferrer() override {
        ++reads_;
        if (throwOnGet_) throw std::runtime_error("install referrer: remote exception");
        return details_;
    }

private:
    int responseCode_ = OK;
    // Empty until set, so a read gives nullopt even after an OK answer.
    std::optional<ReferrerDetails> details_;
    bool throwOnStart_ = false;
    bool throwOnGet_ = false;
    int connections_ = 0;
    int reads_ = 0;
    Answerer answers_;
};

}  // namespace platform
