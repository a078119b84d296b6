#pragma once
// A plant on a ridge: an inventory item whose kind, a name, brings everything from
// "root/vegetations/<kind>". It wants water, is poured, dries out, upgrades into other
// kinds, degrades and dies over the farm day, carries products on its nodes and an ordered
// list of behaviours that decide what else it does.
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/images/color.h"
#include "kolta/math/dimensions2.h"
#include "kolta/math/vector2.h"
#include "verdane/farm/farm_types.h"
#include "verdane/farm/visual_object.h"
#include "verdane/game/items/items.h"
#include "verdane/vegetation/product_on_vegetation.h"
#include "verdane/vegetation/vegetation_effects_drawer.h"

namespace Fw {
class Graphics;
class Image;
}  // namespace Fw

namespace kolta::fw {
class FwPropertyHolder;
}

namespace kolta::fw::a3d {
class AnimationRender;
}

namespace kolta::verdane {

class Farm;
class Game;
class Ridge;
class VegetationFunction;
class VegetationStateRenderable;
class VegetationProgressBar;
class VegetationUpgradeProgress;
class VegetationWantControl;

class Vegetation : public InventoryItem {
public:
    // Added to by neighbouring plants' area behaviours each frame after the farm zeroes it:
    // [0] lengthens the water period, [1] reduces attack damage, [2] drives the effects.
    struct EnvironmentEffect {
        float values[3] = {0.0f, 0.0f, 0.0f};
        float& operator[](int i) { return values[i]; }
        float operator[](int i) const { return values[i]; }
    };
    static constexpr int no_sound = 2147483647;
    static constexpr std::uint32_t saved_version = 3;
    // A kind without "price_buy" (or a run without the common database) costs this.
    static constexpr int kDefaultBuyPrice = 10;

    Vegetation();
    // A plant that only carries the name (the farm's stand-ins); no kind is loaded.
    explicit Vegetation(const std::string& name);
    ~Vegetation() override;

    int base_buy_price() const override { return price_buy_; }
    // The base buy price a plant of the kind takes from its kind, read without making one.
    static int kind_buy_price(const std::string& kind);
    int base_sell_price() const override { return price_sell_; }
    std::string name() const override { return name_; }
    std::string kind() const override { return "vegetation"; }
    bool is_farm_item() const override { return true; }

    // The saved record, version 3.
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;

    // Loading a kind: reset, the kind's configuration, full life, its product nodes.
    virtual void init_kind(const std::string& kind, const std::string& location);
    void reset();
    void configure();
    // The behaviours the "functions" key names, appended in order.
    virtual void create_functions();
    void add_function(std::shared_ptr<VegetationFunction> function);
    // A new plant of the kind and location, with its behaviours.
    std::shared_ptr<InventoryItem> clone() const override;

    virtual void set_ridge(Ridge* ridge, const std::string& location);
    Ridge* ridge() const { return ridge_; }
    virtual void set_farm(Farm* farm);
    Farm* farm() const;
    Game* game() const;
    const std::string& location() const { return location_; }

    // The life of a frame; the farm calls it for each planted ridge.
    virtual void update(float dt);
    void reset_hunger();
    float expected_water_period() const;
    // The day's start: products (unless kept), behaviours, life and water restart.
    virtual void restart();
    // Waters a thirsty plant (kind 1 the player's pour, 0 any other).
    virtual void pour(int kind, bool by_helper, bool no_chain = false);
    bool fake_pour();
    virtual bool on_click(const PointI& p, Ridge& ridge, Game& game);
    // The cursor kind at p (5 pour, 11 upgrade, 2 gather); 0 for none.
    virtual int cursor_at(const PointI& p, Ridge& ridge, Game& game);
    void attack(float damage);
    void revive();
    void set_dead(bool dead);
    virtual void update_hover(const PointI& p, Ridge& ridge);
    // Offers surplus water to the behaviours; true when any took some.
    virtual bool take_water(int amount);
    void reset_environment() { environment_ = EnvironmentEffect{}; }
    virtual void apply_effects(Farm& farm);
    // The kind the farm is to turn the plant into, given out once.
    virtual bool take_upgrade(std::string& kind);
    virtual bool take_degrade(std::string& kind);
    void choose_upgrade(int index);
    virtual void after_upgrade(const std::string& former);
    void on_product_attacked();
    bool active() const { return ridge_ != nullptr; }

