// Writes an image font made from an installed system font: "<name>.png", an alphabet of
// white glyphs whose alpha is the rendered coverage, and "<name>.txt", the descriptor
// that maps and measures them in two layers, a soft drop shadow under the face.
//
//   fontgen <folder> <name> <face> <pixel height> [bold]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/image_files/image_lib.h"
#include "platform/system_font.h"

namespace {

constexpr char32_t kFirstCode = 32;
constexpr char32_t kLastCode = 126;
constexpr int kAtlasWidth = 256;
constexpr int kGap = 1;  // transparent pixels between glyphs, so stretched copies do not bleed

struct Glyph {
    char32_t code;
    int width;          // advance
    int x, y, w, h;     // in the alphabet
    int offset_x, offset_y;
};

// The character as a descriptor string item: quoted, with the quote and the backslash
// written so that the descriptor reader gives the character back.
std::string Quoted(char32_t c) {
    if (c == U'\'') return "\"'\"";
    if (c == U'\\') return "'\\\\'";
    return std::string("'") + char(c) + "'";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: fontgen <folder> <name> <face> <pixel height> [bold]\n");
        return 2;
    }
    const std::string folder = argv[1];
    const std::string name = argv[2];
    const std::string face = argv[3];
    const int pixels = std::atoi(argv[4]);
    const bool bold = argc > 5 && std::string(argv[5]) == "bold";
    auto font = platform::SystemFont::Open(face, pixels, bold, false, false);
    if (!font || pixels < 4) {
        std::fprintf(stderr, "fontgen: no font for \"%s\" at %d pixels\n", face.c_str(), pixels);
        return 1;
    }
    const int ascent = font->ascent();
    const int height = font->height();

    // Each glyph is rendered alone with room around it, then cut to its inked box.
    int widest = 0;
    for (char32_t c = kFirstCode; c <= kLastCode; ++c) widest = std::max(widest, font->char_width(c));
    const int cell_w = 2 * widest + 2 * height;
    const int cell_h = 2 * height;
    const int pen_x = height;
    const int top = height / 2;

    std::vector<Glyph> glyphs;
    std::vector<platform::Coverage> cuts;
    int cursor_x = 0, cursor_y = 0, row_height = 0;
    for (char32_t c = kFirstCode; c <= kLastCode; ++c) {
        platform::Coverage cell(cell_w, cell_h);
        font->draw(cell, pen_x, top, std::u32string(1, c));
        int left = cell_w, right = 0, upper = cell_h, lower = 0;
        for (int y = 0; y < cell_h; ++y) {
            for (int x = 0; x < cell_w; ++x) {
                if (cell.at(x, y) == 0) continue;
                left = std::min(left, x);
                right = std::max(right, x + 1);
                upper = std::min(upper, y);
                lower = std::max(lower, y + 1);
            }
        }
        Glyph g{c, font->char_width(c), 0, 0, 0, 0, 0, 0};
        platform::Coverage cut;
        if (right > left) {
            g.w = right - left;
            g.h = lower - upper;
            g.offset_x = left - pen_x;
            g.offset_y = upper - top;
            cut = platform::Coverage(g.w, g.h);
            for (int y = 0; y < g.h; ++y) {
                for (int x = 0; x < g.w; ++x) cut.pixels[std::size_t(y) * g.w + x] = cell.at(left + x, upper + y);
            }
            if (cursor_x + g.w > kAtlasWidth) {
                cursor_x = 0;
                cursor_y += row_height + kGap;
                row_height = 0;
            }
            g.x = cursor_x;
            g.y = cursor_y;
            cursor_x += g.w + kGap;
            row_height = std::max(row_height, g.h);
        }
        glyphs.push_back(g);
        cuts.push_back(std::move(cut));
    }

    ImageLib::Image alphabet(kAtlasWidth, cursor_y + row_height);
    std::fill(alphabet.bits.begin(), alphabet.bits.end(), 0x00FFFFFFu);
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& g = glyphs[i];
        for (int y = 0; y < g.h; ++y) {
            for (int x = 0; x < g.w; ++x) {
                alphabet.Row(g.y + y)[g.x + x] = std::uint32_t(cuts[i].at(x, y)) << 24 | 0x00FFFFFFu;
            }
        }
    }
    if (!ImageLib::SavePng(folder + "/" + name + ".png", alphabet)) {
        std::fprintf(stderr, "fontgen: cannot write %s/%s.png\n", folder.c_str(), name.c_str());
        return 1;
    }

    std::ostringstream chars, rects, widths, offsets;
    for (const Glyph& g : glyphs) {
        const char* sep = g.code == kFirstCode ? "" : " ";
        chars << sep << Quoted(g.code);
        rects << sep << '(' << g.x << ' ' << g.y << ' ' << g.w << ' ' << g.h << ')';
        widths << sep << g.width;
        offsets << sep << '(' << g.offset_x << ' ' << g.offset_y << ')';
    }
    const int shadow = std::max(1, pixels / 12);
    std::ofstream out(folder + "/" + name + ".txt", std::ios::binary);
    out << "# " << name << ": \"" << face << "\"" << (bold ? " bold" : "") << " at " << pixels
        << " pixels, written by fontgen; regenerate rather than edit.\n"
        << "Define chars (" << chars.str() << ");\n"
        << "CreateLayer shadow;\n"
        << "LayerSetImage shadow '" << name << ".png';\n"
        << "LayerSetAscent shadow " << ascent << ";\n"
        << "LayerSetDefaultHeight shadow " << height << ";\n"
        << "LayerSetImageMap shadow chars (" << rects.str() << ");\n"
        << "LayerSetCharWidths shadow chars (" << widths.str() << ");\n"
        << "LayerSetCharOffsets shadow chars (" << offsets.str() << ");\n"
        << "LayerSetColorMult shadow (0 0 0 0.55);\n"
        << "LayerSetOffset shadow (" << shadow << ' ' << shadow << ");\n"
        << "LayerSetBaseOrder shadow -1;\n"
        << "CreateLayerFrom main shadow;\n"
        << "LayerSetColorMult main (1 1 1 1);\n"
        << "LayerSetOffset main (0 0);\n"
        << "LayerSetBaseOrder main 0;\n";
    return out ? 0 : 1;
}
