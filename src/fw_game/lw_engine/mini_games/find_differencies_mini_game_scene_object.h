#pragma once
// Find the differences: two boards side by side that differ in a few places. Every
// picture of the game's folder is a spot (a "_shadow" picture never is); a spot marked
// "diff" is a difference, drawn over the first board only, and "diff_count" of them are
// chosen at random for a play (0, absent or too many: all). A click on a difference on
// either board takes it away; when every chosen one is found the board fades out over
// 2 s, the completion actions run and the game leaves the scene. A hint points at a random
// difference left. The game runs on its own: no skip, not the scene's current mini game.
// Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fw_game/controllers.h"
#include "fw_game/logic/game_objects.h"
#include "fw_game/lw_engine/actions/action_basics.h"
#include "fw_game/lw_engine/controls/delay_load_image_renderables.h"
#include "fw_game/lw_engine/objects/tasks/takeable_scene_objects.h"
#include "fw_game/render_layers.h"
#include "kolta/fw/gui/controls/control.h"
#include "kolta/math/dimensions2.h"
#include "kolta/math/point2.h"
#include "kolta/math/vector2.h"

namespace kolta::fw {
class FwPropertyHolder;
class PropertyControlHolder;
}  // namespace kolta::fw

namespace kolta::fw_game {
class ImageRenderable;
}

namespace kolta::fw_game::lw_engine {

class AlphaFaderImageRenderable;
class BrevinorScene;
class FindDifferenciesMiniGameSceneObject;
class HintRenderable;
class RenderablesHolder;

// A spot's picture, loaded when the scene's pictures are, with its shadow beside it.
class FindDifferenciesImageRenderable : public DelayLoadImageWithShadowRenderable {
public:
    FindDifferenciesImageRenderable(const std::string& game, const std::string& spot, std::string properties_path,
                                    const std::shared_ptr<SceneResourcesObject>& resources, int deep_level);
    std::string image_id() const override { return image_id_; }
    std::string shadow_image_id() const override { return shadow_id_; }
    std::string shadow_properties_path() const override { return properties_path_; }

private:
    std::string image_id_;
    std::string shadow_id_;
    std::string properties_path_;
};

class FindDifferenciesSpotSceneObject : public logic::BaseSceneObject {
public:
    static constexpr uint32_t version = 0;

    FindDifferenciesSpotSceneObject();
    FindDifferenciesSpotSceneObject(std::string name, std::string game_name);
    ~FindDifferenciesSpotSceneObject() override;

    // u32 0, name, game name, the diff byte.
    void save(io::OStream& s) const override;
    // A newer version fails the stream; a failed read changes nothing.
    void load(io::IStream& s) override;
    // The picture at the spot's "position" and "deep_level".
    void activate() override;
    void deactivate() override;

    const std::string& name() const { return name_; }
    const std::string& game_name() const { return game_name_; }
    bool is_difference() const { return diff_; }
    void set_difference(bool diff) { diff_ = diff; }
    int32_t deep_level() const { return deep_level_; }
    void set_deep_level(int32_t level) { deep_level_ = level; }
    const std::shared_ptr<FindDifferenciesImageRenderable>& image() const { return image_; }

private:
    std::string name_;
    std::string game_name_;
    bool diff_ = false;
    int32_t deep_level_ = 0;
    std::shared_ptr<FindDifferenciesImageRenderable> image_;
    std::shared_ptr<fw::FwPropertyHolder> holder_;
};

// The boards on screen: the spots' pictures, the cursor's twin on the other board, and the
// clicks. A click on the second board counts at the same place of the first.
class FindDifferenciesMiniGameControl : public fw::Control {
public:
    explicit FindDifferenciesMiniGameControl(FindDifferenciesMiniGameSceneObject& host);
    ~FindDifferenciesMiniGameControl() override;

    void update(float dt);
    fw::VotingResult catch_event(const fw::events::Event&) override { return true; }
    // Always handled.
    fw::HandlingResult process_event(const fw::events::Event& event) override;
    void on_draw(Fw::Graphics* g) override;

    // A press in screen coordinates; the spot found, or empty.
    std::string press(const math::Point2<int>& point);
    // The cursor in screen coordinates; covered: another control took it.
    void move_cursor(const math::Point2<int>& point, bool covered);
    // Places the cursor's twin as a frame would.
    void place_second_cursor();
    void release_host() { host_ = nullptr; }

