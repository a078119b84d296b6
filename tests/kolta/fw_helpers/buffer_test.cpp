#include "kolta/fw_helpers/buffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> bytes_of(const Fw::Buffer& buffer) {
    const std::uint8_t* data = buffer.Data();
    return data ? std::vector<std::uint8_t>(data, data + buffer.ByteLength()) : std::vector<std::uint8_t>{};
}

Fw::Buffer buffer_with(std::vector<std::uint8_t> bytes) {
    Fw::Buffer buffer;
    buffer.SetData(bytes.data(), static_cast<int>(bytes.size()));
    return buffer;
}

TEST(FwBuffer, BitsThenByteShareTheirBytesLeastSignificantBitFirst) {
    Fw::Buffer buffer;
    buffer.WriteBits(1, 1);
    buffer.WriteBits(0, 1);
    buffer.WriteBits(1, 1);
    buffer.WriteByte(0xFF);
    EXPECT_EQ(bytes_of(buffer), (std::vector<std::uint8_t>{0xFD, 0x07}));
    EXPECT_EQ(buffer.BitSize(), 11);
    EXPECT_EQ(buffer.ByteLength(), 2);
}

struct WriteCase {
    const char* name;
    void (*write)(Fw::Buffer&);
    std::vector<std::uint8_t> expected;
    int bit_size;
};

void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class FwBufferWrites : public ::testing::TestWithParam<WriteCase> {};

