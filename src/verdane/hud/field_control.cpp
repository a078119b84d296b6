#include "verdane/hud/field_control.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

#include "framework/fonts/font.h"
#include "framework/images/graphics.h"
#include "kolta/config/config_keys.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/profiler.h"
#include "properties/property_manager_selecter.h"
#include "resources/app.h"
#include "verdane/creatures/boss_bug.h"
#include "verdane/creatures/bug.h"
#include "verdane/creatures/helper.h"
#include "verdane/farm/effects_object.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/flying_product.h"
#include "verdane/farm/obstacle.h"
#include "verdane/farm/rain.h"
#include "verdane/farm/ridge.h"
#include "verdane/farm/vegetation_a3d_visual_object.h"
#include "verdane/game/app/cursor_manager.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_events_listener.h"
#include "verdane/game/items/items.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/game/app/verdane_app.h"
#include "verdane/game/app/fader_effect.h"
#include "verdane/hud/game_quest_panel.h"
#include "verdane/hud/hint_layer.h"
#include "verdane/vegetation/vegetation.h"
#include "verdane/vegetation/vegetation_state_renderable.h"
#include "verdane/widgets/night_control.h"

namespace kolta::verdane {

namespace {

constexpr int key_o = 79;
constexpr int key_f = 70;
constexpr int key_w = 87;
constexpr int key_b = 66;
constexpr int key_i = 73;
constexpr int key_t = 84;
constexpr int key_v = 86;
constexpr int key_p = 80;

CursorManager* app_cursors() {
    auto* app = dynamic_cast<App*>(fw::studio_app());
    return app ? &app->cursor_ctrl() : nullptr;
}

// The colour is put back however the overlay ends.
struct SavedColour {
    Fw::Graphics& g;
    Fw::Color colour;
    explicit SavedColour(Fw::Graphics& graphics) : g(graphics), colour(graphics.GetColor()) {}
    ~SavedColour() { g.SetColor(colour); }
};

}  // namespace

FieldControl::FieldControl(fw::Control* parent, Farm* farm, Timer::Counter counter) : farm_(farm) {
    if (parent) parent->add_child(*this);
    // The notice reads its layout from the common database; a field made without one (a
    // tool, a test) goes without it.
    if (fw::property_manager(fw::common_property_manager_id))
        quest_panel_ = std::make_unique<GameQuestPanelControl>(farm_ ? farm_->game() : nullptr,
                                                               "root/game_screen/game_quest_panel_control");
    set_position({0, 0});
    if (parent) set_dimensions(parent->get_dimensions());
    Game* game = farm_ ? farm_->game() : nullptr;
    hint_layer_ = std::make_unique<HintLayer>(this, game, counter);
    if (farm_) {
        const std::string& name = farm_->location();
        auto resources = VDResourceManager::instance();
        background_animation_ = std::make_shared<fw::a3d::AnimationRender>();
        if (resources && !name.empty())
            background_animation_->set_animation(
                resources->animation("data/game/farms/a3d/" + name + "/" + name + ".a3d"));
        if (background_animation_->has_animation()) {
            background_animation_->set_position(0.0f, 0.0f);
        } else if (resources && !name.empty()) {
            background_image_ = resources->image("data/game/farms/" + name);
        }
    }
    if (game) {
        registered_with_ = &game->feedback();
        registered_with_->add_listener(&hint_layer_->listener());
    }
    if (farm_) {
        farm_->product_storage().attach_to_field(*this);
        farm_->water_storage().attach_to_field(*this);
    }
    if (quest_panel_) {
        quest_panel_->set_visibility_effect(
            std::make_shared<FaderControlVisibilityChangeEffect>(quest_panel_.get(), 1.0f));
        add_child(*quest_panel_);
    }
}

FieldControl::~FieldControl() {
    if (registered_with_) registered_with_->remove_listener(&hint_layer_->listener());
    quest_panel_.reset();
    hint_layer_.reset();
    objects_.clear();
}

void FieldControl::add_child(NightControl* child) {
    night_ = child;
    if (child) fw::Control::add_child(*child);
}

bool FieldControl::active() const {
    Game* game = farm_ ? farm_->game() : nullptr;
    return is_screen_on_top() && !(game && game->tutorial_active());
}

bool FieldControl::cheats_enabled() const { return fw::settings::config_keys().debug_cheats_enabled.get(); }

int FieldControl::current_cursor() const {
    const CursorManager* cursors = app_cursors();
    return cursors ? cursors->kind() : 0;
}

void FieldControl::set_cursor(int kind) {
    if (CursorManager* cursors = app_cursors()) cursors->set_cursor(kind);
}

void FieldControl::show_water_progress(Vegetation& plant) { hint_layer_->impl().show_water_progress(&plant); }

void FieldControl::update(float dt) {
    if (!farm_) return;
    farm_->refresh_plant_effects();
    // Under another screen or a tutorial balloon the field keeps drawing, but neither the
    // cursor nor the cached depth keys change.
    if (!active()) return;
    // The cursor follows what moves under a still mouse.
    int kind = farm_->cursor_kind(cursor_position_);
    if (kind == 0) kind = 1;
    if (kind != cursor_kind_) {
        cursor_kind_ = kind;
        set_cursor(kind);
    }
    farm_->on_mouse_move(cursor_position_);
    ProfileBlock scope("FieldControl::update()");
    if (background_animation_ && background_animation_->has_animation()) background_animation_->update(dt);
    collect_visual_objects(objects_, &moved_by_the_day_);
    // The running day's own update moves the bugs, the boss bug and the storages: here they
    // only cache their depth, or they would walk, bite and fill twice a frame.
    const bool day_running = !farm_->day_over();
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        VisualObject* object = objects_[i];
        if (day_running && moved_by_the_day_[i]) {
            object->VisualObject::update(dt);
        } else {
            object->update(dt);
        }
    }
}