    virtual bool is_hungry() const { return wants_water_; }
    virtual bool is_dead() const { return dead_; }
    virtual bool is_dried() const { return dried_; }
    // The last fall back to a lesser kind came for want of water (not from the bugs' bites).
    virtual bool degraded_for_water() const { return degraded_for_water_; }
    bool degrade_ready() const { return degrade_ready_; }
    bool upgrade_ready() const { return upgrade_ready_; }
    bool upgrade_choice() const { return upgrade_choice_; }
    float water_left() const { return water_left_; }
    float water_period() const { return water_period_; }
    float life() const { return life_; }
    float max_life() const { return max_life_; }
    float base_life() const { return base_life_; }
    float upgrade_time() const { return upgrade_time_left_; }
    void set_upgrade_time(float t) { upgrade_time_left_ = t; }
    float upgrade_period() const { return upgrade_period_; }
    // 0..1 of the way to the upgrade; 1 for a period that is not positive.
    float upgrade_progress() const;
    float custom_progress() const { return custom_progress_; }
    void set_custom_progress(float v) { custom_progress_ = v; }
    void show_custom_progress() { custom_progress_shown_ = true; }
    void hide_custom_progress() { custom_progress_shown_ = false; }
    bool custom_progress_shown() const { return custom_progress_shown_; }
    float height() const { return height_; }
    void set_height(float h) { height_ = h; }
    bool hover() const { return hover_; }
    float highlight() const { return highlight_; }
    float transition_time() const { return transition_time_; }
    const std::shared_ptr<Vegetation>& previous_form() const { return previous_form_; }
    const Fw::Color& colour() const { return colour_; }
    EnvironmentEffect& environment_effect() { return environment_; }
    const EnvironmentEffect& environment_effect() const { return environment_; }
    VegetationEffectsDrawer& effects_drawer() { return effects_; }
    // The indicators, each empty until needed; the want slot is filled by behaviours.
    const std::shared_ptr<VegetationUpgradeProgress>& upgrade_indicator() const { return upgrade_progress_; }
    const std::shared_ptr<VegetationProgressBar>& progress_bar() const { return progress_bar_; }
    std::shared_ptr<VegetationWantControl>& want_control() { return want_control_; }
    virtual int quality() const { return quality_; }
    int exp_for_pour() const { return exp_for_pour_; }
    bool can_attack() const { return can_attack_; }
    bool can_sell() const { return can_sell_; }
    bool can_buy_upgrade() const { return can_buy_upgrade_; }
    bool cant_grab_helper() const { return cant_grab_helper_; }
    void set_cant_grab_helper(bool v) { cant_grab_helper_ = v; }
    const std::string& functions() const { return functions_; }
    const std::string& upgrade_to_vegetation() const { return upgrade_to_vegetation_; }
    const std::vector<std::string>& upgrade_targets() const { return upgrade_targets_; }
    const std::string& degrade_to_vegetation() const { return degrade_to_vegetation_; }
    const std::string& products_for_buy() const { return products_for_buy_; }
    const std::string& mark_if_product_attack() const { return mark_if_product_attack_; }
    const std::list<std::string>& kept_products() const { return kept_products_; }
    bool save_products() const { return save_products_; }
    int price_buy() const { return price_buy_; }
    int sell_price() const;
    int upgrade_cost() const;

    // Products.
    virtual ProductOnVegetation* products() { return &products_; }
    const ProductOnVegetation& product_nodes() const { return products_; }
    virtual void add_product(const std::string& name, int index) { products_.add_product(name, index); }

    // States and what they show.
    const std::string& state() const { return state_; }
    void set_state(const std::string& name);
    void set_force_brake_by_state(int value);
    void add_renderable(const std::string& state, std::shared_ptr<VegetationStateRenderable> renderer);
    std::shared_ptr<VegetationStateRenderable> state_renderer() const;
    const std::map<std::string, std::shared_ptr<VegetationStateRenderable>>& renderers() const { return renderers_; }
    void update_renderable(float dt);
    const std::list<std::shared_ptr<VegetationFunction>>& behaviours() const { return behaviours_; }

    // Animations: "<folder>[/<kind>]/<name>.a3d", loaded on first use and kept by name.
    std::string animation_folder() const;
    std::string animation_path(const std::string& name) const { return animation_folder() + "/" + name + ".a3d"; }
    std::shared_ptr<fw::a3d::AnimationRender> animation(const std::string& name, const std::string& location) const;
    // The current state's animation for the location ("" the plant's own).
    std::shared_ptr<fw::a3d::AnimationRender> current_animation(const std::string& location = "") const;
    // A named object of the current animation at its time; (0, 0) without one.
    math::Vector2<float> object_position(const std::string& object) const;

    // Where it stands and how it is drawn: its animation is always drawn height pixels
    // tall (zoom 1 until an animation with a height was measured); its pivot is the
    // animation's "pivot_point", else image_offset, both at the zoom.
    math::Vector2<float> a3d_anim_dimensions() const;
    float zoom() const;
    math::Vector2<float> pivot_offset() const;
    PointI position() const;
    PointF position_f() const;
    // Sorts with the ridge row it stands on: the plant point's y less half the ridge's height.
    int depth_key() const;
    void draw(Fw::Graphics& g);
    // Faded to alpha and scaled in height (the cross-fade after an upgrade).
    void draw_upgrade(Fw::Graphics& g, float alpha, float scale);
    // A shop's animation of the plant without its life.
    void in_shop_update(float dt);
    // The drawable face the field sorts with the other visual objects. (The plant's own
    // update is its life; the face's update caches the depth key.)
    VisualObject& visual_object() { return visual_; }
    // "data/vegetations/masks/<kind>", loaded once; null without one.
    const std::shared_ptr<Fw::Image>& pour_mask();
    // On an opaque mask pixel (alpha 250 and up), on the animation, or in the ridge's rectangle.
    bool inside_for_pour(const PointI& p, const Ridge& ridge);
    const math::Point2<int>& image_offset() const { return image_offset_; }
    const math::Point2<int>& mask_offset() const { return mask_offset_; }
    float base_height() const { return base_height_; }

private:
    void bind_settings();
    void draw_upgrade_period();
    void run_behaviours(float dt);
    void update_indicators(float dt);
    void stop_sound();
    bool has_water(Game* game) const;
    void use_water(Game* game);

