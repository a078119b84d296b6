#pragma once
// The star sky on a scene: a night sky of stars read from a star folder below the scene's
// objects folder (a star per picture, subfolders included, placed by the folder's layer
// positions or the scene's configuration), and constellations to draw on it by clicking
// their stars in order. A line joins only two stars that follow each other in some
// constellation, so there are no wrong moves. With every constellation complete and the
// control's effects played out, the completion actions run, the sky fades out over 2 s
// and the object leaves the scene. A plain scene object: no skip, no leave, not the
// scene's current mini game. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "fw_game/logic/game_objects.h"

namespace kolta::fw {
class FwPropertyHolder;
}

namespace kolta::fw_game::lw_engine {

class AlphaFaderImageRenderable;
class BrevinorScene;
class StarSkyMiniGameControl;
class StarSkyStar;

// A figure to draw: consecutive names of its list are its lines ("a; b; c" is a-b and
// b-c); a name may come back (a closed figure repeats its first star). Connections are
// kept both ways.
class StarSkyConstellation {
public:
    StarSkyConstellation() = default;
    explicit StarSkyConstellation(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    size_t stars_count() const { return stars_.size(); }
    // std::out_of_range past the end.
    const std::string& star(size_t index) const;
    void add_star(const std::string& name) { stars_.push_back(name); }
    const std::vector<std::string>& stars() const { return stars_; }
    const std::map<std::string, std::set<std::string>>& connections() const { return connections_; }

    // a and b stand next to each other in the list, in either order.
    bool adjacent(const std::string& a, const std::string& b) const;
    bool is_connected(const std::string& a, const std::string& b) const;
    // Records a-b both ways when they are adjacent and not connected yet; else false.
    bool connect(const std::string& a, const std::string& b);
    // false when a has no connection.
    bool connected_to(const std::string& a, std::set<std::string>& out) const;
    // Every pair of the list connected; fewer than two names are complete.
    bool is_complete() const;

    // u32 0, name, the names, the connection entries (name, then its set).
    void save(io::OStream& s) const;
    // Any version; every count is checked against the bytes left. A damaged record fails
    // the stream.
    void load(io::IStream& s);

private:
    std::string name_;
    std::vector<std::string> stars_;
    std::map<std::string, std::set<std::string>> connections_;
};

class StarSkyMiniGameSceneObject : public logic::BaseSceneObject {
public:
    static constexpr uint32_t version = 0;
    static constexpr float fade_seconds = 2.0f;
    static constexpr int default_star_size = 50;

    struct StarData {
        std::shared_ptr<StarSkyStar> star;
        // "position", "dimensions" and "image_id" of the star, bound while it lives.
        std::shared_ptr<fw::FwPropertyHolder> holder;
    };

    StarSkyMiniGameSceneObject();
    explicit StarSkyMiniGameSceneObject(std::string name);
    ~StarSkyMiniGameSceneObject() override;

    // u32 0, name, the constellations, the finished byte (also set while fading out).
    void save(io::OStream& s) const override;
    // A damaged record fails the stream and changes nothing.
    void load(io::IStream& s) override;
    void update(float dt) override;
    // Locks the scene's own clicks and offers this game's hint while it is on the scene.
    void activate() override;
    void deactivate() override;

    // The hint handler: shows a random incomplete constellation and charges the direct
    // hint price; 0 and nothing shown without a control or with every figure complete.
    float hint();

    // Reads the stars of the star folder and, for a fresh game, the constellations.
    void load_stars();

    size_t stars_count() const { return stars_.size(); }
    const std::shared_ptr<StarSkyStar>& star(size_t index) const;
    const std::shared_ptr<fw::FwPropertyHolder>& star_holder(size_t index) const;
    std::shared_ptr<StarSkyStar> find_star(const std::string& name) const;
    size_t constellations_count() const { return constellations_.size(); }
    StarSkyConstellation& constellation(size_t index);
    const StarSkyConstellation& constellation(size_t index) const;
    std::string constellation_path(const std::string& name) const { return constellations_path_ + "/" + name; }
    // Every constellation complete (true with none).
    bool is_complete() const;

    const std::string& name() const { return name_; }
    // "root/scenes/<scene>/mini_games/<name>"; empty outside a scene.
    std::string config_path() const;
    std::string manager_id() const;
    BrevinorScene* owner() const;
    const std::shared_ptr<StarSkyMiniGameControl>& control() const { return control_; }
    bool is_finished() const { return finished_; }
    bool is_restored() const { return loaded_; }
    float hint_price() const { return hint_price_; }
    const std::shared_ptr<AlphaFaderImageRenderable>& fade_in() const { return fade_in_; }
    const std::shared_ptr<AlphaFaderImageRenderable>& fade_out() const { return fade_out_; }

    // The star folder's value is joined to the scene's objects folder: a path that is
    // absolute or climbs out with ".." is refused.
    static bool is_safe_star_folder(const std::string& folder);

private:
    void create_control();
    void drop_built();
    void run_complete_actions();
    std::shared_ptr<AlphaFaderImageRenderable> fade(float from, float to);
    void add_renderable(const std::shared_ptr<AlphaFaderImageRenderable>& renderable);

    std::string name_;
    bool finished_ = false;
    float hint_price_ = 0;
    std::shared_ptr<AlphaFaderImageRenderable> fade_in_;
    std::shared_ptr<AlphaFaderImageRenderable> fade_out_;
    std::shared_ptr<StarSkyMiniGameControl> control_;
    std::vector<StarData> stars_;
    std::vector<StarSkyConstellation> constellations_;
    bool loaded_ = false;
    bool input_locked_ = false;
    std::shared_ptr<fw::FwPropertyHolder> stars_holder_;
    std::string constellations_path_;
};

}  // namespace kolta::fw_game::lw_engine
