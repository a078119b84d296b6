#include "verdane/widgets/image_spot_prop.h"

#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/spots/images.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"
#include "verdane/game/app/vd_resource_manager.h"

namespace kolta::verdane {

ImageSpotProp::ImageSpotProp(fw::Control& control, const std::string& path, const std::string& name,
                             std::shared_ptr<VDResourceManager> resources)
    : name_(name), spot_(std::make_shared<fw::ImageSpot>()) {
    holder_ = std::make_unique<fw::PropertySpotHolder>(*spot_, &control, path, fw::lang_property_manager_id);
    if (!resources) resources = VDResourceManager::instance();
    fw::ImageSpot& spot = *spot_;
    holder_->value("image", "", properties::make_property_value_updater<const std::string&>(
                                    [&spot, resources](const std::string& image) {
                                        spot.set_image(image.empty() ? nullptr : resources->image(image));
                                    }));
    holder_->float_value("scale", 1.0f,
                         properties::make_property_value_updater<float>([&spot](float s) { spot.set_scale(s); }));
    holder_->bool_value("centred", false,
                        properties::make_property_value_updater<bool>([&spot](bool c) { spot.set_centered(c); }));
    holder_->bool_value("mirrored", false,
                        properties::make_property_value_updater<bool>([&spot](bool m) { spot.set_mirrored(m); }));
}

ImageSpotProp::~ImageSpotProp() = default;

void ImageSpotProp::set_dimensions(int width, int height) { holder_->set_dimensions({width, height}); }

}  // namespace kolta::verdane
