#include "platform/system_font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "platform/text.h"

namespace platform {
namespace {

constexpr int kMaxPixelHeight = 1000;

struct FontFile {
    std::string file;
    int index = 0;
    std::string family;
};

// Fontconfig's configuration is loaded on first use and freed at exit, so that its
// caches do not outlive the process's own clean-up.
struct FontconfigLifetime {
    FontconfigLifetime() { FcInit(); }
    ~FontconfigLifetime() { FcFini(); }
};

std::optional<FontFile> MatchFamily(const std::string& family, bool bold, bool italic, bool exact) {
    static FontconfigLifetime fontconfig;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return std::nullopt;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return std::nullopt;
    std::optional<FontFile> found;
    FcChar8* file = nullptr;
    FcChar8* matched_family = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetString(match, FC_FAMILY, 0, &matched_family) == FcResultMatch) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        const std::string name = reinterpret_cast<const char*>(matched_family);
        if (!exact || iequals_ascii(name, family)) {
            found = FontFile{reinterpret_cast<const char*>(file), index, name};
        }
    }
    FcPatternDestroy(match);
    return found;
}

int Round26Dot6(FT_Pos value) { return static_cast<int>((value + 32) >> 6); }

}  // namespace

struct SystemFont::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    std::string file;
    std::string family;
    int ascent = 0;
    int height = 0;
    bool underline = false;
    int underline_offset = 0;     // pixels below the baseline
    int underline_thickness = 1;
    bool embolden = false;        // the file has no bold style of its own
    bool slant = false;           // nor an italic one
    mutable std::mutex mutex;     // a FreeType face is not thread-safe

    ~Impl() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }

    // Loads (and with render, renders) the glyph of c into the face's slot.
    bool Load(char32_t c, bool render) const {
        if (FT_Load_Char(face, c, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) return false;
        if (embolden) FT_GlyphSlot_Embolden(face->glyph);
        if (slant) FT_GlyphSlot_Oblique(face->glyph);
        if (render && FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return false;
        return true;
    }

    int Advance(char32_t c) const {
        if (c < 0x20) return 0;
        // A glyph's advance never changes at the face's one size: each is loaded once,
        // since laying out a wrapped text measures its words again at every draw.
        int* kept = nullptr;
        if (c < kKeptAdvances) {
            if (advances.empty()) advances.assign(kKeptAdvances, -1);
            kept = &advances[c];
        } else if (const auto found = other_advances.find(c); found != other_advances.end()) {
            return found->second;
        }
        if (kept && *kept >= 0) return *kept;
        const int advance = Load(c, false) ? Round26Dot6(face->glyph->advance.x) : 0;
        if (kept) {
            *kept = advance;
        } else {
            other_advances.emplace(c, advance);
        }
        return advance;
    }

    // The advances loaded so far (-1: not yet), by code below kKeptAdvances, and of the
    // codes above them.
    static constexpr char32_t kKeptAdvances = 0x500;
    mutable std::vector<int> advances;
    mutable std::unordered_map<char32_t, int> other_advances;
};

int mul_div(int a, int b, int c) {
    if (c == 0) return -1;
    const long long product = static_cast<long long>(a) * b;
    const long long half = std::llabs(static_cast<long long>(c)) / 2;
    const bool negative = (product < 0) != (c < 0);
    const long long magnitude = (std::llabs(product) + half) / std::llabs(static_cast<long long>(c));
    return static_cast<int>(negative ? -magnitude : magnitude);
}

std::vector<std::string> system_font_families(const std::string& face) {
    if (iequals_ascii(face, "Arial") || iequals_ascii(face, "Arial Unicode MS")) {
        return {"Liberation Sans", "DejaVu Sans"};
    }
    if (iequals_ascii(face, "Courier New")) return {"Liberation Mono", "DejaVu Sans Mono"};
    return {face};
}

SystemFont::SystemFont(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SystemFont::~SystemFont() = default;

std::unique_ptr<SystemFont> SystemFont::Open(const std::string& face, int pixel_height, bool bold,
                                             bool italic, bool underline) {
    const std::vector<std::string> families = system_font_families(face);
    std::optional<FontFile> file;
    for (const std::string& family : families) {
        if ((file = MatchFamily(family, bold, italic, true))) break;
    }
    if (!file) file = MatchFamily(families.front(), bold, italic, false);
    if (!file) return nullptr;

    auto impl = std::make_unique<Impl>();
    if (FT_Init_FreeType(&impl->library) != 0) return nullptr;
    if (FT_New_Face(impl->library, file->file.c_str(), file->index, &impl->face) != 0) return nullptr;
    const int pixels = std::clamp(pixel_height, 1, kMaxPixelHeight);
    if (FT_Set_Pixel_Sizes(impl->face, 0, static_cast<FT_UInt>(pixels)) != 0) return nullptr;
    impl->file = file->file;
    impl->family = file->family;
    impl->embolden = bold && !(impl->face->style_flags & FT_STYLE_FLAG_BOLD);
    impl->slant = italic && !(impl->face->style_flags & FT_STYLE_FLAG_ITALIC);
    impl->underline = underline;

    // The line metrics Windows reports come from the OS/2 table's Windows ascent and
    // descent, scaled to the size and rounded.
    const FT_Face f = impl->face;
    const double scale = f->units_per_EM ? static_cast<double>(pixels) / f->units_per_EM : 0.0;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(f, FT_SFNT_OS2));
    int descent = 0;
    if (os2 && os2->usWinAscent + os2->usWinDescent > 0 && scale > 0) {
        impl->ascent = static_cast<int>(std::lround(os2->usWinAscent * scale));
        descent = static_cast<int>(std::lround(os2->usWinDescent * scale));
    } else {
        impl->ascent = Round26Dot6(f->size->metrics.ascender);
        descent = -Round26Dot6(f->size->metrics.descender);
    }
    impl->height = impl->ascent + descent;
    if (scale > 0) {
        impl->underline_offset = std::max(1, static_cast<int>(std::lround(-f->underline_position * scale)));
        impl->underline_thickness =
            std::max(1, static_cast<int>(std::lround(f->underline_thickness * scale)));
    } else {
        impl->underline_offset = 1;
    }
    return std::unique_ptr<SystemFont>(new SystemFont(std::move(impl)));
}

int SystemFont::ascent() const { return impl_->ascent; }
int SystemFont::height() const { return impl_->height; }
const std::string& SystemFont::file() const { return impl_->file; }
const std::string& SystemFont::family() const { return impl_->family; }

int SystemFont::char_width(char32_t c) const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->Advance(c);
}

