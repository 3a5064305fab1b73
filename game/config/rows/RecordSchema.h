/*
 * Turns a record's single field list into its binary reader, binary writer and text form. Read,
 * Write and Text unpack the tuple from Fields() and hand each member to ReadValue, WriteValue or
 * AppendText, which choose the encoding from the member's C++ type at compile time. Vectors and
 * embedded records recurse through the same functions. Reading and writing must stay mirror
 * images, so a new field kind needs a branch in all three.
 */
#pragma once

#include <algorithm>
#include <charconv>
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/config/rows/ByteBuf.h"
#include "game/config/rows/ByteWriter.h"
#include "game/config/rows/ConfigEnums.h"

namespace quillo {

// What authored data may hold in an integer field; the reader accepts any stored value.
struct FieldRange {
    // The defaults span the whole 64-bit range, so FieldRange{1} means "at least 1" and an empty
    // FieldRange sets no limit.
    std::int64_t min = std::numeric_limits<std::int64_t>::min();
    std::int64_t max = std::numeric_limits<std::int64_t>::max();
};

enum class FieldForm {
    Plain,
    Date,  // a 64-bit packed date-time, authored as ISO text
};

// One field of a record's schema: its label, where it lives, and what authored data may hold.
// Every record lists its fields once, in file order, in a static Fields(); reading, writing, the
// text form and the table tools all walk that one list.
template <class Record, class T>
struct RecordField {
    using RecordType = Record;
    using ValueType = T;
    std::string_view name;
    // Access is checked where the pointer is formed, inside the record's own Fields(), so generic
    // code can use it on a private field.
    T Record::*member;
    FieldRange range = {};
    FieldForm form = FieldForm::Plain;
};

template <class Record, class T>
constexpr RecordField<Record, T> Field(std::string_view name, T Record::*member,
                                       FieldRange range = {}) {
    return {name, member, range, FieldForm::Plain};
}

// Accepts only 64-bit members, so marking a 32-bit field as a date does not compile.
template <class Record>
constexpr RecordField<Record, std::int64_t> DateField(std::string_view name,
                                                      std::int64_t Record::*member) {
    return {name, member, {}, FieldForm::Date};
}

template <class R>
concept SchemaRecord = requires {
    R::Fields();
};

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

template <class T>
struct IsIntMap : std::false_type {};
// Only this exact map type counts; another map type reaches the static_assert in ReadValue.
template <>
struct IsIntMap<std::map<std::int32_t, std::int32_t>> : std::true_type {};

class RecordSchema {
public:
    template <class R>
    static ReadResult<R> Read(ByteBuf& buf) {
        R record;
        std::optional<FormatError> failure;
        // The comma fold runs left to right, so bytes are consumed in field order. Once a field
        // fails, the conditional skips the later reads: if the second of three fails, the third is
        // not attempted and the second's error is returned.
        std::apply(
            [&](const auto&... field) {
                ((failure = failure ? failure : ReadValue(buf, record.*(field.member))), ...);
            },
            R::Fields());
        if (failure) return std::unexpected(*failure);
        return record;
    }

    template <class R>
    static void Write(ByteWriter& out, const R& record) {
        std::apply([&](const auto&... field) { (WriteValue(out, record.*(field.member)), ...); },
                   R::Fields());
    }

    // "{ label:value,label:value,}"
    template <class R>
    static std::string Text(const R& record) {
        // A GoodsItem of goods 3 and amount 50 gives "{ goodsId:3,num:50,}", with a comma after
        // the last field too.
        std::string text = "{ ";
        std::apply(
            [&](const auto&... field) {
                ((text += field.name, text += ':', AppendText(text, record.*(field.member)),
                  text += ','),
                 ...);
            },
            R::Fields());
        text += '}';
        return text;
    }

    // A record from one value per field, in file order; for tests and code that builds rows.
    template <class R, class... Values>
    static R Make(Values&&... values) {
        static constexpr auto kFields = R::Fields();
        static_assert(sizeof...(Values) == std::tuple_size_v<decltype(kFields)>,
                      "one value per field, in file order");
        R record;
        // Pairs the value at each position with the field at that position: Make<GoodsItem>(7,
        // 100) sets goodsId to 7 and num to 100. Field ranges are not checked.
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            ((record.*(std::get<I>(kFields).member) = std::forward<Values>(values)), ...);
        }
        (std::index_sequence_for<Values...>{});
        return record;
    }

    // An empty record for the table writer to fill field by field through Fields().
    template <class R>
    static R Blank() {
        return R();
    }

    template <class T>
    static std::optional<FormatError> ReadValue(ByteBuf& buf, T& value);
    template <class T>
    static void WriteValue(ByteWriter& out, const T& value);
    template <class T>
    static void AppendText(std::string& text, const T& value);

private:
    // A count bounded by the unread bytes, since every element takes at least one byte.
    static ReadResult<std::int32_t> ReadCount(ByteBuf& buf) {
        auto count = buf.ReadSize();
        if (!count) return count;
        // With 12 bytes unread, a stored count of 1000 becomes 12 and a negative one becomes 0, so
        // a corrupt count cannot trigger a huge reservation.
        return std::clamp(*count, 0, buf.Size());
    }

