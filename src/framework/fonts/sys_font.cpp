#include "framework/fonts/sys_font.h"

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

Font* SysFont::Clone() { return new SysFont(*this); }

void SysFont::DrawString(Graphics* g, int x, int y, const std::wstring& text, const Color& color,
                         const Rect& clip) {
    if (!mImageFont) mImageFont.reset(MakeImageFont());
    mImageFont->DrawString(g, x, y, text, color, clip);
}

ImageFont* SysFont::MakeImageFont() {
    constexpr int kFirstCode = 31;
    constexpr int kLowCells = 225;  // codes 31 to 255
    const int cw = CharWidth(L'W');
    const int h = mHeight;
    const int cell = 2 * cw;
    const int inset_x = cell / 4;
    const int inset_y = h / 2;
    const int alphabet_width = 1028 * cw;
    const int alphabet_height = 2 * h;

    platform::Coverage coverage(std::max(alphabet_width, 0), std::max(alphabet_height, 0));
    if (mFont) {
        for (int n = 0; n < kLowCells + 256; ++n) {
            const char32_t code = n < kLowCells ? kFirstCode + n : 0x400 + (n - kLowCells);
            mFont->draw(coverage, n * cell + inset_x, inset_y, std::u32string(1, code));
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
    for (int n = 0; n < kLowCells + 256; ++n) {
        const wchar_t code = static_cast<wchar_t>(n < kLowCells ? kFirstCode + n : 0x400 + (n - kLowCells));
        CharData& d = layer.Char(code);
        d.image_rect = Rect{n * cell, 0, cell, alphabet_height};
        d.offset_x = -inset_x;
        d.offset_y = -inset_y;
        d.width = CharWidth(code);
    }
    font->BuildActiveLayers();
    font->set_active_layers_valid(true);
    return font;
}

}  // namespace Fw
