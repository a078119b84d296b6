#pragma once
// The talking person of dialog pages ("person"): a character drawn as a 3-D animation of
// its own, placed and sized by a geometry shared per location and person (or by the
// spot's own keys), optionally mirrored. Once the page is fully shown the person talks
// for a while (its talk animation) and may say a recorded line; page commands start and
// stop the talking, show an emotion for a time with a fade, or morph to another emotion.
// A person's idle clock is kept by the town, so that it runs on from spot to spot.
// Main thread only.
#include <cstdint>
#include <list>
#include <memory>
#include <string>

#include "kolta/fw/dialogs/dialog_page_spot.h"
#include "kolta/fw/gui/spots/basic_spot.h"
#include "kolta/fw/gui/controls/control_property_holders.h"

namespace Fw {
class MemoryImage;
}
namespace kolta::fw {
class FwPropertyHolder;
namespace a3d {
class Animation;
class AnimationRender;
}  // namespace a3d
}  // namespace kolta::fw
namespace kolta::fw_game::gui {
class DialogResources;
}

namespace kolta::verdane {

class DialogGame;
class DialogPageAnimationPersonVD;

// The spot's own rectangle holder: editable only while the person shows.
class VDPersonPropertySpotHolder : public fw::PropertySpotHolder {
public:
    VDPersonPropertySpotHolder(DialogPageAnimationPersonVD& owner, fw::BasicSpot& rect, fw::Control* control,
                               const std::string& path, const std::string& manager_id);
    bool is_visible() override;

private:
    DialogPageAnimationPersonVD& owner_;
};

class DialogPageAnimationPersonVD : public fw_game::gui::DialogPageSpot {
public:
    struct Morph {
        float remaining = 0;
        std::shared_ptr<fw::a3d::AnimationRender> outgoing;
        std::shared_ptr<fw::a3d::AnimationRender> incoming;
        float total = 0;
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        float scale = 0;
    };

    DialogPageAnimationPersonVD(fw_game::gui::DialogResources* resources, fw::Control* control,
                                const std::string& path, const std::string& manager_id, const std::string& location,
                                DialogGame* game);
    ~DialogPageAnimationPersonVD() override;

    void update(float dt) override;
    void on_draw(Fw::Graphics* g) override;
    uint32_t get_die_on_page() override { return die_on_page_; }
    bool inside(const Point& point) override;
    // "start_talk", "stop_talk", "start_emotion", "stop_emotion", "change_emotion".
    void on_page_action(const fw_game::NamedProperties& action) override;

    // The person's name, with "_mirrored" for a mirrored person.
    std::string person_key() const;
    void fade_to_emotion(const std::string& emotion, float seconds);

    const std::string& person_name() const { return person_name_; }
    const std::string& emotion() const { return emotion_; }
    const std::string& animation_file() const { return animation_file_; }
    std::string normal_file() const;
    std::string talk_file() const;
    std::string voice_file() const;
    std::string geometry_path() const;
    bool talking() const { return talking_; }
    float talking_time() const { return talking_time_; }
    float talk_time() const { return talk_time_; }
    float normal_time() const { return normal_time_; }
    int height() const { return height_; }
    int width() const { return width_; }
    int height_of_rect() const { return height_of_rect_; }
    bool mirrored() const { return mirrored_; }
    const std::list<Morph>& morphs() const { return morphs_; }
    const std::shared_ptr<Fw::MemoryImage>& snapshot() const { return snapshot_; }
    const std::shared_ptr<fw::a3d::Animation>& normal_animation() const { return normal_animation_; }
    const std::shared_ptr<fw::a3d::Animation>& talk_animation() const { return talk_animation_; }
    int voice_handle() const { return voice_handle_; }
    // Which animation the last draw showed: "talk", "normal" or "" for none.
    const std::string& last_drawn() const { return last_drawn_; }

private:
    void setup_person();
    void on_person_name_changed(const std::string& name);
    void on_position_changed(const Point& point);
    void on_dimensions_changed(const math::Dimensions2<int>& size);
    void on_height_changed(int value);
    void on_animation_changed(const std::string& name);
    void mark_transient(bool transient);
    void load_animations();
    void take_size();
    void draw_person(Fw::Graphics& g);
    void draw_morphs(Fw::Graphics& g);
    float clock();
    void set_clock(float seconds);

    fw_game::gui::DialogResources* resources_;
    fw::BasicSpot rect_;
    float normal_time_ = 0;
    float talk_time_ = 0;
    float talking_time_ = 0;
    DialogGame* game_;
    bool common_resource_ = false;
    bool mirrored_ = false;
    bool talking_ = true;
    bool use_common_prop_ = true;
    bool size_taken_ = false;
    Point normal_origin_;
    Point talk_origin_;
    std::unique_ptr<VDPersonPropertySpotHolder> holder_;
    std::shared_ptr<fw::FwPropertyHolder> person_holder_;
    std::shared_ptr<fw::FwPropertyHolder> switches_holder_;
    int width_ = 0;
    int height_of_rect_ = 0;
    std::string person_name_;
    std::string emotion_ = "normal";
    std::string animation_file_;
    std::string location_;
    std::string base_emotion_;
    int height_ = 0;
    int voice_ = 0;
    int voice_handle_ = 0;
    bool voice_started_ = false;
    bool global_talking_ = false;
    bool use_sounds_ = false;
    fw::Control* control_;
    std::string timed_emotion_;
    float emotion_time_ = 0;
    float start_morph_time_ = 0;
    float end_morph_time_ = 0;
    std::string previous_emotion_;
    std::string animation_name_;
    std::shared_ptr<fw::a3d::Animation> normal_animation_;
    std::shared_ptr<fw::a3d::Animation> talk_animation_;
    std::shared_ptr<Fw::MemoryImage> snapshot_;
    std::list<Morph> morphs_;
    uint32_t die_on_page_ = 1;
    std::string last_drawn_;
};

// "data/game/towns/quests/quest_a3d_talker/": where the persons' animations are.
extern const char* const kTalkerFolder;

// Design mode: the property window offers the persons listed at "root/common/persons"
// ("persons_names", "hero" until the designer lists them) for the property at the path.
// Nothing outside design mode.
void offer_person_names(const std::string& path, const std::string& property);

}  // namespace kolta::verdane
