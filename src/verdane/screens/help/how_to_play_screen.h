#pragma once
// The game's help, page by page: a framed window with the paged help control, a next and
// a previous button, a page counter ("2 / 5") and a back button. A click anywhere else
// turns to the next page, and on the last page closes the screen. The help control exists
// only while the screen is active, and is made again at the page reached when the screen
// is active again. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "verdane/screens/base/vd_basic_screen.h"

namespace kolta::fw {
class Control;
class StaticImage;
namespace events {
class Event;
}
}  // namespace kolta::fw

namespace kolta::verdane {

class ScreenBackGroundControl;
class ScreenHost;
class StaticTextSpotPropFarm;
class VDStaticTextMarkup;
class VDStringButton;
class VDUniversalSpotButton;

inline constexpr const char* kHowToPlayScreenName = "how_to_play_screen";
inline constexpr const char* kHowToPlayLayout = "root/screens/how_to_play_screen";

// The paged help control of the farm widgets, as the screen drives it.
class HowToPlayPages {
public:
    virtual ~HowToPlayPages() = default;
    virtual fw::Control& control() = 0;
    virtual void set_page(int page) = 0;
    virtual int page_count() const = 0;
};
// Makes the help control at its layout path in its property manager.
using HowToPlayPagesFactory =
    std::function<std::unique_ptr<HowToPlayPages>(const std::string& layout_path, const std::string& manager_id)>;
// Tests give their own; empty: the farm widgets' paged help from the "how_to_play"
// property database, or one blank page without it.
void set_how_to_play_pages_factory(HowToPlayPagesFactory factory);

class HowToPlayScreen : public VDBasicScreen {
public:
    explicit HowToPlayScreen(std::shared_ptr<ScreenHost> host);
    ~HowToPlayScreen() override;

    void on_activate() override;
    void on_deactivate() override;
    void on_calculate() override;
    void on_resources_ready() override;
    void on_escape() override { close(true); }

    void next_page() { turn(1); }
    void previous_page() { turn(-1); }

    int page() const { return page_; }
    HowToPlayPages* pages() const { return pages_.get(); }
    VDUniversalSpotButton& next_button() { return *next_button_; }
    VDUniversalSpotButton& prev_button() { return *prev_button_; }
    VDStringButton& back_button() { return *back_button_; }
    VDStaticTextMarkup& pages_desc() { return *pages_desc_; }

private:
    void make_pages();
    void turn(int step);
    void show_page();
    void update_buttons();
    bool process_root_event(const fw::events::Event& event, bool processed);

    std::shared_ptr<ScreenHost> host_;
    std::unique_ptr<ScreenBackGroundControl> background_;
    std::unique_ptr<fw::StaticImage> title_image_;
    std::unique_ptr<StaticTextSpotPropFarm> title_text_;
    std::unique_ptr<HowToPlayPages> pages_;
    std::unique_ptr<VDStringButton> back_button_;
    std::shared_ptr<VDUniversalSpotButton> next_button_, prev_button_;
    int page_ = 0;
    bool resources_ready_ = false;
    std::unique_ptr<VDStaticTextMarkup> pages_desc_;
};

}  // namespace kolta::verdane
