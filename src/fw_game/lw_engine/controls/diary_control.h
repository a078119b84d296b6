#pragma once
// The diary screen: it covers the whole window, draws "diary/background", shows two
// records side by side as a spread (the left side the even record), turns the spread
// with a previous and a next button and closes through its close button or a press in
// its exit rectangle. While open it takes every event. A record's page is a list of
// spots, images and markup texts at rectangles of the side, read from
// "root/gui/diary/records/" + name the first time the side draws it and editable in
// design mode. The page positions are written back into the owning diary object at once.
// Main thread only.
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "kolta/fw/gui/spots/basic_spot.h"
#include "kolta/fw/gui/controls/control.h"
#include "kolta/fw/gui/text/text_markup.h"
#include "kolta/math/dimensions2.h"
#include "kolta/math/point2.h"

namespace Fw {
class Graphics;
class Image;
struct Color;
}  // namespace Fw
namespace kolta::fw {
class FontLoader;
class FwPropertyHolder;
class PropertyControlHolder;
class PropertySpotHolder;
}  // namespace kolta::fw
namespace kolta::fw_game::gui {
class ButtonWithSpots;
}

namespace kolta::fw_game::lw_engine {

class DiaryGameObject;

// One thing drawn on a diary page.
class DiarySpot {
public:
    virtual ~DiarySpot() = default;
    virtual void draw(Fw::Graphics& g, int x, int y) = 0;
    virtual math::Dimensions2<int> get_dimensions() = 0;
};

// A picture, unscaled at the spot's corner, or fitted and centred into "dimensions".
class ImageDiarySpot : public DiarySpot {
public:
    // Reads "fit_in_rect" and "dimensions" from the spot's language holder and follows them.
    void init_properties(const std::shared_ptr<fw::FwPropertyHolder>& holder);
    void set_image(const std::shared_ptr<Fw::Image>& image) { image_ = image; }
    const std::shared_ptr<Fw::Image>& image() const { return image_; }
    bool fit_in_rect() const { return fit_in_rect_; }

    void draw(Fw::Graphics& g, int x, int y) override;
    // The fitting box when fitted, else the picture's size; 0 by 0 without a picture.
    math::Dimensions2<int> get_dimensions() override;

private:
    std::shared_ptr<Fw::Image> image_;
    std::shared_ptr<fw::FwPropertyHolder> holder_;
    bool fit_in_rect_ = false;
    math::Dimensions2<int> dimensions_{0, 0};
};

// A markup text whose base font and font tags come through the given loader.
class TextDiarySpot : public DiarySpot {
public:
    explicit TextDiarySpot(const std::shared_ptr<fw::FontLoader>& fonts);

    void set_font_id(const std::string& name);
    void set_color(const Fw::Color& color);
    void set_lines_offset(int offset);
    void set_max_width(unsigned width);
    // A backslash followed by n breaks the line.
    void set_text(const std::wstring& text);
    const std::wstring& text() const { return text_; }

    void draw(Fw::Graphics& g, int x, int y) override;
    math::Dimensions2<int> get_dimensions() override;

private:
    fw::TextMarkup markup_;
    std::wstring text_;
};

class DiaryControl : public fw::Control {
public:
    static constexpr const char* layout_path = "root/gui/diary";

    // One side of the spread, at "side_1" (left) or "side_2" (right); it draws the spots
    // of the record it is given and does not clip them.
    class SideControl : public fw::Control {
    public:
        SideControl(DiaryControl* diary, const std::string& path, const std::string& manager_id);
        ~SideControl() override;

        void set_index(int index) { index_ = index; }
        int index() const { return index_; }
        void on_draw(Fw::Graphics* g) override;

    private:
        std::unique_ptr<fw::PropertyControlHolder> holder_;
        DiaryControl* diary_;
        int index_ = -1;
    };

    struct SpotData {
        std::shared_ptr<DiarySpot> spot;
        fw::BasicSpot rect;
        std::shared_ptr<fw::FwPropertyHolder> holder;
        std::shared_ptr<fw::PropertySpotHolder> spot_holder;
    };

    struct SideData {
        std::string name;
        std::shared_ptr<std::list<std::shared_ptr<SpotData>>> spots;
        std::shared_ptr<fw::FwPropertyHolder> holder;
    };

    // Opens on the spread after the furthest one shown when newer records exist, else on
    // the spread shown last; the first opening starts at the first spread.
    explicit DiaryControl(DiaryGameObject* owner);
    ~DiaryControl() override;

    void prev_page();
    void next_page();
    // The close button's handler: the owner drops the diary at its next update.
    void request_close() { close_requested_ = true; }
    void close() { request_close(); }
    bool is_close_requested() const { return close_requested_; }
    bool is_closed() const { return close_requested_; }
    void update_sides();
    // Builds the page of the record; throws std::out_of_range past the owner's records.
    void create_side(size_t index);
    // Rebuilds the record's page from its "spots" list.
    void load_spots(const std::string& spots, size_t index);
    void set_spot_image(ImageDiarySpot& spot, const std::string& name);
    void set_spot_text(TextDiarySpot& spot, const std::string& key);

    fw::VotingResult catch_event(const fw::events::Event& event) override;
    fw::HandlingResult process_event(const fw::events::Event& event) override;
    void on_draw(Fw::Graphics* g) override;

    int page() const { return page_; }
    const std::vector<std::shared_ptr<SideData>>& side_cache() const { return side_cache_; }
    const std::vector<std::shared_ptr<SideControl>>& sides() const { return sides_; }
    gui::ButtonWithSpots& prev_button() { return *prev_button_; }
    gui::ButtonWithSpots& next_button() { return *next_button_; }
    gui::ButtonWithSpots& close_button() { return *close_button_; }
    math::Point2<int> exit_rect_pos() const { return exit_rect_pos_; }
    math::Dimensions2<int> exit_rect_dim() const { return exit_rect_dim_; }
    const std::shared_ptr<Fw::Image>& background() const { return background_; }

private:
    void make_button(gui::ButtonWithSpots& button, const std::string& name, void (DiaryControl::*handler)());
    bool inside_exit_rect(const math::Point2<int>& point) const;
    void set_cursor(const std::string& cursor);

    DiaryGameObject* owner_;
    int page_ = 0;
    std::shared_ptr<Fw::Image> background_;
    std::unique_ptr<gui::ButtonWithSpots> close_button_;
    math::Point2<int> exit_rect_pos_{0, 618};
    math::Dimensions2<int> exit_rect_dim_{1024, 150};
    std::string exit_rect_cursor_ = "normal";
    bool over_exit_rect_ = false;
    std::vector<std::shared_ptr<SideData>> side_cache_;
    bool close_requested_ = false;
    std::vector<std::shared_ptr<SideControl>> sides_;
    std::unique_ptr<fw::FwPropertyHolder> holder_;
    std::unique_ptr<gui::ButtonWithSpots> prev_button_;
    std::unique_ptr<gui::ButtonWithSpots> next_button_;
};

}  // namespace kolta::fw_game::lw_engine
