#pragma once
// The scene engine's free helpers that every engine class uses: the wide-screen test,
// text-cursor names, the hint item name, engine sounds, level files registered as
// property managers, and design-mode messages. The helpers that walk a scene are in
// scene_access.h.
#include <cstdint>
#include <functional>
#include <string>

#include "kolta/math/point2.h"

namespace kolta::fw_game::lw_engine {

// The application's width and height, each divided by their greatest common divisor,
// are not 4 and 3. False without an application.
bool is_wide_screen();
// The application's game width; 0 without an application.
int application_width();
int application_height();

const std::string& user_defined_name();
const std::string& container_fader_name();

const std::string& hint_item_name();
void set_hint_item_name(const std::string& name);

// "text(" style "," text id [ "," pointer ] ")": true with the trimmed pieces; false with
// every output untouched when a bracket or the second piece is missing.
bool parse_text_cursor(const std::string& cursor_name, std::string& style, std::string& text_id,
                       std::string& pointer);

// The common sound "data/sounds/" + name, once; the playing handle or 0.
int32_t play_sound(const std::string& name);
// A random one of the numbered variants name_1, name_2, ... (the name itself without
// any); the handle or 0.
int32_t play_sound_variant(const std::string& name);

// Registers the XML file under the id unless the registry is missing or already holds
// the id: the first registration of an id wins.
void register_scene_property_manager(const std::string& id, const std::string& file_name);
void unregister_scene_property_manager(const std::string& id);

// "debug/@design_mode".
bool is_design_mode();

// A design-mode question or warning: a system message box (the log when headless).
// Tests install a hook that receives the caption and the UTF-8 text instead.
using MessageBoxHook = std::function<void(const std::string& caption, const std::string& text)>;
void show_design_message(const std::string& caption, const std::string& text);
void set_design_message_hook(MessageBoxHook hook);
// The same service for an information box (testers' cheat messages); the hook receives it too.
void show_information_message(const std::string& caption, const std::string& text);
// A design-mode yes/no question, logged: a system question box (the answer is no where no
// display opens), or a hook (tests, design tools) that gets the UTF-8 texts.
using QuestionHook = std::function<bool(const std::string& caption, const std::string& text)>;
bool ask_design_question(const std::string& caption, const std::string& text);
void set_design_question_hook(QuestionHook hook);

}  // namespace kolta::fw_game::lw_engine
