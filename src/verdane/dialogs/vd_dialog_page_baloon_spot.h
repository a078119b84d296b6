#pragma once
// The farm's speech balloon of dialog pages ("vd_baloon"): a framed, wrapped skin text
// with the game's values in it, pointing at a person's rectangle that per-location
// geometry gives for each speaker. It is rendered once into a picture and drawn from it
// with its alpha until its look changes. The page command "next_person" switches it to
// the next page's text and another person's geometry, crossfading from the old picture
// at its old place to the new one. A balloon given a "speaker" (the skin text of the
// speaker's name) names the speaker on its first line. Main thread only.
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>

#include "framework/images/color.h"
#include "kolta/fw/dialogs/dialog_page_spot.h"
#include "kolta/fw/gui/spots/basic_spot.h"
#include "kolta/math/vector2.h"

namespace Fw {
class Font;
class MemoryImage;
}  // namespace Fw
namespace kolta {
class TextParams;
}
namespace kolta::fw {
class FwPropertyHolder;
class TextSpotProp;
}  // namespace kolta::fw
namespace kolta::fw_game::gui {
class DialogControl;
class DialogResources;
}  // namespace kolta::fw_game::gui

namespace kolta::verdane {

class DialogGame;
class VDBaloonPropertySpotHolder;

class VDDialogPageBaloonSpot : public fw_game::gui::DialogPageSpot {
public:
    struct PendingFade {
        bool previous = false;
        float delay = 0;
        float time = 0;
        float alpha = 0;
    };

    VDDialogPageBaloonSpot(fw_game::gui::DialogResources* resources, fw_game::gui::DialogControl* control,
                           const std::string& path, const std::string& manager_id, bool design_mode,
                           const std::string& location, DialogGame* game);
    ~VDDialogPageBaloonSpot() override;

    void update(float dt) override;
    void on_draw(Fw::Graphics* g) override;
    uint32_t get_die_on_page() override { return die_on_page_; }
    // The opaque pixels of the picture, rendered first when there is none.
    bool inside(const Point& point) override;
    // "next_person" only; any command first lets go of the person-properties holder.
    void on_page_action(const fw_game::NamedProperties& action) override;

    void set_text_key(const std::string& key);
    void set_person(const std::string& person);
    void set_common_font(bool common);
    void set_font(const std::string& name);
    void set_color(const Fw::Color& color);
    void place();
    // Null without a frame ("tooltip_base").
    std::shared_ptr<Fw::MemoryImage> render_balloon();
    void refresh_text();
    void fade_previous(float from, float to, float time);
    void drop_image() { image_.reset(); }
    // Design mode: the designer's text goes into the skin at the text key.
    void edit_text(const std::wstring& text);

    const std::string& text_key() const { return text_key_; }
    // The text the balloon shows: the speaker's name and a colon on a line of their own
    // when the balloon has a speaker, then its words with the game's values put in.
    std::wstring shown_text();
    // The picture, rendered when there is none.
    const std::shared_ptr<Fw::MemoryImage>& image();
    const std::shared_ptr<Fw::MemoryImage>& cached_image() const { return image_; }
    const std::shared_ptr<Fw::MemoryImage>& previous_image() const { return previous_image_; }
    const Point& previous_position() const { return previous_position_; }
    float previous_alpha() const { return previous_alpha_; }
    const std::list<PendingFade>& pending_fades() const { return pending_; }
    fw::BasicSpot& person_rect() { return person_rect_; }
    int min_width() const { return min_width_; }
    int max_width() const { return max_width_; }
    bool flip_horizontal() const { return flip_horizontal_; }
    bool flip_vertical() const { return flip_vertical_; }
    const math::Vector2<int>& pointer_offset() const { return pointer_offset_; }
    // The size of the last rendering; tests set it to check the placement alone.
    void set_image_size(int width, int height) {
        image_width_ = width;
        image_height_ = height;
    }
    fw::TextSpotProp* text_editor() const { return text_editor_.get(); }

private:
    struct AlphaFade {
        float total = 0;
        float remaining = 0;
        float from = 0;
        float to = 0;
    };

    TextParams text_params();

    fw_game::gui::DialogResources* resources_;
    fw::BasicSpot person_rect_;
    int min_width_ = 200;
    int max_width_ = 200;
    math::Vector2<int> pointer_offset_;
    bool flip_horizontal_ = false;
    bool flip_vertical_ = false;
    std::shared_ptr<Fw::Font> font_;
    Fw::Color color_{0, 0, 0, 255};
    std::string location_;
    std::string text_key_;
    std::string speaker_key_;
    int image_width_ = 0;
    int image_height_ = 0;
    std::string tooltip_base_;
    bool common_resource_ = true;
    std::string manager_id_;
    std::unique_ptr<fw::FwPropertyHolder> main_holder_;
    std::shared_ptr<VDBaloonPropertySpotHolder> geometry_holder_;
    std::unique_ptr<fw::FwPropertyHolder> language_holder_;
    std::shared_ptr<fw::FwPropertyHolder> style_holder_;
    std::unique_ptr<fw::TextSpotProp> text_editor_;
    std::shared_ptr<Fw::MemoryImage> image_;
    std::shared_ptr<Fw::MemoryImage> previous_image_;
    Point previous_position_;
    float previous_alpha_ = 0;
    fw_game::gui::DialogControl* control_;
    bool design_mode_;
    DialogGame* game_;
    uint32_t die_on_page_ = 1;
    std::list<PendingFade> pending_;
    std::optional<AlphaFade> previous_fade_;
    std::shared_ptr<fw::FwPropertyHolder> person_holder_;
};

}  // namespace kolta::verdane
