#pragma once
// The star sky on screen, in layers: background, constellation thumbnails, titles, lines,
// hints, stars and the selected star's highlight. A left click selects the star under it
// (the later one where stars overlap, else the nearest centre within 10 px); clicking a
// star that follows the selected one in a constellation draws a line of dots between
// them, growing over 0.5 s. A completed constellation turns its lines to the connected
// colour, shows its title on the sky and cross-fades its thumbnail to the "_complete"
// picture. A hint circles a figure's centre and draws its lines faintly, fading in over
// 2 s and out over 2 s. While effects play the control is busy; the host completes the
// game only once it is ready. The host cuts its link before it goes. Main thread only.
#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/images/color.h"
#include "fw_game/controllers.h"
#include "fw_game/lw_engine/controls/delay_load_image_renderables.h"
#include "fw_game/render_layers.h"
#include "kolta/fw/gui/controls/control.h"
#include "kolta/math/point2.h"

namespace Fw {
class Font;
class MemoryImage;
}  // namespace Fw

namespace kolta::fw {
class FwPropertyHolder;
class PropertyControlHolder;
}  // namespace kolta::fw

namespace kolta::fw_game {
class ImageRenderable;
}

namespace kolta::fw_game::lw_engine {

class HintRenderable;
class StarSkyConstellation;
class StarSkyMiniGameSceneObject;
class StarSkyStar;
class StarSkyStarConnectionRenderable;
class StarSkyStarImageRenderable;

// A delayed-load picture whose id can change (a thumbnail turning to its "_complete" one).
class StarSkyThumbRenderable : public DelayLoadImageRenderable {
public:
    StarSkyThumbRenderable(std::string image_id, const std::shared_ptr<SceneResourcesObject>& resources)
        : DelayLoadImageRenderable(resources, 0), image_id_(std::move(image_id)) {}

    std::string image_id() const override { return image_id_; }
    // Drops the picture: the next update loads the new one.
    void set_image_id(const std::string& id);

private:
    std::string image_id_;
};

class StarSkyMiniGameControl : public fw::Control {
public:
    enum Layer { background_layer, thumbs_layer, titles_layer, lines_layer, hints_layer, stars_layer, highlight_layer, layer_count };
    static constexpr float pick_distance = 10.0f;
    static constexpr float line_grow_seconds = 0.5f;
    static constexpr float highlight_in_seconds = 0.5f;
    static constexpr float highlight_out_seconds = 0.25f;
    static constexpr float complete_seconds = 1.0f;
    static constexpr float hint_fade_seconds = 2.0f;

    struct Highlight {
        std::shared_ptr<ImageRenderable> highlight;
        std::shared_ptr<AlphaImageRenderableController> fade;
    };
    struct ThumbRecord {
        std::shared_ptr<StarSkyThumbRenderable> thumbnail;
        std::shared_ptr<ImageRenderable> title;
        std::shared_ptr<fw::FwPropertyHolder> holder;
    };
    using Lines = std::list<std::shared_ptr<StarSkyStarConnectionRenderable>>;

    explicit StarSkyMiniGameControl(StarSkyMiniGameSceneObject& host);
    ~StarSkyMiniGameControl() override;

    // Reads the configuration and builds the pictures, the saved lines and the task panel.
    void init();
    void update(float dt);
    bool is_ready() const { return busy_time_ <= 0; }
    void on_draw(Fw::Graphics* g) override;
    // Cursor events only.
    fw::VotingResult catch_event(const fw::events::Event& event) override;
    fw::HandlingResult process_event(const fw::events::Event& event) override;

    // The star under a point of the control: the last one whose rectangle holds it, else
    // the nearest centre no farther than 10 px; null otherwise.
    std::shared_ptr<StarSkyStar> find_star_at(const math::Point2<int>& point) const;
    // The lines of the connections the constellations already hold.
    void rebuild_lines();
    void build_task_panel();
    void place_thumb(const std::string& name, const math::Point2<int>& position);
    void show_sky_title(const std::string& name, bool fade_in);
    void complete_constellation(size_t index);
    void show_hint(const StarSkyConstellation& constellation);
    void fade_hints();
    math::Point2<int> constellation_center(const StarSkyConstellation& constellation) const;
    void release_host() { host_ = nullptr; }

    const std::shared_ptr<StarSkyStar>& active_star() const { return active_star_; }
    float busy_time() const { return busy_time_; }
    const std::map<std::string, Highlight>& highlights() const { return highlights_; }
    const std::map<std::shared_ptr<HintRenderable>, Lines>& hints() const { return hints_; }
    const std::map<size_t, Lines>& pending_constellations() const { return pending_; }
    const std::map<std::string, ThumbRecord>& thumbs() const { return thumbs_; }
    const RenderLayers& layers() const { return layers_; }
    const Fw::Color& connected_line_color() const { return connected_line_color_; }
    const Fw::Color& not_connected_line_color() const { return not_connected_line_color_; }

private:
    std::shared_ptr<StarSkyStarConnectionRenderable> make_line(const std::shared_ptr<StarSkyStar>& a,
                                                               const std::shared_ptr<StarSkyStar>& b, float grow);
    void select(const std::shared_ptr<StarSkyStar>& star);
    std::shared_ptr<SceneResourcesObject> scene_resources() const;
    std::shared_ptr<Fw::MemoryImage> render_text(const std::shared_ptr<Fw::Font>& font, const Fw::Color& color,
                                                 const std::string& key) const;
    std::shared_ptr<Fw::Font> font(const std::string& name) const;
    void bump(float seconds);

    StarSkyMiniGameSceneObject* host_;
    std::map<std::string, std::shared_ptr<StarSkyStarImageRenderable>> star_images_;
    std::map<std::shared_ptr<HintRenderable>, Lines> hints_;
    std::shared_ptr<StarSkyStar> active_star_;
    std::string active_star_image_id_;
    std::shared_ptr<Fw::MemoryImage> active_star_image_;
    std::map<std::string, Highlight> highlights_;
    RenderLayers layers_;
    ControllersList controllers_;
    std::string connection_dot_image_;
    Fw::Color not_connected_line_color_{255, 255, 255, 255};
    Fw::Color connected_line_color_{255, 255, 255, 255};
    Fw::Color line_color_hint_{255, 255, 255, 255};
    std::shared_ptr<Fw::Font> titles_on_sky_font_;
    std::shared_ptr<Fw::Font> titles_on_task_font_;
    Fw::Color titles_on_sky_color_{255, 255, 255, 255};
    Fw::Color titles_on_task_color_{255, 255, 255, 255};
    float busy_time_ = 0;
    std::shared_ptr<fw::PropertyControlHolder> holder_;
    std::shared_ptr<fw::FwPropertyHolder> lang_holder_;
    // By the constellation's index in the host, so in the host's order.
    std::map<size_t, Lines> pending_;
    std::map<std::string, ThumbRecord> thumbs_;
    std::vector<std::shared_ptr<fw::FwPropertyHolder>> sky_titles_;
    std::string path_;
    std::string manager_;
};

}  // namespace kolta::fw_game::lw_engine
