/*
 * Keeps the pending notifications in memory and mirrors them to a JSON file. Initialize loads the
 * file once; after that Schedule, Cancel and CancelAll change pending_ and call Save, which turns
 * the whole list into text and submits it to the folder's writer. Until Initialize has run,
 * Schedule is refused and the cancelling methods write nothing, so a file that has not been read
 * yet is never overwritten. Ids are unique within pending_, and nextId_ is stored along with the
 * list so that numbering goes on after a restart.
 */
#include "platform/FileNotifications.h"

#include "engine/core/JsonNesting.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/SaveWriter.h"
#include "platform/Files.h"

namespace platform {
namespace {

// 1 MiB, or 1,048,576 bytes; a file of exactly this size is still read.
constexpr std::uintmax_t kMaxFileBytes = 1u << 20;

// Id, title, body and fire time are required, and a missing or mistyped one rejects the entry.
// Badge and reschedule are optional: a bad badge is ignored and a bad reschedule counts as false.
std::optional<ScheduledNotification> EntryFromJson(const nlohmann::json& entry) {
    if (!entry.is_object()) return std::nullopt;
    auto id = entry.find("id");
    auto title = entry.find("title");
    auto body = entry.find("body");
    auto fireTime = entry.find("fire_time");
    // Each iterator is compared with end before it is dereferenced, so the order within every pair
    // of tests matters.
    if (id == entry.end() || !id->is_number_integer() || title == entry.end() ||
        !title->is_string() || body == entry.end() || !body->is_string() ||
        fireTime == entry.end() || !fireTime->is_string()) {
        return std::nullopt;
    }
    // Read as 64 bits so that the range check sees the true number: 2147483648 is refused here
    // instead of wrapping in the 32-bit cast below.
    auto idValue = id->get<std::int64_t>();
    auto time = ParseLocalTimeText(fireTime->get<std::string>());
    if (idValue <= 0 || idValue > std::numeric_limits<std::int32_t>::max() || !time) {
        return std::nullopt;
    }
    ScheduledNotification result;
    result.id = static_cast<std::int32_t>(idValue);
    result.request.title = title->get<std::string>();
    result.request.body = body->get<std::string>();
    result.request.fireTime = *time;
    auto badge = entry.find("badge");
    // Save writes null for a missing badge; null is not an integer, so it reads back as no badge.
    if (badge != entry.end() && badge->is_number_integer()) {
        auto value = badge->get<std::int64_t>();
        if (value >= 0 && value <= std::numeric_limits<int>::max()) {
            result.request.badgeNumber = static_cast<int>(value);
        }
    }
    auto reschedule = entry.find("reschedule");
    result.request.reschedule =
        reschedule != entry.end() && reschedule->is_boolean() && reschedule->get<bool>();
    return result;
}

}  // namespace

FileNotifications::FileNotifications(const std::filesystem::path& dataFolder, Executor& completions)
    : completions_(completions),
      path_(dataFolder / kFileName),
      writer_(engine::SaveWriter::ForFolder(dataFolder)) {}

// Only the first call reads the file, but every call with a callback gets an answer. The answer is
// true even when the file was damaged, since the service then works with an empty list.
void FileNotifications::Initialize(std::function<void(bool ok)> onDone) {
    if (!initialized_) {
        Load();
        initialized_ = true;
        engine::LogInfo("notifications: ready, {} pending", pending_.size());
    }
    if (onDone) completions_.Post([onDone = std::move(onDone)] { onDone(true); });
}

void FileNotifications::Load() {
    // Changes are written by another thread, so those still queued are flushed before the file is
    // read.
    writer_->Flush();
    pending_.clear();
    nextId_ = 1;
    std::error_code ec;
    // A missing file is the normal first start: nothing pending, ids from 1, nothing logged.
    if (!std::filesystem::exists(path_, ec)) return;
    auto text = ReadSmallFile(path_, kMaxFileBytes);
    if (!text) {
        engine::LogError("notifications: {}; starting with none", text.error().message);
        return;
    }
    // Text nested too deeply never reaches the parser. It becomes the same discarded value that
    // the parser returns for bad JSON with exceptions off, so one check below handles both.
    nlohmann::json json = engine::JsonNestingWithin(*text)
                              ? nlohmann::json::parse(*text, nullptr, false)
                              : nlohmann::json(nlohmann::json::value_t::discarded);
    if (json.is_discarded() || !json.is_object() || !json.contains("pending") ||
        !json["pending"].is_array()) {
        engine::LogError("notifications: {} is damaged; starting with none", path_.string());
        return;
    }
    for (const nlohmann::json& entry : json["pending"]) {
        auto notification = EntryFromJson(entry);
        // The first entry with an id wins. Cancel finds entries by id alone, so two with the same
        // one could not be told apart.
        bool duplicate = notification && std::ranges::any_of(pending_, [&](const auto& held) {
                             return held.id == notification->id;
                         });
        if (!notification || duplicate) {
            engine::LogWarning("notifications: skipping a damaged entry in {}", path_.string());
            continue;
        }
        pending_.push_back(std::move(*notification));
    }
    // The next id is the larger of the stored one and the highest held id plus one: a stored 3
    // with a held 5 gives 6. The sum is made in 64 bits, so a held 2147483647 gives 2147483648
    // without overflow; that is out of range and becomes 1, and Schedule steps over ids in use.
    std::int64_t next = 1;
    auto stored = json.find("next_id");
    if (stored != json.end() && stored->is_number_integer()) next = stored->get<std::int64_t>();
    for (const auto& held : pending_) next = std::max<std::int64_t>(next, held.id + 1ll);
    nextId_ = next > 0 && next <= std::numeric_limits<std::int32_t>::max()
                  ? static_cast<std::int32_t>(next)
                  : 1;
}

std::expected<void, Error> FileNotifications::Save() const {
    nlohmann::json entries = nlohmann::json::array();
    for (const ScheduledNotification& held : pending_) {
        nlohmann::json entry;
        entry["id"] = held.id;
        entry["title"] = held.request.title;
        entry["body"] = held.request.body;
        entry["fire_time"] = LocalTimeText(held.request.fireTime);
        entry["badge"] = held.request.badgeNumber ? nlohmann::json(*held.request.badgeNumber)
                                                  : nlohmann::json(nullptr);
        entry["reschedule"] = held.request.reschedule;
        entries.push_back(std::move(entry));
    }
    nlohmann::json json;
    json["next_id"] = nextId_;
    json["pending"] = std::move(entries);
    // Only a folder that cannot be had fails the change now; the disk's own failures come on the
    // writer thread, which logs them, and memory stays as it is.
    std::error_code ec;
    // The error code is not looked at, because the directory test that follows decides, whether
    // the folder was just made or existed before.
    std::filesystem::create_directories(path_.parent_path(), ec);
    if (!std::filesystem::is_directory(path_.parent_path(), ec))
        return std::unexpected(Error{"cannot save " + path_.string() + ": no folder for it"});
    // With the replace handler, invalid UTF-8 in a title or body is substituted; the default
    // handler would throw.
    const std::string text =
        json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    writer_->Submit(path_, engine::Bytes(text.begin(), text.end()), engine::FolderSync::Off);
    return {};
}

std::expected<std::int32_t, Error> FileNotifications::Schedule(const NotificationRequest& request) {
    if (!initialized_) return std::unexpected(Error{"notifications are not initialised"});
    std::int32_t id = nextId_;
    // Ids only grow, so a cancelled id never names a later notification; after the last
    // 32-bit id they start again from the lowest free one.
    while (std::ranges::any_of(pending_, [&](const auto& held) { return held.id == id; })) {
        // With 5 and 6 pending and nextId_ at 5, the loop ends at 7 and nextId_ becomes 8. The
        // maximum is tested before adding, so the sum cannot overflow.
        id = id == std::numeric_limits<std::int32_t>::max() ? 1 : id + 1;
    }
    nextId_ = id == std::numeric_limits<std::int32_t>::max() ? 1 : id + 1;
    pending_.push_back(ScheduledNotification{id, request});
    if (auto saved = Save(); !saved) {
        // Takes the entry back out so that a refused notification is not listed as pending.
        // nextId_ stays advanced, so the refused id is passed over.
        pending_.pop_back();
        engine::LogError("notifications: {}", saved.error().message);
        return std::unexpected(saved.error());
    }
    engine::LogInfo("notifications: #{} at {}: {} | {}", id, LocalTimeText(request.fireTime),
                    request.title, request.body);
    return id;
}

void FileNotifications::Cancel(std::int32_t id) {
    auto removed = std::erase_if(pending_, [&](const auto& held) { return held.id == id; });
    // An unknown id changes nothing, so the file is not rewritten.
    if (removed == 0) return;
    // Unlike in Schedule, a failed save is only logged and the entry stays removed from memory.
    if (auto saved = Save(); !saved) engine::LogError("notifications: {}", saved.error().message);
    engine::LogInfo("notifications: #{} cancelled", id);
}

void FileNotifications::CancelAll() {
    pending_.clear();
    // Without this test an early call would save an empty list over entries that Initialize has
    // yet to read. nextId_ is left alone, so cleared ids are not handed out again straight away.
    if (!initialized_) return;
    if (auto saved = Save(); !saved) engine::LogError("notifications: {}", saved.error().message);
    engine::LogInfo("notifications: all cancelled");
}

}  // namespace platform
