/*
 * Declares a notification service for tests that shows nothing and keeps what was scheduled for
 * the test to read. Initialize answers through the Answerer, so its timing decides when
 * IsInitialized() can turn true; scheduling and cancelling act at once on the caller's thread.
 */
#pragma once

#include <optional>

#include "platform/Notifications.h"
#include "platform/doubles/Answerer.h"

namespace platform {

// Notifications held in memory. Initialisation answers with the set result; scheduling can be
// made to fail.
class NotificationDouble final : public NotificationService {
public:
    explicit NotificationDouble(Executor& completions, const engine::Clock* clock = nullptr)
        : answers_(completions, clock) {}

    Answerer& Answers() { return answers_; }
    void SetInitializeResult(bool ok) { initializeOk_ = ok; }
    void SetScheduleFailure(std::optional<Error> failure) { scheduleFailure_ = std::move(failure); }

    const std::vector<std::int32_t>& CancelledIds() const { return cancelled_; }
    int CancelAllCount() const { return cancelAlls_; }

    void Initialize(std::function<void(bool ok)> onDone) override;
    bool IsInitialized() const override { return initialized_; }
    std::expected<std::int32_t, Error> Schedule(const NotificationRequest& request) override;
    void Cancel(std::int32_t id) override;
    void CancelAll() override;
    std::vector<ScheduledNotification> Pending() const override { return pending_; }

private:
    bool initializeOk_ = true;
    bool initialized_ = false;
    std::optional<Error> scheduleFailure_;
    // Ids count up from 1 and are not reused after a cancel; a refused Schedule uses none up.
    std::int32_t nextId_ = 1;
    std::vector<ScheduledNotification> pending_;
    std::vector<std::int32_t> cancelled_;
    int cancelAlls_ = 0;
    // Declared last so that it is destroyed first: answers write initialized_, which must still
    // exist until the pending ones are dropped.
    Answerer answers_;
};

}  // namespace platform
