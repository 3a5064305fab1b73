/*
 * Ties the numbers stored in table enum fields to readable names, in both directions. Each
 * enumeration has an EnumMembers specialisation whose kList pairs members with names, and the
 * TableEnum concept admits just the enumerations that have one. EnumName and EnumFromName search
 * that list, while EnumText falls back to digits when the search finds nothing. RecordSchema uses
 * the same concept to recognise an enum field, so a new enumeration needs its specialisation
 * before a row can hold it.
 */
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace quillo {

// Enumerations stored in tables as their numbers. A stored number that matches no member is kept
// as that number.
enum class GoodsType : std::int32_t { Normal = 1, Time = 2 };
enum class ProductType : std::int32_t { NoAd = 1, Coin = 2, GiftPack = 3, Pack = 4 };
enum class RewardLevel : std::int32_t { Small = 1, Middle = 2, Big = 3 };
enum class FreeCoinLevel : std::int32_t {
    Level1 = 1,
    Level2 = 2,
    Level3 = 3,
    Level4 = 4,
    Level5 = 5,
    InShop = 6
};
enum class Gender : std::int32_t { Male = 1, Female = 2 };
enum class UnlockMethod : std::int32_t { Ad = 1, Coin = 2 };
// The numbering skips 3, so a stored 3 stays a PackLevel without a name and EnumText gives "3",
// while a stored 4 gives "Four".
enum class PackLevel : std::int32_t { One = 1, Two = 2, Four = 4 };

// Member names of each enumeration, for text forms and for authored data.
template <class E>
struct EnumMembers;

template <>
struct EnumMembers<GoodsType> {
    static constexpr std::array<std::pair<GoodsType, std::string_view>, 2> kList{
        {{GoodsType::Normal, "Normal"}, {GoodsType::Time, "Time"}}};
};
template <>
struct EnumMembers<ProductType> {
    static constexpr std::array<std::pair<ProductType, std::string_view>, 4> kList{
        {{ProductType::NoAd, "NoAd"},
         {ProductType::Coin, "Coin"},
         {ProductType::GiftPack, "GiftPack"},
         {ProductType::Pack, "Pack"}}};
};
template <>
struct EnumMembers<RewardLevel> {
    static constexpr std::array<std::pair<RewardLevel, std::string_view>, 3> kList{
        {{RewardLevel::Small, "Small"},
         {RewardLevel::Middle, "Middle"},
         {RewardLevel::Big, "Big"}}};
};
template <>
struct EnumMembers<FreeCoinLevel> {
    static constexpr std::array<std::pair<FreeCoinLevel, std::string_view>, 6> kList{
        {{FreeCoinLevel::Level1, "Level1"},
         {FreeCoinLevel::Level2, "Level2"},
         {FreeCoinLevel::Level3, "Level3"},
         {FreeCoinLevel::Level4, "Level4"},
         {FreeCoinLevel::Level5, "Level5"},
         {FreeCoinLevel::InShop, "InShop"}}};
};
template <>
struct EnumMembers<Gender> {
    static constexpr std::array<std::pair<Gender, std::string_view>, 2> kList{
        {{Gender::Male, "Male"}, {Gender::Female, "Female"}}};
};
template <>
struct EnumMembers<UnlockMethod> {
    static constexpr std::array<std::pair<UnlockMethod, std::string_view>, 2> kList{
        {{UnlockMethod::Ad, "Ad"}, {UnlockMethod::Coin, "Coin"}}};
};
template <>
struct EnumMembers<PackLevel> {
    static constexpr std::array<std::pair<PackLevel, std::string_view>, 3> kList{
        {{PackLevel::One, "One"}, {PackLevel::Two, "Two"}, {PackLevel::Four, "Four"}}};
};

// The primary EnumMembers template is declared but not defined, so an enumeration without a
// specialisation fails this test instead of getting an empty list.
template <class E>
concept TableEnum = std::is_enum_v<E> && requires {
    EnumMembers<E>::kList;
};

// The member's name, or no name for a number that matches no member.
template <TableEnum E>
constexpr std::optional<std::string_view> EnumName(E value) {
    for (const auto& [member, name] : EnumMembers<E>::kList)
        if (member == value) return name;
    // Callers must handle the empty result, because a cast from a stored number can produce a
    // value outside the list.
    return std::nullopt;
}

// Text form: the member's name, or the stored number.
template <TableEnum E>
std::string EnumText(E value) {
    if (auto name = EnumName(value)) return std::string(*name);
    return std::to_string(static_cast<std::int32_t>(value));
}

template <TableEnum E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
    // The match is exact and case-sensitive: "Coin" is found, but "coin" is not. Digits are not
    // parsed either, so the text EnumText gives for an unnamed number does not convert back here.
    for (const auto& [member, memberName] : EnumMembers<E>::kList)
        if (memberName == name) return member;
    return std::nullopt;
}

}  // namespace quillo
