#include "verdane/farm/heart_progress.h"

#include <cmath>

#include "framework/images/graphics.h"
#include "framework/images/image.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"
#include "verdane/game/app/vd_resource_manager.h"

namespace kolta::verdane {

HeartProgress::HeartProgress(const std::string& path, fw::ImageLoader* images)
    : images_(images ? images : &VDResourceManager::instance()->image_loader()) {
    if (!fw::property_manager(fw::lang_property_manager_id)) return;
    properties_ = std::make_unique<fw::FwPropertyHolder>(path, fw::lang_property_manager_id);
    // Bound updaters run once at once and again on every change.
    properties_->int_value("max_hearts", 0, properties::make_value_updater(&max_hearts_));
    properties_->vector_value("center_offset", {0, 0}, properties::make_value_updater(&center_offset_));
    properties_->value("image", std::string(), properties::make_property_value_updater<const std::string&>(
                                                   [this](const std::string& name) { set_image(name); }));
}

HeartProgress::~HeartProgress() { properties_.reset(); }

void HeartProgress::set_alpha(float alpha) {
    alpha_ = alpha;
    if (alpha_ < 0.0f) alpha_ = 0.0f;
    if (alpha_ > 1.0f) alpha_ = 1.0f;
}

void HeartProgress::set_image(const std::string& name) { image_ = name.empty() ? nullptr : images_->load(name); }

std::vector<HeartProgress::Heart> HeartProgress::hearts() const {
    std::vector<Heart> row;
    // Fewer than one heart for the maximum draws nothing: a negative count would never
    // use the value up.
    if (max_hearts_ < 1 || !image_) return row;
    float per_heart = 1.0f;
    if (static_cast<float>(max_hearts_) < max_value_) per_heart = max_value_ / static_cast<float>(max_hearts_);
    const float count = value_ / per_heart;
    if (!(value_ > 0.0f) || !std::isfinite(count)) return row;
    const int n = static_cast<int>(count) + 1;
    const int width = image_->GetWidth();
    const int height = image_->GetHeight();
    int x = position_.x + center_offset_.x - (width * n) / 2;
    const int y = position_.y + center_offset_.y;
    float remaining = value_;
    // At most n hearts: rounding cannot make the row longer than it was centred for.
    for (int i = 0; i < n && remaining > 0.0f; ++i) {
        if (per_heart < remaining) {
            row.push_back({x, y, width, height, true});
        } else {
            const float f = remaining / per_heart;
            const int w = static_cast<int>(static_cast<float>(width) * f + 0.5f);
            const int h = static_cast<int>(static_cast<float>(height) * f + 0.5f);
            row.push_back({x + (width - w) / 2, y + (height - h) / 2, w, h, false});
        }
        x += width;
        remaining -= per_heart;
    }
    return row;
}

void HeartProgress::draw(Fw::Graphics& g) {
    const std::vector<Heart> row = hearts();
    if (row.empty()) return;
    const Fw::Color previous = g.GetColor();
    const bool colourise = g.GetColorizeImages();
    if (alpha_ != 1.0f) {
        g.SetColorizeImages(true);
        g.SetColor(Fw::Color(255, 255, 255, static_cast<int>(alpha_ * 255.0f + 0.5f)));
    }
    for (const Heart& heart : row) {
        if (heart.whole) {
            g.DrawImage(image_.get(), heart.x, heart.y);
        } else {
            g.DrawImageStretched(image_.get(), heart.x, heart.y, heart.width, heart.height);
        }
    }
    g.SetColor(previous);
    g.SetColorizeImages(colourise);
}

}  // namespace kolta::verdane
