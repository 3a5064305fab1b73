#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillo::tools {

// Converts one table between its authored JSON form (an array of rows, each an object with every
// field by name, enumerations by member name, dates as ISO text) and its asset bytes. All twenty
// tables go through their row classes' one field list, so the tools and the game cannot disagree.
struct TableCodec {
    std::string_view name;       // "goods", the JSON file's stem
    std::string_view assetName;  // "lumora_tbgoods"

    // Errors name the file (as given), the row and the field.
    std::expected<std::vector<std::uint8_t>, std::string> (*JsonToBytes)(std::string_view json,
                                                                         std::string_view file);
    // The asset's rows in the JSON input form, pretty-printed.
    std::expected<std::string, std::string> (*BytesToJson)(std::span<const std::uint8_t> bytes);
    // The asset's rows in their text form, one per line.
    std::expected<std::string, std::string> (*BytesToText)(std::span<const std::uint8_t> bytes);
};

const std::vector<TableCodec>& AllTableCodecs();

// By table name ("goods") or asset name ("lumora_tbgoods"), case as written; null if unknown.
const TableCodec* FindTableCodec(std::string_view name);

// Packed date-times as authored: "2027-03-31T23:59:59Z" or with an offset such as "+02:00".
std::expected<std::int64_t, std::string> ParseIsoDate(std::string_view text);
// The ISO text of a packed local time, or nothing when the value is not one (0 for never, say).
std::optional<std::string> FormatIsoDate(std::int64_t packed);

}  // namespace quillo::tools