bool SystemFont::has_glyph(char32_t c) const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return FT_Get_Char_Index(impl_->face, c) != 0;
}

int SystemFont::string_width(const std::u32string& text) const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    int width = 0;
    for (char32_t c : text) width += impl_->Advance(c);
    return width;
}

void SystemFont::draw(Coverage& target, int x, int top, const std::u32string& text) const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    const int baseline = top + impl_->ascent;
    int pen = x;
    for (char32_t c : text) {
        if (c < 0x20 || !impl_->Load(c, true)) continue;
        const FT_GlyphSlot slot = impl_->face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
            const int left = pen + slot->bitmap_left;
            const int glyph_top = baseline - slot->bitmap_top;
            for (unsigned row = 0; row < bitmap.rows; ++row) {
                const int y = glyph_top + static_cast<int>(row);
                if (y < 0 || y >= target.height) continue;
                const unsigned char* source = bitmap.pitch >= 0
                    ? bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch
                    : bitmap.buffer + static_cast<std::ptrdiff_t>(bitmap.rows - 1 - row) * -bitmap.pitch;
                for (unsigned column = 0; column < bitmap.width; ++column) {
                    const int px = left + static_cast<int>(column);
                    if (px < 0 || px >= target.width) continue;
                    std::uint8_t& cell = target.pixels[static_cast<std::size_t>(y) * target.width + px];
                    cell = std::max(cell, static_cast<std::uint8_t>(source[column]));
                }
            }
        }
        pen += Round26Dot6(slot->advance.x);
    }
    if (impl_->underline && pen > x) {
        for (int t = 0; t < impl_->underline_thickness; ++t) {
            const int y = baseline + impl_->underline_offset + t;
            if (y < 0 || y >= target.height) continue;
            for (int px = std::max(x, 0); px < std::min(pen, target.width); ++px) {
                target.pixels[static_cast<std::size_t>(y) * target.width + px] = 255;
            }
        }
    }
}

}  // namespace platform
