#include "fw_game/lw_engine/game/engine_screen_system.h"

#include <climits>

#include "framework/fw_app_base.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "framework/render/d3d_screen_image.h"
#include "fw_game/game_resources.h"
#include "fw_game/logic/base_game_session.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game/game_screen.h"
#include "fw_game/lw_engine/game/game_session.h"
#include "fw_game/lw_engine/game/paths.h"
#include "fw_game/lw_engine/game/scene_access.h"
#include "fw_game/lw_engine/game/text_images.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/scene_resources_object.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "kolta/profiler.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_selecters.h"
#include "properties/value_updater.h"

namespace kolta::fw_game::lw_engine {

namespace {

constexpr int kCustomCursor = 12;

math::Dimensions2<int> application_area() {
    Fw::FwAppBase* app = fw::fw_app();
    return app ? math::Dimensions2<int>{app->GetWidth(), app->GetHeight()} : math::Dimensions2<int>{INT_MAX, INT_MAX};
}

// Without an application there is nobody to ask: custom cursors count as on.
bool custom_cursors_enabled() {
    Fw::FwAppBase* app = fw::fw_app();
    return !app || app->custom_cursors_;
}

void enable_custom_cursors(bool enabled) {
    if (Fw::FwAppBase* app = fw::fw_app()) app->SetCustomCursorsEnabled(enabled);
}

class TextCursorImageDrawer : public Fw::CursorImageDrawer {
public:
    using Fw::CursorImageDrawer::CursorImageDrawer;
    void draw(Fw::Graphics* g, int x, int y) override {
        if (!image()) return;
        const math::Dimensions2<int> area = application_area();
        const math::Point2<int> centre =
            text_cursor_centre(x, y, image()->GetWidth(), image()->GetHeight(), area.width, area.height);
        Fw::CursorImageDrawer::draw(g, centre.x, centre.y);
    }
};

class TextPointerCursorImageDrawer : public Fw::CursorImageDrawer {
public:
    TextPointerCursorImageDrawer(std::shared_ptr<Fw::Image> text, std::shared_ptr<Fw::Image> pointer,
                                 std::shared_ptr<fw::a3d::Animation> animation,
                                 const BrevinorScreenSystem::CursorParams& params)
        : Fw::CursorImageDrawer(std::move(text)),
          pointer_(std::move(pointer)),
          offset_(params.offset),
          h_align_(params.h_align),
          v_align_(params.v_align) {
        if (animation) {
            render_ = std::make_unique<fw::a3d::AnimationRender>();
            render_->set_animation(std::move(animation));
        }
    }

    void update(float dt) override {
        if (render_) render_->update(dt);
    }

