#pragma once
// The farm's two text controls and their fonts. StaticTextSpotPropFarm shows one skin
// text through a text spot whose look, position and size are language properties at its
// layout path; VDStaticTextMarkup shows a text with markup tags. Both take their fonts
// from the farm's resource manager, where an unknown name is the "default" font. Main
// thread only.
#include <memory>
#include <string>
#include <vector>

#include "kolta/fw/gui/controls/control.h"
#include "kolta/fw/gui/controls/static_text.h"
#include "kolta/fw/gui/text/text_markup.h"
#include "properties/value_selecters.h"

namespace kolta::fw {
class TextSpotProp;
}

namespace kolta::verdane {

class VDResourceManager;

// A text spot whose rectangle and look are farm layout properties at its layout path, its
// fonts coming from the farm's resource manager. The owner sets its text and draws it.
using TextSpotPropFarm = fw::TextSpotProp;

// Null while the rectangle or the look manager is not registered.
std::shared_ptr<TextSpotPropFarm> construct_text_spot_prop_farm(fw::Control* owner, const std::string& layout_path,
                                                                const std::string& rect_manager_id,
                                                                const std::string& look_manager_id,
                                                                std::shared_ptr<VDResourceManager> resources = nullptr);

class StaticTextSpotPropFarm : public fw::Control {
public:
    // An empty text path leaves the text to the owner (text_spot().set_text_path, or the
    // spot's own text). "dimensions" (default 50; 50) sizes the control and "position"
    // (default 0; 0) moves it, the text staying at 0, 0 inside it.
    StaticTextSpotPropFarm(fw::Control& parent, const std::string& layout_path, const std::string& text_path,
                           std::shared_ptr<VDResourceManager> resources = nullptr);
    ~StaticTextSpotPropFarm() override;

    fw::TextSpotProp& text_spot() { return *text_spot_; }

    void on_update(float seconds) override;
    void on_draw(Fw::Graphics* g) override;

private:
    std::unique_ptr<fw::TextSpotProp> text_spot_;
};

// The names of the farm's fonts, for the property window's "font" choice; read from the
// resource manager's font table on first use and kept.
class TextSpotPropFarmValueSelecter : public properties::StringListPropertyValueSelecter {
public:
    explicit TextSpotPropFarmValueSelecter(std::shared_ptr<VDResourceManager> resources = nullptr);
    ~TextSpotPropFarmValueSelecter() override;

    int item_count() const override;
    const char* item(int index) const override;

private:
    const std::vector<std::string>& names() const;

    std::shared_ptr<VDResourceManager> resources_;
    mutable std::vector<std::string> names_;
    mutable bool read_ = false;
};

class VDStaticTextMarkup;

// The markup's font tags through the farm's resource manager.
class VDTextMarkupFontLoader : public fw::TextMarkup::FontLoader {
public:
    VDTextMarkupFontLoader(VDStaticTextMarkup* control, std::shared_ptr<VDResourceManager> resources);
    ~VDTextMarkupFontLoader() override;

    // Null only without a resource manager or a "default" font.
    std::shared_ptr<Fw::Font> load(const std::string& name) override;
    const std::shared_ptr<Fw::Font>& last_font() const { return last_font_; }

private:
    std::shared_ptr<Fw::Font> last_font_;
    VDStaticTextMarkup* control_;
    std::shared_ptr<VDResourceManager> resources_;
};

class VDStaticTextMarkup : public fw::StaticTextMarkup {
public:
    // Screens pass "lang_property_manager_id" and attach the control afterwards.
    VDStaticTextMarkup(const std::string& layout_path, const std::string& manager_id,
                       std::shared_ptr<VDResourceManager> resources = nullptr);
    ~VDStaticTextMarkup() override;

    VDTextMarkupFontLoader& font_loader() { return *fonts_; }

private:
    VDStaticTextMarkup(std::shared_ptr<VDTextMarkupFontLoader> fonts, const std::string& layout_path,
                       const std::string& manager_id);

    std::shared_ptr<VDTextMarkupFontLoader> fonts_;
};

}  // namespace kolta::verdane
