#pragma once
// Image fonts: text drawn with the bitmap alphabets of a font descriptor. A font picks
// the active layers of its descriptor from its point size, scale and tags, scales
// their alphabets when needed and derives its metrics from them.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/fonts/font.h"
#include "framework/fonts/font_data.h"

namespace Fw {

class Image;

// A descriptor layer in use: its image (the layer's own or a scaled copy) and the
// source rectangle of every code in that image.
class ActiveFontLayer {
public:
    using RectBlock = std::array<Rect, 256>;

    ActiveFontLayer() = default;
    ActiveFontLayer(const ActiveFontLayer& other);
    ActiveFontLayer& operator=(const ActiveFontLayer&) = delete;
    ActiveFontLayer(ActiveFontLayer&&) = default;
    virtual ~ActiveFontLayer() = default;

    // The rectangle of c from its block, or block 0 at the same low 8 bits; null when
    // both are missing.
    const Rect* FindRect(wchar_t c) const;

    FontLayer* base_layer = nullptr;
    std::shared_ptr<Image> image;
    bool owns_scaled_image = false;
    std::array<std::unique_ptr<RectBlock>, 256> rects;
};

class ImageFont : public Font {
public:
    // From a descriptor file.
    ImageFont(FontDataHost* host, const std::string& path);
    // From one image and a widths file.
    ImageFont(std::shared_ptr<Image> image, const std::string& path);
    // One unnamed layer on the image and no character data; the caller fills the layer.
    explicit ImageFont(std::shared_ptr<Image> image);
    ImageFont(const ImageFont& other);
    ~ImageFont() override;

    int GetMemorySize() override;
    int StringWidth(const std::wstring& text) override;
    int CharWidth(wchar_t c) override;
    int CharWidthAfter(wchar_t c, wchar_t previous) override;
    // Only a code (after the character map) with data of its own block in an active layer.
    bool DrawsAsItself(wchar_t c) override;
    // The lowest glyph row of every active layer, with the layer's offset.
    int GetInkDescent() override;
    using Font::DrawString;
    Font* Clone() override;

    virtual void BuildActiveLayers();
    // Draws text with its pen at x and baseline y; areas (when given) receives the
    // rectangle of every glyph, width (when given) the advance of the whole string.
    virtual void DrawStringWithAreas(Graphics* g, int x, int y, const std::wstring& text,
                                     const Color& color, const Rect& clip,
                                     std::vector<Rect>* areas, int* width);
    virtual void DrawStringWithAreas(Graphics* g, int x, int y, const std::string& text,
                                     const Color& color, const Rect& clip,
                                     std::vector<Rect>* areas, int* width);
    virtual int CharWidth(char c);
    virtual int CharWidthAfter(char c, char previous);
    virtual int StringWidth(const std::string& text);
    virtual void DrawString(Graphics* g, int x, int y, const std::string& text, const Color& color,
                            const Rect& clip);
    virtual void SetPointSize(int size);
    virtual int GetPointSize();
    virtual void SetScale(double scale);
    virtual int GetDefaultPointSize();
    virtual bool AddTag(const std::string& name);
    virtual bool RemoveTag(const std::string& name);
    virtual bool HasTag(const std::string& name);
    virtual std::wstring GetDefineText(const std::string& name);
    virtual void EnsureActiveLayers();

    // Loads the descriptor again (the font's own data only).
    void ReloadData();

    FontData* data() const { return mFontData; }
    const std::vector<ActiveFontLayer>& active_layers() const { return mActiveLayers; }
    bool active_layers_valid() const { return mActiveLayersValid; }
    void set_active_layers_valid(bool valid) {
        mActiveLayersValid = valid;
        mInkDepthKnown = false;
    }
    void set_force_white(bool force_white) { mForceWhite = force_white; }

protected:
    Rect DrawGlyphs(Graphics* g, int x, int y, const std::wstring& text, const Color& color,
                    const Rect& clip) override;

private:
    friend class SysFont;

    void ReleaseData();
    int WidthAfter(wchar_t c, wchar_t previous, bool only_block_0);
    // Gives the rectangle the glyphs cover.
    template <typename Text>
    Rect DrawText(Graphics* g, int x, int y, const Text& text, const Color& color,
                  std::vector<Rect>* areas, int* width);

    FontData* mFontData = nullptr;
    int mPointSize = 0;
    std::vector<std::wstring> mTags;
    bool mActiveLayersValid = false;
    std::vector<ActiveFontLayer> mActiveLayers;
    double mScale = 1.0;
    bool mForceWhite = false;
    // The lowest glyph row of the active layers, found once for them: text asks for it at
    // every draw, and it walks every glyph.
    bool mInkDepthKnown = false;
    int mInkDepth = 0;
    // The characters the "nocolorcharlist" define keeps uncoloured, worked out for the font
    // data's defines at the version noted.
    const FontData* mNoColourFor = nullptr;
    std::uint64_t mNoColourVersion = 0;
    std::wstring mNoColour;
    // The above for the font's data now.
    const std::wstring& NoColour();
};

}  // namespace Fw
