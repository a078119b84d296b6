#include "fw_game/lw_engine/actions/actions_debugger.h"

#include "framework/fonts/font.h"
#include "framework/images/graphics.h"
#include "fw_game/lw_engine/game/brevinor_game.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game/scene_access.h"
#include "fw_game/lw_engine/game_objects/tasks_game_object.h"
#include "fw_game/lw_engine/objects/tasks/key_holder_scene_object.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/named_properties.h"
#include "kolta/config/config_keys.h"
#include "kolta/fw/gui/skins/sys_fonts.h"
#include "kolta/log_channels.h"
#include "platform/text.h"
#include "platform/tool_library.h"
#include "properties/property_manager.h"
#include "properties/property_manager_selecter.h"
#include "properties/property_wnd.h"

namespace kolta::fw_game::lw_engine {

namespace {

struct LinkSlot {
    bool decided = false;
    bool tried = false;
    std::unique_ptr<ActionsDebuggerLink> link;
    ActionsDebuggerInterface* given = nullptr;
};

LinkSlot& slot() {
    static LinkSlot held;
    return held;
}

const Fw::Color kHeading(200, 255, 200);
const Fw::Color kNothing(255, 200, 200);
const Fw::Color kEntry(255, 255, 255);

}  // namespace

void ActionsDebuggerCallback::show_property(const std::string& path, const std::string& property_manager_id) {
    fw::PropertyWnd& window = fw::property_wnd();
    if (!window.is_visible()) return;
    auto* registry = fw::PropertyManagerSelecter::instance();
    properties::PropertyManager* manager = registry ? registry->manager(property_manager_id) : nullptr;
    if (properties::Properties* set = manager ? manager->properties(path) : nullptr) window.select(set);
}

void* ActionsDebuggerCallback::main_window() { return nullptr; }

bool ActionsDebuggerCallback::save_window_pos() { return fw::settings::config_keys().app_save_window_pos.get(); }

const std::vector<std::string>& actions_debugger_record_keys() {
    static const std::vector<std::string> keys{"scene_name",
                                               "conditions",
                                               "marked_for_hint_conditions",
                                               "conditions_prop_base",
                                               "marked_for_hint_conditions_prop_base",
                                               "prop_base",
                                               "property_manager_id"};
    return keys;
}

ActionsDebuggerLink::ActionsDebuggerLink() : callback_(std::make_unique<ActionsDebuggerCallback>()) {}

ActionsDebuggerLink::~ActionsDebuggerLink() {
    if (debugger_) debugger_->set_callback(nullptr);
    debugger_ = nullptr;
    module_.reset();
}

bool ActionsDebuggerLink::load() {
    if (!tried_) {
        tried_ = true;
        slot().tried = true;
        auto module = std::make_unique<platform::ToolLibrary>("actions_debugger");
        using Entry = ActionsDebuggerInterface* (*)();
        const auto entry = reinterpret_cast<Entry>(module->entry("actions_debugger_interface"));
        if (entry) {
            module_ = std::move(module);
            load(entry());
        }
    }
    return debugger_ != nullptr;
}

bool ActionsDebuggerLink::load(ActionsDebuggerInterface* debugger) {
    tried_ = true;
    debugger_ = debugger;
    if (!debugger_) return false;
    debugger_->set_callback(callback_.get());
    for (const std::string& key : actions_debugger_record_keys()) debugger_->add_record_key(key);
    return true;
}

void ActionsDebuggerLink::show() {
    if (debugger_) debugger_->show();
}

void ActionsDebuggerLink::hide() {
    if (debugger_) debugger_->hide();
}

void ActionsDebuggerLink::notify_action(const NamedProperties& record) {
    if (debugger_) debugger_->on_action(record);
}

bool ActionsDebuggerLink::is_visible() const { return debugger_ && debugger_->is_visible(); }

ActionsDebuggerLink* actions_debugger_link() {
    LinkSlot& held = slot();
    if (held.decided) return held.link.get();
    held.decided = true;
    // A player's run never looks for the library.
    if (!is_design_mode()) return nullptr;
    held.link = std::make_unique<ActionsDebuggerLink>();
    const bool loaded = held.given ? held.link->load(held.given) : held.link->load();
    if (!loaded) held.link.reset();
    return held.link.get();
}

void release_actions_debugger_link() { slot().link.reset(); }

void reset_actions_debugger_link(ActionsDebuggerInterface* debugger) {
    LinkSlot& held = slot();
    held.link.reset();
    held.decided = false;
    held.tried = false;
    held.given = debugger;
}

bool actions_debugger_library_tried() { return slot().tried; }

void report_action_to_debugger(const NamedProperties& record) {
    if (ActionsDebuggerLink* link = actions_debugger_link()) {
        link->notify_action(record);
    } else if (is_design_mode()) {
        const std::string* base = record.find("prop_base");
        kolta::channels::information().stream() << "Actions debugger: " << record.name << " runs from "
                                                 << (base && !base->empty() ? *base : std::string("(a built action)"))
                                                 << '\n';
    }
}

bool toggle_actions_debugger() {
    ActionsDebuggerLink* link = actions_debugger_link();
    if (!link) return false;
    if (link->is_visible()) {
        link->hide();
    } else {
        link->show();
    }
    return true;
}

std::vector<DesignMarksLine> design_marks_lines(const BrevinorGame* game) {
    std::vector<DesignMarksLine> lines;
    if (!game) return lines;
    const bool global = !game->global_marks().empty();
    if (global) {
        lines.push_back({"Глобальные метки", kHeading});
        for (const std::string& mark : game->global_marks()) lines.push_back({mark, kEntry});
    }
    const std::shared_ptr<BrevinorScene> scene = current_scene_of(game);
    if (!scene) return lines;
    const std::shared_ptr<KeyHolderSceneObject> keeper = scene->key_holder();
    if (keeper && !keeper->marks().empty()) {
        lines.push_back({"Локальные метки", kHeading, true});
        for (const std::string& mark : keeper->marks()) lines.push_back({mark, kEntry});
    } else if (!global) {
        lines.push_back({"нет меток", kNothing});
    }
    if (const std::shared_ptr<TasksGameObject> tasks = find_tasks_object(game)) {
        if (!tasks->active_tasks().empty()) {
            lines.push_back({"Активные таски", kHeading, true});
            for (const std::string& task : tasks->active_tasks()) lines.push_back({task, kEntry});
        } else {
            lines.push_back({"нет активных тасков", kNothing});
        }
    }
    return lines;
}

void DesignMarksRenderable::draw(Fw::Graphics& graphics) {
    const std::vector<DesignMarksLine> lines = design_marks_lines(current_game());
    const std::shared_ptr<Fw::Font> font = fw::sys_fonts().get("Courier New", 12);
    if (lines.empty() || !font) return;
    const Fw::Color saved = graphics.GetColor();
    graphics.SaveState();
    graphics.SetClip(0, 0, application_width(), application_height());
    graphics.SetFont(font);
    int y = 0;
    for (const DesignMarksLine& line : lines) {
        if (line.gap) y += 5;
        graphics.SetColor(line.color);
        graphics.DrawString(platform::utf8_to_wide(line.text), 0, y + font->GetAscent());
        y += font->GetLineSpacing();
    }
    graphics.RestoreState();
    graphics.SetColor(saved);
}

}  // namespace kolta::fw_game::lw_engine
