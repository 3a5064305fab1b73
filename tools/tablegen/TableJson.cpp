/*
 * Moves a config table between JSON text and asset bytes, driven in both directions by the field
 * list each row class returns from Fields(). Towards bytes, JsonToBytes parses strictly, builds
 * the rows through RecordFromJson and FromJson, refuses repeated ids, runs TableRules on the whole
 * list and then writes. Towards text, ReadTable decodes the bytes, and the rows go out through
 * RecordToJson or their own ToString. Problems travel as text in std::expected, and the first one
 * found ends the conversion. MakeCodecs binds these templates to every row type, and the two date
 * functions convert packed times for fields of the Date form.
 */
#include "tools/tablegen/TableJson.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <concepts>
#include <cstdio>
#include <limits>
#include <map>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/PackedTime.h"
#include "game/config/rows/ConfigTable.h"
#include "game/config/rows/TableRowTypes.h"
#include "tools/tablegen/TableRules.h"

namespace quillo::tools {

namespace {

using Json = nlohmann::ordered_json;
template <class T>
using Result = std::expected<T, std::string>;

// Adds the quotes without escaping what is inside, so the result is for messages and not for JSON
// output.
std::string Quote(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Where a value sits, for error messages: file, row and field path.
struct Place {
    // A view, so the file name must outlive every Place made from it.
    std::string_view file;
    // Counted from 0; a negative value leaves the row out of the message.
    int row = -1;
    // Empty at the row itself, then extended by Child and Element as reading goes deeper.
    std::string field;

    // File "goods.json", row 3 and field "items[2]" with "missing" give: goods.json: row 3: field
    // "items[2]": missing.
    std::string Error(const std::string& what) const {
        std::string text(file);
        if (row >= 0) text += ": row " + std::to_string(row);
        if (!field.empty()) text += ": field " + Quote(field);
        return text + ": " + what;
    }
    // Returns a longer copy and leaves this one as it was, so sibling fields can start from the
    // same parent. The dot is left out at row level, where there is no parent name.
    Place Child(std::string_view name) const {
        return {file, row, field.empty() ? std::string(name) : field + "." + std::string(name)};
    }
    Place Element(std::size_t index) const {
        return {file, row, field + "[" + std::to_string(index) + "]"};
    }
};

template <class T>
concept IntegerField = std::same_as<T, std::int32_t> || std::same_as<T, std::int64_t>;

// Checks two sets of bounds: lo and hi are what the target type can hold, range is what the field
// allows. They are tested in that order, so a number too big for the type is reported as out of
// range rather than as above the field's maximum.
Result<std::int64_t> ReadInteger(const Json& json, const Place& at, std::int64_t lo,
                                 std::int64_t hi, const FieldRange& range) {
    std::int64_t value = 0;
    // The unsigned case must come first: is_number_integer is also true for unsigned values, and
    // reading one above the int64 maximum as signed would change it before the bounds are tested.
    if (json.is_number_unsigned()) {
        const auto u = json.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return std::unexpected(at.Error("value " + json.dump() + " is out of range"));
        value = static_cast<std::int64_t>(u);
    } else if (json.is_number_integer()) {
        value = json.get<std::int64_t>();
    } else {
        // Reached for 1.0 as well as for text, because a number written with a fraction is stored
        // as a float.
        return std::unexpected(at.Error("expected an integer, got " + json.dump()));
    }
    if (value < lo || value > hi)
        return std::unexpected(at.Error("value " + json.dump() + " is out of range"));
    if (value < range.min)
        return std::unexpected(
            at.Error("value " + json.dump() + " is below " + std::to_string(range.min)));
    if (value > range.max)
        return std::unexpected(
            at.Error("value " + json.dump() + " is above " + std::to_string(range.max)));
    return value;
}

// Declared ahead because RecordFromJson and FromJson call each other for nested records.
template <class T>
Result<void> FromJson(const Json& json, T& out, const Place& at, const FieldRange& range,
                      FieldForm form);

// Reads one object strictly: each listed field has to be present, and no other key is accepted.
// Field ranges and forms come from the field list and are handed on to FromJson.
template <class R>
Result<R> RecordFromJson(const Json& json, const Place& at) {
    if (!json.is_object()) return std::unexpected(at.Error("expected an object"));
    // The blank values never reach a caller: a field is either overwritten from the JSON or its
    // absence fails the whole record.
    R record = RecordSchema::Blank<R>();
    std::set<std::string_view> known;
    std::optional<std::string> failure;
    std::apply(
        [&](const auto&... field) {
            (known.insert(field.name), ...);
            (
                [&] {
                    // A fold expression cannot be left early, so after a failure the remaining
                    // fields fall through here. The error kept is therefore the first one in field
                    // list order.
                    if (failure) return;
                    const auto it = json.find(std::string(field.name));
                    if (it == json.end()) {
                        failure = at.Child(field.name).Error("missing");
                        return;
                    }
                    auto ok = FromJson(*it, record.*(field.member), at.Child(field.name),
                                       field.range, field.form);
                    if (!ok) failure = ok.error();
                }(),
                ...);
        },
        R::Fields());
    if (failure) return std::unexpected(*failure);
    // Runs after the fields were read, so a misspelled key shows up as the correct name missing,
    // and an unknown field is reported once all the real ones are good.
    for (const auto& [key, value] : json.items())
        if (!known.contains(key)) return std::unexpected(at.Child(key).Error("unknown field"));
    return record;
}

// Picks the reading rule from T at compile time, with nested records as the last case. On failure
// out may be partly filled; the callers here pass the error up and drop the value.
template <class T>
Result<void> FromJson(const Json& json, T& out, const Place& at, const FieldRange& range,
                      FieldForm form) {
    if constexpr (std::same_as<T, bool>) {
        if (!json.is_boolean()) return std::unexpected(at.Error("expected true or false"));
        out = json.get<bool>();
    } else if constexpr (TableEnum<T>) {
        if (json.is_string()) {
            // Names have to match a member; text holding digits is looked up as a name too, not
            // read as a number.
            const auto member = EnumFromName<T>(json.get<std::string>());
            if (!member) return std::unexpected(at.Error("unknown member " + json.dump()));
            out = *member;
        } else {
            // A number is kept as stored, for assets that hold numbers without a member.
            auto value = ReadInteger(json, at, std::numeric_limits<std::int32_t>::min(),
                                     std::numeric_limits<std::uint32_t>::max(), {});
            if (!value) return std::unexpected(value.error());
            // Both the signed and the unsigned spelling of a 32-bit value are accepted and end up
            // the same: 4294967295 and -1 both become -1.
            out = static_cast<T>(static_cast<std::int32_t>(static_cast<std::uint32_t>(*value)));
        }
    } else if constexpr (std::same_as<T, std::int64_t>) {
        // A Date field may also hold a plain number, since ToJson writes one for a packed value
        // that has no ISO text, such as 0.
        if (form == FieldForm::Date && json.is_string()) {
            auto packed = ParseIsoDate(json.get<std::string>());
            if (!packed) return std::unexpected(at.Error(packed.error()));
            out = *packed;
        } else {
            // The type limits let every int64 through here, so the field's range alone narrows it.
            auto value = ReadInteger(json, at, std::numeric_limits<std::int64_t>::min(),
                                     std::numeric_limits<std::int64_t>::max(), range);
            if (!value) return std::unexpected(value.error());
            out = *value;
        }
    } else if constexpr (std::same_as<T, std::int32_t>) {
        auto value = ReadInteger(json, at, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max(), range);
        if (!value) return std::unexpected(value.error());
        out = static_cast<std::int32_t>(*value);
    } else if constexpr (std::same_as<T, float>) {
        if (!json.is_number()) return std::unexpected(at.Error("expected a number"));
        // Held as a double until the checks are done, because converting a double beyond the float
        // range is undefined. Integers such as 2 are accepted too.
        const double value = json.get<double>();
        if (!std::isfinite(value) || std::abs(value) > std::numeric_limits<float>::max())
            return std::unexpected(at.Error("value " + json.dump() + " is out of range"));
        if (value < static_cast<double>(range.min) || value > static_cast<double>(range.max))
            return std::unexpected(at.Error("value " + json.dump() + " is out of range"));
        out = static_cast<float>(value);
    } else if constexpr (std::same_as<T, std::string>) {
        if (!json.is_string()) return std::unexpected(at.Error("expected a text"));
        out = json.get<std::string>();
    } else if constexpr (IsVector<T>::value) {
        if (!json.is_array()) return std::unexpected(at.Error("expected a list"));
        out.clear();
        for (std::size_t i = 0; i < json.size(); ++i) {
            using Element = typename T::value_type;
            // RecordFromJson builds a record element itself; other elements start
            // value-initialised and are filled in place.
            if constexpr (SchemaRecord<Element>) {
                auto element = RecordFromJson<Element>(json[i], at.Element(i));
                if (!element) return std::unexpected(element.error());
                out.push_back(std::move(*element));
            } else {
                Element element{};
                // The list's range and form apply to each element, not to the length, so a range
                // of 0 to 10 bounds the numbers in the list.
                auto ok = FromJson(json[i], element, at.Element(i), range, form);
                if (!ok) return ok;
                out.push_back(element);
            }
        }
    } else if constexpr (IsIntMap<T>::value) {
        if (!json.is_object())
            return std::unexpected(at.Error("expected an object of integer keys"));
        out.clear();
        for (const auto& [key, value] : json.items()) {
            std::int32_t number = 0;
            // The whole key must be used up: "12x" stops early, an empty key has no digits, and a
            // number beyond 32 bits sets ec. All three are refused.
            const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), number);
            if (ec != std::errc() || end != key.data() + key.size())
                return std::unexpected(at.Error("key " + Quote(key) + " is not an integer"));
            std::int32_t entry = 0;
            // Entries get a default range and the plain form, so limits set on the map field do
            // not reach them. A table that needs limits on its entries checks them in TableRules.
            auto ok = FromJson(value, entry, at.Child(key), {}, FieldForm::Plain);
            if (!ok) return ok;
            // Catches keys that differ as text but not as numbers: "7" and "07" pass ParseStrict,
            // yet both become 7.
            if (!out.emplace(number, entry).second)
                return std::unexpected(at.Error("key " + Quote(key) + " repeats"));
        }
    } else {
        // The range and form passed in are not used for a nested record, whose fields bring their
        // own.
        auto record = RecordFromJson<T>(json, at);
        if (!record) return std::unexpected(record.error());
        out = std::move(*record);
    }
    return {};
}

// Declared ahead for the same mutual recursion in the writing direction.
template <class T>
Result<Json> ToJson(const T& value, FieldForm form);

// Writes the fields in field list order, which ordered_json keeps. A failure in a nested record
// gains one field prefix per level on its way out, and BytesToJson puts the row number in front.
template <class R>
Result<Json> RecordToJson(const R& record) {
    Json object = Json::object();
    std::optional<std::string> failure;
    std::apply(
        [&](const auto&... field) {
            (
                [&] {
                    if (failure) return;
                    auto value = ToJson(record.*(field.member), field.form);
                    if (!value) {
                        failure = "field " + Quote(field.name) + ": " + value.error();
                        return;
                    }
                    object[std::string(field.name)] = std::move(*value);
                }(),
                ...);
        },
        R::Fields());
    if (failure) return std::unexpected(*failure);
    return object;
}

// Mirrors FromJson case by case, so a change to how one writes a type has to be matched in the
// other.
template <class T>
Result<Json> ToJson(const T& value, FieldForm form) {
    if constexpr (std::same_as<T, bool> || std::same_as<T, std::int32_t> ||
                  std::same_as<T, std::string>) {
        return Json(value);
    } else if constexpr (TableEnum<T>) {
        // A value without a member name is written as its number, which FromJson takes back.
        if (auto name = EnumName(value)) return Json(std::string(*name));
        return Json(static_cast<std::int32_t>(value));
    } else if constexpr (std::same_as<T, std::int64_t>) {
        if (form == FieldForm::Date)
            if (auto text = FormatIsoDate(value)) return Json(*text);
        return Json(value);
    } else if constexpr (std::same_as<T, float>) {
        // JSON has no notation for infinity or NaN; the library would write null, which FromJson
        // refuses.
        if (!std::isfinite(value)) return std::unexpected("a float that JSON cannot hold");
        // The shortest text that reads back as this float, so the JSON stays readable.
        char digits[32];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        // Parsing the short digits as a double makes the dump print 0.1, where widening the float
        // directly would print 0.10000000149011612.
        return Json(std::stod(std::string(digits, end)));
    } else if constexpr (IsVector<T>::value) {
        Json list = Json::array();
        for (const auto& element : value) {
            auto item = ToJson(element, form);
            if (!item) return item;
            list.push_back(std::move(*item));
        }
        return list;
    } else if constexpr (IsIntMap<T>::value) {
        Json object = Json::object();
        // Object keys have to be text, so the integer is written in decimal and from_chars in
        // FromJson reads it back.
        for (const auto& [key, entry] : value) object[std::to_string(key)] = entry;
        return object;
    } else {
        return RecordToJson(value);
    }
}

// Refuses repeated keys in any object, which a JSON reader would otherwise silently collapse.
Result<Json> ParseStrict(std::string_view text, std::string_view file) {
    // One key set for each object still open, innermost last. In {"a":{"b":1},"b":2} the inner set
    // is dropped at its closing brace, so the second "b" is not a repeat.
    std::vector<std::set<std::string>> open;
    std::optional<std::string> repeated;
    const Json::parser_callback_t watch = [&](int /*depth*/, Json::parse_event_t event,
                                              Json& parsed) {
        if (event == Json::parse_event_t::object_start) open.emplace_back();
        if (event == Json::parse_event_t::object_end && !open.empty()) open.pop_back();
        // Only the first repeat is remembered, and parsing goes on; malformed JSON later in the
        // text is therefore reported in preference to it.
        if (event == Json::parse_event_t::key && !open.empty() && !repeated &&
            !open.back().insert(parsed.get<std::string>()).second)
            repeated = parsed.get<std::string>();
        // Returning false would drop the value from the result.
        return true;
    };
    Json json;
    try {
        json = Json::parse(text.begin(), text.end(), watch);
    } catch (const Json::parse_error& error) {
        return std::unexpected(std::string(file) + ": not valid JSON: " + error.what());
    }
    if (repeated)
        return std::unexpected(std::string(file) + ": key " + Quote(*repeated) +
                               " appears twice in one object");
    return json;
}

// Row is the table's row class. Nothing is written until every row has been read and the table's
// rules have passed, so a failure yields no partial bytes.
template <class Row>
Result<std::vector<std::uint8_t>> JsonToBytes(std::string_view text, std::string_view file) {
    auto json = ParseStrict(text, file);
    if (!json) return std::unexpected(json.error());
    if (!json->is_array()) return std::unexpected(std::string(file) + ": expected a list of rows");
    std::vector<Row> rows;
    // Remembers where each id was first seen, so the message can name both rows: id 7 in rows 0
    // and 4 is reported at row 4 as repeating row 0.
    std::map<std::int32_t, int> rowOfId;
    for (std::size_t i = 0; i < json->size(); ++i) {
        const Place at{file, static_cast<int>(i), {}};
        auto row = RecordFromJson<Row>((*json)[i], at);
        if (!row) return std::unexpected(row.error());
        const auto [it, added] = rowOfId.emplace(row->id(), static_cast<int>(i));
        if (!added)
            return std::unexpected(at.Child("id").Error(
                "id " + std::to_string(row->id()) + " repeats row " + std::to_string(it->second)));
        rows.push_back(std::move(*row));
    }
    // Runs on the complete list because many rules count rows or look for one that must exist. Its
    // text lacks the file name, which is added here.
    if (auto problem = TableRules<Row>::Check(rows))
        return std::unexpected(std::string(file) + ": " + *problem);

    ByteWriter writer;
    // The count goes before the rows, which keep the order of the JSON list; some tables are used
    // by position, so sorting here would change their meaning.
    writer.WriteSize(static_cast<std::int32_t>(rows.size()));
    for (const Row& row : rows) RecordSchema::Write(writer, row);
    return writer.TakeBytes();
}

// Shared by both outward conversions. No file name is passed in, so errors carry the asset name
// and the position the reader had reached.
template <class Row>
Result<ConfigTable<Row>> ReadTable(std::span<const std::uint8_t> bytes) {
    ByteBuf buf(bytes);
    auto table = ConfigTable<Row>::Deserialize(buf);
    if (!table)
        return std::unexpected(std::string(Row::kAssetName) + ": " + table.error().reason +
                               " at byte " + std::to_string(buf.ReaderIndex()));
    return std::move(*table);
}

// TableRules is not applied in this direction, so an asset that breaks a rule can still be shown,
// although JsonToBytes would refuse the resulting JSON.
template <class Row>
Result<std::string> BytesToJson(std::span<const std::uint8_t> bytes) {
    auto table = ReadTable<Row>(bytes);
    if (!table) return std::unexpected(table.error());
    Json rows = Json::array();
    for (std::size_t i = 0; i < table->DataList().size(); ++i) {
        auto row = RecordToJson(table->DataList()[i]);
        if (!row) return std::unexpected("row " + std::to_string(i) + ": " + row.error());
        rows.push_back(std::move(*row));
    }
    // Text from the asset is first checked for UTF-8 when dump writes it, and dump throws on bad
    // bytes; the catch turns that into an ordinary error.
    try {
        return rows.dump(2) + "\n";
    } catch (const Json::type_error& error) {
        return std::unexpected(std::string("a text that is not UTF-8: ") + error.what());
    }
}

template <class Row>
Result<std::string> BytesToText(std::span<const std::uint8_t> bytes) {
    auto table = ReadTable<Row>(bytes);
    if (!table) return std::unexpected(table.error());
    std::string text;
    for (const Row& row : table->DataList()) text += row.ToString() + "\n";
    return text;
}

std::vector<TableCodec> MakeCodecs() {
    std::vector<TableCodec> codecs;
    ForEachTableRowType([&]<class Row>() {
        constexpr std::string_view asset = Row::kAssetName;
        // Cuts the nine characters of the prefix, so "lumora_tbgoods" gives "goods". An asset name
        // has to start with that prefix for the short name to be right. Both views point into the
        // row class's constant and stay valid for the whole run.
        codecs.push_back({asset.substr(std::string_view("lumora_tb").size()), asset,
                          &JsonToBytes<Row>, &BytesToJson<Row>, &BytesToText<Row>});
    });
    return codecs;
}

// One tick is 100 nanoseconds, which is why fractions have up to seven digits.
constexpr std::int64_t kTicksPerSecond = 10'000'000;

}  // namespace

