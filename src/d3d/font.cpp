#include "d3d/font.h"

#include <algorithm>
#include <cstring>

#include "d3d/device.h"
#include "d3d/excd3d.h"
#include "d3d/texture.h"
#include "g/pel_fmt.h"
#include "platform/system_font.h"
#include "platform/text.h"

namespace kolta::g::d3d {

Font::Font() = default;

Font::~Font() = default;

unsigned Font::texture_side(int point_size) { return point_size <= 20 ? 256u : point_size <= 40 ? 512u : 1024u; }

GlyphRect Font::glyph(std::uint16_t code) const {
    if (code < 256) return glyph_table_[code];
    const auto it = glyph_map_.find(code);
    return it == glyph_map_.end() ? GlyphRect{} : it->second;
}

void write_font_texels(const platform::Coverage& coverage, std::uint8_t* bits, int pitch, const PelFmt& format,
                       int width, int height) {
    const int texel = pixel_size(format.type());
    if (!bits || texel <= 0) return;
    const int rows = std::min(height, coverage.height);
    const int columns = std::min(width, coverage.width);
    for (int y = 0; y < rows; ++y) {
        std::uint8_t* row = bits + static_cast<std::ptrdiff_t>(y) * pitch;
        for (int x = 0; x < columns; ++x) {
            const unsigned v = coverage.at(x, y) >> 4;
            const std::uint32_t value = v ? format.encode((v * 17u) << 24 | 0x00FFFFFFu) : 0u;
            std::memcpy(row + x * texel, &value, static_cast<std::size_t>(texel));
        }
    }
}

void Font::create(Device* device, const std::string& face, int point_size, std::uint8_t bold, std::uint8_t italic,
                  std::uint8_t first, std::uint8_t last) {
    first_ = first;
    last_ = last;
    device_ = device;
    const unsigned side = texture_side(point_size);

    texture_.reset();
    texture_ = std::make_unique<Texture>(device);
    texture_->create(side, side, D3DFMT_A4R4G4B4, 1, D3DPOOL_MANAGED, 0, 1);
    // The device may have fitted the size down: the characters are laid out in the
    // texture's own size, with the font scaled to match.
    const int width = static_cast<int>(texture_->width());
    const int height = static_cast<int>(texture_->height());
    const float scale = static_cast<float>(width) / static_cast<float>(side);

    const int character_height =
        platform::mul_div(point_size, static_cast<int>(platform::kScreenDpi * scale), 72);
    const std::unique_ptr<platform::SystemFont> system_font =
        character_height > 0 ? platform::SystemFont::Open(face, character_height, bold != 0, italic != 0, false) : nullptr;
    if (!system_font) throw_at(__FILE__, __LINE__, "kolta::g::d3d::Font::create", "Can't create font");

    platform::Coverage bitmap(width, height);
    int x = 0, y = 0;
    for (int code = first; code <= last; ++code) {
        const char narrow = static_cast<char>(code);
        const std::wstring wide = platform::ansi_to_wide(std::string_view(&narrow, 1));
        const std::u32string text(1, wide.empty() ? U'?' : static_cast<char32_t>(wide[0]));
        const int cx = system_font->string_width(text);
        const int cy = system_font->height();
        if (x + cx + 1 > width) {
            y += cy + 1;
            x = 0;
        }
        system_font->draw(bitmap, x, y, text);
        const GlyphRect rect{static_cast<float>(x) / static_cast<float>(width),
                             static_cast<float>(y) / static_cast<float>(height),
                             static_cast<float>(x + cx) / static_cast<float>(width),
                             static_cast<float>(y + cy) / static_cast<float>(height)};
        glyph_map_.emplace(static_cast<std::uint16_t>(code), rect);
        glyph_table_[static_cast<std::size_t>(code)] = rect;
        x += cx + 1;
    }
    const GlyphRect space = glyph(32);
    space_width_ = (space.right - space.left) * static_cast<float>(width);

    std::unique_ptr<Surface> surface = texture_->surface(0);
    kolta::g::Image::Lock lock(surface.get(), kolta::g::Image::lock_write);
    surface->lock(lock, nullptr, kolta::g::Image::lock_write);
    write_font_texels(bitmap, lock.bits, lock.pitch, surface->format(), surface->width(), surface->height());
    surface->unlock(lock);
    texture_->mark_changed();
    texture_->generate_mipmaps();
}

}  // namespace kolta::g::d3d
