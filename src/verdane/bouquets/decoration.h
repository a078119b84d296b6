#pragma once
// A decoration of a farm, bought level by level in the farm shop. Its configuration lives
// under its path ("root/locations/<location>/decorations/decoration.<n>"): "max_level",
// "name", place and flags, and per level "levels/level_<i>" with the level's rectangle,
// price, bonuses ("bonus.<n>": "name", "bonus_value") and conditions ("conditions.<n>").
// Each bought level adds its bonuses to the farm's decoration-bonus record. Every level
// has its own animation, "data/game/farms/a3d/<location>/decoration/<name>/<name>_<k>.a3d",
// drawn among the farm's objects. The decoration keeps a copy of its shop item in the
// game's shop-item registry under its name. Main thread only.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kolta/io/object.h"
#include "kolta/math/box2.h"
#include "verdane/farm/farm_types.h"
#include "verdane/farm/visual_object.h"

namespace kolta::fw {
class FwPropertyHolder;
}
namespace kolta::fw::a3d {
class AnimationRender;
}

namespace kolta::verdane {

class ChangeCapacityRectanglePropertyHolder;
class DecorationShopItem;
class Farm;
class Game;
class ShopItem;

class Decoration : public io::Object, public VisualObject {
public:
    // The seven kinds of the farm's decoration-bonus record, in its order.
    static const std::vector<std::string>& bonus_kinds();

    struct Bonus {
        std::string name;
        float bonus_value = 0.0f;
        std::shared_ptr<fw::FwPropertyHolder> holder;
    };
    struct LevelData {
        PointI position;
        SizeI dimensions;
        float height = 100.0f;
        int quality = 0;
        int price = 1;
        int draw_priority_add = 0;
        // The condition node paths; a level holds when every node holds.
        std::vector<std::string> conditions;
        std::vector<Bonus> bonuses;
        bool need_update = true;
        std::shared_ptr<ChangeCapacityRectanglePropertyHolder> holder;
    };

    // Empty, before a saved decoration is read into it.
    Decoration();
    Decoration(const std::string& path, const std::string& location, Game* game);
    // Unconfigured, with empty level records 0..max_level (tests and tools).
    Decoration(const std::string& name, int max_level);
    ~Decoration() override;
    Decoration(const Decoration&) = delete;
    Decoration& operator=(const Decoration&) = delete;

    // Stores the game and reads the configuration; a loaded level above max_level is
    // brought down to it.
    void bind_game(Game* game);
    void set_game(Game* game) { bind_game(game); }

    const std::string& path() const { return path_; }
    const std::string& location() const { return location_; }
    const std::string& name() const { return name_; }
    int level() const { return level_; }
    int max_level() const { return max_level_; }
    bool own_name() const { return own_name_; }
    bool own_desc() const { return own_desc_; }
    bool is_system() const { return system_; }
    bool system() const { return system_; }
    void set_system(bool system) { system_ = system; }
    bool can_draw() const { return can_draw_; }
    const PointI& position() const { return position_; }
    const SizeI& dimensions() const { return dimensions_; }
    Game* game() const { return game_; }
    const std::shared_ptr<DecorationShopItem>& shop_item() const { return shop_item_; }

    // Null for a level above max_level or without levels.
    std::shared_ptr<LevelData> level_data(int level) const;
    // Every condition of the level holds; a level without conditions holds.
    bool level_conditions_met(int level) const;
    // Replaces the bonuses of a level ((name, value) pairs; tests and tools).
    void set_bonuses(int level, const std::vector<std::pair<std::string, float>>& bonuses);

    // Stores the level, drops the render and adds that level's bonuses to the farm.
    void set_level(int level, Farm* farm);
    // A purchase: one level up, its sound, its bonuses on the game's current farm.
    void level_up();
    // Makes the shop item when there is none and registers a copy under the name.
    void register_shop_item();

    // The level's bonuses added to the farm's record (unknown kinds add nothing).
    void add_level_bonuses(int level, Farm* farm) const;
    // Per known kind of the level: "%kind%" → value × 100 + 0.5 truncated, summed.
    void add_bonus_percents(std::map<std::wstring, int>& percents, int level) const;

    // Drawing.
    std::string level_animation_path(int level) const;
    std::shared_ptr<fw::a3d::AnimationRender> level_animation_render(int level);
    std::shared_ptr<fw::a3d::AnimationRender> animation_render() { return level_animation_render(level_); }
    // The level's height over its animation's height at time 0; 1 without one.
    float level_scale(int level);
    int depth() const;
    int depth_key() const override { return depth(); }
    void update(float dt) override;
    void draw(Fw::Graphics& g) override { draw1(g); }
    void draw1(Fw::Graphics& g);
    // The level at an alpha and a zoom that grows the picture left and up.
    void draw(Fw::Graphics& g, float alpha, int level, float zoom);

    // u32 version 0, i32 level, the location and the path as strings. The reader fails
    // the stream on a location or path that is not a decoration node of that location.
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;

private:
    void init_properties();
    void set_max_level(int max_level);
    void load_level(int level);
    void set_name(const std::string& name);
    void set_level_bonus_count(int level, int count);
    void set_level_condition_count(int level, int count);
    void set_level_height(int level, int height);
    void erase_registry_entry();

    std::map<int, std::shared_ptr<LevelData>> levels_;
    std::map<int, math::Box2<float>> boxes_;
    std::shared_ptr<fw::a3d::AnimationRender> render_;
    std::shared_ptr<fw::FwPropertyHolder> holder_;
    std::string name_;
    std::string render_path_;
    // The level's animation path written into a kept buffer: the path is asked for every
    // frame, and built anew it cost two allocations each time.
    void write_level_animation_path(int level, std::string& out) const;
    std::string path_buffer_;
    PointI position_;
    SizeI dimensions_;
    std::string location_;
    std::string path_;
    bool can_draw_ = false;
    int level_ = 0;
    Game* game_ = nullptr;
    int max_level_ = 0;
    bool own_name_ = false;
    bool own_desc_ = false;
    bool system_ = false;
    bool initialised_ = false;
    std::shared_ptr<DecorationShopItem> shop_item_;
    // The copy this decoration put into the registry, so that it erases only its own entry.
    std::weak_ptr<ShopItem> registered_;
};

// Whether a saved decoration's location and path name a decoration node of a location:
// a plain location name (no "/", "\\" nor "..") and "root/locations/<location>/decorations/"
// followed by a node name, without "..". The farm's reader also holds the location to
// the farm's own.
bool is_decoration_path(const std::string& location, const std::string& path);

}  // namespace kolta::verdane