const std::vector<TableCodec>& AllTableCodecs() {
    // Built on the first call and never changed afterwards, so references and pointers into it
    // stay valid.
    static const std::vector<TableCodec> codecs = MakeCodecs();
    return codecs;
}

// Returns a pointer into the static list, which the caller may keep but does not own.
const TableCodec* FindTableCodec(std::string_view name) {
    for (const TableCodec& codec : AllTableCodecs())
        if (codec.name == name || codec.assetName == name) return &codec;
    return nullptr;
}

// Reads from left to right with pos as the cursor: date and time, optional fraction, mandatory
// zone, then the end of the text. Values are checked last, once the shape is known to be right.
std::expected<std::int64_t, std::string> ParseIsoDate(std::string_view text) {
    const auto bad = [&] {
        return std::unexpected("date " + Quote(text) +
                               " is not ISO text such as 2027-03-31T23:59:59Z");
    };
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    std::size_t pos = 0;
    // Demands the full width and moves pos only on success. The hour in "T7:05" fails because
    // from_chars stops at the colon after one character.
    const auto number = [&](int digits, int& out) {
        if (pos + digits > text.size()) return false;
        const auto [end, ec] = std::from_chars(text.data() + pos, text.data() + pos + digits, out);
        if (ec != std::errc() || end != text.data() + pos + digits) return false;
        pos += digits;
        return true;
    };
    // Steps past the character even when it does not match, which is harmless because each caller
    // gives up on false.
    const auto expect = [&](char c) { return pos < text.size() && text[pos++] == c; };
    if (!(number(4, year) && expect('-') && number(2, month) && expect('-') && number(2, day) &&
          expect('T') && number(2, hour) && expect(':') && number(2, minute) && expect(':') &&
          number(2, second)))
        return bad();
    std::int64_t fraction = 0;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        int digits = 0;
        // At most seven digits are taken; an eighth stays unread and makes the zone check below
        // fail.
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && digits < 7) {
            fraction = fraction * 10 + (text[pos++] - '0');
            ++digits;
        }
        if (digits == 0) return bad();
        // Scales the digits to ticks: ".5" is read as 5 with one digit and grows to 5000000, half
        // a second.
        for (; digits < 7; ++digits) fraction *= 10;
    }
    int offsetMinutes = 0;
    if (pos < text.size() && text[pos] == 'Z') {
        ++pos;
    } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        const int sign = text[pos++] == '-' ? -1 : 1;
        int offsetHours = 0, offsetMins = 0;
        if (!(number(2, offsetHours) && expect(':') && number(2, offsetMins)) || offsetHours > 14 ||
            offsetMins > 59)
            return bad();
        // The sign covers hours and minutes together: -05:30 becomes -330.
        offsetMinutes = sign * (offsetHours * 60 + offsetMins);
    } else {
        return std::unexpected("date " + Quote(text) +
                               " needs a zone: end it with Z or an offset such as +02:00");
    }
    if (pos != text.size()) return bad();
    using namespace std::chrono;
    const year_month_day date{std::chrono::year{year}, std::chrono::month{unsigned(month)},
                              std::chrono::day{unsigned(day)}};
    // date.ok() knows month lengths and leap years, so 2027-02-29 is refused. A leap second
    // written as 60 is refused as well.
    if (year < 1 || !date.ok() || hour > 23 || minute > 59 || second > 59) return bad();
    // The offset is subtracted because local time is UTC plus offset: 2027-01-01T00:30:00+02:00
    // becomes 2026-12-31T22:30:00 in UTC, changing day and year.
    const engine::UtcTime instant = time_point_cast<engine::Ticks>(sys_days(date)) + hours(hour) +
                                    minutes(minute) + seconds(second) + engine::Ticks(fraction) -
                                    minutes(offsetMinutes);
    return engine::PackedTime::Pack(instant);
}