    void draw(Fw::Graphics* g, int x, int y) override {
        ProfileBlock scope("TextPointerCursorImageDrawer::draw");
        if (!g) return;
        if (pointer_) {
            g->DrawImage(pointer_.get(), x - pointer_->GetWidth() / 2, y - pointer_->GetHeight() / 2);
        } else if (render_) {
            render_->set_position(float(x), float(y));
            render_->render(*g);
        }
        if (!image()) return;
        const math::Dimensions2<int> area = application_area();
        const math::Point2<int> corner = text_pointer_corner(x, y, image()->GetWidth(), image()->GetHeight(),
                                                             area.width, area.height, offset_, h_align_, v_align_);
        g->DrawImage(image().get(), corner.x, corner.y);
    }

private:
    std::shared_ptr<Fw::Image> pointer_;
    std::unique_ptr<fw::a3d::AnimationRender> render_;
    math::Vector2<int> offset_;
    std::string h_align_;
    std::string v_align_;
};

int held_inside(int centre, int half, int area) {
    if (centre - half < 0) return half;
    if (centre + half > area) return area - half;
    return centre;
}

int clamped_corner(int corner, int size, int area) {
    if (corner < 0) return 0;
    if (corner + size > area) return area - size;
    return corner;
}

}  // namespace

math::Point2<int> text_cursor_centre(int x, int y, int w, int h, int aw, int ah) {
    return {held_inside(x, w / 2, aw), held_inside(y, h / 2, ah)};
}

math::Point2<int> text_pointer_corner(int x, int y, int w, int h, int aw, int ah, math::Vector2<int> offset,
                                      const std::string& h_align, const std::string& v_align) {
    int px = x + offset.x, py = y + offset.y;
    if (h_align == "right") {
        px -= w;
    } else if (h_align == "center") {
        px -= w / 2;
    }
    if (v_align == "bottom") {
        py -= h;
    } else if (v_align == "center") {
        py -= h / 2;
    }
    return {clamped_corner(px, w, aw), clamped_corner(py, h, ah)};
}

BrevinorScreenSystem::~BrevinorScreenSystem() = default;

std::shared_ptr<logic::BaseGameSession> BrevinorScreenSystem::create_session() {
    return std::make_shared<BrevinorGameSession>();
}

std::shared_ptr<gui::BaseGameScreen> BrevinorScreenSystem::create_game_screen() {
    return std::make_shared<BrevinorGameScreen>(*this);
}

std::shared_ptr<logic::BaseGameSession> Quillmere3ScreenSystem::create_session() {
    return std::make_shared<Quillmere3GameSession>();
}

std::shared_ptr<gui::BaseGameScreen> Quillmere3ScreenSystem::create_game_screen() {
    return std::make_shared<Quillmere3GameScreen>(*this);
}

int BrevinorScreenSystem::map_cursor(int number) {
    if (custom_cursors_forced_) {
        custom_cursors_forced_ = false;
        enable_custom_cursors(false);
    }
    last_cursor_ = gui::GameScreenSystem::map_cursor(number);
    return last_cursor_;
}

void BrevinorScreenSystem::after_calculate() {
    gui::GameScreenSystem::after_calculate();
    Fw::FwAppBase* app = fw::fw_app();
    if (custom_cursors_forced_ && app && app->GetCursor() != last_cursor_) {
        last_cursor_ = app->GetCursor();
        custom_cursors_forced_ = false;
        enable_custom_cursors(false);
    }
}

const BrevinorScreenSystem::CursorParams* BrevinorScreenSystem::cursor_params(const std::string& key) const {
    auto found = cursor_params_.find(key);
    return found == cursor_params_.end() ? nullptr : found->second.get();
}

BrevinorScreenSystem::CursorParams& BrevinorScreenSystem::params_for(const std::string& key, bool text) {
    std::shared_ptr<CursorParams>& entry = cursor_params_[key];
    if (entry) return *entry;
    entry = std::make_shared<CursorParams>();
    CursorParams& params = *entry;
    if (key == "text") {
        params.force_custom = true;
        return params;
    }
    params.holder = std::make_shared<fw::FwPropertyHolder>(custom_cursor_key(key), fw::common_property_manager_id);
    if (!text) {
        params.holder->bool_value("force_custom", false, properties::make_value_updater(&params.force_custom));
        return params;
    }
    params.force_custom = true;
    params.holder->vector_value("offset", {0, 0}, properties::make_value_updater(&params.offset));
    params.holder->value("h_align", "left", properties::make_value_updater(&params.h_align));
    params.holder->value("v_align", "top", properties::make_value_updater(&params.v_align));
    if (properties::PropertyValueSelecters* selecters = properties::property_value_selecters()) {
        const std::string& path = params.holder->path();
        selecters->set(path, "h_align",
                       properties::StringsContainerPropertyValueSelecter::create("left; center; right", false, false,
                                                                                 false));
        selecters->set(path, "v_align",
                       properties::StringsContainerPropertyValueSelecter::create("top; center; bottom", false, false,
                                                                                 false));
    }
    return params;
}

std::shared_ptr<Fw::BaseCursorDrawer> BrevinorScreenSystem::create_cursor_drawer(const std::string& name) {
    ProfileBlock scope("BrevinorScreenSystem::custom_cursor_drawer");
    const bool text = name.rfind("text", 0) == 0;
    const CursorParams& params = params_for(text ? std::string("text") : name, false);
    if (!custom_cursors_enabled() && params.force_custom) {
        custom_cursors_forced_ = true;
        enable_custom_cursors(true);
    }
    if (!custom_cursors_enabled()) return nullptr;
    if (!text) return gui::GameScreenSystem::create_cursor_drawer(name);
    return text_cursor_drawer(name);
}

std::shared_ptr<Fw::BaseCursorDrawer> BrevinorScreenSystem::text_cursor_drawer(const std::string& name) {
    std::string style = "default", text_id = "none", pointer;
    if (!parse_text_cursor(name, style, text_id, pointer)) {
        style = "default";
        text_id = "none";
        pointer.clear();
    }
    GameResources* resources = session() ? session()->game_resources.get() : nullptr;
    std::shared_ptr<BrevinorScene> scene = session() ? current_scene_of(session()->game().get()) : nullptr;
    std::shared_ptr<SceneResourcesObject> cache = scene ? scene_resources(*scene) : nullptr;
    // Without a current scene there is no cache: the picture is made for this cursor alone.
    std::shared_ptr<Fw::MemoryImage> picture = cache ? cache->cached_text_image(name) : nullptr;
    if (!picture && resources) {
        picture = create_cursor_text_image(style, text_id, *resources);
        if (cache) cache->cache_text_image(name, picture);
    }
    if (pointer.empty()) return std::make_shared<TextCursorImageDrawer>(picture);
    const CursorParams& params = params_for("text_" + pointer, true);
    const std::string file = "cursors/" + pointer;
    std::shared_ptr<Fw::Image> pointer_image = resources ? resources->get_image(file) : nullptr;
    std::shared_ptr<fw::a3d::Animation> animation =
        !pointer_image && resources ? resources->get_animation(file) : nullptr;
    return std::make_shared<TextPointerCursorImageDrawer>(picture, pointer_image, animation, params);
}

}  // namespace kolta::fw_game::lw_engine
