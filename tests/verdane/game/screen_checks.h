#pragma once
// What the screen rounds look for on a screen the game shows: the log's lines that name
// something of it missing, and the shown controls that their layout never placed.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kolta::fw {
class Control;
}

namespace verdane_game_fakes {

class TestApp;

// What the log says when something a screen shows is missing from the game's data.
const std::vector<std::string>& missing_marks();

// The lines of `log_text` that name something missing.
std::vector<std::string> missing_lines(const std::string& log_text);

// The visible controls under `control`, itself first.
void visible_controls(kolta::fw::Control& control, std::vector<kolta::fw::Control*>& found);

// The visible control of the top screen that reads the layout node `path`.
kolta::fw::Control* control_at(TestApp& app, const std::string& path);

// The layout paths of the shown controls of the top screen that their layout never
// placed: at (0, 0) with the default size, though they read a layout node.
std::vector<std::string> unplaced_controls(TestApp& app);

// The buttons of the top screen whose words run out of their pictures, each as a line that
// names the button's layout path and both boxes.
std::vector<std::string> overflowing_captions(TestApp& app);

// What is wrong with the top screen as it shows: each shown control its layout never
// placed, each button whose words run out of its picture, then each line the log wrote from log_at on that names something missing;
// log_at moves to the log's end.
std::vector<std::string> screen_faults(TestApp& app, const std::filesystem::path& log, std::uintmax_t& log_at);

// Whether a shown control of the top screen still fades in or out.
bool top_still_fades(TestApp& app);

}  // namespace verdane_game_fakes
