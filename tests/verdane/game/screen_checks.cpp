#include "verdane/game/screen_checks.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <sstream>

#include "framework/widgets/widget.h"
#include "kolta/fw/gui/controls/control.h"
#include "kolta/fw/gui/controls/control_impl.h"
#include "framework/sound/sound_checks.h"
#include "kolta/fw/gui/text/drawn_text_checks.h"
#include "kolta/fw/gui/screens/basic_screen.h"
#include "kolta/fw/dialogs/button_with_spots.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "verdane/game/fakes.h"
#include "verdane/widgets/a3d_button_spot.h"
#include "verdane/widgets/text_button_spot.h"

namespace verdane_game_fakes {

const std::vector<std::string>& missing_marks() {
    static const std::vector<std::string> marks = [] {
        std::vector<std::string> all = {
            "resource not found", "Layout node not found", "Skin text not found", "Caption font not found", "Failed to load", "can't load",
            " not found!", "Not found shop item", Fw::kSoundNotLoaded,
        };
        // What a player must never see in a drawn text.
        all.insert(all.end(), kolta::fw::kDrawnTextWarnings.begin(), kolta::fw::kDrawnTextWarnings.end());
        return all;
    }();
    return marks;
}

std::vector<std::string> missing_lines(const std::string& log_text) {
    std::vector<std::string> found;
    std::istringstream lines(log_text);
    for (std::string line; std::getline(lines, line);)
        for (const std::string& mark : missing_marks())
            if (line.find(mark) != std::string::npos) {
                found.push_back(line);
                break;
            }
    return found;
}

void visible_controls(kolta::fw::Control& control, std::vector<kolta::fw::Control*>& found) {
    if (!control.is_visible()) return;
    found.push_back(&control);
    for (Fw::Widget* widget : control.get_widget()->GetWidgets())
        if (kolta::fw::Control* child = kolta::fw::Control::from_widget(widget)) visible_controls(*child, found);
}

namespace {

std::vector<kolta::fw::Control*> screen_checks_shown_on_top(TestApp& app) {
    std::vector<kolta::fw::Control*> shown;
    if (auto* screen = dynamic_cast<kolta::fw::BasicScreen*>(app.screens()->top().get()))
        visible_controls(screen->control(), shown);
    return shown;
}

}  // namespace

kolta::fw::Control* control_at(TestApp& app, const std::string& path) {
    for (kolta::fw::Control* control : screen_checks_shown_on_top(app)) {
        if (control->get_path() == path) return control;
        for (const auto& [noted, manager] : control->noted_layouts())
            if (noted == path) return control;
    }
    return nullptr;
}

std::vector<std::string> unplaced_controls(TestApp& app) {
    std::vector<std::string> unplaced;
    for (kolta::fw::Control* control : screen_checks_shown_on_top(app)) {
        if (control->noted_layouts().empty()) continue;
        const auto at = control->get_absolute_position();
        const auto size = control->get_dimensions();
        if (at.x == 0 && at.y == 0 && size.width == 50 && size.height == 50)
            unplaced.push_back(control->noted_layouts().front().first);
    }
    return unplaced;
}

std::vector<std::string> overflowing_captions(TestApp& app) {
    using Button = kolta::fw_game::gui::ButtonWithSpots;
    std::vector<std::string> overflowing;
    for (kolta::fw::Control* control : screen_checks_shown_on_top(app)) {
        auto* button = dynamic_cast<Button*>(control);
        if (!button) continue;
        const Button::State state = button->get_state();
        // The pictures' extent is the plank the words must stay on.
        int left = INT32_MAX, top = INT32_MAX, right = INT32_MIN, bottom = INT32_MIN;
        std::vector<std::pair<kolta::math::Point2<int>, kolta::math::Dimensions2<int>>> words;
        for (std::size_t i = 0; i < button->spot_count(); ++i) {
            Button::BaseSpot* spot = button->spot(i).get();
            const auto at = spot->position(state);
            const auto size = spot->dimensions(state);
            if (size.width <= 0 || size.height <= 0) continue;
            if (dynamic_cast<kolta::fw_game::gui::TextButtonSpot*>(spot) ||
                dynamic_cast<kolta::verdane::VDTextButtonSpot*>(spot)) {
                words.emplace_back(at, size);
            } else if (dynamic_cast<kolta::fw_game::gui::ImageButtonSpot*>(spot) ||
                       dynamic_cast<kolta::verdane::VDA3DButtonSpot*>(spot)) {
                left = std::min(left, at.x);
                top = std::min(top, at.y);
                right = std::max(right, at.x + size.width);
                bottom = std::max(bottom, at.y + size.height);
            }
        }
        if (left > right) continue;
        for (const auto& [at, size] : words) {
            if (at.x >= left && at.x + size.width <= right && at.y >= top && at.y + size.height <= bottom) continue;
            // Words wholly beside the picture are its label (a check box's), not on it.
            if (at.x >= right || at.x + size.width <= left || at.y >= bottom || at.y + size.height <= top) continue;
            std::ostringstream line;
            line << "the words of " << (control->noted_layouts().empty() ? control->get_path() : control->noted_layouts().front().first)
                 << " (" << at.x << ", " << at.y << ") " << size.width << "x" << size.height
                 << " run out of its picture (" << left << ", " << top << ") " << right - left << "x" << bottom - top;
            overflowing.push_back(line.str());
        }
    }
    return overflowing;
}

bool top_still_fades(TestApp& app) {
    for (kolta::fw::Control* control : screen_checks_shown_on_top(app))
        if (control->has_running_visibility_effect()) return true;
    return false;
}

std::vector<std::string> screen_faults(TestApp& app, const std::filesystem::path& log, std::uintmax_t& log_at) {
    std::vector<std::string> faults;
    for (const std::string& path : unplaced_controls(app))
        faults.push_back("a control of " + path + " stands at (0, 0) with the default size");
    for (const std::string& line : overflowing_captions(app)) faults.push_back(line);
    for (const std::string& line : missing_lines(read_log_from(log, log_at))) faults.push_back(line);
    log_at = std::filesystem::file_size(log);
    return faults;
}

}  // namespace verdane_game_fakes
