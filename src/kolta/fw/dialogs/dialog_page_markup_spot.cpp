#include "kolta/fw/dialogs/dialog_page_markup_spot.h"

#include "framework/images/memory_image.h"
#include "fw_game/game_helpers.h"
#include "kolta/fw/dialogs/dialog_text_markup.h"
#include "kolta/fw/dialogs/spot_keys.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/text/text_spot_prop.h"
#include "properties/property_manager_selecter.h"

namespace kolta::fw_game::gui {

DialogPageMarkupSpot::DialogPageMarkupSpot(DialogResources* resources, fw::Control* control, const std::string& path,
                                           const std::string& manager_id, const Fw::Color& color)
    : resources_(resources),
      color_(color),
      layout_holder_(std::make_unique<fw::PropertySpotHolder>(box_, control, path, false, manager_id)),
      language_holder_(std::make_unique<fw::FwPropertyHolder>(path, fw::lang_property_manager_id)) {}

DialogPageMarkupSpot::~DialogPageMarkupSpot() {
    picture_.reset();
    language_holder_.reset();
    layout_holder_.reset();
    // Its destructor takes the cursor mark of an edit out of the skin text.
    text_fake_.reset();
}

bool DialogPageMarkupSpot::inside(const Point& point) {
    const auto& shown = picture();
    if (!shown) return false;
    const Point& at = get_position();
    return image_pixel_visible(*shown, {point.x - at.x, point.y - at.y});
}

void DialogPageMarkupSpot::set_text_key(const std::string& key) {
    text_key_ = key;
    if (text_fake_) bind_spot_text_editor(*text_fake_, key);
    picture_.reset();
}

void DialogPageMarkupSpot::set_line_offset(int offset) {
    line_offset_ = offset;
    picture_.reset();
}

const std::shared_ptr<Fw::MemoryImage>& DialogPageMarkupSpot::picture() {
    if (!picture_) picture_ = make_picture();
    return picture_;
}

}  // namespace kolta::fw_game::gui
