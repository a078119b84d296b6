#include "kolta/fw/dialogs/spot_keys.h"

#include <algorithm>

#include "framework/images/memory_image.h"
#include "kolta/fw/dialogs/dialog_page_spot.h"
#include "properties/property_holder.h"

namespace kolta::fw_game::gui {

void bind_lifetime_keys(properties::PropertyHolder& holder, DialogPageSpot& spot, uint32_t& die_on_page,
                        bool* common, bool common_default) {
    holder.int_value("die_on_page", 1, properties::make_value_updater(&die_on_page));
    if (common) holder.bool_value("common_resource", common_default, properties::make_value_updater(common));
    DialogPageSpot* target = &spot;
    holder.int_value("deep_level", 0, bind_setter<int>([target](int level) { target->set_deep_level(level); }));
}

std::shared_ptr<Fw::MemoryImage> make_clear_image(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    auto image = std::make_shared<Fw::MemoryImage>();
    image->Create(width, height);
    std::fill_n(image->GetBits(), size_t(width) * size_t(height), 0u);
    image->OnBitsChanged();
    return image;
}

}  // namespace kolta::fw_game::gui
