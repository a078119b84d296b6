#pragma once
// The label of a farm button: one markup text in four looks, one per button state, each
// with its own font, colour, anchor and scale, the text, alignment, line alignment,
// spacing and wrapping width shared. Placement and the text key are read from the
// owner's property manager, fonts and colours from the language one, at the spot's
// layout node. Font tags resolve through the farm's resource manager. In design mode a
// text spot under "for_remove/" lets the designer edit the label in place. Main thread
// only.
#include <array>
#include <memory>
#include <string>

#include "framework/images/color.h"
#include "kolta/fw/dialogs/button_with_spots.h"
#include "kolta/fw/gui/text/text_markup.h"

namespace Fw {
class MemoryImage;
}

namespace kolta::fw {
class Control;
class FontLoader;
class FwPropertyHolder;
class TextSpotProp;
}  // namespace kolta::fw

namespace kolta::verdane {

class VDResourceManager;

class VDTextButtonSpot : public fw_game::gui::ButtonWithSpots::BaseSpot {
public:
    using State = fw_game::gui::ButtonWithSpots::State;

    // With text_given the spot shows the text and never reads "text_key". The owner is
    // used only for the design-mode text; index -1 is none. Without resources the farm's
    // shared resource manager resolves font tags.
    VDTextButtonSpot(const std::wstring& text, const std::string& path, const std::string& manager_id,
                     std::shared_ptr<fw::FontLoader> fonts, bool text_given, fw::Control* owner, int index,
                     std::shared_ptr<VDResourceManager> resources = nullptr);
    ~VDTextButtonSpot() override;

    static std::shared_ptr<VDTextButtonSpot> create(const std::string& path, const std::string& manager_id,
                                                    std::shared_ptr<fw::FontLoader> fonts, fw::Control* owner);
    static std::shared_ptr<VDTextButtonSpot> create(const std::wstring& text, const std::string& path,
                                                    const std::string& manager_id,
                                                    std::shared_ptr<fw::FontLoader> fonts, fw::Control* owner);

    // Unbinds the label from any skin text.
    void set_text(const std::wstring& text);
    // An empty key changes nothing.
    void set_text_key(const std::string& key);
    void set_font(const std::string& name, State state) { caption_.set_font(name, state); }
    void set_color(const Fw::Color& color, State state) { caption_.set_color(color, state); }
    void set_position(const math::Point2<int>& anchor, State state) { caption_.set_position(anchor, state); }
    // The placement follows the new size only at the next setting that places the states.
    void set_scale(float scale, State state) { caption_.set_scale(scale, state); }
    void set_h_align(const std::string& align) { caption_.set_h_align(align); }
    void set_v_align(const std::string& align) { caption_.set_v_align(align); }
    void set_lines_h_align(const std::string& align) { caption_.set_lines_h_align(align); }
    void set_line_offset(int offset) { caption_.set_line_offset(offset); }
    void set_max_width(int width) { caption_.set_max_width(width); }

    fw::TextMarkup& markup(State state) { return caption_.markup(state); }
    fw::TextSpotProp* text_prop() const { return text_prop_.get(); }

    void update(float seconds, State state) override {}
    void draw(Fw::Graphics& g, State state) override;
    math::Point2<int> position(State state) override { return caption_.position(state); }
    math::Dimensions2<int> dimensions(State state) override { return caption_.dimensions(state); }
    bool inside(const math::Point2<int>& point, State state) override { return caption_.inside(point, state); }

private:
    void copy_back();

    fw_game::gui::CaptionStates caption_;  // bound to the holders below, which go first
    std::unique_ptr<fw::FwPropertyHolder> holder_;
    std::unique_ptr<fw::FwPropertyHolder> lang_holder_;
    std::shared_ptr<fw::TextSpotProp> text_prop_;
};

}  // namespace kolta::verdane
