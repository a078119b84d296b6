#pragma once
// Small controls of the test screen's panels that take what they show from the skins.
#include <memory>
#include <string>

#include "framework/images/color.h"
#include "kolta/fw/gui/controls/basic_static.h"

namespace Fw {
class Font;
class Image;
}  // namespace Fw

namespace kolta::verdane {

// The picture at the element's "path" in the main skin, sized to it.
class SkinPicture final : public kolta::fw::BasicStatic {
public:
    SkinPicture(kolta::fw::Control& parent, const std::string& path, const std::string& manager_id);
    void on_draw(Fw::Graphics* g) override;
    const std::shared_ptr<Fw::Image>& image() const { return image_; }

private:
    std::shared_ptr<Fw::Image> image_;
};

// The language file's text at the path, in the font and colour the main skin names there.
class SkinText final : public kolta::fw::BasicStatic {
public:
    SkinText(kolta::fw::Control& parent, const std::string& path, const std::string& manager_id);
    void on_draw(Fw::Graphics* g) override;
    const std::wstring& text() const { return text_; }
    bool has_font() const { return font_ != nullptr; }

private:
    std::wstring text_;
    std::shared_ptr<Fw::Font> font_;
    Fw::Color color_;
};

}  // namespace kolta::verdane
