#include "framework/fonts/sys_font.h"

#include <algorithm>
#include <cstdint>

#include "framework/fonts/image_font.h"
#include "framework/images/memory_image.h"
#include "platform/system_font.h"

namespace Fw {
namespace {

std::u32string Codes(const std::wstring& text) {
    std::u32string out;
    out.reserve(text.size());
    for (wchar_t c : text) out.push_back(static_cast<char32_t>(static_cast<std::uint32_t>(c) & 0xFFFF));
    return out;
}

// The alphabet: codes 31 to 255, then 0x400 to 0x4FF, one cell each.
constexpr int kFirstCode = 31;
constexpr int kLowCells = 225;
constexpr int kCells = kLowCells + 256;
// A drawing font lays its cells out this many to a row.
constexpr int kGridColumns = 16;

wchar_t CellCode(int n) { return static_cast<wchar_t>(n < kLowCells ? kFirstCode + n : 0x400 + (n - kLowCells)); }

int CellOf(std::uint32_t code) {
    if (code >= kFirstCode && code <= 0xFF) return static_cast<int>(code) - kFirstCode;
    if (code >= 0x400 && code <= 0x4FF) return kLowCells + static_cast<int>(code - 0x400);
    return -1;
}

// The cell an image font on the alphabet draws for c (-1 for none): c's own in the two
// blocks the alphabet fills, otherwise block 0's with the same low byte.
int DrawnCell(wchar_t c) {
    const auto code = static_cast<std::uint32_t>(c) & 0xFFFF;
    const auto block = code >> 8;
    return CellOf(block == 0 || block == 4 ? code : code & 0xFF);
}

}  // namespace

SysFont::SysFont(const std::string& face, int point_size, bool bold, bool italic, bool underline)
    : mFace(face), mPointSize(point_size), mBold(bold), mItalic(italic), mUnderline(underline) {
    InitFont(platform::kScreenDpi);
}

SysFont::SysFont(const std::string& face, int point_size, int character_set, bool bold, bool italic,
                 bool underline, int dpi)
    : mFace(face),
      mPointSize(point_size),
      mCharacterSet(character_set),
      mBold(bold),
      mItalic(italic),
      mUnderline(underline) {
    InitFont(dpi);
}

SysFont::SysFont(const SysFont& other)
    : Font(other),
      mFace(other.mFace),
      mPointSize(other.mPointSize),
      mCharacterSet(other.mCharacterSet),
      mBold(other.mBold),
      mItalic(other.mItalic),
      mUnderline(other.mUnderline),
      mPixelHeight(other.mPixelHeight) {
    mFont = platform::SystemFont::Open(mFace, mPixelHeight, mBold, mItalic, mUnderline);
}

SysFont::~SysFont() = default;

void SysFont::InitFont(int dpi) {
    mPixelHeight = platform::mul_div(mPointSize, dpi, 72);
    mFont = platform::SystemFont::Open(mFace, mPixelHeight, mBold, mItalic, mUnderline);
    mAscent = mFont ? mFont->ascent() : 0;
    mHeight = mFont ? mFont->height() : 0;
}

int SysFont::StringWidth(const std::wstring& text) {
    if (text.empty() || !mFont) return 0;
    return mFont->string_width(Codes(text));
}

bool SysFont::DrawsAsItself(wchar_t c) {
    const auto code = static_cast<std::uint32_t>(c);
    if (code > 0xFFFF || CellOf(code) < 0 || !mFont) return false;
    return mFont->has_glyph(code) && CharWidth(c) > 0;
}

Font* SysFont::Clone() { return new SysFont(*this); }

Rect SysFont::DrawGlyphs(Graphics* g, int x, int y, const std::wstring& text, const Color& color,
                         const Rect& clip) {
    // The whole alphabet of a large font is tens of megabytes of image and texture, most
    // of it never drawn: the drawing font holds the cells drawn so far, and is made again
    // when a text needs cells it lacks.
    bool missing = !mImageFont;
    for (wchar_t c : text) {
        const int cell = DrawnCell(c);
        if (cell < 0 || mDrawnCells.test(static_cast<std::size_t>(cell))) continue;
        mDrawnCells.set(static_cast<std::size_t>(cell));
        missing = true;
    }
    if (missing) {
        std::vector<int> cells;
        for (int n = 0; n < kCells; ++n)
            if (mDrawnCells.test(static_cast<std::size_t>(n))) cells.push_back(n);
        mImageFont.reset(MakeCellsFont(cells, kGridColumns));
    }
    return mImageFont->DrawGlyphs(g, x, y, text, color, clip);
}

ImageFont* SysFont::MakeImageFont() {
    std::vector<int> cells(kCells);
    for (int n = 0; n < kCells; ++n) cells[static_cast<std::size_t>(n)] = n;
    return MakeCellsFont(cells, kCells);
}

ImageFont* SysFont::MakeCellsFont(const std::vector<int>& cells, int columns) {
    const int cw = CharWidth(L'W');
    const int h = mHeight;
    const int cell = 2 * cw;
    const int inset_x = cell / 4;
    const int inset_y = h / 2;
    const int count = static_cast<int>(cells.size());
    const int rows = count > 0 ? (count + columns - 1) / columns : 0;
    // The whole alphabet in one row keeps its width of 1028 'W's.
    const int alphabet_width = count == kCells && columns >= kCells ? 1028 * cw : std::min(count, columns) * cell;
    const int alphabet_height = std::max(rows, 1) * 2 * h;
    const auto origin = [&](int i) { return Point{i % columns * cell, i / columns * 2 * h}; };

    platform::Coverage coverage(std::max(alphabet_width, 0), std::max(alphabet_height, 0));
    if (mFont) {
        for (int i = 0; i < count; ++i) {
            const Point at = origin(i);
            mFont->draw(coverage, at.mX + inset_x, at.mY + inset_y,
                        std::u32string(1, static_cast<char32_t>(CellCode(cells[static_cast<std::size_t>(i)]))));
        }
    }
    auto image = std::make_shared<MemoryImage>();
    image->Create(coverage.width, coverage.height);
    if (!coverage.pixels.empty()) {
        std::uint32_t* bits = image->GetBits();
        for (std::size_t i = 0; i < coverage.pixels.size(); ++i) {
            bits[i] = static_cast<std::uint32_t>(coverage.pixels[i]) << 24 | 0x00FFFFFFu;
        }
        image->OnBitsChanged();
    }

    auto* font = new ImageFont(image);
    FontLayer& layer = font->data()->layers.front();
    layer.ascent = mAscent;
    layer.height = mHeight;
    // Both blocks stand from the start, as in the whole alphabet: a code of another block
    // falls back on block 0, a code of these on its own block.
    layer.Char(L'\0');
    layer.Char(static_cast<wchar_t>(0x400));
    for (int i = 0; i < count; ++i) {
        const wchar_t code = CellCode(cells[static_cast<std::size_t>(i)]);
        const Point at = origin(i);
        CharData& d = layer.Char(code);
        d.image_rect = Rect{at.mX, at.mY, cell, 2 * h};
        d.offset_x = -inset_x;
        d.offset_y = -inset_y;
        d.width = CharWidth(code);
    }
    font->BuildActiveLayers();
    font->set_active_layers_valid(true);
    return font;
}

}  // namespace Fw
