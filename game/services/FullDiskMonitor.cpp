/*
 * Filters the engine's log messages down to exceptions that report a full disk and opens the
 * low-storage dialog for them.
 */
#include "game/services/FullDiskMonitor.h"

#include "game/services/LowOnStorage.h"

namespace quillo {

void FullDiskMonitor::OnEnable() {
    ReceiveLogMessages(true);
}

void FullDiskMonitor::OnDisable() {
    ReceiveLogMessages(false);
}

void FullDiskMonitor::OnLogMessage(const std::string& message, engine::LogType type) {
    if (type != engine::LogType::Exception) return;
    // Either text may stand anywhere in the message, but its letter case must match.
    if (message.find("Disk full") == std::string::npos &&
        message.find("No space left on device") == std::string::npos) {
        return;
    }
    if (LowOnStorage* screen = LowOnStorage::Instance()) screen->ShowLowOnStorageDialog();
}

}  // namespace quillo
