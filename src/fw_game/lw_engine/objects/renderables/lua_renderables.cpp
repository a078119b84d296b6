#include "fw_game/lw_engine/objects/renderables/lua_renderables.h"

#include "framework/images/memory_image.h"
#include "fw_game/game_resources.h"
#include "fw_game/gui/game_resources_loaders.h"
#include "fw_game/logic/actions.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/logic/base_game_session.h"
#include "fw_game/logic/base_scene.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/objects/renderables/text_scene_object_renderable.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/scene_resources_object.h"
#include "kolta/fw/gui/controls/control.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/text/text_markup.h"
#include "kolta/fw/gui/drawing/utils.h"

namespace kolta::fw_game::lw_engine {
namespace {

// Carries a script renderable that sits in the GUI: the whole screen, updated and drawn
// by the widget tree.
class RenderableControl : public fw::Control {
public:
    explicit RenderableControl(std::shared_ptr<SceneObjectRenderableInterface> renderable)
        : renderable_(std::move(renderable)) {
        set_dimensions({application_width(), application_height()});
    }
    void on_update(float seconds) override { renderable_->update(seconds); }
    void on_draw(Fw::Graphics* g) override {
        if (g && renderable_->is_visible()) renderable_->draw(*g);
    }

private:
    std::shared_ptr<SceneObjectRenderableInterface> renderable_;
};

Fw::Color fw_color(const LuaColor& c) { return Fw::Color(c.red(), c.green(), c.blue(), c.alpha()); }

logic::ActionDispatcher* game_dispatcher(logic::BaseGame* game) {
    return game && game->session() ? &game->action_dispatcher() : nullptr;
}

std::shared_ptr<GameResources> resources_of(logic::BaseGame* game) {
    return game && game->session() ? game->session()->game_resources : nullptr;
}

std::shared_ptr<SceneObjectRenderableInterface> picture_renderable(std::shared_ptr<Fw::Image> image,
                                                                   std::shared_ptr<fw::a3d::Animation> animation,
                                                                   int32_t deep_level) {
    if (auto memory = std::dynamic_pointer_cast<Fw::MemoryImage>(image))
        return std::make_shared<SceneObjectRenderable>(std::move(memory), deep_level);
    if (animation) return std::make_shared<Animation3dSceneObjectRenderable>(std::move(animation), deep_level);
    return nullptr;
}

}  // namespace

int32_t draw_mode_of(const std::string& text) {
    if (text == "additive") return 1;
    if (text == "multiplicative") return 2;
    if (text == "replace") return 3;
    return 0;
}

int32_t color_op_of(const std::string& text) { return text == "diffuse_alpha" ? 12 : 4; }

int32_t alpha_op_of(const std::string& text) {
    if (text == "select_arg_1") return 2;
    if (text == "select_arg_2") return 3;
    return 4;
}

int32_t h_align_of(const std::string& text) {
    if (text == "center") return 1;
    return text == "right" ? 2 : 0;
}

int32_t v_align_of(const std::string& text) {
    if (text == "center") return 1;
    return text == "bottom" ? 2 : 0;
}

float degrees_to_radians(float degrees) { return degrees / 180.0f * 3.1415927f; }

LuaRenderableWrapperBase::~LuaRenderableWrapperBase() = default;

void LuaRenderableWrapperBase::attach() {
    if (removed_) return;
    detach();
    auto created = create_renderable();
    if (!created) return;
    renderable_ = created;
    created->set_deep_level(deep_level_);
    created->set_position(position_);
    apply_color(created);
    created->set_scale(scale_);
    created->set_angle(angle_, rotation_center_.x, rotation_center_.y);
    created->set_draw_mode(draw_mode_);
    created->set_color_op(color_op_);
    created->set_alpha_op(alpha_op_);
    if (!visible_) created->hide();
    logic::ActionDispatcher* target = dispatcher();
    if (!target) return;
    if (interface_layer_) {
        control_ = std::make_shared<RenderableControl>(created);
        target->dispatch(logic::AttachControlAction(control_.get(), 1, *interface_layer_));
    } else {
        target->dispatch(logic::AddRenderableAction(created, above_interface_ ? 1 : 0, 0));
    }
}

void LuaRenderableWrapperBase::detach() {
    if (auto current = renderable_.lock()) current->finish();
    renderable_.reset();
    if (control_) control_->detach();
    control_.reset();
}

void LuaRenderableWrapperBase::show() {
    visible_ = true;
    if (auto current = renderable_.lock()) current->set_visible(true);
}

void LuaRenderableWrapperBase::hide() {
    visible_ = false;
    if (auto current = renderable_.lock()) current->hide();
}

void LuaRenderableWrapperBase::set_above_interface(bool above) {
    interface_layer_.reset();
    above_interface_ = above;
    if (exist()) attach();
}

void LuaRenderableWrapperBase::attach_to_interface(int layer) {
    interface_layer_ = std::make_shared<int>(layer);
    if (exist()) attach();
}

void LuaRenderableWrapperBase::remove() {
    detach();
    removed_ = true;
}

void LuaRenderableWrapperBase::set_deep_level(int level) {
    deep_level_ = level;
    if (auto current = renderable_.lock()) current->set_deep_level(level);
}

void LuaRenderableWrapperBase::set_position(const math::Point2<float>& position) {
    position_ = position;
    if (auto current = renderable_.lock()) current->set_position(position);
}

void LuaRenderableWrapperBase::set_alpha(float alpha) {
    alpha_ = alpha;
    color_ = LuaColor(255, 255, 255, int(alpha * 255 + 0.5f));
    if (auto current = renderable_.lock()) current->set_alpha(alpha);
}

void LuaRenderableWrapperBase::set_color(const LuaColor& color) {
    color_ = color;
    alpha_ = float(color.alpha()) / 255.0f;
    if (auto current = renderable_.lock()) current->set_color(fw_color(color));
}

void LuaRenderableWrapperBase::apply_color(const std::shared_ptr<SceneObjectRenderableInterface>& target) {
    alpha_ = float(color_.alpha()) / 255.0f;
    target->set_color(fw_color(color_));
}

void LuaRenderableWrapperBase::set_scale(float scale) {
    scale_ = scale;
    if (auto current = renderable_.lock()) current->set_scale(scale);
}

void LuaRenderableWrapperBase::set_angle(float radians, const math::Point2<float>& centre) {
    angle_ = radians;
    rotation_center_ = centre;
    if (auto current = renderable_.lock()) current->set_angle(radians, centre.x, centre.y);
}

void LuaRenderableWrapperBase::set_draw_mode(const std::string& mode) {
    draw_mode_ = draw_mode_of(mode);
    if (auto current = renderable_.lock()) current->set_draw_mode(draw_mode_);
}

void LuaRenderableWrapperBase::set_colorop(const std::string& op) {
    color_op_ = color_op_of(op);
    if (auto current = renderable_.lock()) current->set_color_op(color_op_);
}

void LuaRenderableWrapperBase::set_alphaop(const std::string& op) {
    alpha_op_ = alpha_op_of(op);
    if (auto current = renderable_.lock()) current->set_alpha_op(alpha_op_);
}

math::Dimensions2<int> LuaRenderableWrapperBase::dimensions() const {
    auto current = renderable_.lock();
    return current ? current->dimensions() : math::Dimensions2<int>{0, 0};
}

bool LuaRenderableWrapperBase::inside(const math::Point2<float>& point) const {
    auto current = renderable_.lock();
    return current && current->hit_test(round_point(point));
}

std::shared_ptr<Animation3dSceneObjectRenderable> LuaRenderableWrapperBase::animation() const {
    return std::dynamic_pointer_cast<Animation3dSceneObjectRenderable>(renderable_.lock());
}

float LuaRenderableWrapperBase::time() const {
    auto a = animation();
    return a ? a->time() : 0.0f;
}

float LuaRenderableWrapperBase::play_time() const {
    auto a = animation();
    return a ? a->play_time() : 0.0f;
}

void LuaRenderableWrapperBase::set_time(float seconds) {
    if (auto a = animation()) a->set_time(seconds);
}

void LuaRenderableWrapperBase::set_play_k(float k) {
    if (auto a = animation()) a->set_play_k(k);
}

void LuaRenderableWrapperBase::pause() {
    if (auto a = animation()) a->set_paused(true);
}

void LuaRenderableWrapperBase::resume() {
    if (auto a = animation()) a->set_paused(false);
}

std::shared_ptr<SceneObjectRenderableInterface> LuaImageRenderableWrapper::create_renderable() {
    return std::make_shared<SceneObjectRenderable>(image_, 0);
}

std::shared_ptr<SceneObjectRenderableInterface> LuaTextRenderableWrapper::create_renderable() {
    auto markup = std::make_shared<fw::TextMarkup>();
    if (auto resources = resources_of(game_))
        markup->set_font_loader(std::make_shared<TextMarkupGameResourcesFontLoader>(resources));
    auto text = std::make_shared<TextSceneObjectRenderable>(std::move(markup), deep_level());
    text_renderable_ = text;
    return text;
}

logic::ActionDispatcher* LuaTextRenderableWrapper::dispatcher() { return game_dispatcher(game_); }

void LuaTextRenderableWrapper::set_text_key(const std::string& key) {
    set_text(fw::skin_text(key));
}

void LuaTextRenderableWrapper::set_text(const std::wstring& text) {
    if (auto r = text_renderable()) {
        r->text()->set_text(text);
        r->mark_dirty();
    }
}

void LuaTextRenderableWrapper::set_max_width(unsigned width) {
    if (auto r = text_renderable()) {
        r->text()->set_max_width(int(width));
        r->mark_dirty();
    }
}

void LuaTextRenderableWrapper::set_lines_h_align(const std::string& align) {
    if (auto r = text_renderable()) {
        r->text()->set_h_align(h_align_of(align));
        r->mark_dirty();
    }
}

void LuaTextRenderableWrapper::set_h_align(const std::string& align) {
    if (auto r = text_renderable()) {
        r->set_h_align(h_align_of(align));
        r->mark_dirty();
    }
}

void LuaTextRenderableWrapper::set_v_align(const std::string& align) {
    if (auto r = text_renderable()) {
        r->set_v_align(v_align_of(align));
        r->mark_dirty();
    }
}

void LuaTextRenderableWrapper::set_font(const std::string& name) {
    auto resources = resources_of(game_);
    auto font = resources ? resources->get_font(name) : nullptr;
    if (auto r = text_renderable()) {
        r->text()->set_font(font);
        r->mark_dirty();
    }
}

void LuaTextRenderableWrapper::set_text_color(unsigned r, unsigned g, unsigned b, unsigned a) {
    if (auto text = text_renderable()) {
        text->text()->set_color(Fw::Color(int(r & 255), int(g & 255), int(b & 255), int(a & 255)));
        text->mark_dirty();
    }
}

void LuaTextRenderableWrapper::set_line_offset(int offset) {
    if (auto r = text_renderable()) {
        r->text()->set_line_offset(offset);
        r->mark_dirty();
    }
}

void LuaTextRenderableWrapper::set_dimensions(const math::Dimensions2<int>& box) {
    if (auto r = text_renderable()) {
        r->set_box(box);
        r->mark_dirty();
    }
}

std::shared_ptr<SceneObjectRenderableInterface> LuaRenderableWrapper::create_renderable() {
    if (game_) {
        auto resources = resources_of(game_);
        if (!resources) return nullptr;
        return picture_renderable(resources->get_image(resource_id_), resources->get_animation(resource_id_),
                                  deep_level());
    }
    auto* scene = dynamic_cast<BrevinorScene*>(scene_);
    auto resources = scene ? scene->scene_resources() : nullptr;
    if (!resources) return nullptr;
    return picture_renderable(resources->image(resource_id_), resources->animation(resource_id_), deep_level());
}

logic::ActionDispatcher* LuaRenderableWrapper::dispatcher() {
    return game_dispatcher(game_ ? game_ : scene_ ? scene_->game() : nullptr);
}

std::shared_ptr<Fw::MemoryImage> control_snapshot(fw::Control* control) {
    if (!control) return nullptr;
    const bool hidden = !control->is_visible();
    if (hidden) control->set_visible(true);
    auto image = fw::capture_control_memory_image(*control);
    if (hidden) control->set_visible(false);
    return image;
}

}  // namespace kolta::fw_game::lw_engine