void FieldControl::collect_visual_objects(std::vector<VisualObject*>& objects, std::vector<char>* by_the_day) {
    ProfileBlock scope("FieldControl::collect_visual_objects()");
    objects.clear();
    if (by_the_day) by_the_day->clear();
    // Each object the farm's day moves itself is flagged as it is added.
    const auto flag_up_to_here = [&](bool moved) {
        if (by_the_day) by_the_day->resize(objects.size(), moved ? 1 : 0);
    };
    if (!farm_) return;
    for (const auto& ridge : farm_->ridges()) {
        objects.push_back(ridge.get());
        const auto& plant = ridge->vegetation();
        if (!plant) continue;
        objects.push_back(&plant->visual_object());
        if (const auto renderer = plant->state_renderer())
            for (const auto& part : renderer->linked_parts())
                if (part) objects.push_back(part.get());
    }
    for (auto& product : farm_->flying_products()) objects.push_back(&product);
    flag_up_to_here(false);
    for (const auto& bug : farm_->bugs()) objects.push_back(bug.get());
    flag_up_to_here(true);
    for (const auto& [id, item] : farm_->dropped_items()) {
        const std::string kind = item->kind();
        if (kind == "quest_item" || kind == "bug_item") objects.push_back(item.get());
    }
    for (const auto& [id, prize] : farm_->prizes()) objects.push_back(prize.get());
    for (const auto& effect : farm_->effects()) objects.push_back(effect.get());
    if (Game* game = farm_->game())
        if (Helper* helper = game->helper()) objects.push_back(&helper->visual_object());
    farm_->product_storage().update_progress();
    farm_->water_storage().update_progress();
    farm_->well().update_progress();
    flag_up_to_here(false);
    objects.push_back(&farm_->product_storage());
    objects.push_back(&farm_->water_storage());
    objects.push_back(&farm_->well());
    if (const auto& boss = farm_->boss_bug()) objects.push_back(boss.get());
    flag_up_to_here(true);
}

void FieldControl::sort_visual_objects(std::vector<VisualObject*>& objects) {
    std::stable_sort(objects.begin(), objects.end(),
                     [](const VisualObject* a, const VisualObject* b) { return a->cached_depth() < b->cached_depth(); });
}

fw::VotingResult FieldControl::catch_event(const fw::events::Event& event) {
    return dynamic_cast<const fw::events::CursorEvent*>(&event) != nullptr ||
           dynamic_cast<const fw::events::KeyboardEvent*>(&event) != nullptr;
}

fw::HandlingResult FieldControl::process_event(const fw::events::Event& event) {
    if (event.processed_by() || !farm_) return false;
    if (const auto* move = dynamic_cast<const fw::PositionEvent*>(&event)) {
        const PointI p = move->get_position();
        farm_->on_mouse_move(p);
        int kind = farm_->cursor_kind(p);
        cursor_position_ = p;
        if (kind == 0) kind = 1;
        if (kind != current_cursor()) {
            cursor_kind_ = kind;
            set_cursor(kind);
        }
    } else if (const auto* press = dynamic_cast<const fw::SelectPressEvent*>(&event)) {
        farm_->on_click(press->get_position());
    } else if (dynamic_cast<const fw::ContextPressEvent*>(&event)) {
        farm_->on_context_press();
    } else if (const auto* key = dynamic_cast<const fw::KeyPressEvent*>(&event)) {
        if (cheats_enabled()) key_pressed(key->key());
    }
    return false;
}

