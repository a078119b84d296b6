#pragma once
// One high-score table in a frame, or several to page through with the next and previous
// buttons (each hidden at its end). The table's exit button, Escape and Enter close it.
// The main menu opens it on the two campaign tables; a won game on its own table. Main
// thread only.
#include <memory>
#include <string>
#include <vector>

#include "verdane/screens/base/vd_basic_screen.h"

namespace kolta::fw {
class StaticImage;
}

namespace kolta::verdane {

class GameSession;
class HighScoresScreenControl;
class ScreenBackGroundControl;
class ScreenHost;
class StaticTextSpotPropFarm;
class VDUniversalSpotButton;

inline constexpr const char* kHighScoresScreenName = "highscores_screen";

class HighScoresScreen : public VDBasicScreen {
public:
    HighScoresScreen(std::shared_ptr<ScreenHost> host, GameSession* session, const std::string& table);
    // An index outside the names shows the first table.
    HighScoresScreen(std::shared_ptr<ScreenHost> host, GameSession* session, std::vector<std::string> tables,
                     int first);
    ~HighScoresScreen() override;

    void on_calculate() override;
    void on_escape() override { close(true); }
    void on_enter() override { close(true); }

    void show_table(int index);
    void next() { show_table(table_index_ + 1); }
    void previous() { show_table(table_index_ - 1); }

    int table_index() const { return table_index_; }
    const std::string& table_name() const { return table_name_; }
    HighScoresScreenControl& records() { return *records_; }
    // Null for a single table.
    VDUniversalSpotButton* next_button() { return next_button_.get(); }
    VDUniversalSpotButton* prev_button() { return prev_button_.get(); }

private:
    HighScoresScreen(std::shared_ptr<ScreenHost> host, GameSession* session);
    void make_records(const std::string& table);

    std::shared_ptr<ScreenHost> host_;
    std::unique_ptr<ScreenBackGroundControl> background_;
    std::unique_ptr<StaticTextSpotPropFarm> title_text_;
    std::unique_ptr<fw::StaticImage> title_image_;
    std::vector<std::string> table_names_;
    std::string table_name_;
    int table_index_ = -1;
    std::unique_ptr<HighScoresScreenControl> records_;
    GameSession* session_ = nullptr;
    std::unique_ptr<VDUniversalSpotButton> next_button_;
    std::unique_ptr<VDUniversalSpotButton> prev_button_;
};

}  // namespace kolta::verdane