    std::string name_;
    std::string location_;
    Ridge* ridge_ = nullptr;
    Farm* farm_ = nullptr;
    std::shared_ptr<fw::FwPropertyHolder> properties_;

    // Configuration.
    math::Point2<int> image_offset_;
    float upgrade_time_min_ = 80.0f;
    float upgrade_time_max_ = 85.0f;
    std::string upgrade_to_vegetation_;
    bool multi_upgrade_ = false;
    int hunger_min_ = 25;
    int hunger_max_ = 70;
    float base_life_ = 10.0f;
    std::string mark_if_attack_;
    std::string mark_if_product_attack_;
    int exp_for_pour_ = 1;
    int price_sell_ = 5;
    int price_buy_ = kDefaultBuyPrice;
    int upgrade_price_ = 20;
    std::string degrade_to_vegetation_;
    std::string product_after_upgrate_;
    std::string products_for_buy_;
    bool cant_grab_helper_ = false;
    bool save_products_ = false;
    bool can_attack_ = true;
    bool can_sell_ = true;
    bool can_buy_upgrade_ = true;
    int quality_ = 0;
    math::Point2<int> mask_offset_;
    float base_height_ = 300.0f;
    float height_ = 300.0f;
    math::Dimensions2<int> for_pour_dim_add_{0, 80};
    std::string functions_ = "normal; producing";
    bool update_progress_bar_ = false;
    bool custom_progress_bar_ = false;
    bool always_update_show_ = false;
    bool own_folder_ = true;
    std::string folder_ = "data/vegetations_a3d";

    // Life and timers.
    float upgrade_time_left_ = -1.0f;
    float upgrade_period_ = -1.0f;
    float max_life_ = 0.0f;
    float life_ = 0.0f;
    float water_left_ = 0.0f;
    float water_period_ = 0.0f;
    float last_water_period_ = 0.0f;
    bool wants_water_ = false;
    bool dead_ = false;
    bool dried_ = false;
    bool degraded_for_water_ = false;
    bool upgrade_ready_ = false;
    bool upgrade_choice_ = false;
    std::string pending_upgrade_;
    std::string pending_degrade_;
    bool degrade_ready_ = false;
    float transition_time_ = 0.0f;
    std::shared_ptr<Vegetation> previous_form_;
    bool hover_ = false;
    float highlight_ = 0.0f;
    int last_pour_kind_ = 0;
    float custom_progress_ = 0.0f;
    bool custom_progress_shown_ = false;
    Fw::Color colour_{255, 255, 255, 255};
    int sound_ = no_sound;
    std::string state_ = "normal";
    mutable std::string cached_state_;
    mutable std::shared_ptr<VegetationStateRenderable> cached_renderer_;

    class Visual : public VisualObject {
    public:
        explicit Visual(Vegetation* plant) : plant_(plant) {}
        int depth_key() const override { return plant_->depth_key(); }
        void update(float) override { cache_depth(); }
        void draw(Fw::Graphics& g) override { plant_->draw(g); }

    private:
        Vegetation* plant_;
    };

    Visual visual_{this};
    mutable std::map<std::string, std::shared_ptr<fw::a3d::AnimationRender>> animations_;
    mutable math::Vector2<float> anim_dims_{0.0f, 0.0f};
    mutable bool anim_dims_valid_ = false;
    std::shared_ptr<Fw::Image> pour_mask_;
    bool pour_mask_loaded_ = false;
    std::shared_ptr<Fw::Image> upgrade_icon_;
    bool upgrade_icon_loaded_ = false;
    ProductOnVegetation products_{this};
    EnvironmentEffect environment_;
    VegetationEffectsDrawer effects_{this};
    std::shared_ptr<VegetationUpgradeProgress> upgrade_progress_;
    std::shared_ptr<VegetationProgressBar> progress_bar_;
    std::shared_ptr<VegetationWantControl> want_control_;
    std::map<std::string, std::shared_ptr<VegetationStateRenderable>> renderers_;
    std::list<std::string> kept_products_;
    std::vector<std::string> upgrade_targets_;
    std::list<std::shared_ptr<VegetationFunction>> behaviours_;
};

}  // namespace kolta::verdane
