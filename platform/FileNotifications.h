#pragma once

#include <filesystem>
#include <memory>

#include "engine/storage/SaveWriter.h"
#include "platform/Executor.h"
#include "platform/Notifications.h"

namespace platform {

// Desktop notifications: nothing pops up; pending entries are kept in "notifications.json" in
// the data folder (outside "Data/", so deleting the account keeps them, as the phone would) and
// every change is logged. The file is rewritten whole after each change, by the data folder's
// writer thread. A damaged file is logged and read as empty. Main thread only.
class FileNotifications final : public NotificationService {
public:
    static constexpr const char* kFileName = "notifications.json";

    FileNotifications(const std::filesystem::path& dataFolder, Executor& completions);

    // Reads the file; the answer is posted, so it arrives in a later frame.
    void Initialize(std::function<void(bool ok)> onDone) override;
    bool IsInitialized() const override { return initialized_; }
    std::expected<std::int32_t, Error> Schedule(const NotificationRequest& request) override;
    void Cancel(std::int32_t id) override;
    void CancelAll() override;
    std::vector<ScheduledNotification> Pending() const override { return pending_; }

    const std::filesystem::path& FilePath() const { return path_; }

private:
    void Load();
    std::expected<void, Error> Save() const;

    Executor& completions_;
    std::filesystem::path path_;
    std::shared_ptr<engine::SaveWriter> writer_;
    bool initialized_ = false;
    std::int32_t nextId_ = 1;
    std::vector<ScheduledNotification> pending_;
};

}  // namespace platform
