#pragma once
// The stat panel's row of trophy icons: one icon per trophy of the player whose next
// level can be collected now, magnified near the cursor by the icon panel. A click on any
// icon opens the trophy screen for the first ready trophy. Main thread only.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kolta/fw/gui/controls/macos_like_panel.h"

namespace kolta::verdane {

class Game;
class Trophy;
class VDUniversalSpotButton;

class TrophyPanelControl : public fw::MacOSLikePanel {
public:
    // A trophy and the level its icon shows (the level to be collected).
    using Entry = std::pair<std::string, int>;
    static constexpr const char* icon_folder = "data/trophy_room_a3d/trophys_in_game/";

    // The panel reads its keys at the path in the common properties and becomes the
    // parent's child.
    TrophyPanelControl(fw::Control& parent, const std::string& path, Game* game);
    ~TrophyPanelControl() override;

    void on_trophy_click();
    void on_update(float seconds) override;

    // The icon picture of a trophy's next level.
    static std::string icon_name(const Entry& entry);
    const std::vector<Entry>& shown() const { return shown_; }
    int shown_count() const { return int(shown_.size()); }
    const std::vector<std::shared_ptr<VDUniversalSpotButton>>& buttons() const { return buttons_; }

protected:
    // The player's trophies in the manager's order; empty without a player.
    virtual std::vector<std::shared_ptr<Trophy>> trophies() const;

private:
    std::vector<std::shared_ptr<Trophy>> ready_trophies() const;
    void rebuild(const std::vector<Entry>& entries);

    Game* game_;
    std::vector<std::shared_ptr<VDUniversalSpotButton>> buttons_;
    // What the row was last built for. The whole list is kept, not only its length: a
    // trophy that becomes ready while another stops being ready must not keep the old icon.
    std::vector<Entry> shown_;
};

}  // namespace kolta::verdane
