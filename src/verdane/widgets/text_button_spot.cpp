#include "verdane/widgets/text_button_spot.h"

#include <algorithm>
#include <cmath>

#include "framework/fw_app_base.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "kolta/fw/gui/spots/basic_spot.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/skins/font_loaders.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/text/text_spot.h"
#include "kolta/fw/gui/text/text_spot_prop.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "kolta/profiler.h"
#include "properties/fw_property_holder.h"
#include "properties/properties.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_selecters.h"
#include "properties/value_updater.h"
#include "verdane/game/app/vd_resource_manager.h"

namespace kolta::verdane {

namespace {

// Font tags through the farm's font table; an unknown name gives its "default" font.
class TextMarkup_FontLoader final : public fw::TextMarkup::FontLoader {
public:
    explicit TextMarkup_FontLoader(std::shared_ptr<VDResourceManager> resources) : resources_(std::move(resources)) {}
    std::shared_ptr<Fw::Font> load(const std::string& name) override {
        font_ = resources_ ? resources_->get_font(name) : nullptr;
        return font_;
    }

private:
    std::shared_ptr<Fw::Font> font_;
    std::shared_ptr<VDResourceManager> resources_;
};

int screen_width() {
    Fw::FwAppBase* app = fw::fw_app();
    return app && app->GetWidth() > 0 ? app->GetWidth() : 1024;
}

}  // namespace

VDTextButtonSpot::VDTextButtonSpot(const std::wstring& text, const std::string& path, const std::string& manager_id,
                                   std::shared_ptr<fw::FontLoader> fonts, bool text_given, fw::Control* owner,
                                   int index, std::shared_ptr<VDResourceManager> resources)
    : holder_(std::make_unique<fw::FwPropertyHolder>(path, manager_id)),
      lang_holder_(std::make_unique<fw::FwPropertyHolder>(path, fw::lang_property_manager_id)) {
    ProfileBlock scope("VDTextButtonSpot::ctor");
    fw::FwPropertyHolder& holder = *holder_;
    fw::FwPropertyHolder& lang = *lang_holder_;
    const bool design = properties::property_value_selecters() != nullptr;
    if (design) {
        std::string fake = "for_remove/" + holder.path() + "/text_fake";
        if (index > -1) fake += "_" + std::to_string(index);
        text_prop_ = std::make_shared<fw::TextSpotProp>(owner, fake, std::string(), fw::lang_property_manager_id,
                                                        fw::lang_property_manager_id);
        text_prop_->set_on_text_changed([this] { copy_back(); });
        if (auto* set = text_prop_->get_rect_holder().properties()) set->set_transient();
        if (auto* set = text_prop_->get_property_holder().properties()) set->set_transient();
    }
    if (text_given) caption_.set_text(text);
    fw_game::gui::CaptionStates::Binding binding;
    binding.fonts = std::move(fonts);
    binding.tag_fonts = std::make_shared<TextMarkup_FontLoader>(resources ? std::move(resources)
                                                                          : VDResourceManager::instance());
    binding.max_width = screen_width();
    if (!text_given) binding.on_text_key = [this](const std::string& k) { set_text_key(k); };
    binding.on_deep_level = [this](int level) { set_deep_level(level); };
    caption_.bind(holder, lang, std::move(binding));
}

VDTextButtonSpot::~VDTextButtonSpot() {
    // The design-mode text may call back while it goes.
    if (text_prop_) text_prop_->set_on_text_changed(nullptr);
}

std::shared_ptr<VDTextButtonSpot> VDTextButtonSpot::create(const std::string& path, const std::string& manager_id,
                                                           std::shared_ptr<fw::FontLoader> fonts, fw::Control* owner) {
    return std::make_shared<VDTextButtonSpot>(std::wstring(), path, manager_id, std::move(fonts), false, owner, -1);
}

std::shared_ptr<VDTextButtonSpot> VDTextButtonSpot::create(const std::wstring& text, const std::string& path,
                                                           const std::string& manager_id,
                                                           std::shared_ptr<fw::FontLoader> fonts, fw::Control* owner) {
    return std::make_shared<VDTextButtonSpot>(text, path, manager_id, std::move(fonts), true, owner, -1);
}

void VDTextButtonSpot::set_text(const std::wstring& text) {
    if (text_prop_) text_prop_->set_on_text_changed(nullptr);
    text_prop_.reset();
    caption_.set_text(text);
    caption_.place_all();
}

void VDTextButtonSpot::set_text_key(const std::string& key) {
    if (key.empty()) return;
    caption_.set_text(fw::skin_text(key));
    if (text_prop_) text_prop_->set_text_path(key);
    caption_.place_all();
}

void VDTextButtonSpot::copy_back() {
    if (!text_prop_ || !text_prop_->spot()) return;
    caption_.set_text(text_prop_->spot()->get_text());
    caption_.place_all();
}

void VDTextButtonSpot::draw(Fw::Graphics& g, State state) {
    ProfileBlock scope("VDTextButtonSpot::draw");
    if (text_prop_) {
        const auto at = caption_.position(state);
        const auto [width, height] = caption_.markup(state).get_text_dimensions();
        text_prop_->get_rect_holder().set_position({at.x, at.y});
        text_prop_->get_rect_holder().set_dimensions({width, height});
    }
    caption_.draw(g, state);
}

}  // namespace kolta::verdane
