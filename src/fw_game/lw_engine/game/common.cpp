#include "fw_game/lw_engine/game/common.h"

#include <mutex>
#include <numeric>
#include <vector>

#include "framework/fw_app_base.h"
#include "framework/sound/sound_checks.h"
#include "fw_game/lw_engine/actions/actions_selecter.h"
#include "fw_game/lw_engine/actions/lw_property_events_listener.h"
#include "fw_game/lw_engine/game/paths.h"
#include "kolta/config/config_keys.h"
#include "kolta/fw/a3d/sound_backend.h"
#include "kolta/fw_helpers/rand.h"
#include "kolta/log_channels.h"
#include "platform/question_box.h"
#include "platform/window_system.h"
#include "properties/property_manager_selecter.h"

namespace kolta::fw_game::lw_engine {

bool is_wide_screen() {
    Fw::FwAppBase* app = Fw::GetApp();
    if (!app) return false;
    const int width = app->GetWidth();
    const int height = app->GetHeight();
    const int divisor = std::gcd(width, height);
    if (divisor == 0) return false;
    return width / divisor != 4 || height / divisor != 3;
}

int application_width() {
    Fw::FwAppBase* app = Fw::GetApp();
    return app ? app->GetWidth() : 0;
}

int application_height() {
    Fw::FwAppBase* app = Fw::GetApp();
    return app ? app->GetHeight() : 0;
}

const std::string& user_defined_name() {
    static const std::string name = "user_defined";
    return name;
}

const std::string& container_fader_name() {
    static const std::string name = "container/fader";
    return name;
}

namespace {
std::string& hint_item_slot() {
    static std::string name;
    return name;
}

std::string trimmed(const std::string& text) {
    const char* blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}
}  // namespace

const std::string& hint_item_name() { return hint_item_slot(); }
void set_hint_item_name(const std::string& name) { hint_item_slot() = name; }

bool parse_text_cursor(const std::string& cursor_name, std::string& style, std::string& text_id,
                       std::string& pointer) {
    const size_t text = cursor_name.find("text");
    if (text == std::string::npos) return false;
    const size_t open = cursor_name.find('(', text);
    if (open == std::string::npos) return false;
    const size_t close = cursor_name.find(')', open);
    if (close == std::string::npos) return false;
    std::vector<std::string> pieces;
    const std::string inside = cursor_name.substr(open + 1, close - open - 1);
    size_t start = 0;
    for (;;) {
        const size_t comma = inside.find(',', start);
        pieces.push_back(inside.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (pieces.size() < 2) return false;
    style = trimmed(pieces[0]);
    text_id = trimmed(pieces[1]);
    if (pieces.size() > 2) pointer = trimmed(pieces[2]);
    return true;
}

namespace {
int32_t play_file(const std::string& path, bool looping) {
    auto& sounds = kolta::fw::a3d::sound_backend();
    const int32_t id = sounds.load_sound(path, true);
    if (id == -1) {
        Fw::warn_sound_not_loaded(path);
        return 0;
    }
    return sounds.play_loaded_sound(id, looping);
}
}  // namespace

int32_t play_sound(const std::string& name) { return play_file(sound_file(name), false); }

int32_t play_sound_variant(const std::string& name) {
    auto& sounds = kolta::fw::a3d::sound_backend();
    std::vector<int32_t> variants;
    for (int number = 1;; ++number) {
        const int32_t id = sounds.load_sound(sound_file(name) + "_" + std::to_string(number), false);
        if (id == -1) break;
        variants.push_back(id);
    }
    if (variants.empty()) return play_sound(name);
    return sounds.play_loaded_sound(variants[static_cast<size_t>(Fw::Rand()) % variants.size()], false);
}

void register_scene_property_manager(const std::string& id, const std::string& file_name) {
    auto* registry = kolta::fw::PropertyManagerSelecter::instance();
    if (!registry || registry->manager(id)) return;
    registry->register_property_manager(id, file_name);
    // The designer's edits of the engine's data reach the window's styles and the loaded
    // action records, and every action list of the data is in the designer's index.
    if (!is_design_mode()) return;
    if (properties::PropertyManager* manager = registry->manager(id))
        manager->add_listener(&LWPropertyEventsListener::instance());
    enum_manager_actions(id);
}

void unregister_scene_property_manager(const std::string& id) {
    if (auto* registry = kolta::fw::PropertyManagerSelecter::instance()) registry->unregister_property_manager(id);
}

bool is_design_mode() { return kolta::fw::settings::config_keys().debug_design_mode.get(); }

namespace {
std::mutex hook_lock;
MessageBoxHook& hook_slot() {
    static MessageBoxHook hook;
    return hook;
}
}  // namespace

namespace {

void show_message(const std::string& caption, const std::string& text, platform::MessageBoxIcon icon) {
    MessageBoxHook hook;
    {
        std::lock_guard guard(hook_lock);
        hook = hook_slot();
    }
    if (hook) {
        hook(caption, text);
        return;
    }
    Fw::FwAppBase* app = Fw::GetApp();
    platform::WindowSystem* windows = app ? app->GetWindowSystem() : nullptr;
    // Without a display nobody could close a box: the text goes to the log.
    if (!windows || windows->headless()) {
        auto& channel = icon == platform::MessageBoxIcon::Error ? kolta::channels::error() : kolta::channels::information();
        channel.stream() << caption << ": " << text << '\n';
        return;
    }
    windows->show_message_box(caption, text, icon);
}

}  // namespace

void show_design_message(const std::string& caption, const std::string& text) {
    show_message(caption, text, platform::MessageBoxIcon::Error);
}

void show_information_message(const std::string& caption, const std::string& text) {
    show_message(caption, text, platform::MessageBoxIcon::Information);
}

void set_design_message_hook(MessageBoxHook hook) {
    std::lock_guard guard(hook_lock);
    hook_slot() = std::move(hook);
}

namespace {
QuestionHook& question_slot() {
    static QuestionHook hook;
    return hook;
}
}  // namespace

bool ask_design_question(const std::string& caption, const std::string& text) {
    QuestionHook hook;
    {
        std::lock_guard guard(hook_lock);
        hook = question_slot();
    }
    // Without a hook the designer answers in a system box (no where no display opens).
    const bool yes = hook ? hook(caption, text) : platform::ask_question(caption, text);
    kolta::channels::information().stream() << caption << ": " << text << (yes ? " - yes\n" : " - no\n");
    return yes;
}

void set_design_question_hook(QuestionHook hook) {
    std::lock_guard guard(hook_lock);
    question_slot() = std::move(hook);
}

}  // namespace kolta::fw_game::lw_engine
