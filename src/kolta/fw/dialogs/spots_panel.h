#pragma once
// A drawable group of spots that is not a control: an origin and a list of spots placed
// relative to it, without states or input. Its two spot kinds, a markup text and an
// image, each placed around an anchor by their alignment, are configured from a property
// path. Holders update and draw their panels themselves; StaticSpotsPanel is the control
// that does. Main thread only.
#include <list>
#include <memory>
#include <string>

#include "kolta/fw/gui/controls/control.h"
#include "kolta/fw/gui/text/text_markup.h"
#include "kolta/math/point2.h"

namespace Fw {
class Graphics;
class Image;
}  // namespace Fw

namespace kolta::fw {
class FontLoader;
class FwPropertyHolder;
class ImageLoader;
class PropertyControlHolder;
}  // namespace kolta::fw

namespace kolta::fw_game::gui {

using Point = math::Point2<int>;

class SpotsPanel {
public:
    class BaseSpot {
    public:
        virtual ~BaseSpot() = default;
        virtual void update(float seconds) {}
        // At origin plus the spot's position.
        virtual void draw(Fw::Graphics& g, const Point& origin) = 0;
        // Relative to the panel origin.
        virtual Point position() = 0;
        virtual Point dimensions() = 0;
    };

    SpotsPanel();
    ~SpotsPanel();

    void set_position(const Point& position) { position_ = position; }
    const Point& get_position() const { return position_; }
    // An empty pointer is ignored.
    void add_spot(const std::shared_ptr<BaseSpot>& spot);
    const std::list<std::shared_ptr<BaseSpot>>& spots() const { return spots_; }
    void update(float seconds);
    // In list order: later spots lie on top.
    void draw(Fw::Graphics& g);
    // The largest right and bottom edges over the spots, relative to the origin;
    // (-2147483648, -2147483648) for an empty panel.
    Point bottom_right();

private:
    std::list<std::shared_ptr<BaseSpot>> spots_;
    Point position_{0, 0};
};

class SpotsPanelTextSpot : public SpotsPanel::BaseSpot {
public:
    // Reads no key: give the text, colour and style path first, then load_properties once.
    SpotsPanelTextSpot(const std::string& path, std::string manager_id, const std::shared_ptr<fw::FontLoader>& fonts);
    ~SpotsPanelTextSpot() override;

    static std::shared_ptr<SpotsPanelTextSpot> create(const std::string& path, std::string manager_id,
                                                      const std::shared_ptr<fw::FontLoader>& fonts);
    static std::shared_ptr<SpotsPanelTextSpot> create(const std::wstring& text, const std::string& path,
                                                      std::string manager_id,
                                                      const std::shared_ptr<fw::FontLoader>& fonts);

    // The creator's text: "text_key" is then not bound.
    void set_text(const std::wstring& text);
    // The creator's colour: "color" is then not bound.
    void set_color(const Fw::Color& color);
    // Where "font" and "color" are read (in the language database); empty: the spot's path.
    void set_style_path(const std::string& path) { style_path_ = path; }
    void load_properties();

    void set_text_key(const std::string& key);
    void set_font(const std::string& name);
    void set_anchor(const Point& anchor) { anchor_ = anchor; }
    void set_lines_h_align(const std::string& align);

    void draw(Fw::Graphics& g, const Point& origin) override;
    Point position() override;
    Point dimensions() override;

    fw::TextMarkup& markup() { return markup_; }

private:
    fw::TextMarkup markup_;
    std::string h_align_ = "left";
    std::string v_align_ = "top";
    std::unique_ptr<fw::FwPropertyHolder> holder_;
    std::shared_ptr<fw::FwPropertyHolder> style_holder_;
    std::shared_ptr<fw::FontLoader> fonts_;
    Point anchor_{0, 0};
    bool text_set_ = false;
    bool color_set_ = false;
    std::string style_path_;
};

class SpotsPanelImageSpot : public SpotsPanel::BaseSpot {
public:
    // With use_image the given image is kept, else "image" is bound; every key is read here.
    SpotsPanelImageSpot(const std::shared_ptr<Fw::Image>& image, const std::string& path, std::string manager_id,
                        const std::shared_ptr<fw::ImageLoader>& loader, bool use_image);
    ~SpotsPanelImageSpot() override;

    static std::shared_ptr<SpotsPanelImageSpot> create(const std::shared_ptr<Fw::Image>& image,
                                                       const std::string& path, std::string manager_id,
                                                       const std::shared_ptr<fw::ImageLoader>& loader);

    void set_image(const std::string& name);
    void set_anchor(const Point& anchor) { anchor_ = anchor; }

    void draw(Fw::Graphics& g, const Point& origin) override;
    Point position() override;
    Point dimensions() override;

private:
    std::string h_align_ = "left";
    std::string v_align_ = "top";
    std::unique_ptr<fw::FwPropertyHolder> holder_;
    std::shared_ptr<fw::ImageLoader> loader_;
    std::shared_ptr<Fw::Image> image_;
    Point anchor_{0, 0};
};

// A control showing one spots panel whose layout does not change.
class StaticSpotsPanel : public fw::Control {
public:
    StaticSpotsPanel();
    ~StaticSpotsPanel() override;

    SpotsPanel& spots_panel() { return spots_panel_; }
    // Replaces an earlier holder.
    void set_property_holder(std::shared_ptr<fw::PropertyControlHolder> holder) { property_holder_ = std::move(holder); }

    void on_update(float seconds) override;
    void on_draw(Fw::Graphics* g) override;

private:
    SpotsPanel spots_panel_;
    std::shared_ptr<fw::PropertyControlHolder> property_holder_;
};

}  // namespace kolta::fw_game::gui
