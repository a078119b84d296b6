#include "verdane/hud/levels_exp_control.h"

#include <algorithm>
#include <cmath>

#include "framework/images/graphics.h"
#include "framework/images/image.h"
#include "kolta/fw/a3d/animation_render.h"
#include "kolta/fw/gui/spots/images.h"
#include "kolta/profiler.h"
#include "properties/rectangle_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"
#include "verdane/game/state/game.h"
#include "verdane/game/profiles/user.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/hud/hud_services.h"
#include "verdane/shop/shop_services.h"
#include "verdane/widgets/a3d_button_spot.h"
#include "verdane/widgets/text_button_spot.h"

namespace kolta::verdane {

namespace {

constexpr const char* kHeroPortrait = "data/game/level_exp_control/hero";
constexpr const char* kHelperPortrait = "data/game/level_exp_control/helper";
constexpr const char* kCorner = "data/game/level_exp_control/corner";

std::shared_ptr<fw::a3d::AnimationRender> make_render(const std::string& name) {
    auto render = std::make_shared<fw::a3d::AnimationRender>();
    if (auto resources = VDResourceManager::instance()) render->set_animation(resources->animation(name));
    return render;
}

int round_half_up(float value) { return static_cast<int>(std::floor(value + 0.5f)); }

}  // namespace

float level_exp_fraction(const ExpLevels& table, int level, int exp) {
    const int low = exp_for_level(table, level);
    const int high = exp_for_level(table, level + 1);
    // The next threshold is not above this one (an empty or one-entry table): nothing to
    // measure the level by, and the bar stays empty instead of dividing by zero.
    if (high <= low) return 0.0f;
    const float fraction = float(double(exp) - double(low)) / float(double(high) - double(low));
    return std::clamp(fraction, 0.0f, 1.0f);
}

std::wstring level_label(int level, float fraction) {
    if (fraction >= 1.0f) return L"+";
    // Asked on every update: the digits are written out here, the library's wide
    // formatting costing more than the rest of the control's update.
    const long long shown = static_cast<long long>(level) + 1;
    unsigned long long rest = shown < 0 ? 0ull - static_cast<unsigned long long>(shown) : static_cast<unsigned long long>(shown);
    wchar_t digits[24];
    int at = 24;
    do {
        digits[--at] = static_cast<wchar_t>(L'0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (shown < 0) digits[--at] = L'-';
    return std::wstring(digits + at, digits + 24);
}

LevelsExpControl::LevelsExpControl(fw::Control& parent, Game* game)
    : fw::Control(parent, parent.get_path() + "/levels_exp_control", fw::lang_property_manager_id),
      hero_rect_(std::make_unique<fw::RectanglePropertyHolder>(get_path() + "/exp_hero", fw::common_property_manager_id)),
      tamsel_rect_(std::make_unique<fw::RectanglePropertyHolder>(get_path() + "/exp_tamsel", fw::common_property_manager_id)),
      hero_level_button_(*this, get_path() + "/level_text", fw::common_property_manager_id, false),
      tamsel_level_button_(*this, get_path() + "/level_text_tamsel", fw::common_property_manager_id, false),
      game_(game),
      hero_portrait_(*this, get_path() + "/girl", "common"),
      helper_portrait_(*this, get_path() + "/helper", "common") {
    set_editable(true);
    hero_bar_position_ =
        hero_rect_->point_value("position", {0, 0}, properties::make_value_updater(&hero_bar_position_));
    tamsel_bar_position_ =
        tamsel_rect_->point_value("position", {0, 0}, properties::make_value_updater(&tamsel_bar_position_));
    hero_level_button_.set_on_click([this] { on_level_click(false); });
    tamsel_level_button_.set_on_click([this] { on_level_click(true); });
    hero_level_button_.set_use_rect_for_input(true);
    tamsel_level_button_.set_use_rect_for_input(true);
    add_label_spots(hero_level_button_, hero_level_text_, hero_level_active_);
    add_label_spots(tamsel_level_button_, tamsel_level_text_, tamsel_level_active_);
}

LevelsExpControl::~LevelsExpControl() = default;

void LevelsExpControl::add_label_spots(VDUniversalSpotButton& button, std::shared_ptr<VDTextButtonSpot>& text,
                                       std::shared_ptr<VDA3DButtonSpot>& active) {
    auto resources = VDResourceManager::instance();
    std::shared_ptr<fw::FontLoader> fonts;
    std::shared_ptr<fw::AnimationLoader> animations;
    if (resources) {
        fonts = std::shared_ptr<fw::FontLoader>(resources, &resources->font_loader());
        animations = std::shared_ptr<fw::AnimationLoader>(resources, &resources->animation_loader());
    }
    text = std::make_shared<VDTextButtonSpot>(L"", button.path() + "/text", fw::lang_property_manager_id, fonts, true,
                                              &button, -1, resources);
    button.add_spot(text);
    active = std::make_shared<VDA3DButtonSpot>(nullptr, nullptr, nullptr, nullptr, button.path() + "/active_a3d",
                                               fw::common_property_manager_id, animations, false, resources);
    button.add_spot(active);
    active->set_visible(false);
}

bool LevelsExpControl::has_companion() const { return game_ && game_->helper(); }

bool LevelsExpControl::hero_highlighted() const { return hero_level_active_->is_visible(); }

void LevelsExpControl::on_level_click(bool companion) {
    if (!game_) return;
    if (check_level_up(*game_, companion)) return;
    push_shop_screen_over(*game_, make_level_up_screen(*game_, companion, true));
}

LevelsExpControl::Bar LevelsExpControl::hero_bar() const {
    Bar bar;
    if (!game_) return bar;
    bar.level = game_->hero_level();
    bar.exp = game_->hero_exp();
    if (User* user = game_->user()) bar.table = &user->hero_exp_levels();
    return bar;
}

LevelsExpControl::Bar LevelsExpControl::tamsel_bar() const {
    Bar bar;
    if (!game_) return bar;
    bar.level = game_->tamsel_level();
    if (User* user = game_->user()) {
        bar.exp = user->tamsel_exp();
        bar.table = &user->tamsel_exp_levels();
    }
    return bar;
}

void LevelsExpControl::update_bar(const Bar& bar, fw::a3d::AnimationRender* render, VDTextButtonSpot& text,
                                  VDA3DButtonSpot& active, std::wstring& last_text) {
    static const ExpLevels no_table;
    const float fraction = level_exp_fraction(bar.table ? *bar.table : no_table, bar.level, bar.exp);
    const std::wstring label = level_label(bar.level, fraction);
    active.set_visible(fraction >= 1.0f);
    if (label != last_text) {
        text.set_text(label);
        last_text = label;
    }
    if (render) render->set_time(render->play_time() * fraction);
}

void LevelsExpControl::on_update(float) {
    ProfileBlock scope("LevelsExpControl::on_update");
    update_bar(hero_bar(), hero_progress_.get(), *hero_level_text_, *hero_level_active_, hero_last_text_);
    update_bar(tamsel_bar(), tamsel_progress_.get(), *tamsel_level_text_, *tamsel_level_active_, tamsel_last_text_);
    const bool companion = has_companion();
    if (companion != tamsel_level_button_.is_visible()) tamsel_level_button_.set_visible(companion);
}

void LevelsExpControl::on_activate() {
    hero_progress_ = make_render(hero_bar_animation);
    tamsel_progress_ = make_render(tamsel_bar_animation);
    hero_portrait_.spot()->set_image(image_or_none(kHeroPortrait));
    helper_portrait_.spot()->set_image(image_or_none(kHelperPortrait));
    background_ = image_or_none(kCorner);
    if (background_) set_dimensions({background_->GetWidth(), background_->GetHeight()});
    // The bar nodes take the size of their animation's screen box, for the layout editor.
    const auto fit = [](fw::a3d::AnimationRender& render, fw::RectanglePropertyHolder& rect) {
        if (!render.has_animation()) return;
        const auto box = render.out_box();
        rect.set_dimensions({round_half_up(box.right - box.left), round_half_up(box.bottom - box.top)});
    };
    fit(*hero_progress_, *hero_rect_);
    fit(*tamsel_progress_, *tamsel_rect_);
    hero_progress_->set_time(0.0f);
    tamsel_progress_->set_time(0.0f);
}

void LevelsExpControl::on_deactivate() {
    hero_progress_.reset();
    tamsel_progress_.reset();
    background_.reset();
    hero_portrait_.spot()->set_image(nullptr);
    helper_portrait_.spot()->set_image(nullptr);
}

void LevelsExpControl::on_draw(Fw::Graphics* g) {
    if (!g) return;
    ProfileBlock scope("LevelsExpControl::on_draw");
    if (background_) g->DrawImage(background_, 0, 0);
    const bool companion = has_companion();
    if (hero_progress_) {
        hero_progress_->set_position(float(hero_bar_position_.x), float(hero_bar_position_.y));
        hero_progress_->render(*g);
    }
    if (companion && tamsel_progress_) {
        tamsel_progress_->set_position(float(tamsel_bar_position_.x), float(tamsel_bar_position_.y));
        tamsel_progress_->render(*g);
    }
    hero_portrait_.spot()->draw(g);
    if (companion) helper_portrait_.spot()->draw(g);
}

}  // namespace kolta::verdane
