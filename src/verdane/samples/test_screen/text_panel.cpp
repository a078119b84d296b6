#include "verdane/samples/test_screen/text_panel.h"

#include "framework/fonts/font.h"
#include "framework/fonts/sys_font.h"
#include "framework/images/graphics.h"
#include "resources/fw_media.h"

namespace kolta::verdane {

namespace {

const Fw::Color kBackground(0x30, 0x28, 0x20);
const Fw::Color kFrame(0xC8, 0xB8, 0x90);
const Fw::Color kTitle(0xFF, 0xE0, 0x80);
const Fw::Color kText(0xF0, 0xF0, 0xE8);
constexpr int kMargin = 10;

}  // namespace

const wchar_t* const TextPanel::kDefaultParagraph =
    L"Sunflowers turn ^FFC830^gold^oldclr^ in the summer, cornflowers stay ^70B0FF^blue^oldclr^ "
    L"and the wheat waits for the ^A0E070^harvest^oldclr^. This paragraph wraps inside the panel.";

TextPanel::TextPanel(std::shared_ptr<Fw::Font> image_font, std::shared_ptr<Fw::Font> system_font,
                     std::wstring paragraph)
    : mImageFont(std::move(image_font)), mSystemFont(std::move(system_font)), mParagraph(std::move(paragraph)) {}

TextPanel::~TextPanel() = default;

void TextPanel::Draw(Fw::Graphics* g) {
    g->SetColor(kBackground);
    g->FillRect(0, 0, mWidth, mHeight);
    g->SetColor(kFrame);
    g->DrawRect(0, 0, mWidth - 1, mHeight - 1);

    int y = kMargin;
    if (mImageFont) {
        g->SetFont(mImageFont);
        g->SetColor(kTitle);
        y += mImageFont->GetAscent();
        WriteCenteredLine(g, y, L"Verdane 2");
        y += mImageFont->GetDescent() + kMargin;
    }
    if (mSystemFont) {
        g->SetFont(mSystemFont);
        g->SetColor(kText);
        const Fw::Rect paragraph{kMargin, y, mWidth - 2 * kMargin, 0};
        y += WriteWordWrapped(g, paragraph, mParagraph) + kMargin;
        y += mSystemFont->GetAscent();
        // A colour code's colour outlasts the call: each line sets its own first.
        WriteString(g, L"left", kMargin, y, mWidth - 2 * kMargin, -1);
        WriteString(g, L"^FF8080^centre", kMargin, y, mWidth - 2 * kMargin, 0);
        g->SetColor(kText);
        WriteString(g, L"right", kMargin, y, mWidth - 2 * kMargin, 1);
        y += mSystemFont->GetDescent() + kMargin;
    }
    if (mImageFont) {
        g->SetFont(mImageFont);
        g->SetColor(kText);
        WriteString(g, L"Harvest 1234", kMargin, y + mImageFont->GetAscent(), mWidth - 2 * kMargin, 1);
    }
}

std::unique_ptr<TextPanel> MakeTextPanel(std::wstring paragraph) {
    auto system_font = std::make_shared<Fw::SysFont>("Arial", 10, false, false, false);
    return std::make_unique<TextPanel>(Fw::load_shared_font(TextPanel::kImageFontFile), std::move(system_font),
                                       std::move(paragraph));
}

}  // namespace kolta::verdane
