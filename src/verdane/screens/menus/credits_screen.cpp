#include "verdane/screens/menus/credits_screen.h"

#include <utility>

#include "framework/fonts/drawn_text_checks.h"
#include "framework/fonts/font.h"
#include "framework/images/graphics.h"
#include "kolta/crt_rand.h"
#include "kolta/fw/gui/screens/group_loading.h"
#include "kolta/fw/gui/screens/screen_control.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/text/text_spot.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "kolta/screens/screen_system.h"
#include "kolta/string_helpers.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "verdane/game/app/vd_resource_manager.h"
#include "verdane/screens/base/screen_host.h"
#include "verdane/widgets/animation3d_spot.h"

namespace kolta::verdane {

namespace {

constexpr int kMaxKey = 10000;
constexpr int kRowHeight = 90, kFirstRow = 50, kRightStart = -100, kLeftStart = 900, kTextGap = 100;
constexpr const char* kGroup = "credits";

std::string creature_name() {
    std::string list = "snail";
    if (fw::property_manager(fw::lang_property_manager_id))
        list = fw::FwPropertyHolder("root/loading", fw::lang_property_manager_id).value("bugs", list);
    const auto names = split_semicolon_list(list);
    if (names.empty()) return "snail";
    return names[static_cast<std::size_t>(crt_rand()) % names.size()];
}

float creature_play_time(const std::string& name) {
    if (!fw::property_manager("bugs")) return 1.0f;
    return fw::FwPropertyHolder("root/bugs/" + name + "/anims/move", "bugs").float_value("play_time", 1.0f);
}

}  // namespace

std::vector<std::wstring> credit_lines() {
    std::vector<std::wstring> lines;
    fw::Skin* skin = fw::skin();
    if (!skin) return lines;
    for (int i = 0; i <= kMaxKey; ++i) {
        const std::string key = "root/credits/@t" + std::to_string(i);
        if (!skin->exists(key)) continue;
        std::wstring text = skin->get_text(key);
        if (text == L"%end%") break;
        lines.push_back(std::move(text));
    }
    return lines;
}

CreditsScreen::CreditsScreen(std::shared_ptr<ScreenHost> host, Timer::Counter counter)
    : VDBasicScreen(host->screen_system(), std::string(), kCreditsScreenName), host_(std::move(host)),
      spawn_timer_(counter), back_hint_(std::make_shared<fw::TextSpot>()) {
    spawn_timer_.restart();
    control().set_dimensions({host_->width(), host_->height()});
    lines_ = credit_lines();
    // The first line starts on the first update.
    spawn_timer_.restart(Timer::frequency() * 100);
    if (auto resources = host_->resources()) font_ = resources->font("default");
    back_hint_->set_font(font_);
    back_hint_->set_color(Fw::Color(255, 255, 255));
    back_hint_->set_text(fw::skin_text("root/credits/@back"));
    const int width = font_ ? font_->StringWidth(back_hint_->get_text()) : 0;
    const int height = font_ ? font_->GetHeight() : 0;
    const int bottom = host_->height() - kBackHintMargin;
    back_hint_->set_rect((host_->width() - width) / 2, bottom - height, (host_->width() + width) / 2, bottom);
}

CreditsScreen::~CreditsScreen() = default;

void CreditsScreen::start_chunk(const std::wstring& line) {
    auto chunk = std::make_shared<Chunk>();
    const std::size_t row = chunks_.size();
    chunk->moves_right = row % 2 == 1;
    chunk->y = static_cast<float>(row * kRowHeight + kFirstRow);
    const std::string name = creature_name();
    auto resources = host_->resources();
    auto walk = resources ? resources->animation(kGroup, "data/bugs/" + name + "/move_right.a3d") : nullptr;
    // A missing walk leaves no creature: the line moves alone.
    if (walk) {
        chunk->creature = std::make_shared<Animation3dSpot>();
        chunk->creature->set_animation(walk);
        chunk->creature->set_duration(creature_play_time(name));
        chunk->creature->set_loop(true);
        chunk->creature->set_mirrored(!chunk->moves_right);
        chunk->creature->play();
    }
    chunk->text = std::make_shared<fw::TextSpot>();
    chunk->text->set_font(font_);
    chunk->text->set_color(Fw::Color(255, 255, 255));
    chunk->text->set_text(line);
    chunk->text_width = font_ ? font_->StringWidth(line) : 0;
    chunk->text_height = font_ ? font_->GetHeight() : 0;
    chunk->x = static_cast<float>(chunk->moves_right ? kRightStart : kLeftStart);
    update_chunk(*chunk, 0.0f);
    chunks_.push_back(std::move(chunk));
}

void CreditsScreen::update_chunk(Chunk& chunk, float seconds) const {
    const int width = host_->width();
    int text_x = 0;
    if (chunk.moves_right) {
        chunk.x += kSpeed * seconds;
        text_x = static_cast<int>(chunk.x) - chunk.text_width - kTextGap;
        if (text_x > width + chunk.text_width) chunk.finished = true;
    } else {
        chunk.x -= kSpeed * seconds;
        text_x = static_cast<int>(chunk.x) + kTextGap;
        if (text_x < -chunk.text_width) chunk.finished = true;
    }
    const int text_y = static_cast<int>(chunk.y);
    chunk.text->set_rect(text_x, text_y, text_x + width, text_y + chunk.text_height);
    if (chunk.creature) {
        chunk.creature->update(seconds);
        chunk.creature->set_position(PointF{chunk.x, chunk.y});
    }
}

void CreditsScreen::update_chunks(float seconds) {
    for (auto& chunk : chunks_) update_chunk(*chunk, seconds);
}

void CreditsScreen::on_calculate() {
    const auto all_finished = [this] {
        for (const auto& chunk : chunks_)
            if (!chunk->finished) return false;
        return true;
    };
    if (next_line_ < lines_.size() && spawn_timer_.elapsed_ms() > kSpawnMs) {
        if (chunks_.size() < kMaxChunks) {
            spawn_timer_.restart();
            start_chunk(lines_[next_line_]);
            ++next_line_;
        } else if (all_finished()) {
            chunks_.clear();
        }
    }
    if (next_line_ >= lines_.size() && all_finished()) {
        next_line_ = 0;
        chunks_.clear();
    }
    control().mark_dirty();
    update_chunks(fw::app_frame_seconds());
    VDBasicScreen::on_calculate();
}

void CreditsScreen::on_escape() {
    screens::ScreenSystem* system = host_->screen_system();
    if (!system) return;
    system->pop();
    if (on_back_) std::exchange(on_back_, nullptr)();
}

void CreditsScreen::on_unfocus() {
    VDBasicScreen::on_unfocus();
    if (fw::GroupLoading* loading = fw::group_loading()) loading->unload_group(kGroup);
}

void CreditsScreen::draw(Fw::Graphics* g) {
    const Fw::Color kept = g->GetColor();
    g->SetColor(Fw::Color(0, 0, 0, 255));
    g->FillRect(0, 0, host_->width(), host_->height());
    g->SetColor(kept);
    for (const auto& chunk : chunks_) {
        {
            // A line is carried in and out across the window's edges: its own rectangle,
            // which travels with it, is its box.
            const fw::SpotRect& rect = chunk->text->get_rect();
            const Fw::DrawnTextPlace travelling(
                std::string(),
                Fw::target_rect(*g, Fw::Rect{rect.left, rect.top, rect.right - rect.left,
                                             rect.bottom - rect.top + chunk->text->get_ink_overhang()}),
                g->GetDestImage());
            chunk->text->draw(g);
        }
        if (chunk->creature) chunk->creature->draw(g);
    }
    back_hint_->draw(g);
}

}  // namespace kolta::verdane
