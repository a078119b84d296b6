#include "kolta/fw_helpers/buffer.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace Fw {

void Buffer::Clear() {
    read_position_ = 0;
    write_position_ = 0;
    bit_size_ = 0;
    data_.clear();
}

void Buffer::SetData(const void* bytes, int count) {
    data_.clear();
    if (count <= 0) {
        bit_size_ = 0;
        return;
    }
    const auto* first = static_cast<const std::uint8_t*>(bytes);
    data_.assign(first, first + count);
    // A block of more than 256 MB keeps a bit size the 32-bit fields can hold.
    bit_size_ = static_cast<std::int32_t>(
        std::min<std::int64_t>(std::int64_t{count} * 8, std::numeric_limits<std::int32_t>::max()));
}

int Buffer::ByteLength() const { return static_cast<int>((std::int64_t{bit_size_} + 7) / 8); }

const std::uint8_t* Buffer::Data() const { return data_.empty() ? nullptr : data_.data(); }

void Buffer::grow_bit_size() { bit_size_ = std::max(bit_size_, write_position_); }

void Buffer::WriteByte(int value) {
    const auto byte = static_cast<std::uint8_t>(value);
    const int shift = write_position_ % 8;
    if (shift == 0) {
        data_.push_back(byte);
    } else {
        data_.back() |= static_cast<std::uint8_t>(byte << shift);
        data_.push_back(static_cast<std::uint8_t>(byte >> (8 - shift)));
    }
    write_position_ += 8;
    grow_bit_size();
}

void Buffer::WriteBits(std::uint32_t value, int n) {
    n = std::min(n, 32);
    for (int i = 0; i < n; ++i) {
        if (write_position_ % 8 == 0) data_.push_back(0);
        if (value & (std::uint32_t{1} << i)) data_[write_position_ / 8] |= static_cast<std::uint8_t>(1u << (write_position_ % 8));
        ++write_position_;
    }
    grow_bit_size();
}

void Buffer::WriteBoolean(bool flag) { WriteByte(flag ? 1 : 0); }

void Buffer::WriteLong(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) WriteByte(static_cast<int>((bits >> shift) & 0xFF));
}

void Buffer::WriteString(const std::string& text) {
    const std::size_t length = text.size();
    WriteByte(static_cast<int>(length & 0xFF));
    WriteByte(static_cast<int>((length >> 8) & 0xFF));
    for (char c : text) WriteByte(static_cast<unsigned char>(c));
}

void Buffer::WriteBytes(const void* bytes, int count) {
    const auto* p = static_cast<const std::uint8_t*>(bytes);
    for (int i = 0; i < count; ++i) WriteByte(p[i]);
}

std::uint8_t Buffer::ReadByte() {
    const std::size_t p = static_cast<std::size_t>(read_position_);
    if ((p + 7) / 8 >= data_.size()) return 0;
    const int shift = read_position_ % 8;
    std::uint8_t result;
    if (shift == 0) {
        result = data_[p / 8];
    } else {
        result = static_cast<std::uint8_t>((data_[p / 8] >> shift) | (data_[p / 8 + 1] << (8 - shift)));
    }
    read_position_ += 8;
    return result;
}

std::int32_t Buffer::ReadBits(int n, bool is_signed) {
    n = std::min(n, 32);
    std::uint32_t result = 0;
    bool last_bit = false;
    for (int i = 0; i < n; ++i) {
        const std::size_t byte = static_cast<std::size_t>(read_position_) / 8;
        if (byte >= data_.size()) break;
        last_bit = (data_[byte] >> (read_position_ % 8)) & 1;
        if (last_bit) result |= std::uint32_t{1} << i;
        ++read_position_;
    }
    if (is_signed && last_bit && n < 32) result |= ~std::uint32_t{0} << n;
    return static_cast<std::int32_t>(result);
}

bool Buffer::ReadBoolean() { return ReadByte() != 0; }

std::int32_t Buffer::ReadLong() {
    std::uint32_t value = 0;
    for (int shift = 0; shift < 32; shift += 8) value |= std::uint32_t{ReadByte()} << shift;
    return static_cast<std::int32_t>(value);
}

std::string Buffer::ReadString() {
    const int low = ReadByte();
    const int high = ReadByte();
    const auto length = static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
    std::string text;
    if (length <= 0) return text;
    text.resize(static_cast<std::size_t>(length));
    for (char& c : text) c = static_cast<char>(ReadByte());
    return text;
}

void Buffer::ReadBytes(void* destination, int count) {
    auto* p = static_cast<std::uint8_t*>(destination);
    for (int i = 0; i < count; ++i) p[i] = ReadByte();
}

}  // namespace Fw
