#pragma once
// The list of player profiles, sorted by name (character codes: upper case before lower
// case), from which one becomes the session's current user; it also opens the new user
// screen and deletes profiles after a question. Pushed over the main menu while no user
// is current: at start-up with automatic log-in (the last logged user, the only one, or
// the first, logs in at once; with no profile the new user screen opens at once), and
// after log-off without it. It leaves by its own pop once a user is current. Main thread
// only.
#include <memory>
#include <string>
#include <vector>

#include "verdane/screens/base/message_screen.h"
#include "verdane/screens/base/vd_basic_screen.h"

namespace kolta::fw {
class Control;
class FwPropertyHolder;
class PropertyControlHolder;
class ScrollablePanel;
class StaticImage;
}  // namespace kolta::fw

namespace kolta::verdane {

class GameSession;
class ScreenBackGroundControl;
class ScreenHost;
class StaticTextSpotPropFarm;
class VDStringButton;

inline constexpr const char* kSelectUserScreenName = "select_user_screen";

class SelectUserScreen : public VDBasicScreen {
public:
    SelectUserScreen(std::shared_ptr<ScreenHost> host, GameSession& session, bool auto_login);
    ~SelectUserScreen() override;

    void on_focus() override;
    // Applies a clicked entry and keeps OK and delete in step with the selection.
    void on_calculate() override;
    // Goes back to the main menu as the player who changed: the last logged player, when
    // still listed, logs in again. With that profile deleted a player must be chosen, and
    // Escape leaves the screen open; with no profile at all it asks for a name again.
    void on_escape() override;

    // Logs the selected user in; once.
    void choose_user();
    void rebuild_list();
    void select_last_logged_user();
    void open_new_user();
    void ask_delete();
    void on_delete_answer(MessageScreen::ButtonType answer);
    // A click on entry n (applied at the next update) and a double click (logs it in).
    void select_entry(int n) { clicked_ = n; }
    void click_user(int n);

    const std::vector<std::wstring>& names() const { return names_; }
    int selected() const { return selected_; }
    VDStringButton& ok_button() { return *ok_; }
    VDStringButton& new_button() { return *new_; }
    // The dialog's frame, in the middle of the window; its parts lie inside it.
    ScreenBackGroundControl& frame() { return *background_; }
    fw::StaticImage& title_plate() { return *title_image_; }
    VDStringButton& delete_button() { return *delete_; }
    VDStringButton& user_button(int n) { return *buttons_.at(static_cast<std::size_t>(n)); }
    const std::shared_ptr<VDBasicScreen>& opened() const { return opened_; }
    // The words the empty list shows in its place (how to make a player); hidden while
    // any player is listed.
    StaticTextSpotPropFarm& no_users_text() { return *no_users_text_; }

private:
    std::shared_ptr<VDStringButton> make_button(int n, bool selected);
    void replace_button(int n, bool selected);

    std::shared_ptr<ScreenHost> host_;
    GameSession& session_;
    std::unique_ptr<ScreenBackGroundControl> background_;
    std::unique_ptr<VDStringButton> ok_;
    std::unique_ptr<VDStringButton> new_;
    std::unique_ptr<VDStringButton> delete_;
    std::shared_ptr<VDBasicScreen> opened_;
    bool first_show_ = true;
    bool chosen_ = false;
    bool auto_login_ = false;
    bool list_fresh_ = false;
    std::unique_ptr<fw::FwPropertyHolder> holder_;
    std::unique_ptr<fw::Control> list_;
    std::unique_ptr<fw::ScrollablePanel> panel_;
    std::unique_ptr<fw::PropertyControlHolder> area_;
    std::vector<std::shared_ptr<VDStringButton>> buttons_;
    std::vector<std::wstring> names_;
    std::unique_ptr<fw::StaticImage> title_image_;
    std::unique_ptr<StaticTextSpotPropFarm> title_text_;
    std::unique_ptr<StaticTextSpotPropFarm> no_users_text_;
    int spacing_ = 0;
    int selected_ = -1;
    int clicked_ = -1;
};

}  // namespace kolta::verdane
