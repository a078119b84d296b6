#pragma once
// A scene of the farm's hidden-object mini game: the engine's Quillmere3 scene with a skip
// timer that charges while the scene runs, up to the scene parameter "skip_time"; the
// skip button shows it and empties it. "skip_button" tells whether the scene offers the
// button. Saved as u32 0, the Quillmere3 scene, then the collected charge (f32); the two
// parameters come from the scene's level file at every activation. Its input handler is
// the engine's hidden-object handler without the flight of a dropped item back to its
// slot. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "fw_game/lw_engine/variants/quillmere3_input_handler.h"
#include "fw_game/lw_engine/variants/quillmere3_scene.h"

namespace kolta::verdane {

class HiddenMiniGameScene : public fw_game::lw_engine::Quillmere3Scene {
public:
    static constexpr uint32_t version = 0;

    HiddenMiniGameScene() = default;
    explicit HiddenMiniGameScene(std::string name) : Quillmere3Scene(std::move(name)) {}
    ~HiddenMiniGameScene() override;

    void save(io::OStream& s) const override;
    // A newer version fails the stream.
    void load(io::IStream& s) override;
    // The engine's frame, then the skip charge.
    void update(float dt) override;
    // The engine's activation, then "skip_time" (0) and "skip_button" (true).
    void activate() override;
    std::shared_ptr<fw_game::logic::BaseInputHandler> create_input_handler() override;

    float skip_time() const { return skip_time_; }
    float skip_elapsed() const { return skip_elapsed_; }
    void reset_skip_elapsed() { skip_elapsed_ = 0.0f; }
    bool skip_button() const { return skip_button_; }
    // The charge from 0 to 1; 0 when the scene has no positive skip time.
    float skip_progress() const;

    // The charge alone, as a frame adds it.
    void charge_skip(float dt);
    // As the "skip_time" parameter sets it.
    void set_skip_time(float seconds) { skip_time_ = seconds; }

private:
    float skip_time_ = 0.0f;
    float skip_elapsed_ = 0.0f;
    bool skip_button_ = true;
};

class HiddenMiniGameInputHandler : public fw_game::lw_engine::Quillmere3InputHandler {
public:
    ~HiddenMiniGameInputHandler() override;
    // None: a dropped item goes back without a flight.
    std::shared_ptr<fw_game::BaseRenderable> create_fly_back_renderable(
        std::shared_ptr<Fw::Image> picture, math::Point2<int> start,
        std::weak_ptr<fw_game::lw_engine::HandInventory> inventory, const std::string& item_name) override;
};

}  // namespace kolta::verdane
