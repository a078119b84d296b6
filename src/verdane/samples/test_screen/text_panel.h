#pragma once
// The test screen's text panel: a title in the game's image font, a colour-coded
// paragraph word-wrapped in a system font, and lines aligned left, centred and right.
#include <memory>
#include <string>

#include "framework/widgets/widget.h"

namespace Fw {
class Font;
class Graphics;
}  // namespace Fw

namespace kolta::verdane {

class TextPanel : public Fw::Widget {
public:
    static constexpr const char* kImageFontFile = "fonts/verdane_title.txt";

    // The paragraph the panel shows unless the data has one.
    static const wchar_t* const kDefaultParagraph;

    // Either font may be missing; what it would write is then left out.
    TextPanel(std::shared_ptr<Fw::Font> image_font, std::shared_ptr<Fw::Font> system_font,
              std::wstring paragraph = kDefaultParagraph);
    ~TextPanel() override;

    void Draw(Fw::Graphics* g) override;

private:
    std::shared_ptr<Fw::Font> mImageFont;
    std::shared_ptr<Fw::Font> mSystemFont;
    std::wstring mParagraph;
};

// The panel with the image font from the packed data and the system font "Arial".
std::unique_ptr<TextPanel> MakeTextPanel(std::wstring paragraph = TextPanel::kDefaultParagraph);

}  // namespace kolta::verdane
