#pragma once
// The test screen's text panel: a title in the game's image font, a colour-coded
// paragraph word-wrapped in a system font, and lines aligned left, centred and right.
#include <memory>

#include "framework/widgets/widget.h"

namespace Fw {
class Font;
class Graphics;
}  // namespace Fw

namespace verdane_app {

class TextPanel : public Fw::Widget {
public:
    static constexpr const char* kImageFontFile = "fonts/verdane_title.txt";

    // Either font may be missing; what it would write is then left out.
    TextPanel(std::shared_ptr<Fw::Font> image_font, std::shared_ptr<Fw::Font> system_font);
    ~TextPanel() override;

    void Draw(Fw::Graphics* g) override;

private:
    std::shared_ptr<Fw::Font> mImageFont;
    std::shared_ptr<Fw::Font> mSystemFont;
};

// The panel with the image font from the packed data and the system font "Arial".
std::unique_ptr<TextPanel> MakeTextPanel();

}  // namespace verdane_app
