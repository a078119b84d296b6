#include "verdane/widgets/progress_spot.h"

#include <algorithm>
#include <cmath>

#include "framework/images/graphics.h"
#include "framework/images/image.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/profiler.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"
#include "verdane/game/app/vd_resource_manager.h"

namespace kolta::verdane {

namespace {

int rounded_half_up(float value) { return static_cast<int>(std::floor(value + 0.5f)); }

// Copies a strip of the source straight into the destination image, clipped to it; a
// strip of no width copies nothing.
void copy_strip(Fw::Image& destination, Fw::Image* source, int x, int y, Fw::Rect strip, const Fw::Color& colour) {
    const int left = std::max(0, -x);
    const int top = std::max(0, -y);
    const int right = std::min(strip.mWidth, destination.GetWidth() - x);
    const int bottom = std::min(strip.mHeight, destination.GetHeight() - y);
    if (right <= left || bottom <= top) return;
    strip = Fw::Rect{strip.mX + left, strip.mY + top, right - left, bottom - top};
    destination.Blit(source, x + left, y + top, strip, colour, 0);
}

}  // namespace

ProgressSpot::ProgressSpot(fw::Control& control, const std::string& name, std::shared_ptr<VDResourceManager> resources) {
    if (!resources) resources = VDResourceManager::instance();
    glass_image_ = resources->image("data/game/level_up/glass");
    progress_image_ = resources->image("data/game/level_up/progress");
    holder_ = std::make_unique<fw::PropertySpotHolder>(*this, &control, "root/level_up/progresses/" + name + "/progress",
                                                       fw::lang_property_manager_id);
    holder_->color_value("progress_color", Fw::Color(255, 255, 255),
                         properties::make_value_updater(&progress_color_));
    holder_->color_value("next_progress_color", Fw::Color(255, 0, 0),
                         properties::make_value_updater(&next_progress_color_));
    if (progress_image_) holder_->set_dimensions({progress_image_->GetWidth(), progress_image_->GetHeight()});
}

ProgressSpot::~ProgressSpot() = default;

void ProgressSpot::set_progress_image(std::shared_ptr<Fw::Image> image) { progress_image_ = std::move(image); }

void ProgressSpot::on_draw(Fw::Graphics* g) {
    ProfileBlock scope("ProgressSpot::on_draw");
    const fw::SpotRect& rect = get_rect();
    Fw::Image* destination = g->GetDestImage();
    if (progress_image_ && destination && (progress_ > 0.0f || next_progress_ > 0.0f)) {
        const int x = rect.left + static_cast<int>(g->mTransX + 0.5f);
        const int y = rect.top + static_cast<int>(g->mTransY + 0.5f);
        const int width = progress_image_->GetWidth();
        const int height = progress_image_->GetHeight();
        // Neither strip is negative (a next progress below the current one adds nothing),
        // and neither reaches past the picture.
        const int reached = std::clamp(rounded_half_up(static_cast<float>(width) * progress_), 0, width);
        const int added =
            std::clamp(rounded_half_up(static_cast<float>(width) * (next_progress_ - progress_)), 0, width - reached);
        copy_strip(*destination, progress_image_.get(), x, y, Fw::Rect{0, 0, reached, height}, progress_color_);
        copy_strip(*destination, progress_image_.get(), x + reached, y, Fw::Rect{reached, 0, added, height},
                   next_progress_color_);
    }
    if (glass_image_) g->DrawImage(glass_image_.get(), rect.left, rect.top);
}

}  // namespace kolta::verdane