    struct Board {
        math::Point2<int> position{0, 0};
        math::Dimensions2<int> dimensions{0, 0};
        bool contains(const math::Point2<int>& point) const;
    };
    const Board& first_board() const { return first_; }
    const Board& second_board() const { return second_; }
    const std::shared_ptr<ImageRenderable>& second_cursor() const { return second_cursor_; }
    void set_second_cursor(std::shared_ptr<ImageRenderable> cursor);
    const math::Vector2<int>& second_cursor_offset() const { return offset_; }

private:
    void bind_board(std::shared_ptr<fw::FwPropertyHolder>& holder, const std::string& path, Board& board);

    FindDifferenciesMiniGameSceneObject* host_;
    std::shared_ptr<ImageRenderable> second_cursor_;
    RenderLayers layers_;
    math::Point2<int> cursor_{-1, -1};
    math::Vector2<int> offset_{0, 0};
    bool covered_ = false;
    std::shared_ptr<fw::PropertyControlHolder> holder_;
    std::shared_ptr<fw::FwPropertyHolder> first_holder_;
    std::shared_ptr<fw::FwPropertyHolder> second_holder_;
    Board first_;
    Board second_;
};

class FindDifferenciesMiniGameSceneObject : public logic::BaseSceneObject {
public:
    static constexpr uint32_t version = 0;
    static constexpr float fade_seconds = 2.0f;

    FindDifferenciesMiniGameSceneObject();
    explicit FindDifferenciesMiniGameSceneObject(std::string name);
    ~FindDifferenciesMiniGameSceneObject() override;

    // u32 0, name, the spots (each once), completed, total, found.
    void save(io::OStream& s) const override;
    // A newer version, a spot count the bytes left cannot hold, or found above total fails
    // the stream and changes nothing.
    void load(io::IStream& s) override;
    void on_attached() override;
    void update(float dt) override;
    void activate() override;
    void deactivate() override;

    // The spots from the scene's pictures; the differences drawn at random.
    void build_spots();
    void on_difference_found(const std::string& spot_name);
    // The hint handler: the price, or 0 when no difference is left to point at.
    float show_hint();

    const std::string& name() const { return name_; }
    std::string config_path() const;
    std::string manager_id() const;
    uint32_t total_differences() const { return total_; }
    uint32_t found_differences() const { return found_; }
    bool is_completed() const { return completed_; }
    size_t spot_count() const { return spots_.size(); }
    const std::shared_ptr<FindDifferenciesSpotSceneObject>& spot_at(size_t index) const { return spots_.at(index); }
    const std::vector<std::shared_ptr<FindDifferenciesSpotSceneObject>>& spots() const { return spots_; }
    const std::shared_ptr<FindDifferenciesMiniGameControl>& control() const { return control_; }
    const std::shared_ptr<AlphaFaderImageRenderable>& fade_in() const { return fade_in_; }
    const std::shared_ptr<AlphaFaderImageRenderable>& fade_out() const { return fade_out_; }
    const std::map<std::string, std::shared_ptr<HintRenderable>>& hints() const { return hints_; }
    BrevinorScene* owner() const;

private:
    std::shared_ptr<AlphaFaderImageRenderable> fade(float from, float to);
    void announce(const std::shared_ptr<BaseRenderable>& renderable, int control_layer, int layer);

    std::string name_;
    std::shared_ptr<FindDifferenciesMiniGameControl> control_;
    bool restored_ = false;
    bool completion_pending_ = false;
    bool completed_ = false;
    uint32_t total_ = 0;
    uint32_t found_ = 0;
    std::vector<std::shared_ptr<FindDifferenciesSpotSceneObject>> spots_;
    bool control_made_ = false;
    bool input_locked_ = false;
    float hint_price_ = 0;
    ActionList completion_actions_;
    std::map<std::string, std::shared_ptr<HintRenderable>> hints_;
    std::shared_ptr<fw::FwPropertyHolder> actions_holder_;
    std::shared_ptr<AlphaFaderImageRenderable> fade_in_;
    std::shared_ptr<AlphaFaderImageRenderable> fade_out_;
};

// A line of the task list that counts a find-the-differences game of its "group":
// its name's text with "%found%" and "%total%" filled in.
class FindDifferenciesSceneObject : public ItemByNameSceneObject {
public:
    static constexpr uint32_t record_version = 0;

    FindDifferenciesSceneObject();
    explicit FindDifferenciesSceneObject(std::string name, int32_t deep_level = 0);
    ~FindDifferenciesSceneObject() override;

    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;
    // Without a game of its group in the scene the placeholders stay in the text.
    std::wstring title() const override;
};

}  // namespace kolta::fw_game::lw_engine
