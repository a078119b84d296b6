#pragma once
// System fonts: a font installed on the system, by face name and point size. Measured
// with the platform's text rasteriser; drawn by rendering the alphabet's cells into a
// memory image and handing drawing to an image font built on it.
#include <bitset>
#include <memory>
#include <string>
#include <vector>

#include "framework/fonts/font.h"

namespace platform {
class SystemFont;
}

namespace Fw {

class ImageFont;

class SysFont : public Font {
public:
    // At 96 dots per inch, character set 204.
    SysFont(const std::string& face, int point_size, bool bold, bool italic, bool underline);
    // At the screen's vertical dots per inch.
    SysFont(const std::string& face, int point_size, int character_set, bool bold, bool italic,
            bool underline, int dpi);
    SysFont(const SysFont& other);
    ~SysFont() override;

    int StringWidth(const std::wstring& text) override;
    // Only the alphabet's codes that the system font has a glyph for: the drawing font
    // draws every other code as the cell with its low 8 bits.
    bool DrawsAsItself(wchar_t c) override;
    Font* Clone() override;

    // The alphabet image font: codes 31 to 255 and 0x400 to 0x4FF, one cell each, in
    // one row. Drawing uses a font of only the cells drawn so far, each the same.
    ImageFont* MakeImageFont();

    int pixel_height() const { return mPixelHeight; }

protected:
    Rect DrawGlyphs(Graphics* g, int x, int y, const std::wstring& text, const Color& color,
                    const Rect& clip) override;

private:
    void InitFont(int dpi);
    // An image font of those cells of the alphabet (by their index in it), that many to a
    // row of its image.
    ImageFont* MakeCellsFont(const std::vector<int>& cells, int columns);

    std::string mFace;
    int mPointSize = 0;
    int mCharacterSet = 204;
    bool mBold = false;
    bool mItalic = false;
    bool mUnderline = false;
    int mPixelHeight = 0;
    std::unique_ptr<platform::SystemFont> mFont;
    std::unique_ptr<ImageFont> mImageFont;
    // The alphabet's cells mImageFont holds.
    std::bitset<481> mDrawnCells;
};

}  // namespace Fw
