#pragma once
// A button whose look is a list of spots: light drawable parts (a back image, a caption,
// an animation) that the button updates, draws and asks for hits, each in the button's
// current state. Spots are drawn in ascending depth; the button takes the pointer only
// over a point that one of its spots accepts, unless it is told to use its rectangle.
// The caption and image spots here are configured from one property path each and stay
// editable in design mode. Main thread only.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/images/color.h"
#include "kolta/fw/gui/controls/basic_button.h"
#include "kolta/fw/gui/text/text_markup.h"
#include "kolta/math/dimensions2.h"
#include "kolta/math/point2.h"

namespace Fw {
class Graphics;
class Image;
class MemoryImage;
}  // namespace Fw

namespace kolta::fw {
class FontLoader;
class FwPropertyHolder;
class ImageLoader;
class PropertyControlHolder;
}  // namespace kolta::fw

namespace kolta::fw_game::gui {

class ButtonWithSpots : public fw::BasicButton {
public:
    using State = fw::BasicButton::State;

    class BaseSpot {
    public:
        BaseSpot() = default;
        virtual ~BaseSpot() = default;
        BaseSpot(const BaseSpot&) = delete;
        BaseSpot& operator=(const BaseSpot&) = delete;

        virtual void update(float seconds, State state) = 0;
        virtual void draw(Fw::Graphics& g, State state) = 0;
        // Top-left in button coordinates.
        virtual math::Point2<int> position(State state) = 0;
        virtual math::Dimensions2<int> dimensions(State state) = 0;
        // The point is in button coordinates.
        virtual bool inside(const math::Point2<int>& point, State state) = 0;

        // A new depth makes the owner sort its spots at its next update.
        void set_deep_level(int level);
        int deep_level() const { return deep_level_; }
        ButtonWithSpots* owner() const { return owner_; }

    private:
        friend class ButtonWithSpots;
        ButtonWithSpots* owner_ = nullptr;
        int deep_level_ = 0;
    };

    // Filters of add_spot: always, only while alternate, only while not alternate.
    enum ShowFilter { show_always = 0, show_alternate = 1, show_not_alternate = 2 };

    ButtonWithSpots();
    ~ButtonWithSpots() override;

    // Keeps the holder that binds the rectangle alive; replaces an earlier one.
    void set_holder(std::shared_ptr<fw::PropertyControlHolder> holder) { holder_ = std::move(holder); }
    void set_use_rect_for_input(bool use) { use_rect_for_input_ = use; }
    void set_alternate(bool alternate) { alternate_ = alternate; }
    bool alternate() const { return alternate_; }

    // An empty pointer is ignored. A spot already in another button moves its owner here.
    void add_spot(const std::shared_ptr<BaseSpot>& spot, int show_filter = show_always);
    void clear_spots();
    size_t spot_count() const { return spots_.size(); }
    const std::shared_ptr<BaseSpot>& spot(size_t index) const { return spots_[index].spot; }

    // Over every spot whatever its filter; (INT_MAX, INT_MAX) without spots.
    math::Point2<int> spots_top_left() const;
    // (INT_MIN, INT_MIN) without spots.
    math::Point2<int> spots_bottom_right() const;
    // The extent of the spots in the current state: bottom-right minus top-left; 0 by 0
    // without spots.
    math::Dimensions2<int> spots_dimensions() const;

    // Screen coordinates.
    bool inside(const math::Point2<int>& point) const override;
    void on_update(float seconds) override;
    void on_draw(Fw::Graphics* g) override;

private:
    struct SpotEntry {
        std::shared_ptr<BaseSpot> spot;
        int show_filter = show_always;
    };
    bool takes_part(const SpotEntry& entry) const;

    bool spots_order_dirty_ = false;
    std::vector<SpotEntry> spots_;
    bool use_rect_for_input_ = false;
    bool alternate_ = false;
    std::shared_ptr<fw::PropertyControlHolder> holder_;
};

// What a caption draws: a markup text per state with its own font, colour, anchor and
// scale, placed around the anchor by "h_align" and "v_align", read from a property path
// (fonts and colours from the language database at the same path). A scaled state's text
// is drawn once into an image. The engine's caption and the farm's label are made of it.
class CaptionStates {
public:
    using State = ButtonWithSpots::State;

    struct Binding {
        std::shared_ptr<fw::FontLoader> fonts;                  // the states' fonts by name
        std::shared_ptr<fw::TextMarkup::FontLoader> tag_fonts;  // the markup's font tags
        int max_width = 1024;                                   // the default of "max_width"
        // How the owner shows the text of "text_key"; none: the key is not read.
        std::function<void(const std::string&)> on_text_key;
        std::function<void(int)> on_deep_level;
    };
    // Reads the keys and follows them; the holders must outlive this.
    void bind(fw::FwPropertyHolder& holder, fw::FwPropertyHolder& lang, Binding binding);

    // Every state's text; the states are not placed again.
    void set_text(const std::wstring& text);
    void set_font(const std::string& name, State state);
    void set_color(const Fw::Color& color, State state);
    void set_position(const math::Point2<int>& anchor, State state);
    // The placement follows the new size only at the next setting that places the states.
    void set_scale(float scale, State state);
    void set_h_align(const std::string& align);
    void set_v_align(const std::string& align);
    void set_lines_h_align(const std::string& align);
    void set_line_offset(int offset);
    void set_max_width(int width);
    void place_all();

    fw::TextMarkup& markup(State state) { return markups_[state]; }
    math::Point2<int> position(State state);
    math::Dimensions2<int> dimensions(State state);
    bool inside(const math::Point2<int>& point, State state);
    void draw(Fw::Graphics& g, State state);

private:
    void place(State state);
    void drop_images();
    // Names the state's font key the layout left out, once per path for the run.
    void report_missing_font(State state) const;

