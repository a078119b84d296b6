#pragma once
// The player's diary: the records collected so far, in order of arrival and without
// repeats, and the two page positions of the diary screen. The object puts the diary
// button on the interface ("root/gui/interface/diary/button", "_wide" on a wide screen),
// rebuilds it whenever the application window is remade, plays the button's attention
// animation ("effect_anim") over it when a record arrives through the catalogue action
// "add_diary_record", and opens the diary screen on a click; the screen is dropped on the
// update after the player closed it. Records and pages are saved. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fw_game/logic/game_objects.h"

namespace kolta::fw {
class Animation3dButtonProp;
class Control;
class StaticAnimation3D;
namespace a3d {
class Animation;
}
}  // namespace kolta::fw
namespace kolta::fw_game::logic {
class ActionDispatcher;
class ActionSubscriptions;
struct BaseAction;
}  // namespace kolta::fw_game::logic

namespace kolta::fw_game::lw_engine {

class DiaryControl;

class DiaryGameObject : public logic::BaseGameObject {
public:
    static constexpr uint32_t version = 1;
    static constexpr const char* records_path = "root/gui/diary/records";

    DiaryGameObject();
    ~DiaryGameObject() override;

    void save(io::OStream& s) const override;
    // A newer version, or a record count the bytes left cannot hold, fails the stream and
    // keeps the object as it was. Pages beyond the records read are brought back to the
    // last spread.
    void load(io::IStream& s) override;

    // Subscribes "make_app_window" and "custom_action", builds the button and, with
    // "debug/@show_all_diary_records", takes every configured record.
    void activate() override;
    // Drops the diary screen, the button and the subscriptions; records and pages stay.
    void deactivate() override;
    // Ends a finished effect and drops a closed diary screen.
    void update(float dt) override;

    void handle_action(const logic::BaseAction& action);
    // A record not yet kept is appended and the effect plays; an empty or known name
    // changes nothing.
    void add_record(const std::string& name);
    void create_button();
    void open_diary();

    size_t records_count() const { return records_.size(); }
    // Throws std::out_of_range past the end.
    const std::string& record(size_t index) const;
    const std::vector<std::string>& records() const { return records_; }
    int32_t furthest_page() const { return furthest_page_; }
    void set_furthest_page(int32_t page) { furthest_page_ = page; }
    int32_t current_page() const { return current_page_; }
    void set_current_page(int32_t page) { current_page_ = page; }

    static std::string button_path(bool wide);
    const std::shared_ptr<fw::Animation3dButtonProp>& button() const { return button_; }
    const std::shared_ptr<DiaryControl>& diary() const { return diary_control_; }
    const std::shared_ptr<fw::StaticAnimation3D>& effect() const { return effect_control_; }
    const std::shared_ptr<fw::a3d::Animation>& effect_animation() const { return effect_animation_; }

private:
    logic::ActionDispatcher* dispatcher() const;
    void play_effect();
    void drop_effect();
    void drop_diary();
    void drop_button();
    void take_all_configured_records();

    std::vector<std::string> records_;
    int32_t furthest_page_ = -1;
    int32_t current_page_ = -1;
    std::shared_ptr<fw::a3d::Animation> effect_animation_;
    std::shared_ptr<fw::StaticAnimation3D> effect_control_;
    std::shared_ptr<fw::Animation3dButtonProp> button_;
    std::shared_ptr<DiaryControl> diary_control_;
    std::unique_ptr<logic::ActionSubscriptions> subscriptions_;
};

}  // namespace kolta::fw_game::lw_engine
