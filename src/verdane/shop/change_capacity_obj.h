#pragma once
// A storage building of the farm whose capacity grows by bought levels: the water tank,
// the product storage and the well. It reads its levels from the location's
// configuration under "root/locations/<L>/farm/change_capacity/<N>/levels", keeps one
// LevelData per level 0..count, loads up to four animations per level (main, _bg, _fg,
// _pa), draws the bought levels in depth order, answers the farm's hit tests, makes the
// ground of the current level an obstacle on the walk map, prices the next level and
// rises a level when one is bought. The farm owns its buildings. Main thread only.
#include <map>
#include <memory>
#include <string>

#include "kolta/fw/gui/controls/control.h"
#include "verdane/farm/farm_types.h"
#include "verdane/farm/visual_object.h"

namespace kolta::io {
class IStream;
class OStream;
}  // namespace kolta::io

namespace kolta::fw {
class FwPropertyHolder;
}
namespace kolta::fw::a3d {
class AnimationRender;
}

namespace kolta::verdane {

class ChangeCapacityRectanglePropertyHolder;
class Farm;
class Game;
class Obstacle;

class ChangeCapacityObj : public VisualObject, public fw::Control {
public:
    struct LevelData {
        PointI position;
        SizeI dimensions;
        int box_width = 0;
        int box_height = 0;
        // Where the level's animations are drawn, from its position: the box that takes
        // the clicks.
        int hit_left = 0;
        int hit_top = 0;
        int hit_width = 0;
        int hit_height = 0;
        // The part of the building's content shown in this level.
        int amount = 0;
        int max_capacity = 1;
        int sort_index = 0;
        float height = 250.0f;
        int quality = 0;
        int price = 0;
        // Only the current level has one.
        std::shared_ptr<Obstacle> obstacle;
        std::shared_ptr<ChangeCapacityRectanglePropertyHolder> holder;
    };
    // Each may be empty.
    struct LevelRenders {
        std::shared_ptr<fw::a3d::AnimationRender> particles;
        std::shared_ptr<fw::a3d::AnimationRender> main;
        std::shared_ptr<fw::a3d::AnimationRender> foreground;
        std::shared_ptr<fw::a3d::AnimationRender> background;
    };

    ChangeCapacityObj(Farm* farm, const std::string& name);
    ~ChangeCapacityObj() override;

    // The y of the current level's position; 0 without levels.
    int depth_key() const override;
    // The farm's per-frame call: advances the layered renders, then on_update.
    void update(float dt) override;
    void draw(Fw::Graphics& g) override;
    // The bought levels' animation boxes (right and bottom edges outside); selects the
    // level hit and tells of the cursor coming and going.
    bool inside(const PointI& p) const override;
    // Whether p lies in the drawn box of `box`'s level put at `at`'s position.
    static bool in_level_box(const PointI& p, const LevelData& at, const LevelData& box);

    virtual float fill_ratio(int level) const;
    // u32 1, i32 level, string name, i32 selected level.
    virtual void save(io::OStream& s) const;
    // Any version. A level outside 0..count is clamped once the levels are known; a name
    // other than the building's own fails the stream, since it names the asset paths.
    virtual void load(io::IStream& s);
    virtual int quality() const;
    virtual PointI center() const;
    virtual void on_levels_reloaded() {}
    virtual void on_levels_loaded() {}
    virtual void on_hover_begin() {}
    virtual void on_hover_end() {}
    // 0: the farm shows its own cursor kind.
    virtual int cursor() const { return 0; }
    // A click on the building does nothing by default; the farm passes the click on.
    virtual bool use(const PointI& p) { return false; }

    int level() const { return level_; }
    int levels_count() const { return levels_count_; }
    bool can_upgrade() const { return level_ < levels_count_; }
    bool is_all_in_one() const { return all_in_one_; }
    bool has_own_name() const { return own_name_; }
    bool has_own_desc() const { return own_desc_; }
    bool is_loaded() const { return loaded_; }
    const std::string& name() const { return name_; }
    Farm* farm() const { return farm_; }
    Game* game() const;
    int selected_level() const { return selected_level_; }
    bool is_hovered() const { return hovered_; }
    bool level_map_empty() const;
    // Empty when there are no levels; levels outside 0..count are never asked for.
    std::shared_ptr<LevelData> level_data(int level) const;
    float level_scale(int level) const;
    int next_level_price() const;
    // Loads the level's renders on first use.
    const LevelRenders& level_renders(int level);

    // Stores the level and nothing else.
    void set_level(int level) { level_ = level; }
    void set_selected_level(int level) { selected_level_ = level; }
    // A level given as it is, without configuration (a building made by code); the
    // count grows to take it and the building counts as loaded.
    void set_level_data(int level, const LevelData& data);
    void load_levels();
    // What a building holds depends on its bought levels: the counts read them first when
    // nothing has drawn or priced the building yet.
    void ensure_levels() const;
    void reload_levels();
    // One level up (not beyond the count), the purchase sound, a reload.
    void buy_next_level();
    // A building that has filled is what its next level is for: the game's mark that has the
    // farm shop offer that level ("product_storage_2"), once.
    void offer_next_level();
    void release_level_renders(int level);

    // The paths of a level's animations: "" for the main one, "_bg", "_fg", "_pa".
    std::string animation_path(int level, const std::string& suffix) const;

protected:
    ChangeCapacityObj(const ChangeCapacityObj&) = delete;
    std::string levels_path() const;
    std::string level_path(int level) const;

private:
    void set_level_position(int level, const PointI& p);
    void set_level_dimensions(int level, const SizeI& d);
    void measure_level(int level, LevelData& data);
    void draw_level(int level, Fw::Graphics& g);

    Farm* farm_;
    std::string name_;
    int level_ = 0;
    int levels_count_ = 0;
    bool all_in_one_ = false;
    bool own_name_ = false;
    bool own_desc_ = false;
    std::unique_ptr<fw::FwPropertyHolder> next_level_holder_;
    mutable int selected_level_ = 1;
    mutable bool hovered_ = false;
    std::map<int, std::shared_ptr<LevelData>> levels_;
    std::map<int, LevelRenders> renders_;
    bool loaded_ = false;
    // A saved level is clamped once the levels are known.
    bool clamp_level_ = false;
};

io::OStream& operator<<(io::OStream& s, const ChangeCapacityObj& building);
io::IStream& operator>>(io::IStream& s, ChangeCapacityObj& building);

}  // namespace kolta::verdane
