#pragma once
// A growable byte array addressed by bit positions, with separate read and write
// positions. Demo files, registry blobs and the crash upload go through it, so its bit
// and byte order is a file format: bit position p lives in byte p / 8 at bit p % 8,
// counted from the least significant bit; multi-byte values are little-endian.
// Writing always appends at the end. Not locked: one thread at a time.
#include <cstdint>
#include <string>
#include <vector>

namespace Fw {

class Buffer {
public:
    Buffer() = default;
    virtual ~Buffer() = default;
    Buffer(const Buffer&) = default;
    Buffer& operator=(const Buffer&) = default;

    // Positions and bit size to 0, the data emptied.
    void Clear();
    // Replaces the data by a copy of the bytes; bit size = 8 * count. Positions stay.
    void SetData(const void* bytes, int count);
    void RewindRead() { read_position_ = 0; }

    int ByteLength() const;
    bool AtEnd() const { return read_position_ >= bit_size_; }
    // The first byte, null when the data is empty.
    const std::uint8_t* Data() const;

    void WriteByte(int value);
    // The low n bits of value (n at most 32), least significant first.
    void WriteBits(std::uint32_t value, int n);
    void WriteBoolean(bool flag);
    void WriteLong(std::int32_t value);
    // A 16-bit length, then the characters.
    void WriteString(const std::string& text);
    void WriteBytes(const void* bytes, int count);

    // Past the end: 0, and the read position stays.
    std::uint8_t ReadByte();
    // n bits (at most 32), stopping early at the end of the data; signed extends the
    // last bit read over bits n..31.
    std::int32_t ReadBits(int n, bool is_signed);
    bool ReadBoolean();
    std::int32_t ReadLong();
    // A negative length gives an empty string.
    std::string ReadString();
    void ReadBytes(void* destination, int count);

    int BitSize() const { return bit_size_; }
    int ReadPosition() const { return read_position_; }
    int WritePosition() const { return write_position_; }

private:
    void grow_bit_size();

    std::vector<std::uint8_t> data_;
    std::int32_t bit_size_ = 0;
    std::int32_t read_position_ = 0;
    std::int32_t write_position_ = 0;
};

}  // namespace Fw