void FieldControl::key_pressed(int key) {
    switch (key) {
    case key_o:
        overlays_[obstacles_overlay] = !overlays_[obstacles_overlay];
        break;
    case key_f:
        farm_->force_day_end();
        objects_.clear();
        break;
    case key_w:
        overlays_[walk_grid_overlay] = !overlays_[walk_grid_overlay];
        break;
    case key_b:
        overlays_[paths_overlay] = !overlays_[paths_overlay];
        break;
    case key_i:
        overlays_[bug_info_overlay] = !overlays_[bug_info_overlay];
        break;
    case key_t:
        farm_->bug_arriver().skip_wait();
        break;
    case key_v:
        // The next wave at once, as at a day start (a no-bugs day is used up instead).
        farm_->bug_arriver().start_day();
        break;
    case key_p:
        break;
    default:
        return;
    }
    mark_dirty();
}

void FieldControl::on_draw(Fw::Graphics* g) {
    if (!g) return;
    ProfileBlock scope("FieldControl::on_draw()");
    if (background_animation_ && background_animation_->has_animation())
        background_animation_->render(*g);
    else if (background_image_)
        g->DrawImage(background_image_, 0, 0);
    collect_visual_objects(objects_);
    sort_visual_objects(objects_);
    for (VisualObject* object : objects_) object->draw(*g);
    draw_overlays(*g);
    if (farm_) {
        if (const auto rain = farm_->rain()) rain->draw(*g);
        farm_->controllers().draw(*g);
    }
}

void FieldControl::draw_overlays(Fw::Graphics& g) {
    if (!farm_) return;
    if (overlays_[obstacles_overlay]) {
        SavedColour saved(g);
        g.SetColor(Fw::Color(0, 0, 0, 255));
        for (const auto& obstacle : farm_->obstacles()) {
            const PointI at = obstacle->position();
            const SizeI size = obstacle->size();
            g.DrawRect(at.x, at.y, size.width, size.height);
        }
    }
    WayMap& grid = farm_->way_map();
    if (overlays_[walk_grid_overlay]) {
        SavedColour saved(g);
        g.SetColor(Fw::Color(125, 0, 0, 255));
        const int neighbours[4][2] = {{-1, 0}, {-1, 1}, {0, 1}, {-1, -1}};
        for (int y = 0; y < grid.rows(); ++y) {
            for (int x = 0; x < grid.columns(); ++x) {
                if (!grid.is_free(x, y)) continue;
                const PointI from = grid.position_of(x, y);
                for (const auto& d : neighbours) {
                    const int nx = x + d[0];
                    const int ny = y + d[1];
                    if (nx < 0 || ny < 0 || nx >= grid.columns() || ny >= grid.rows() || !grid.is_free(nx, ny))
                        continue;
                    const PointI to = grid.position_of(nx, ny);
                    g.DrawLine(from.x, from.y, to.x, to.y);
                }
            }
        }
    }
    if (overlays_[paths_overlay]) {
        SavedColour saved(g);
        g.SetColor(Fw::Color(0, 255, 0, 255));
        const int offsets[5][2] = {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        for (const auto& bug : farm_->bugs()) {
            const auto& path = bug->mover().path();
            for (auto it = path.begin(); it != path.end() && std::next(it) != path.end(); ++it) {
                const PointI a = grid.position_of(*it);
                const PointI b = grid.position_of(*std::next(it));
                for (const auto& o : offsets) g.DrawLine(a.x + o[0], a.y + o[1], b.x + o[0], b.y + o[1]);
            }
        }
    }
    if (overlays_[bug_info_overlay]) {
        SavedColour saved(g);
        g.SetColor(Fw::Color(255, 0, 0, 255));
        for (const auto& bug : farm_->bugs()) {
            const PointF c = bug->position();
            const float r = static_cast<float>(bug->click_radius());
            for (int degree = 0; degree < 360; ++degree) {
                const float a0 = static_cast<float>(degree) * std::numbers::pi_v<float> / 180.0f;
                const float a1 = static_cast<float>(degree + 1) * std::numbers::pi_v<float> / 180.0f;
                g.DrawLine(static_cast<int>(c.x + r * std::cos(a0)), static_cast<int>(c.y + r * std::sin(a0)),
                           static_cast<int>(c.x + r * std::cos(a1)), static_cast<int>(c.y + r * std::sin(a1)));
            }
        }
        if (!debug_font_) {
            if (auto resources = VDResourceManager::instance()) debug_font_ = resources->get_font("default");
        }
        if (debug_font_) {
            const BugArriver& arriver = farm_->bug_arriver();
            const std::pair<const wchar_t*, int> lines[] = {{L"Current Wave: ", arriver.current_wave()},
                                                            {L"Current Group: ", arriver.current_group()},
                                                            {L"Wait : ", arriver.wait_time()},
                                                            {L"Next wave: ", arriver.next_wave()}};
            g.SetFont(debug_font_);
            g.SetColor(Fw::Color(255, 255, 255, 255));
            int y = debug_font_->GetAscent();
            for (const auto& [label, value] : lines) {
                const std::wstring text = label + std::to_wstring(value);
                g.DrawString(text, 400 - debug_font_->StringWidth(text) / 2, y);
                y += debug_font_->GetHeight();
            }
        }
    }
}

}  // namespace kolta::verdane
