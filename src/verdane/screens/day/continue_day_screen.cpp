#include "verdane/screens/day/continue_day_screen.h"

#include <algorithm>

#include "kolta/fw/gui/screens/screen_control.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/text/text_spot_prop.h"
#include "kolta/fw/gui/text/text_spot.h"
#include "kolta/screens/screen_system.h"
#include "kolta/text_params.h"
#include "properties/property_manager_selecter.h"
#include "verdane/screens/base/screen_host.h"
#include "verdane/widgets/farm_text_controls.h"
#include "verdane/widgets/screen_background_control.h"
#include "verdane/widgets/string_button.h"

namespace kolta::verdane {

namespace {

constexpr const char* kLayout = "root/continue_day_screen";
constexpr const char* kCaption = "root/button/cancel_day/@label";

std::wstring caption() {
    return fw::skin_text_or_path(kCaption);
}

std::wstring summary_text(const std::string& key, const TextParams& params) {
    const std::string path = std::string("root/continue_day_screen/summary/@") + key;
    if (fw::Skin* texts = fw::skin()) return texts->get_text_replaced(path, params);
    std::wstring text = fw::skin_text_or_path(path);
    params.apply(text);
    return text;
}

std::wstring summary_text(const std::string& key, const std::wstring& placeholder, int value) {
    TextParams params;
    params.set(placeholder, std::to_wstring(value));
    return summary_text(key, params);
}

// The plants lost, told by what took them: a player who saw a plant vanish learns whether
// it wanted water or was eaten.
std::wstring plants_lost_text(const DaySummary& summary) {
    const int dried = std::clamp(summary.plants_dried, 0, summary.plants_lost);
    const int eaten = summary.plants_lost - dried;
    if (eaten == 0) return summary_text("plants_dried", L"%count%", dried);
    if (dried == 0) return summary_text("plants_eaten", L"%count%", eaten);
    TextParams params;
    params.set(L"%dried%", std::to_wstring(dried));
    params.set(L"%eaten%", std::to_wstring(eaten));
    return summary_text("plants_dried_and_eaten", params);
}

}  // namespace

std::vector<std::wstring> day_summary_lines(const DaySummary& summary) {
    std::vector<std::wstring> lines;
    lines.push_back(summary_text("title", L"%day%", summary.day));
    lines.push_back(summary_text("gathered", L"%count%", summary.gathered));
    if (summary.plants_lost > 0) lines.push_back(plants_lost_text(summary));
    // A thirsty tulip that fell back to a daisy is no plant lost, but the player should hear of it.
    if (summary.plants_dried_back > 0)
        lines.push_back(summary_text("plants_dried_back", L"%count%", summary.plants_dried_back));
    if (summary.money > 0) lines.push_back(summary_text("money_earned", L"%money%", summary.money));
    if (summary.money < 0) lines.push_back(summary_text("money_spent", L"%money%", -summary.money));
    lines.push_back(summary_text("experience", L"%exp%", summary.experience));
    return lines;
}

ContinueDayScreen::ContinueDayScreen(std::shared_ptr<ScreenHost> host, const DaySummary& summary)
    : VDBasicScreen(host->screen_system(), kLayout, kContinueDayScreenName), host_(std::move(host)),
      window_(std::make_unique<ScreenBackGroundControl>(control(), kLayout, host_->resources())),
      cancel_button_(std::make_unique<VDStringButton>(&control(), get_skin_path() + "/cancel",
                                                      fw::common_property_manager_id, caption(), false, -1, false,
                                                      host_->resources())),
      effect_(this, *host_, kEffectTime) {
    // One line under the other in the frame, from the layout's first line down.
    const std::vector<std::wstring> lines = day_summary_lines(summary);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string path = std::string(kLayout) + (i == 0 ? "/summary_title" : "/summary_line");
        auto text = std::make_unique<StaticTextSpotPropFarm>(*window_, path, "", host_->resources());
        text->text_spot().spot()->set_text(lines[i]);
        if (i > 0) {
            const math::Point2<int> first = text->get_position();
            text->set_position({first.x, first.y + static_cast<int>(i - 1) * text->get_dimensions().height});
        }
        summary_texts_.push_back(std::move(text));
    }
    cancel_button_->set_on_click([this] { request_cancel(); });
    // The host skips the farm when no game runs by then.
    ScreenHost* owner = host_.get();
    shutdown_callback_id_ = host_->add_shutdown_callback([owner] { owner->leave_farm(); });
    show_without_fade(true);
}

ContinueDayScreen::~ContinueDayScreen() { host_->remove_shutdown_callback(shutdown_callback_id_); }

void ContinueDayScreen::on_calculate() {
    VDBasicScreen::on_calculate();
    if (!cancel_requested_) return;
    // Once: the pops take effect at the next update, before this runs again.
    cancel_requested_ = false;
    host_->leave_farm();
    if (screens::ScreenSystem* system = host_->screen_system()) {
        system->pop();
        system->pop();
    }
}

}  // namespace kolta::verdane
