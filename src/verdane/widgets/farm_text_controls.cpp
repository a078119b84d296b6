#include "verdane/widgets/farm_text_controls.h"

#include "kolta/fw/gui/spots/basic_spot.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/skins/font_loaders.h"
#include "kolta/fw/gui/text/text_spot.h"
#include "kolta/fw/gui/text/text_spot_prop.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"
#include "verdane/game/app/vd_resource_manager.h"

namespace kolta::verdane {

namespace {

std::shared_ptr<VDResourceManager> or_instance(std::shared_ptr<VDResourceManager> resources) {
    return resources ? std::move(resources) : VDResourceManager::instance();
}

// Text spot fonts by name, the "default" font for an unknown one.
class FarmFonts final : public fw::FontLoader {
public:
    explicit FarmFonts(std::shared_ptr<VDResourceManager> resources) : resources_(std::move(resources)) {}
    std::shared_ptr<Fw::Font> load(const std::string& name) override {
        return resources_ ? resources_->get_font(name) : nullptr;
    }

private:
    std::shared_ptr<VDResourceManager> resources_;
};

}  // namespace

std::shared_ptr<TextSpotPropFarm> construct_text_spot_prop_farm(fw::Control* owner, const std::string& layout_path,
                                                                const std::string& rect_manager_id,
                                                                const std::string& look_manager_id,
                                                                std::shared_ptr<VDResourceManager> resources) {
    if (!fw::property_manager(rect_manager_id) || !fw::property_manager(look_manager_id)) return nullptr;
    return std::make_shared<fw::TextSpotProp>(owner, layout_path, std::string(), rect_manager_id, look_manager_id,
                                              std::make_shared<FarmFonts>(or_instance(std::move(resources))));
}

StaticTextSpotPropFarm::StaticTextSpotPropFarm(fw::Control& parent, const std::string& layout_path,
                                               const std::string& text_path,
                                               std::shared_ptr<VDResourceManager> resources)
    : fw::Control(parent, std::string(), fw::lang_property_manager_id) {
    resources = or_instance(std::move(resources));
    text_spot_ = std::make_unique<fw::TextSpotProp>(this, layout_path, text_path, fw::lang_property_manager_id,
                                                    fw::lang_property_manager_id,
                                                    std::make_shared<FarmFonts>(resources));
    fw::FwPropertyHolder& holder = text_spot_->get_property_holder();
    if (auto* selecters = properties::property_value_selecters())
        selecters->set(holder.path(), "font", std::make_shared<TextSpotPropFarmValueSelecter>(resources));
    holder.dimensions_value("dimensions", {50, 50},
                            properties::make_property_value_updater<const math::Dimensions2<int>&>(
                                [this](const math::Dimensions2<int>& size) { set_dimensions(size); }));
    holder.point_value("position", {0, 0},
                       properties::make_property_value_updater<const math::Point2<int>&>(
                           [this](const math::Point2<int>& at) {
                               set_position(at);
                               text_spot_->spot()->set_position(0, 0);
                           }));
}

StaticTextSpotPropFarm::~StaticTextSpotPropFarm() = default;

void StaticTextSpotPropFarm::on_update(float seconds) { text_spot_->update(seconds); }

void StaticTextSpotPropFarm::on_draw(Fw::Graphics* g) {
    if (g && text_spot_->spot()) text_spot_->spot()->draw(g);
}

TextSpotPropFarmValueSelecter::TextSpotPropFarmValueSelecter(std::shared_ptr<VDResourceManager> resources)
    : resources_(or_instance(std::move(resources))) {}

TextSpotPropFarmValueSelecter::~TextSpotPropFarmValueSelecter() = default;

const std::vector<std::string>& TextSpotPropFarmValueSelecter::names() const {
    if (!read_) {
        read_ = true;
        if (resources_) {
            for (const auto& [name, file] : resources_->font_table()) names_.push_back(name);
        }
    }
    return names_;
}

int TextSpotPropFarmValueSelecter::item_count() const { return static_cast<int>(names().size()); }

const char* TextSpotPropFarmValueSelecter::item(int index) const {
    const auto& list = names();
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<size_t>(index)].c_str();
}

VDTextMarkupFontLoader::VDTextMarkupFontLoader(VDStaticTextMarkup* control,
                                               std::shared_ptr<VDResourceManager> resources)
    : control_(control), resources_(std::move(resources)) {}

VDTextMarkupFontLoader::~VDTextMarkupFontLoader() = default;

std::shared_ptr<Fw::Font> VDTextMarkupFontLoader::load(const std::string& name) {
    last_font_ = resources_ ? resources_->get_font(name) : nullptr;
    return last_font_;
}

VDStaticTextMarkup::VDStaticTextMarkup(const std::string& layout_path, const std::string& manager_id,
                                       std::shared_ptr<VDResourceManager> resources)
    : VDStaticTextMarkup(std::make_shared<VDTextMarkupFontLoader>(nullptr, or_instance(std::move(resources))),
                         layout_path, manager_id) {}

VDStaticTextMarkup::VDStaticTextMarkup(std::shared_ptr<VDTextMarkupFontLoader> fonts, const std::string& layout_path,
                                       const std::string& manager_id)
    : fw::StaticTextMarkup(layout_path, fonts, nullptr, manager_id), fonts_(std::move(fonts)) {}

VDStaticTextMarkup::~VDStaticTextMarkup() = default;

}  // namespace kolta::verdane
