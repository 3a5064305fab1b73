/*
 * Sorts read errors into what a store may do next and carries out the answer. KeepAside renames a
 * damaged file to a numbered copy beside it and prunes old copies; StopSaving closes
 * SaveFilesGate, which the stores share, so one unreadable file halts saving for the others too.
 * The copies are found by listing the folder each time, so no counter has to be stored.
 */
#include "game/data/SaveRecovery.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "game/data/SaveFilesGate.h"

namespace quillo {
namespace {

struct KeptCopy {
    long number;
    std::filesystem::path path;
};

std::vector<KeptCopy> Copies(const std::filesystem::path& path) {
    std::vector<KeptCopy> copies;
    const std::string prefix = path.filename().string() + std::string(SaveRecovery::kAsideMark);
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix)) continue;
        const std::string_view digits = std::string_view(name).substr(prefix.size());
        long number = 0;
        const auto [end, err] =
            std::from_chars(digits.data(), digits.data() + digits.size(), number);
        // What follows the prefix must be a whole positive number: after
        // "LevelSummary.d.unreadable." a "3" passes, while "", "0" and "3.bak" are skipped.
        if (err != std::errc() || end != digits.data() + digits.size() || number <= 0) continue;
        copies.push_back({number, entry.path()});
    }
    // Sorted by number and not by name, so 10 comes after 9; KeepAside relies on the newest copy
    // being last and the oldest first.
    std::ranges::sort(copies, {}, &KeptCopy::number);
    return copies;
}

}  // namespace

SaveReadState SaveRecovery::StateOf(const engine::StorageError& error) {
    switch (error.code) {
        case engine::StorageErrc::NotFound:
            return SaveReadState::Missing;
        case engine::StorageErrc::ReadFailed:
        case engine::StorageErrc::InUse:
            return SaveReadState::CannotRead;
        // A code without a case of its own counts as damage, so its file gets moved aside; a code
        // that means no access has to be listed above.
        default:
            return SaveReadState::Damaged;
    }
}

bool SaveRecovery::KeepAside(const std::filesystem::path& path, std::string_view relativeName,
                             std::string_view why, std::string_view reset) {
    std::vector<KeptCopy> copies = Copies(path);
    const long number = copies.empty() ? 1 : copies.back().number + 1;
    std::filesystem::path aside = path;
    aside += std::string(kAsideMark) + std::to_string(number);
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    if (ec) {
        StopSaving(relativeName, "it is damaged (" + std::string(why) +
                                     ") and could not be kept aside: " + ec.message());
        return false;
    }
    engine::LogWarning("{} is damaged ({}); kept as {}; {}", relativeName, why,
                       aside.filename().string(), reset);
    copies.push_back({number, aside});
    // With copies 2, 3 and 4 on disk the new one is 5; four are more than kKeptCopies (3), so 2
    // goes and 3, 4 and 5 stay.
    while (copies.size() > static_cast<std::size_t>(kKeptCopies)) {
        std::filesystem::remove(copies.front().path, ec);
        engine::LogWarning("{}: the oldest damaged copy {} was removed", relativeName,
                           copies.front().path.filename().string());
        copies.erase(copies.begin());
    }
    return true;
}

void SaveRecovery::StopSaving(std::string_view relativeName, std::string_view why) {
    SaveFilesGate::Close();
    engine::LogError(
        "The saves cannot be opened: {} cannot be read ({}); it is left as it is "
        "and the game plays on without saving",
        relativeName, why);
}

std::vector<std::filesystem::path> SaveRecovery::KeptCopies(const std::filesystem::path& path) {
    std::vector<std::filesystem::path> paths;
    for (KeptCopy& copy : Copies(path)) paths.push_back(std::move(copy.path));
    return paths;
}

}  // namespace quillo
