#include "fw_game/lw_engine/mini_games/tutorial_item_in_task_hint.h"

#include <algorithm>

#include "framework/fonts/font.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "fw_game/game_resources.h"
#include "fw_game/image_renderable.h"
#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/actions.h"
#include "fw_game/logic/base_game_session.h"
#include "fw_game/logic/base_scene.h"
#include "fw_game/lw_engine/actions/necessary_objects_by_name.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game_objects/hint_game_object.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_prop_holders.h"
#include "fw_game/lw_engine/objects/tasks/takeable_scene_objects.h"
#include "kolta/fw/gui/skins/skin.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"

namespace kolta::fw_game::lw_engine {

TutorialItemInTaskHint::TutorialItemInTaskHint(logic::BaseGameSession& session, const std::string& path)
    : session_(session) {
    if (has_property_manager(fw::common_property_manager_id)) {
        fw::FwPropertyHolder holder(path, fw::common_property_manager_id);
        time_to_hint_ = holder.float_value("time_to_hint", 20.0f);
        time_to_remove_ = holder.float_value("time_to_hint_remove", 20.0f);
        tooltip_base_ = holder.value("tooltip_base", "");
        font_ = holder.value("font", "");
        text_key_ = holder.value("text_key", "");
        color_ = holder.color_value<Fw::Color>("color", color_);
        width_ = holder.int_value("width", 1024);
        position_ = holder.point_value("position", {0, 0});
    }
    countdown_ = time_to_hint_;
    display_left_ = time_to_remove_;
}

TutorialItemInTaskHint::~TutorialItemInTaskHint() {
    if (renderable_) renderable_->finish();
}

void TutorialItemInTaskHint::restart() {
    countdown_ = time_to_hint_;
    display_left_ = fade_time;
}

void TutorialItemInTaskHint::remove() {
    if (!renderable_) return;
    renderable_->finish();
    renderable_.reset();
}

void TutorialItemInTaskHint::on_object_clicked(const std::shared_ptr<logic::BaseSceneObject>& object) {
    if (!object) return;
    if (std::dynamic_pointer_cast<ItemByTypeSceneObject>(object)) {
        restart();
        return;
    }
    const auto item = std::dynamic_pointer_cast<ItemByNameSceneObject>(object);
    const logic::BaseScene* scene = item ? item->scene() : nullptr;
    if (!scene) return;
    for (const auto& candidate : scene->objects()) {
        const auto task = std::dynamic_pointer_cast<NecessaryObjectsByNameSceneObject>(candidate);
        if (!task) continue;
        for (size_t i = 0; i < task->visible_count(); ++i)
            if (task->visible_item(i) == item) {
                restart();
                return;
            }
        return;
    }
}

void TutorialItemInTaskHint::update(float dt) {
    if (renderable_) {
        display_left_ -= dt;
        if (display_left_ <= 0.0f) {
            remove();
        } else if (!fading_out_ && display_left_ <= fade_time) {
            fading_out_ = true;
            controllers_.add(std::make_shared<AlphaImageRenderableController>(renderable_, renderable_->alpha(), 0.0f,
                                                                              display_left_));
        }
    } else if (hints_left_ > 0) {
        countdown_ -= dt;
        if (countdown_ <= 0.0f) {
            const auto hints = find_hint_object(session_.game().get());
            if (hints && hints->energy() != 1.0f) {
                // Held back until the hint button is fully charged.
                countdown_ = 0.0f;
            } else {
                --hints_left_;
                countdown_ = time_to_hint_;
                fading_out_ = false;
                display_left_ = time_to_remove_;
                show();
            }
        }
    }
    controllers_.update(dt);
}

void TutorialItemInTaskHint::show() {
    if (!image_) render_image();
    if (!image_) return;
    remove();
    renderable_ = std::make_shared<ImageRenderable>(image_, 0);
    renderable_->set_position(position_);
    renderable_->set_alpha(0.0f);
    session_.action_dispatcher().dispatch(logic::AddRenderableAction(renderable_, 1, 0));
    controllers_.add(std::make_shared<AlphaImageRenderableController>(renderable_, 0.0f, 1.0f, fade_time));
}

// The hint's text in its font and colour, wrapped at nothing: the framed tooltip of the
// "tooltip_base" layout is not drawn around it.
void TutorialItemInTaskHint::render_image() {
    image_.reset();
    if (tooltip_base_.empty()) return;
    GameResources* resources = session_.game_resources.get();
    const auto font = resources && !font_.empty() ? resources->get_font(font_) : nullptr;
    if (!font) return;
    // Without the language's texts the key path itself is shown.
    const std::wstring text = fw::skin_text_or_path(text_key_);
    const int width = std::min(font->StringWidth(text), std::max(width_, 1)), height = font->GetHeight();
    if (width <= 0 || height <= 0) return;
    auto picture = std::make_shared<Fw::MemoryImage>();
    picture->Create(width, height);
    picture->ClearBits();
    Fw::Graphics g(picture.get());
    font->DrawString(&g, 0, font->GetAscent(), text, color_, Fw::Rect{0, 0, width, height});
    image_ = picture;
}

}  // namespace kolta::fw_game::lw_engine
