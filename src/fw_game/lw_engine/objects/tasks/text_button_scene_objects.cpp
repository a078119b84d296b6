#include "fw_game/lw_engine/objects/tasks/text_button_scene_objects.h"

#include "framework/images/memory_image.h"
#include "fw_game/game_resources.h"
#include "fw_game/gui/game_resources_loaders.h"
#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/logic/base_game_session.h"
#include "fw_game/logic/base_scene.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game/custom_actions.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/game/saved_blocks.h"
#include "fw_game/lw_engine/game/scene_access.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_prop_holders.h"
#include "fw_game/lw_engine/objects/renderables/text_scene_object_renderable.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/lua_script_faces.h"
#include "fw_game/lw_engine/scenes/scene_resources_object.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/text/text_markup.h"
#include "kolta/io/stream.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/rectangle_property_holder.h"
#include "properties/value_selecters.h"
#include "properties/value_updater.h"

namespace kolta::fw_game::lw_engine {

namespace {

// The markup's image tags from the scene's resources, while they exist.
class TMImageLoader : public fw::TextMarkup::ImageLoader {
public:
    explicit TMImageLoader(std::weak_ptr<SceneResourcesObject> resources) : resources_(std::move(resources)) {}
    std::shared_ptr<Fw::Image> load(const std::string& name) override {
        auto resources = resources_.lock();
        return resources ? resources->image(name) : nullptr;
    }

private:
    std::weak_ptr<SceneResourcesObject> resources_;
};

std::shared_ptr<GameResources> game_resources_of(const logic::BaseSceneObject& object) {
    const logic::BaseScene* scene = object.scene();
    const logic::BaseGame* game = scene ? scene->game() : nullptr;
    return game && game->session() ? game->session()->game_resources : nullptr;
}

// The design-mode skin-text selecter of a text object's key, by path.
void set_text_key_selecter(const std::string& path, std::shared_ptr<properties::PropertyValueSelecter> selecter) {
    if (properties::PropertyValueSelecters* selecters = properties::property_value_selecters())
        selecters->set(path, "text_key", std::move(selecter));
}

}  // namespace

int32_t horizontal_alignment(const std::string& word) {
    if (word == "center") return 1;
    if (word == "right") return 2;
    return 0;
}

int32_t vertical_alignment(const std::string& word) {
    if (word == "center") return 1;
    if (word == "bottom") return 2;
    return 0;
}

// Text.

TextSceneObject::TextSceneObject() = default;
TextSceneObject::TextSceneObject(std::string name, int32_t deep_level)
    : MaterialSceneObject(std::move(name), deep_level) {}
TextSceneObject::~TextSceneObject() = default;

void TextSceneObject::save(io::OStream& s) const {
    s << version;
    MaterialSceneObject::save(s);
}

void TextSceneObject::load(io::IStream& s) {
    if (!read_block_version(s, version)) return;
    MaterialSceneObject::load(s);
}

void TextSceneObject::markup_changed() {
    if (auto renderable = renderable_.lock()) renderable->mark_dirty();
}

void TextSceneObject::set_text_key(const std::string& key) {
    markup_->set_text(fw::skin_text_or_path(key));
    markup_changed();
}

void TextSceneObject::set_h_align_word(const std::string& word) {
    h_align_ = horizontal_alignment(word);
    if (auto renderable = renderable_.lock()) renderable->set_h_align(h_align_);
}

void TextSceneObject::set_v_align_word(const std::string& word) {
    v_align_ = vertical_alignment(word);
    if (auto renderable = renderable_.lock()) renderable->set_v_align(v_align_);
}

void TextSceneObject::init_properties() {
    markup_ = std::make_shared<fw::TextMarkup>();
    if (auto resources = game_resources_of(*this))
        markup_->set_font_loader(std::make_shared<TextMarkupGameResourcesFontLoader>(resources));
    markup_->set_image_loader(std::make_shared<TMImageLoader>(scene_resources_of_object(*this)));
    MaterialSceneObject::init_properties();
    const std::string path = property_path();
    if (path.empty() || !has_property_manager(manager_id())) return;
    if (is_design_mode() && property_holder()) {
        const auto box = property_holder()->dimensions_value(
            "dimensions", {1, 1}, properties::make_property_value_updater<math::Dimensions2<int>>(
                                      [this](const math::Dimensions2<int>& size) {
                                          if (auto renderable = renderable_.lock()) renderable->set_box(size);
                                      }));
        if (auto renderable = renderable_.lock()) renderable->set_box(box);
    }
    text_holder_ = make_scene_holder(path + "/text", manager_id());
    if (text_holder_) {
        using properties::make_property_value_updater;
        text_holder_->value("text_key", "",
                            make_property_value_updater<std::string>([this](const std::string& key) { set_text_key(key); }));
        text_holder_->int_value("max_width", 1024, make_property_value_updater<int>([this](int width) {
                                    markup_->set_max_width(width);
                                    markup_changed();
                                }));
        text_holder_->value("lines_h_align", "left",
                            make_property_value_updater<std::string>([this](const std::string& word) {
                                markup_->set_h_align(horizontal_alignment(word));
                                markup_changed();
                            }));
        text_holder_->value("h_align", "left",
                            make_property_value_updater<std::string>([this](const std::string& word) { set_h_align_word(word); }));
        text_holder_->value("v_align", "top",
                            make_property_value_updater<std::string>([this](const std::string& word) { set_v_align_word(word); }));
    }
    if (has_property_manager(fw::lang_property_manager_id)) {
        language_holder_ = std::make_shared<fw::FwPropertyHolder>(path + "/text", fw::lang_property_manager_id);
        using properties::make_property_value_updater;
        language_holder_->value("font", "", make_property_value_updater<std::string>([this](const std::string& name) {
                                    auto resources = game_resources_of(*this);
                                    markup_->set_font(resources ? resources->get_font(name) : nullptr);
                                    markup_changed();
                                }));
        language_holder_->color_value(
            "color", Fw::Color(255, 255, 255, 255), make_property_value_updater<Fw::Color>([this](const Fw::Color& color) {
                markup_->set_color(color);
                markup_changed();
            }));
        language_holder_->int_value("line_offset", 0, make_property_value_updater<int>([this](int offset) {
                                        markup_->set_line_offset(offset);
                                        markup_changed();
                                    }));
    }
    if (is_design_mode()) {
        set_text_key_selecter(path + "/text", fw::SkinTextPropertyValueSelecter::create([this](const std::wstring& text) {
                                  if (!markup_) return;
                                  markup_->set_text(text);
                                  markup_changed();
                              }));
        register_choice_list(path + "/text", "lines_h_align", "left; center; right");
        register_choice_list(path + "/text", "h_align", "left; center; right");
        register_choice_list(path + "/text", "v_align", "top; center; bottom");
    }
    markup_changed();
}

std::shared_ptr<SceneObjectRenderableInterface> TextSceneObject::create_renderable(SceneResourcesObject* resources) {
    auto text = std::make_shared<TextSceneObjectRenderable>(markup_, deep_level());
    text->set_h_align(h_align_);
    text->set_v_align(v_align_);
    renderable_ = text;
    if (is_design_mode()) {
        auto placeholder = resources ? resources->image(resource_id()) : nullptr;
        if (!placeholder || placeholder->GetWidth() != 1 || placeholder->GetHeight() != 1)
            show_information_message("Warning", "Текстовый объект ( " + resource_id() +
                                                    " ) должен быть связан с пустым объектом");
        if (property_holder() && markup_) {
            const auto size = property_holder()->dimensions();
            if (size.width == 1 && size.height == 1) {
                const auto [width, height] = markup_->get_text_dimensions();
                property_holder()->set_dimensions({width, height});
            }
        }
    }
    text->mark_dirty();
    return text;
}

void TextSceneObject::on_detached() {
    MaterialSceneObject::on_detached();
    const std::string path = property_path();
    if (is_design_mode() && !path.empty()) set_text_key_selecter(path + "/text", nullptr);
    language_holder_.reset();
    text_holder_.reset();
    markup_.reset();
}

// Button.

ButtonSceneObject::ButtonSceneObject() = default;
ButtonSceneObject::ButtonSceneObject(std::string name, int32_t deep_level)
    : MaterialSceneObject(std::move(name), deep_level) {}
ButtonSceneObject::~ButtonSceneObject() = default;

void ButtonSceneObject::save(io::OStream& s) const {
    s << version;
    MaterialSceneObject::save(s);
}

void ButtonSceneObject::load(io::IStream& s) {
    if (!read_block_version(s, version)) return;
    MaterialSceneObject::load(s);
}

void ButtonSceneObject::on_attached() {
    MaterialSceneObject::on_attached();
    const std::string path = property_path();
    if (path.empty()) return;
    button_holder_ = make_scene_holder(path + "/button", manager_id());
    actions_holder_ = make_scene_holder(path + "/button/actions", manager_id());
    if (!actions_holder_) return;
    const std::string base = actions_holder_->path();
    const std::string id = actions_holder_->manager_id();
    actions_holder_->value("actions", "",
                           properties::make_property_value_updater<std::string>([this, base, id](const std::string& list) {
                               actions_.clear();
                               enum_actions(list, base, id, actions_);
                           }));
}

void ButtonSceneObject::on_detached() {
    MaterialSceneObject::on_detached();
    actions_holder_.reset();
    button_holder_.reset();
}

std::string ButtonSceneObject::state_image_name(const std::string& word) const {
    const std::string id = resource_id();
    if (word.empty()) return id;
    const std::string name = "buttons/" + id + "_" + word;
    const auto resources = scene_resources_of_object(*this);
    return resources && resources->resource_kind(name) != ResourceKind::none ? name : id;
}

void ButtonSceneObject::show_state_image(const std::string& word) {
    auto picture = std::dynamic_pointer_cast<SceneObjectRenderable>(renderable());
    if (!picture) return;
    const auto resources = scene_resources_of_object(*this);
    if (!resources) return;
    if (auto image = std::dynamic_pointer_cast<Fw::MemoryImage>(resources->image(state_image_name(word))))
        picture->set_image(std::move(image));
}

void ButtonSceneObject::on_mouse_over() {
    MaterialSceneObject::on_mouse_over();
    show_state_image(pressed_ ? "selected" : "active");
}

void ButtonSceneObject::on_mouse_leave() {
    MaterialSceneObject::on_mouse_leave();
    show_state_image("");
}

void ButtonSceneObject::on_click(math::Point2<int> where) {
    MaterialSceneObject::on_click(where);
    pressed_ = true;
    show_state_image("selected");
}

void ButtonSceneObject::on_mouse_up(math::Point2<int> where) {
    const bool over = inside(where);
    if (over && pressed_) {
        if (logic::ActionDispatcher* dispatcher = scene_dispatcher(*this))
            dispatcher->dispatch(NameAction(game_button_open_action(), name()));
        // The announcement may take the button out of its scene.
        if (BrevinorScene* scene = brevinor_scene()) dispatch_custom_actions(actions_, *scene);
    }
    pressed_ = false;
    show_state_image(over ? "active" : "");
}

}  // namespace kolta::fw_game::lw_engine
