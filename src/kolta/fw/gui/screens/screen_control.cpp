#include "kolta/fw/gui/screens/screen_control.h"

#include "framework/fw_app_base.h"
#include "framework/images/graphics.h"
#include "framework/widgets/black_widgets_fader_effect.h"
#include "framework/widgets/widget_manager.h"
#include "kolta/file_helpers.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/a3d/resource_a3d.h"
#include "kolta/fw/gui/screens/basic_screen.h"
#include "kolta/fw/gui/controls/control_impl.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/controls/statistics.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "properties/property_manager_selecter.h"

namespace kolta::fw {

struct ScreenControl::State {
    std::string path;
    BasicScreen* screen = nullptr;
    std::string heatmap_group;
    std::string heatmap_location;
    bool dims_lower_screens = true;
    std::shared_ptr<Fw::Image> background_image;
    std::shared_ptr<a3d::AnimationRender> background_animation = std::make_shared<a3d::AnimationRender>();
    bool centered = false;
    std::shared_ptr<Control> inactive_drawer;
    bool drawer_wanted = true;
};

namespace {

InactiveDrawerFactory& drawer_factory() {
    static InactiveDrawerFactory factory;
    return factory;
}

std::string extension_of(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    return dot == std::string::npos ? std::string() : path.substr(dot);
}

}  // namespace

void set_inactive_drawer_factory(InactiveDrawerFactory factory) { drawer_factory() = std::move(factory); }

ScreenControl::ScreenControl(const std::string& path, BasicScreen* screen)
    : Control(path, lang_property_manager_id), state_(std::make_unique<State>()) {
    state_->path = path;
    state_->screen = screen;
}

ScreenControl::~ScreenControl() = default;

VotingResult ScreenControl::catch_event(const events::Event& event) {
    if (!state_->heatmap_location.empty() && state_->screen && state_->screen->is_top()) {
        if (const auto* press = dynamic_cast<const SelectPressEvent*>(&event)) {
            const math::Point2<int> position = press->get_position();
            const math::Point2<int> offset = get_game_area_offset();
            post_statistics("#heatmap&group=" + state_->heatmap_group + "&location=" + state_->heatmap_location +
                            "&x=" + std::to_string(position.x + offset.x) +
                            "&y=" + std::to_string(position.y + offset.y));
        }
    }
    return true;
}

HandlingResult ScreenControl::process_event(const events::Event& event) {
    BasicScreen* screen = state_->screen;
    if (!screen || !screen->is_focused()) return false;
    bool result = screen->is_over();
    if (screen->is_top()) {
        result = true;
        if (!event.processed_by()) {
            if (const auto* press = dynamic_cast<const SelectPressEvent*>(&event)) {
                screen->on_select_press_at(press->get_position());
            } else if (const auto* key = dynamic_cast<const KeyPressEvent*>(&event)) {
                if (key->key() == 13) screen->on_enter();
                else if (key->key() == 27) screen->on_escape();
                else screen->on_key_press(key->key());
            }
        }
    }
    return result;
}

void ScreenControl::on_update(float seconds) {
    if (state_->background_animation && state_->background_animation->has_animation())
        state_->background_animation->update(seconds);
    if (!state_->inactive_drawer && state_->drawer_wanted) {
        if (drawer_factory()) state_->inactive_drawer = drawer_factory()(*this);
        if (!state_->inactive_drawer) state_->drawer_wanted = false;
    }
}

void ScreenControl::on_draw(Fw::Graphics* g) {
    if (!g) return;
    Fw::FwAppBase* app = fw_app();
    const math::Dimensions2<int> size = get_dimensions();
    if (app && app->debug_draw_) {
        const Fw::Color saved = g->GetColor();
        g->SetColor(Fw::Color(100, 100, 100, 255));
        const math::Point2<int> position = get_position();
        g->FillRect(position.x, position.y, size.width, size.height);
        g->SetColor(saved);
    }
    BasicScreen* screen = state_->screen;
    Fw::WidgetManager* manager = get_widget()->mWidgetManager;
    if (manager && screen) {
        Fw::Widget* own = get_widget();
        if (state_->dims_lower_screens) {
            if (screen->is_over() && screen->is_top() && manager->mFaderWidget != own)
                manager->SetWidgetsFader(own, std::make_shared<Fw::BlackWidgetsFaderEffect>());
        } else if (manager->mFaderWidget && manager->mFaderWidget != own && screen->is_top() && !screen->is_over()) {
            manager->SetWidgetsFader(nullptr, nullptr);
        }
    }
    if (state_->background_animation && state_->background_animation->has_animation()) {
        state_->background_animation->render(*g);
        if (screen) screen->draw(g);
        return;
    }
    if (const auto& image = state_->background_image) {
        if (image->GetWidth() != size.width || image->GetHeight() != size.height) {
            g->DrawImageStretched(image.get(), 0, 0, size.width, size.height);
        } else {
            g->DrawImage(image.get(), 0, 0);
        }
    }
    if (screen) screen->draw(g);
}

void ScreenControl::on_activate() {
    Control::on_activate();
    load_background();
}

void ScreenControl::on_mouse_move(int x, int y) {
    if (state_->screen) state_->screen->on_mouse_move(x, y);
}

const std::string& ScreenControl::get_path() const { return state_->path; }
BasicScreen* ScreenControl::screen() const { return state_->screen; }
std::shared_ptr<Fw::Image>& ScreenControl::background_image() { return state_->background_image; }
std::shared_ptr<a3d::AnimationRender>& ScreenControl::background_animation() {
    return state_->background_animation;
}

void ScreenControl::set_path(const std::string& path) {
    state_->path = path;
    load_background();
}

void ScreenControl::load_background() {
    const std::string& path = state_->path;
    if (path.empty()) return;
    const std::string animation_path = path + "/backgroundA3D-image";
    const std::string image_path = path + "/background-image";
    Skin* common = common_skin();
    Skin* main = skin();
    const auto finish = [&] {
        if (get_dimensions() == math::Dimensions2<int>(0, 0) && state_->background_image)
            set_dimensions({state_->background_image->GetWidth(), state_->background_image->GetHeight()});
    };
    if (common) {
        const std::string value = common->string_value(animation_path, "path", std::string());
        state_->background_animation = common->a3d_animation(animation_path);
        if (state_->background_animation->has_animation()) return finish();
        if (!value.empty()) {
            if (kolta::file_exists(value)) {
                if (extension_of(value) == ".a3d") {
                    state_->background_animation->set_animation(load_a3d_resource(value));
                } else {
                    state_->background_image = common->get_image(value);
                }
            } else if (kolta::file_exists(value + ".a3d")) {
                state_->background_animation->set_animation(load_a3d_resource(value + ".a3d"));
            } else {
                state_->background_image = common->get_image(value);
            }
            return finish();
        }
    }
    if (state_->background_image) return finish();
    if (main) {
        if (!main->string_value(image_path, "path", std::string()).empty()) {
            state_->background_image = main->image_from_path(image_path);
        } else {
            state_->background_image = main->find_image(path + "/background");
        }
    }
    finish();
}

void ScreenControl::set_background_image(std::shared_ptr<Fw::Image> image) {
    state_->background_image = std::move(image);
    mark_dirty();
}

void ScreenControl::set_heatmap(const std::string& group, const std::string& location) {
    state_->heatmap_group = group;
    state_->heatmap_location = location;
}

void ScreenControl::set_centered(bool centered) {
    state_->centered = centered;
    if (!centered) return;
    const math::Dimensions2<int> screen = screen_dimensions();
    const math::Dimensions2<int> size = get_dimensions();
    const math::Point2<int> offset = get_game_area_offset();
    set_position({screen.width / 2 - size.width / 2 - offset.x, screen.height / 2 - size.height / 2 - offset.y});
}

bool ScreenControl::is_centered() const { return state_->centered; }
void ScreenControl::set_dims_lower_screens(bool dims) { state_->dims_lower_screens = dims; }
bool ScreenControl::dims_lower_screens() const { return state_->dims_lower_screens; }

void ScreenControl::show_inactive_drawer() {
    state_->drawer_wanted = true;
    if (const auto& drawer = state_->inactive_drawer) {
        drawer->set_enabled(true);
        drawer->set_visible(true);
    }
}

void ScreenControl::hide_inactive_drawer() {
    state_->drawer_wanted = false;
    if (const auto& drawer = state_->inactive_drawer) {
        drawer->disable();
        drawer->hide();
    }
}

const std::shared_ptr<Control>& ScreenControl::inactive_drawer() const { return state_->inactive_drawer; }

}  // namespace kolta::fw