std::optional<std::string> FormatIsoDate(std::int64_t packed) {
    constexpr std::uint64_t kLocalBit = std::uint64_t{1} << 63;
    constexpr std::uint64_t kUtcBit = std::uint64_t{1} << 62;
    const auto bits = static_cast<std::uint64_t>(packed);
    // Needs the top bit set and the next one clear. Other combinations, 0 among them, get no text,
    // and ToJson then writes the number.
    if (!(bits & kLocalBit) || (bits & kUtcBit)) return std::nullopt;
    // Ticks since 0001-01-01; years 1 to 9999 only, so the text reads back to the same value.
    const auto ticks = static_cast<std::int64_t>(bits & (kUtcBit - 1));
    using namespace std::chrono;
    // Moves the count from its start in year 1 to the 1970 epoch of the system clock.
    const engine::UtcTime instant{engine::Ticks{ticks - 621'355'968'000'000'000}};
    // Rounds down rather than towards zero, so times before 1970 also get the day they fall in and
    // inDay is not negative.
    const auto dayStart = floor<days>(instant);
    const year_month_day date{dayStart};
    if (int(date.year()) < 1 || int(date.year()) > 9999) return std::nullopt;
    const std::int64_t inDay = (instant - dayStart).count();
    // For example 86399 seconds split into 23, 59 and 59.
    const std::int64_t secs = inDay / kTicksPerSecond;
    std::int64_t fraction = inDay % kTicksPerSecond;
    char text[48];
    int length = std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d", int(date.year()),
                               unsigned(date.month()), unsigned(date.day()), int(secs / 3600),
                               int(secs / 60 % 60), int(secs % 60));
    std::string result(text, static_cast<std::size_t>(length));
    // A zero fraction is left out altogether. Otherwise a non-zero digit exists and stops the
    // trimming before the dot: 5000000 becomes ".5".
    if (fraction != 0) {
        std::snprintf(text, sizeof text, ".%07lld", static_cast<long long>(fraction));
        std::string digits(text);
        while (digits.back() == '0') digits.pop_back();
        result += digits;
    }
    // ParseIsoDate removes the offset before packing, so the authored zone cannot be recovered and
    // the text is given in UTC.
    return result + "Z";
}

}  // namespace quillo::tools