    std::string path_;
    std::array<fw::TextMarkup, 4> markups_;
    std::string h_align_ = "left";
    std::string v_align_ = "top";
    std::shared_ptr<fw::FontLoader> fonts_;
    std::array<math::Point2<int>, 4> positions_{};
    std::array<float, 4> scales_{1.0f, 1.0f, 1.0f, 1.0f};
    std::array<std::shared_ptr<Fw::MemoryImage>, 4> images_;
};

// The engine's caption spot: the text given, or the skin text of "text_key".
class TextButtonSpot : public ButtonWithSpots::BaseSpot {
public:
    using State = ButtonWithSpots::State;

    TextButtonSpot(const std::wstring& text, const std::string& path, std::string manager_id,
                   const std::shared_ptr<fw::FontLoader>& fonts, bool use_text);
    ~TextButtonSpot() override;

    // The text from the skin key "text_key".
    static std::shared_ptr<TextButtonSpot> create(const std::string& path, std::string manager_id,
                                                  const std::shared_ptr<fw::FontLoader>& fonts);
    static std::shared_ptr<TextButtonSpot> create(const std::wstring& text, const std::string& path,
                                                  std::string manager_id,
                                                  const std::shared_ptr<fw::FontLoader>& fonts);

    void set_text_key(const std::string& key);
    void set_text(const std::wstring& text) { caption_.set_text(text); }
    void set_font(const std::string& name, State state) { caption_.set_font(name, state); }
    void set_color(const Fw::Color& color, State state) { caption_.set_color(color, state); }
    void set_position(const math::Point2<int>& anchor, State state) { caption_.set_position(anchor, state); }
    void set_scale(float scale, State state) { caption_.set_scale(scale, state); }
    void set_h_align(const std::string& align) { caption_.set_h_align(align); }
    void set_v_align(const std::string& align) { caption_.set_v_align(align); }
    void set_lines_h_align(const std::string& align) { caption_.set_lines_h_align(align); }
    void set_line_offset(int offset) { caption_.set_line_offset(offset); }
    void set_max_width(int width) { caption_.set_max_width(width); }
    void set_input_enabled(bool enabled) { input_enabled_ = enabled; }

    fw::TextMarkup& markup(State state) { return caption_.markup(state); }

    void update(float seconds, State state) override {}
    void draw(Fw::Graphics& g, State state) override;
    math::Point2<int> position(State state) override { return caption_.position(state); }
    math::Dimensions2<int> dimensions(State state) override { return caption_.dimensions(state); }
    bool inside(const math::Point2<int>& point, State state) override;

private:
    CaptionStates caption_;  // bound to the holders below, which go first
    std::unique_ptr<fw::FwPropertyHolder> holder_;
    std::unique_ptr<fw::FwPropertyHolder> lang_holder_;
    bool input_enabled_ = true;
};

// One image per state, each with its own anchor and scale, placed around the anchor by
// "h_align" and "v_align", hit only on its non-transparent pixels.
class ImageButtonSpot : public ButtonWithSpots::BaseSpot {
public:
    using State = ButtonWithSpots::State;

    ImageButtonSpot(const std::shared_ptr<Fw::Image>& normal, const std::shared_ptr<Fw::Image>& active,
                    const std::shared_ptr<Fw::Image>& selected, const std::shared_ptr<Fw::Image>& disabled,
                    const std::string& path, std::string manager_id, const std::shared_ptr<fw::ImageLoader>& loader,
                    bool use_images);
    ~ImageButtonSpot() override;

    // The images from the keys "normal_image" ... "disabled_image".
    static std::shared_ptr<ImageButtonSpot> create(const std::string& path, std::string manager_id,
                                                   const std::shared_ptr<fw::ImageLoader>& loader);
    static std::shared_ptr<ImageButtonSpot> create(const std::shared_ptr<Fw::Image>& normal,
                                                   const std::shared_ptr<Fw::Image>& active,
                                                   const std::shared_ptr<Fw::Image>& selected,
                                                   const std::shared_ptr<Fw::Image>& disabled,
                                                   const std::string& path, std::string manager_id,
                                                   const std::shared_ptr<fw::ImageLoader>& loader);

    // No image for a name the loader does not know. A hovered or pressed state that names
    // no picture looks as the normal state (its picture, position and scale): a button
    // whose layout gives only its normal picture keeps it under the pointer.
    void set_image(const std::string& name, State state);
    void set_position(const math::Point2<int>& anchor, State state) { positions_[state] = anchor; }
    const std::shared_ptr<Fw::Image>& image(State state) const { return images_[state]; }

    void update(float seconds, State state) override {}
    void draw(Fw::Graphics& g, State state) override;
    math::Point2<int> position(State state) override;
    math::Dimensions2<int> dimensions(State state) override;
    bool inside(const math::Point2<int>& point, State state) override;

private:
    // The state whose look a state shows.
    State look(State state) const;

    std::string h_align_ = "left";
    std::string v_align_ = "top";
    std::unique_ptr<fw::FwPropertyHolder> holder_;
    std::shared_ptr<fw::ImageLoader> loader_;
    bool input_enabled_ = true;
    std::array<std::shared_ptr<Fw::Image>, 4> images_;
    // Whether the state names a picture (or was given one).
    std::array<bool, 4> named_{};
    std::array<math::Point2<int>, 4> positions_{};
    std::array<float, 4> scales_{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace kolta::fw_game::gui
