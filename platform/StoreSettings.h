#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/Error.h"

namespace platform {

// The answers the desktop store's purchase sheet offers.
enum class SheetAnswer { Buy, Cancel, Decline };

std::string_view SheetAnswerName(SheetAnswer answer);
std::optional<SheetAnswer> ParseSheetAnswer(std::string_view name);

// How the desktop build's simulated store behaves, read from the settings file shipped with the
// app.
struct StoreSettings {
    static constexpr std::string_view kFileName = "settings/StoreSettings.json";
    static constexpr std::uintmax_t kMaxFileBytes = 16u << 10;

    // Headless, the sheet gives this answer by itself.
    SheetAnswer headlessAnswer = SheetAnswer::Buy;
    // Headless, how long the sheet shows before it answers.
    double headlessAnswerSeconds = 1;
};

// Missing members keep their defaults; an unknown answer or a negative delay is an error that
// names it.
std::expected<StoreSettings, Error> ParseStoreSettings(std::string_view text);
std::expected<StoreSettings, Error> LoadStoreSettings(const std::filesystem::path& file);

}  // namespace platform
