#include "fw_game/lw_engine/controls/image_with_text_control.h"

#include "framework/images/graphics.h"
#include "framework/images/image.h"
#include "fw_game/game_resources.h"
#include "fw_game/logic/base_scene.h"
#include "fw_game/lw_engine/game_objects/hint_renderables.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_prop_holders.h"
#include "fw_game/lw_engine/scenes/scene_resources_object.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/skins/skin.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"

namespace kolta::fw_game::lw_engine {

std::string scene_manager_of(const std::shared_ptr<SceneResourcesObject>& resources) {
    const logic::BaseScene* scene = resources ? resources->scene() : nullptr;
    return scene ? scene->name() : std::string();
}

std::shared_ptr<Fw::Font> scene_game_font(const std::shared_ptr<SceneResourcesObject>& resources,
                                          const std::string& name) {
    const logic::BaseScene* scene = resources ? resources->scene() : nullptr;
    GameResources* game_resources = game_resources_of_game(scene ? scene->game() : nullptr);
    return game_resources && !name.empty() ? game_resources->get_font(name) : nullptr;
}

ImageWithTextControl::ImageWithTextControl(const std::string& path,
                                           const std::weak_ptr<SceneResourcesObject>& resources)
    : resources_(resources) {
    const auto locked = resources_.lock();
    const std::string manager = scene_manager_of(locked);
    if (!manager.empty() && has_property_manager(manager)) {
        spot_holder_ = std::make_unique<fw::PropertySpotHolder>(text_spot_, this, path + "/text", manager);
        {
            fw::FwPropertyHolder layout(path, manager);
            const std::string name = layout.value("image", "");
            if (!name.empty()) image_ = locked->image(name);
        }
        if (image_) set_dimensions({image_->GetWidth(), image_->GetHeight()});
        spot_holder_->value("text_key", "",
                            properties::make_property_value_updater<const std::string&>(
                                [this](const std::string& key) { set_text_key(key); }));
    }
    if (has_property_manager(fw::lang_property_manager_id)) {
        text_holder_ = std::make_unique<fw::FwPropertyHolder>(path + "/text", fw::lang_property_manager_id);
        text_holder_->value("font", "",
                            properties::make_property_value_updater<const std::string&>(
                                [this](const std::string& name) { set_font(name); }));
        text_holder_->color_value("color", Fw::Color(0, 0, 0),
                                  properties::make_property_value_updater<const Fw::Color&>(
                                      [this](const Fw::Color& color) { text_spot_.set_color(color); }));
    }
    text_spot_.set_rect_alignment_hor(1);
    text_spot_.set_rect_alignment_ver(1);
}

// The holders go first: their updaters reach the spot.
ImageWithTextControl::~ImageWithTextControl() {
    text_holder_.reset();
    spot_holder_.reset();
}

void ImageWithTextControl::set_text_key(const std::string& key) {
    text_spot_.set_text(fw::skin_text_or_path(key));
}

void ImageWithTextControl::set_font(const std::string& name) { text_spot_.set_font(scene_game_font(resources_.lock(), name)); }

void ImageWithTextControl::on_draw(Fw::Graphics* g) {
    if (!g) return;
    if (image_) g->DrawImage(image_.get(), 0, 0);
    text_spot_.draw(g);
}

}  // namespace kolta::fw_game::lw_engine
