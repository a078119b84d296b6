#pragma once
// The device font: a range of 8-bit characters drawn once with the system's font
// renderer into a memory bitmap that becomes the alpha of a white A4R4G4B4 texture; each
// character keeps the rectangle of the texture that holds it. Every device makes one
// ("Arial" 11 bold, characters 32 to 128) when it is created; nothing draws with it.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace platform {
struct Coverage;
}

namespace kolta::g {
class PelFmt;
}

namespace kolta::g::d3d {

class Device;
class Texture;

// Texture coordinates of a character's edges, as fractions of the texture's size.
struct GlyphRect {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const GlyphRect&) const = default;
};

class Font {
public:
    Font();
    virtual ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Builds or rebuilds the font (an earlier call's characters keep their map entries).
    // Throws "Can't create font" when the system has no font for the face, ExcD3d when
    // the texture cannot be made or locked.
    void create(Device* device, const std::string& face, int point_size, std::uint8_t bold, std::uint8_t italic,
                std::uint8_t first, std::uint8_t last);
    // Codes below 256 from the table, others from the map; the zero rectangle for codes
    // never laid out.
    GlyphRect glyph(std::uint16_t code) const;

    // The texture side for a point size: 256 up to 20 points, 512 up to 40, else 1024.
    static unsigned texture_side(int point_size);

    Device* device() const { return device_; }
    Texture* texture() const { return texture_.get(); }
    float space_width() const { return space_width_; }
    std::uint16_t first_character() const { return first_; }
    std::uint16_t last_character() const { return last_; }
    const std::map<std::uint16_t, GlyphRect>& glyphs() const { return glyph_map_; }

private:
    Device* device_ = nullptr;
    std::unique_ptr<Texture> texture_;
    float space_width_ = 0;
    std::uint16_t first_ = 0;
    std::uint16_t last_ = 0;
    std::map<std::uint16_t, GlyphRect> glyph_map_;
    std::array<GlyphRect, 256> glyph_table_{};
};

// Writes the coverage as white texels whose alpha is the coverage's upper four bits
// (none: transparent black) into locked pixels of the given format, size and pitch,
// clipped to both pictures.
void write_font_texels(const platform::Coverage& coverage, std::uint8_t* bits, int pitch, const PelFmt& format,
                       int width, int height);

}  // namespace kolta::g::d3d
