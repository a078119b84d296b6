#pragma once
// Pixel-format descriptors and palettes. A PelFmt names one of the type codes of
// pixel.h and may carry a palette, in which case pixels are palette indices.
#include <cstdint>
#include <vector>

namespace kolta::g {

// Bytes per pixel by type code 0 to 12 (codes 10 to 12 are reserved layouts).
inline constexpr int32_t bytes_per_pixel_table[13] = {4, 3, 4, 4, 2, 2, 2, 2, 2, 1, 2, 4, 2};

// Bytes per pixel of a type code; 0 for codes outside the table.
constexpr int32_t pixel_size(int32_t type) {
    return type >= 0 && type <= 12 ? bytes_per_pixel_table[type] : 0;
}

// Converts one pixel of format source_type (1 to 8) at src to the native value of
// target_type (1 to 8); any other code on either side gives 0.
uint32_t convert_pel(int32_t source_type, const uint8_t* src, int32_t target_type);

// Entries packed in one of the formats 1 to 8, with a cache of the entries converted to
// one other format. Entries are zero when made; their user fills them.
class Palette {
public:
    Palette() = default;
    Palette(int32_t type, uint32_t count);
    Palette(const Palette& other);
    Palette& operator=(const Palette& other);

    int32_t type() const { return type_; }
    uint32_t count() const { return count_; }
    // count * pixel_size(type) bytes; null when count is 0.
    uint8_t* entries() { return entries_.empty() ? nullptr : entries_.data(); }
    const uint8_t* entries() const { return entries_.empty() ? nullptr : entries_.data(); }

    // The entries converted to target (count packed values); cached until another target
    // is asked for or the palette is assigned.
    const uint8_t* converted(int32_t target);
    int32_t cache_type() const { return cache_type_; }

    // Index of the entry nearest to the 32-bit colour by squared RGB distance; only an
    // entry nearer than 10000 is chosen, ties go to the lower index, 0 when none.
    uint32_t nearest(uint32_t colour) const;

    // The entry as red, green, blue, alpha bytes of a device palette (Rgbx8888 keeps
    // out[3], Rgba8888 writes its alpha, other entry types give four zeros).
    void device_entry(uint8_t out[4], uint32_t index) const;

private:
    int32_t type_ = 0;
    uint32_t count_ = 0;
    std::vector<uint8_t> entries_;
    std::vector<uint8_t> cache_;
    int32_t cache_type_ = 0;
};

class PelFmt {
public:
    static constexpr const int32_t (&bytes_per_pixel)[13] = bytes_per_pixel_table;

    PelFmt() = default;
    explicit PelFmt(int32_t type) : type_(type) {}
    // Borrows the palette: the caller keeps it alive while the descriptor lives.
    PelFmt(int32_t type, Palette* palette) : type_(type), palette_(palette) {}
    // Copies own a deep copy of the other's palette.
    PelFmt(const PelFmt& other);
    PelFmt& operator=(const PelFmt& other);
    virtual ~PelFmt();

    int32_t type() const { return type_; }
    Palette* palette() const { return palette_; }
    bool owns_palette() const { return owns_palette_ != 0; }

    // The native value of this format (an index when there is a palette) as a native value
    // of the target code 1 to 8; 0 for other codes and for indices past the palette.
    uint32_t convert(uint32_t value, int32_t target) const;
    // The native value for a 32-bit colour 0xAARRGGBB: the nearest entry with a palette.
    uint32_t encode(uint32_t colour) const;

private:
    int32_t type_ = 0;
    Palette* palette_ = nullptr;
    int32_t owns_palette_ = 0;
};

}  // namespace kolta::g
