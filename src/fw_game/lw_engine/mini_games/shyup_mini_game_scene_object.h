#pragma once
// Shyup: a placing puzzle with a probe. Items lie in a game area, each with its own slot
// and a number that only the probe shows: an item put on the probe's place shows its
// value in the meter text. Solved when every item lies in its own slot: the board fades
// out over 2 s and the host reports completion. A press outside the game area leaves the
// game (the host's leave fade); the items keep their places for the next visit. Items are
// made once from "items_count" and the items' keys under "game/item_<n>", then kept and
// saved by the host. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fw_game/lw_engine/mini_games/mini_game_scene_object.h"
#include "kolta/math/dimensions2.h"
#include "kolta/math/point2.h"

namespace kolta::fw {
class FwPropertyHolder;
}

namespace kolta::fw_game::lw_engine {

class AlphaFaderImageRenderable;
class ShyupMiniGameControl;

class ShyupItem {
public:
    static constexpr uint32_t version = 0;

    ShyupItem() = default;
    explicit ShyupItem(std::string path) : path_(std::move(path)) {}

    const std::string& path() const { return path_; }
    const std::string& image_id() const { return image_id_; }
    void set_image_id(const std::string& id) { image_id_ = id; }
    uint32_t value() const { return value_; }
    void set_value(uint32_t value) { value_ = value; }
    bool is_placed() const { return placed_; }
    void set_placed(bool placed) { placed_ = placed; }
    const math::Point2<int>& position() const { return position_; }
    void set_position(const math::Point2<int>& position) { position_ = position; }
    const math::Dimensions2<int>& dimensions() const { return dimensions_; }
    void set_dimensions(const math::Dimensions2<int>& dimensions) { dimensions_ = dimensions; }
    // Left and top inclusive, right and bottom exclusive.
    bool contains(const math::Point2<int>& point) const;

    // u32 0, path, value, placed, image id, x, y, width, height.
    void save(io::OStream& s) const;
    // A newer version fails the stream; a failed read changes nothing.
    void load(io::IStream& s);

private:
    std::string path_;
    std::string image_id_;
    uint32_t value_ = 0;
    bool placed_ = false;
    math::Point2<int> position_{0, 0};
    math::Dimensions2<int> dimensions_{50, 50};
};

class ShyupMiniGameSceneObject : public BaseMiniGameSceneObject {
public:
    static constexpr uint32_t record_version = 0;
    static constexpr float completion_seconds = 2.0f;
    // "items_count" above this is read as this.
    static constexpr int max_items = 100;

    ShyupMiniGameSceneObject();
    explicit ShyupMiniGameSceneObject(std::string name);
    ~ShyupMiniGameSceneObject() override;

    // u32 0, the host's record, set up, leaving, the items, done (also while the
    // completion fade runs, so that a game saved then comes back solved).
    void save(io::OStream& s) const override;
    // A newer version, or an item count the bytes left cannot hold, fails the stream.
    void load(io::IStream& s) override;
    void update(float dt) override;
    void activate() override;
    void deactivate() override;
    void create_control() override;
    // After the completion fade there is nothing left to fade.
    std::shared_ptr<BaseRenderable> make_leave_renderable(const std::shared_ptr<fw::Control>& control) override;

    // Makes count items from the configuration anew, and their views.
    void on_items_count_changed(int count);

    std::vector<ShyupItem>& items() { return items_; }
    const std::vector<ShyupItem>& items() const { return items_; }
    // False without items.
    bool all_placed() const;
    bool is_done() const { return done_; }
    bool is_set_up() const { return set_up_; }
    bool is_leaving_game() const { return leaving_; }
    const std::shared_ptr<ShyupMiniGameControl>& game_control() const { return control_; }
    const std::shared_ptr<AlphaFaderImageRenderable>& completion_fade() const { return completion_fade_; }

private:
    std::vector<ShyupItem> items_;
    bool done_ = false;
    bool set_up_ = false;
    bool leaving_ = false;
    bool input_locked_ = false;
    std::shared_ptr<AlphaFaderImageRenderable> completion_fade_;
    std::shared_ptr<ShyupMiniGameControl> control_;
    std::shared_ptr<fw::FwPropertyHolder> items_holder_;
};

}  // namespace kolta::fw_game::lw_engine
