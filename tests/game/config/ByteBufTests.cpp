/*
 * Pins the byte layout that ByteWriter writes and ByteBuf reads: compact integers in a 32-bit and
 * a 64-bit form, floats, strings with a length in front, and one-byte flags. The integer tables
 * pair a value with its exact bytes and are run in both directions, so a mistake made alike in
 * writer and reader still shows. Later tests feed the reader bytes built by hand, such as loose
 * markers, a negative length and truncated data. A read that fails must leave the reader index
 * where it was.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "game/config/rows/ByteBuf.h"
#include "game/config/rows/ByteWriter.h"

namespace quillo {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The leading one bits of the first byte tell how many bytes follow, and the value is stored high
// byte first. 300 is 0x012C, so 0x80 | 0x01 gives 0x81, and then comes 0x2C. The 32-bit form holds
// 7, 14, 21 or 28 bits in one to four bytes, and anything larger takes 0xF0 and four full bytes.
struct CompactCase {
    std::int64_t value;
    Bytes bytes;
};

// Every length boundary of both compact forms, including the 5-byte forms.
const std::vector<CompactCase> kUint32Cases = {
    {0, {0x00}},
    {127, {0x7F}},
    {128, {0x80, 0x80}},
    {300, {0x81, 0x2C}},
    {16383, {0xBF, 0xFF}},
    {16384, {0xC0, 0x40, 0x00}},
    {2097151, {0xDF, 0xFF, 0xFF}},
    {2097152, {0xE0, 0x20, 0x00, 0x00}},
    {268435455, {0xEF, 0xFF, 0xFF, 0xFF}},
    {268435456, {0xF0, 0x10, 0x00, 0x00, 0x00}},
    {4294967295, {0xF0, 0xFF, 0xFF, 0xFF, 0xFF}},
};

// Here the low bits of the 5-byte marker carry value bits, so 1 << 32 starts with 0xF1. That form
// ends at 35 bits: 1 << 35 becomes 0xF8, 0x08 and four zeros. From 1 << 56 on, and for negative
// values, 0xFF is followed by all eight bytes.
const std::vector<CompactCase> kInt64Cases = {
    {0, {0x00}},
    {16384, {0xC0, 0x40, 0x00}},
    {268435456, {0xF0, 0x10, 0x00, 0x00, 0x00}},
    {1ll << 32, {0xF1, 0x00, 0x00, 0x00, 0x00}},
    {(1ll << 35) - 1, {0xF7, 0xFF, 0xFF, 0xFF, 0xFF}},
    {1ll << 35, {0xF8, 0x08, 0x00, 0x00, 0x00, 0x00}},
    {(1ll << 42) - 1, {0xFB, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    {1ll << 42, {0xFC, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {1ll << 45, {0xFC, 0x20, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {(1ll << 49) - 1, {0xFD, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    {1ll << 49, {0xFE, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {(1ll << 56) - 1, {0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    {1ll << 56, {0xFF, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {std::numeric_limits<std::int64_t>::max(),
     {0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    {-1, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
};

TEST(ByteBuf, Compact32BitFormBothWays) {
    for (const auto& c : kUint32Cases) {
        SCOPED_TRACE(c.value);
        ByteWriter writer;
        writer.WriteUint(static_cast<std::uint32_t>(c.value));
        EXPECT_EQ(writer.Bytes(), c.bytes);
        ByteBuf buf(c.bytes);
        EXPECT_EQ(buf.ReadUint().value(), static_cast<std::uint32_t>(c.value));
        // Size counts the unread bytes, so 0 shows that the read took the whole form.
        EXPECT_EQ(buf.Size(), 0);
    }
}

TEST(ByteBuf, Compact64BitFormBothWays) {
    for (const auto& c : kInt64Cases) {
        SCOPED_TRACE(c.value);
        ByteWriter writer;
        writer.WriteLong(c.value);
        EXPECT_EQ(writer.Bytes(), c.bytes);
        ByteBuf buf(c.bytes);
        EXPECT_EQ(buf.ReadLong().value(), c.value);
        EXPECT_EQ(buf.Size(), 0);
    }
}

TEST(ByteBuf, BelowTwoToThe32TheTwoFormsAgree) {
    for (const auto& c : kUint32Cases) {
        ByteWriter writer;
        // Below 1 << 32 the 5-byte marker has no value bits to carry, so it is 0xF0 in both forms.
        writer.WriteLong(c.value);
        EXPECT_EQ(writer.Bytes(), c.bytes) << c.value;
    }
}

TEST(ByteBuf, SignedIntsAndLooseMarkers) {
    ByteWriter writer;
    // The cast makes -1 the largest 32-bit value, which takes 5 bytes here, while the 64-bit form
    // of -1 takes 9.
    writer.WriteUint(static_cast<std::uint32_t>(-1));
    EXPECT_EQ(writer.Bytes(), (Bytes{0xF0, 0xFF, 0xFF, 0xFF, 0xFF}));

    // The 5-byte marker's low bits are ignored; longer-than-needed forms still decode.
    const Bytes loose = {0xF5, 0x00, 0x00, 0x01, 0x00, 0xC0, 0x00, 0x05, 0xFF,
                         0,    0,    0,    0,    0,    0,    0,    7};
    // 0xF5 is read like 0xF0 and gives 0x00000100, which is 256. Then 0xC0, 0x00, 0x05 is a 3-byte
    // form of 5, and 0xFF with eight bytes holds 7.
    ByteBuf buf(loose);
    EXPECT_EQ(buf.ReadUint().value(), 256u);
    EXPECT_EQ(buf.ReadSize().value(), 5);
    EXPECT_EQ(buf.ReadLong().value(), 7);
}

TEST(ByteBuf, FloatsAreLittleEndian) {
    // 1.0f is 0x3F800000, stored lowest byte first.
    const std::vector<std::pair<float, Bytes>> cases = {
        {1.0f, {0x00, 0x00, 0x80, 0x3F}},
        {-2.5f, {0x00, 0x00, 0x20, 0xC0}},
        {0.0f, {0x00, 0x00, 0x00, 0x00}},
    };
    for (const auto& [value, bytes] : cases) {
        ByteWriter writer;
        writer.WriteFloat(value);
        EXPECT_EQ(writer.Bytes(), bytes);
        ByteBuf buf(bytes);
        EXPECT_EQ(buf.ReadFloat().value(), value);
    }
}

TEST(ByteBuf, StringsAndBools) {
    ByteWriter writer;
    writer.WriteString("abc");
    writer.WriteString("");
    EXPECT_EQ(writer.Bytes(), (Bytes{0x03, 0x61, 0x62, 0x63, 0x00}));

    ByteBuf buf(writer.Bytes());
    EXPECT_EQ(buf.ReadString().value(), "abc");
    EXPECT_EQ(buf.ReadString().value(), "");
    EXPECT_EQ(buf.Size(), 0);

    // A length that reads as negative is the empty text and consumes only the length.
    const Bytes negative = {0xF0, 0x80, 0x00, 0x00, 0x00, 0x41};
    // The length 0x80000000 is negative as a signed 32-bit number. Its five bytes are consumed and
    // the 0x41 stays unread.
    ByteBuf negativeBuf(negative);
    EXPECT_EQ(negativeBuf.ReadString().value(), "");
    EXPECT_EQ(negativeBuf.ReaderIndex(), 5);

    // Any of the nonzero bytes here reads as true, not just 1.
    const Bytes bools = {0x00, 0x01, 0x02};
    ByteBuf boolBuf(bools);
    EXPECT_FALSE(boolBuf.ReadBool().value());
    EXPECT_TRUE(boolBuf.ReadBool().value());
    EXPECT_TRUE(boolBuf.ReadBool().value());
}

TEST(ByteBuf, TruncatedReadLeavesReaderIndexUnchanged) {
    using Read = bool (*)(ByteBuf&);
    // Lambdas without captures convert to a plain function pointer, so reads with different result
    // types fit in one table.
    const Read readUint = [](ByteBuf& b) { return b.ReadUint().has_value(); };
    const Read readLong = [](ByteBuf& b) { return b.ReadLong().has_value(); };
    const Read readFloat = [](ByteBuf& b) { return b.ReadFloat().has_value(); };
    const Read readString = [](ByteBuf& b) { return b.ReadString().has_value(); };
    const Read readBool = [](ByteBuf& b) { return b.ReadBool().has_value(); };
    // Each case starts with one good byte, so the failing read starts past index 0.
    const std::vector<std::pair<Bytes, Read>> cases = {
        {{0x01, 0x80}, readUint},                    // a 2-byte form with one byte
        {{0x01, 0xF0, 0x00, 0x00, 0x00}, readUint},  // a 5-byte form with four
        {{0x01, 0xF8, 0x00, 0x00, 0x00, 0x00}, readLong},
        {{0x01, 0xFF, 0x00}, readLong},  // a 9-byte long with two
        {{0x01, 0x00, 0x00, 0x80}, readFloat},
        {{0x01, 0x05, 0x61, 0x62}, readString},  // a 5-byte text with two
        {{0x01, 0xC0, 0x00}, readString},        // its length itself cut short
        {{0x01}, readBool},
        {{0x01}, readUint},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        ByteBuf buf(cases[i].first);
        ASSERT_TRUE(buf.ReadBool().has_value());
        EXPECT_FALSE(cases[i].second(buf));
        // This holds even when part of the read succeeded: a text whose length was read but whose
        // bytes run out must go back to before the length.
        EXPECT_EQ(buf.ReaderIndex(), 1);
    }
}

}  // namespace
}  // namespace quillo