TEST_P(FwBufferWrites, ProduceExactBytes) {
    Fw::Buffer buffer;
    GetParam().write(buffer);
    EXPECT_EQ(bytes_of(buffer), GetParam().expected);
    EXPECT_EQ(buffer.BitSize(), GetParam().bit_size);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FwBufferWrites,
    ::testing::Values(
        WriteCase{"long_258", [](Fw::Buffer& b) { b.WriteLong(258); }, {2, 1, 0, 0}, 32},
        WriteCase{"long_minus_2", [](Fw::Buffer& b) { b.WriteLong(-2); }, {0xFE, 0xFF, 0xFF, 0xFF}, 32},
        WriteCase{"byte_keeps_low_8_bits", [](Fw::Buffer& b) { b.WriteByte(0x1234); }, {0x34}, 8},
        WriteCase{"booleans", [](Fw::Buffer& b) { b.WriteBoolean(true); b.WriteBoolean(false); }, {1, 0}, 16},
        WriteCase{"string", [](Fw::Buffer& b) { b.WriteString("abc"); }, {3, 0, 'a', 'b', 'c'}, 40},
        WriteCase{"bytes", [](Fw::Buffer& b) { const std::uint8_t d[] = {9, 8}; b.WriteBytes(d, 2); }, {9, 8}, 16},
        WriteCase{"nibble_then_long",
                  [](Fw::Buffer& b) {
                      b.WriteBits(0xA, 4);
                      b.WriteLong(0x12345678);
                  },
                  {0x8A, 0x67, 0x45, 0x23, 0x01}, 36},
        WriteCase{"bits_beyond_n_ignored", [](Fw::Buffer& b) { b.WriteBits(0xFF, 3); }, {0x07}, 3},
        WriteCase{"thirty_two_bits", [](Fw::Buffer& b) { b.WriteBits(0x80000001u, 32); }, {1, 0, 0, 0x80}, 32},
        WriteCase{"bits_across_bytes",
                  [](Fw::Buffer& b) {
                      b.WriteBits(0x3F, 6);
                      b.WriteBits(0x5, 3);
                  },
                  {0x7F, 0x01}, 9}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FwBuffer, ReadBitsSignExtendsFromTheLastBitRead) {
    Fw::Buffer buffer = buffer_with({0x0F});
    EXPECT_EQ(buffer.ReadBits(4, true), -1);
    buffer.RewindRead();
    EXPECT_EQ(buffer.ReadBits(4, false), 15);
    buffer.RewindRead();
    EXPECT_EQ(buffer.ReadBits(5, true), 15);  // fifth bit is 0: no extension
}

TEST(FwBuffer, ReadBitsStopsAtTheEndOfTheData) {
    Fw::Buffer buffer = buffer_with({0xFF});
    EXPECT_EQ(buffer.ReadBits(12, false), 0xFF);
    EXPECT_EQ(buffer.ReadPosition(), 8);
    buffer.RewindRead();
    // Bits 8 to 11 were never read; the extension starts at bit 12.
    EXPECT_EQ(buffer.ReadBits(12, true), static_cast<std::int32_t>(0xFFFFF0FFu));
}

TEST(FwBuffer, ReadByteAtAnOddPositionJoinsTwoBytes) {
    Fw::Buffer buffer = buffer_with({0xFD, 0x07});
    EXPECT_EQ(buffer.ReadBits(3, false), 5);
    EXPECT_EQ(buffer.ReadByte(), 0xFF);
    EXPECT_EQ(buffer.ReadPosition(), 11);
}

TEST(FwBuffer, ReadBytePastTheEndGivesZeroAndKeepsThePosition) {
    Fw::Buffer buffer = buffer_with({0x41});
    EXPECT_EQ(buffer.ReadBits(4, false), 1);
    // A byte from position 4 would need a second data byte.
    EXPECT_EQ(buffer.ReadByte(), 0);
    EXPECT_EQ(buffer.ReadPosition(), 4);
    EXPECT_FALSE(buffer.AtEnd());
    EXPECT_EQ(buffer.ReadBits(4, false), 4);
    EXPECT_TRUE(buffer.AtEnd());
    EXPECT_EQ(buffer.ReadByte(), 0);
    EXPECT_EQ(buffer.ReadPosition(), 8);
}

TEST(FwBuffer, ReadsValuesBack) {
    Fw::Buffer buffer = buffer_with({0x03, 0x00, 'a', 'b', 'c', 0x02, 0x01, 0x00, 0x80, 0x01});
    EXPECT_EQ(buffer.ReadString(), "abc");
    EXPECT_EQ(buffer.ReadLong(), static_cast<std::int32_t>(0x80000102u));
    EXPECT_TRUE(buffer.ReadBoolean());
    EXPECT_TRUE(buffer.AtEnd());
}

TEST(FwBuffer, NegativeStringLengthGivesAnEmptyString) {
    Fw::Buffer buffer = buffer_with({0xFF, 0xFF, 'a'});
    EXPECT_EQ(buffer.ReadString(), "");
    EXPECT_EQ(buffer.ReadPosition(), 16);
}

TEST(FwBuffer, MixedValuesRoundTripAtAnUnalignedStart) {
    Fw::Buffer buffer;
    buffer.WriteBits(5, 3);
    buffer.WriteLong(-123456);
    buffer.WriteString("line");
    buffer.WriteBoolean(true);
    const std::uint8_t raw[] = {0, 255, 128};
    buffer.WriteBytes(raw, 3);
    buffer.WriteBits(0x1FF, 9);

    EXPECT_EQ(buffer.ReadBits(3, false), 5);
    EXPECT_EQ(buffer.ReadLong(), -123456);
    EXPECT_EQ(buffer.ReadString(), "line");
    EXPECT_TRUE(buffer.ReadBoolean());
    std::uint8_t back[3] = {};
    buffer.ReadBytes(back, 3);
    EXPECT_EQ(back[0], 0);
    EXPECT_EQ(back[1], 255);
    EXPECT_EQ(back[2], 128);
    EXPECT_EQ(buffer.ReadBits(9, true), -1);
    EXPECT_TRUE(buffer.AtEnd());
}

TEST(FwBuffer, EmptyBufferHasNoData) {
    Fw::Buffer buffer;
    EXPECT_EQ(buffer.Data(), nullptr);
    EXPECT_EQ(buffer.ByteLength(), 0);
    EXPECT_TRUE(buffer.AtEnd());
    buffer.WriteByte(1);
    buffer.Clear();
    EXPECT_EQ(buffer.Data(), nullptr);
    EXPECT_EQ(buffer.BitSize(), 0);
    EXPECT_EQ(buffer.WritePosition(), 0);
}

TEST(FwBuffer, SetDataKeepsThePositions) {
    Fw::Buffer buffer;
    buffer.WriteByte(7);
    EXPECT_EQ(buffer.ReadByte(), 7);
    const std::uint8_t data[] = {1, 2, 3};
    buffer.SetData(data, 3);
    EXPECT_EQ(buffer.BitSize(), 24);
    EXPECT_EQ(buffer.ReadPosition(), 8);
    EXPECT_EQ(buffer.WritePosition(), 8);
    EXPECT_EQ(buffer.ReadByte(), 2);
}

}  // namespace
