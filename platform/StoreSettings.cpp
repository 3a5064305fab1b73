/*
 * Turns the settings text into a StoreSettings, starting from the struct's defaults and replacing
 * a value only after its member has passed its checks. LoadStoreSettings reads the file under the
 * size cap and hands the text to ParseStoreSettings, so both report failure through the same Error
 * type.
 */
#include "platform/StoreSettings.h"

#include <string>

#include <nlohmann/json.hpp>

#include "platform/Files.h"

namespace platform {

std::string_view SheetAnswerName(SheetAnswer answer) {
    switch (answer) {
        case SheetAnswer::Buy:
            return "Buy";
        case SheetAnswer::Cancel:
            return "Cancel";
        case SheetAnswer::Decline:
            break;
    }
    // Decline breaks out to here, as would a value outside the enum, so every path returns a name.
    return "Decline";
}

std::optional<SheetAnswer> ParseSheetAnswer(std::string_view name) {
    // Matching against SheetAnswerName keeps the spellings in one place. The match is exact: "buy"
    // gives nullopt.
    for (SheetAnswer answer : {SheetAnswer::Buy, SheetAnswer::Cancel, SheetAnswer::Decline})
        if (SheetAnswerName(answer) == name) return answer;
    return std::nullopt;
}

std::expected<StoreSettings, Error> ParseStoreSettings(std::string_view text) {
    // With exceptions turned off, a syntax error comes back as a discarded value, tested below.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object())
        return std::unexpected(Error{"store settings: not a JSON object"});
    StoreSettings settings;
    if (auto answer = json.find("headlessAnswer"); answer != json.end()) {
        // The type is tested first because get throws on a mismatch; a number or null thus ends in
        // the same error as an unknown name.
        const auto parsed =
            answer->is_string() ? ParseSheetAnswer(answer->get<std::string>()) : std::nullopt;
        if (!parsed)
            return std::unexpected(
                Error{"store settings: headlessAnswer is not Buy, Cancel or Decline"});
        settings.headlessAnswer = *parsed;
    }
    if (auto seconds = json.find("headlessAnswerSeconds"); seconds != json.end()) {
        // Zero passes, as do whole and fractional numbers.
        if (!seconds->is_number() || seconds->get<double>() < 0)
            return std::unexpected(
                Error{"store settings: headlessAnswerSeconds is not a number of seconds"});
        settings.headlessAnswerSeconds = seconds->get<double>();
    }
    return settings;
}

std::expected<StoreSettings, Error> LoadStoreSettings(const std::filesystem::path& file) {
    auto text = ReadSmallFile(file, StoreSettings::kMaxFileBytes);
    if (!text) return std::unexpected(Error{"store settings: " + text.error().message});
    return ParseStoreSettings(*text);
}

}  // namespace platform