    template <class T>
    static std::optional<FormatError> Assign(const ReadResult<T>& read, auto& value) {
        if (!read) return read.error();
        // The cast turns the unsigned number from ReadUint into a signed integer or enum, so
        // 4294967295 becomes -1. On a failed read the field keeps its old value.
        value = static_cast<std::remove_reference_t<decltype(value)>>(*read);
        return std::nullopt;
    }
};

template <class T>
std::optional<FormatError> RecordSchema::ReadValue(ByteBuf& buf, T& value) {
    if constexpr (std::same_as<T, bool>) {
        return Assign(buf.ReadBool(), value);
    } else if constexpr (std::same_as<T, std::int32_t> || TableEnum<T>) {
        return Assign(buf.ReadUint(), value);
    } else if constexpr (std::same_as<T, std::int64_t>) {
        return Assign(buf.ReadLong(), value);
    } else if constexpr (std::same_as<T, float>) {
        return Assign(buf.ReadFloat(), value);
    } else if constexpr (std::same_as<T, std::string>) {
        auto text = buf.ReadString();
        if (!text) return text.error();
        value = std::move(*text);
        return std::nullopt;
    } else if constexpr (IsVector<T>::value) {
        auto count = ReadCount(buf);
        if (!count) return count.error();
        value.clear();
        value.reserve(static_cast<std::size_t>(*count));
        for (std::int32_t i = 0; i < *count; ++i) {
            // Created here, inside RecordSchema, so that element records with a private default
            // constructor also work.
            typename T::value_type element{};
            if constexpr (SchemaRecord<typename T::value_type>) {
                auto record = Read<typename T::value_type>(buf);
                if (!record) return record.error();
                element = std::move(*record);
            } else if (auto failure = ReadValue(buf, element)) {
                return failure;
            }
            value.push_back(std::move(element));
        }
        return std::nullopt;
    } else if constexpr (IsIntMap<T>::value) {
        auto count = ReadCount(buf);
        if (!count) return count.error();
        value.clear();
        for (std::int32_t i = 0; i < *count; ++i) {
            std::int32_t key = 0;
            std::int32_t entry = 0;
            if (auto failure = ReadValue(buf, key)) return failure;
            if (auto failure = ReadValue(buf, entry)) return failure;
            // A repeated key fails the read instead of keeping either entry: the pairs 1:5 and 1:9
            // stop at the second.
            if (!value.emplace(key, entry).second) return FormatError{"repeated map key"};
        }
        return std::nullopt;
    } else {
        // Reached by types no branch above handles. Records pass; a double, or an enum without
        // EnumMembers, stops compilation.
        static_assert(SchemaRecord<T>, "field kind the table format does not have");
        auto record = Read<T>(buf);
        if (!record) return record.error();
        value = std::move(*record);
        return std::nullopt;
    }
}

template <class T>
void RecordSchema::WriteValue(ByteWriter& out, const T& value) {
    if constexpr (std::same_as<T, bool>) {
        out.WriteBool(value);
    } else if constexpr (std::same_as<T, std::int32_t> || TableEnum<T>) {
        // A negative value wraps to its unsigned form, and the cast in Assign restores it on
        // reading.
        out.WriteUint(static_cast<std::uint32_t>(value));
    } else if constexpr (std::same_as<T, std::int64_t>) {
        out.WriteLong(value);
    } else if constexpr (std::same_as<T, float>) {
        out.WriteFloat(value);
    } else if constexpr (std::same_as<T, std::string>) {
        out.WriteString(value);
    } else if constexpr (IsVector<T>::value) {
        out.WriteSize(static_cast<std::int32_t>(value.size()));
        for (const auto& element : value) WriteValue(out, element);
    } else if constexpr (IsIntMap<T>::value) {
        out.WriteSize(static_cast<std::int32_t>(value.size()));
        // The map iterates in ascending key order, so entries read as 5 then 2 are written back as
        // 2 then 5.
        for (const auto& [key, entry] : value) {
            WriteValue(out, key);
            WriteValue(out, entry);
        }
    } else {
        // An embedded record is written as its bare fields, with no length or marker, so reader
        // and writer must share the same field list.
        Write(out, value);
    }
}

template <class T>
void RecordSchema::AppendText(std::string& text, const T& value) {
    if constexpr (std::same_as<T, bool>) {
        text += value ? "True" : "False";
    } else if constexpr (TableEnum<T>) {
        text += EnumText(value);
    } else if constexpr (std::same_as<T, std::int32_t> || std::same_as<T, std::int64_t>) {
        text += std::to_string(value);
    } else if constexpr (std::same_as<T, float>) {
        char digits[32];
        // Without a precision, to_chars gives the shortest text that reads back to the same float,
        // whatever the locale: 1.5 gives "1.5" and 1.0 gives "1".
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        text.append(digits, end);
    } else if constexpr (std::same_as<T, std::string>) {
        text += value;
    } else if constexpr (IsVector<T>::value) {
        text += '[';
        for (std::size_t i = 0; i < value.size(); ++i) {
            // Commas go between elements only, giving "[1,2,3]", or "[]" when empty; the map form
            // below ends each entry with one, as in "{1:5,2:9,}".
            if (i > 0) text += ',';
            AppendText(text, value[i]);
        }
        text += ']';
    } else if constexpr (IsIntMap<T>::value) {
        text += '{';
        for (const auto& [key, entry] : value) {
            text += std::to_string(key);
            text += ':';
            text += std::to_string(entry);
            text += ',';
        }
        text += '}';
    } else {
        text += value.ToString();
    }
}

}  // namespace quillo
