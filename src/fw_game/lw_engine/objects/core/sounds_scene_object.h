#pragma once
// The background sounds of a scene: the level file names groups of sounds; every sound
// of an enabled group waits a random start delay, plays, and after it ended waits a
// random repeat delay before it plays again (a repeat delay of "0; 0" loops it instead).
// Sounds started while the scene is entered fade in together. Scene actions switch
// groups on and off and change their volume. The playing is left to an
// AmbientSoundsManager, which the game takes when it leaves the scene. Main thread only,
// but for the construction.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fw_game/logic/game_objects.h"
#include "kolta/math/point2.h"

namespace kolta::fw {
class FwPropertyHolder;
}

namespace kolta::fw_game::lw_engine {

class AmbientSoundsManager;
class BrevinorScene;

// A wait drawn from [min, max) seconds in steps of 0.01, from min - 0.5 on; min when the
// range is empty.
float random_delay(const math::Point2<int>& range);

class SoundsSceneObject : public logic::BaseSceneObject {
public:
    static constexpr uint32_t version = 0;

    struct SoundGroupElement {
        // x min, y max, in seconds.
        math::Point2<int> start_delay{0, 0};
        math::Point2<int> delay{0, 0};
        int32_t ambient_id = -1;
        float timer = 0.0f;
        std::shared_ptr<fw::FwPropertyHolder> holder;
    };
    struct SoundGroup {
        std::map<std::string, std::shared_ptr<SoundGroupElement>> elements;
        float volume = 1.0f;
        bool enabled = true;
        std::shared_ptr<fw::FwPropertyHolder> holder;
    };
    struct Fade {
        int32_t ambient_id = -1;
        float start = 0.0f;
        float end = 0.0f;
        float duration = 0.0f;
        float time_left = 0.0f;
    };

    SoundsSceneObject();
    ~SoundsSceneObject() override;

    // u32 version, the groups in name order with their flag, volume and the timers of
    // their sounds.
    void save(io::OStream& s) const override;
    // A newer version, or counts the bytes left cannot hold, fail the stream.
    void load(io::IStream& s) override;
    void update(float dt) override;
    void on_attached() override;
    void on_detached() override;

    // Unknown groups and unchanged values do nothing.
    void enable_sound_group(const std::string& name, bool enable);
    void set_sound_group_volume(const std::string& name, float volume, float time);
    // The playing sounds leave with the caller; the object plays nothing more.
    std::shared_ptr<AmbientSoundsManager> take_ambients();

    const std::shared_ptr<AmbientSoundsManager>& ambients() const { return ambients_; }
    const std::map<std::string, std::shared_ptr<SoundGroup>>& groups() const { return groups_; }
    const std::vector<Fade>& fades() const { return fades_; }
    float fade_in_left() const { return fade_in_left_; }

private:
    BrevinorScene* brevinor_scene() const;
    void set_groups(const std::string& value);
    void set_group_sounds(const std::string& group_name, const std::string& value);
    void drop_ambient(SoundGroupElement& element);

    std::vector<Fade> fades_;
    std::map<std::string, std::shared_ptr<SoundGroup>> groups_;
    std::shared_ptr<AmbientSoundsManager> ambients_;
    float fade_in_left_ = 0.0f;
    std::shared_ptr<fw::FwPropertyHolder> holder_;
};

}  // namespace kolta::fw_game::lw_engine
