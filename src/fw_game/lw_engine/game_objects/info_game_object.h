#pragma once
// The game-information button on the interface, at "root/gui/interface/info" when its
// "enabled" is set. The level sets the text key with the catalogue action
// "set_game_info"; while a key is set the enabled button ("/button/back") shows, and a
// click opens the game-information dialog with that key; without one the disabled button
// ("/disabled_button/back") shows, and a click opens it with "root/game_info/@disabled".
// The key is saved. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "fw_game/logic/game_objects.h"

namespace kolta::fw_game::gui {
class ButtonWithSpots;
}
namespace kolta::fw_game::logic {
class ActionSubscriptions;
struct BaseAction;
}  // namespace kolta::fw_game::logic

namespace kolta::fw_game::lw_engine {

class InfoGameObject : public logic::BaseGameObject {
public:
    static constexpr uint32_t version = 0;
    static constexpr const char* layout_path = "root/gui/interface/info";
    static constexpr const char* disabled_text_key = "root/game_info/@disabled";

    InfoGameObject();
    ~InfoGameObject() override;

    void save(io::OStream& s) const override;
    // Any version is read; the key's length must fit in the bytes left.
    void load(io::IStream& s) override;

    // Subscribes "custom_action" and, when "enabled" is set, builds and attaches both buttons.
    void activate() override;
    void deactivate() override;

    // Attaches the enabled button, then the disabled one, on layer 1 with order 1.
    virtual void attach_buttons(const std::shared_ptr<gui::ButtonWithSpots>& enabled,
                                const std::shared_ptr<gui::ButtonWithSpots>& disabled);

    void handle_action(const logic::BaseAction& action);
    void on_enabled_click();
    void on_disabled_click();

    const std::string& text_key() const { return text_key_; }
    const std::shared_ptr<gui::ButtonWithSpots>& enabled_button() const { return enabled_button_; }
    const std::shared_ptr<gui::ButtonWithSpots>& disabled_button() const { return disabled_button_; }

private:
    std::shared_ptr<gui::ButtonWithSpots> make_button(const std::string& spot_path);
    void show_matching_button();
    void show_dialog(const std::string& key);
    void drop_buttons();

    std::string text_key_;
    std::shared_ptr<gui::ButtonWithSpots> enabled_button_;
    std::shared_ptr<gui::ButtonWithSpots> disabled_button_;
    std::unique_ptr<logic::ActionSubscriptions> subscriptions_;
};

}  // namespace kolta::fw_game::lw_engine
