#include "scripting/lw_engine/lua_script_wrappers.h"

#include <luabind/detail/object_rep.hpp>
#include <luabind/make_function.hpp>

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/logic/base_game_session.h"
#include "fw_game/lw_engine/actions/skipable_blocks_manager.h"
#include "fw_game/lw_engine/game/custom_actions.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "kolta/config/config_keys.h"
#include "kolta/fw/gui/controls/control.h"
#include "kolta/fw/web_statistics.h"
#include "kolta/io/stream.h"
#include "kolta/log_channels.h"
#include "kolta/profiler.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "scripting/lua_control_wrapper.h"
#include "scripting/lua_io_stream.h"
#include "scripting/lua_properties.h"
#include "scripting/luabind_support.h"
#include "scripting/lw_engine/lua_graphics.h"

namespace kolta::fw_game::lw_engine {
namespace {

UseInventoryItemReader& use_inventory_item_reader() {
    static UseInventoryItemReader reader;
    return reader;
}

ScriptStatisticsSink& statistics_sink() {
    static ScriptStatisticsSink sink;
    return sink;
}

logic::ActionDispatcher* scene_dispatcher_of(BrevinorScene* scene) {
    return scene && scene->game() && scene->game()->session() ? &scene->action_dispatcher() : nullptr;
}

logic::ActionDispatcher* game_dispatcher_of(logic::BaseGame* game) {
    return game && game->session() ? &game->action_dispatcher() : nullptr;
}

template <class T>
void drop_removed(std::vector<std::shared_ptr<T>>& renderables) {
    renderables.erase(std::remove_if(renderables.begin(), renderables.end(), [](const auto& r) { return r->removed(); }),
                      renderables.end());
}

bool as_flag(const luabind::object& value) {
    return luabind::type(value) != LUA_TBOOLEAN || luabind::object_cast<bool>(value);
}

}  // namespace

void set_use_inventory_item_reader(UseInventoryItemReader reader) { use_inventory_item_reader() = std::move(reader); }
void set_script_statistics_sink(ScriptStatisticsSink sink) { statistics_sink() = std::move(sink); }

// Base.

template <class... Args>
luabind::object LuaScriptWrapperBase::call_lua(const char* name, const Args&... args) const {
    const auto& self = luabind::detail::wrap_access::ref(*this);
    lua_State* state = self.state();
    if (!state) throw std::runtime_error("Attempt to call nonexistent function");
    self.get(state);
    if (!luabind::detail::get_instance(state, -1)) {
        lua_pop(state, 1);
        throw std::runtime_error("Attempt to call nonexistent function");
    }
    luabind::detail::do_call_member_selection(state, name);
    if (lua_isnil(state, -1)) {
        lua_pop(state, 1);
        throw std::runtime_error("Attempt to call nonexistent function");
    }
    luabind::object function(luabind::from_stack(state, -1));
    lua_pop(state, 1);
    self.get(state);
    luabind::object instance(luabind::from_stack(state, -1));
    lua_pop(state, 1);
    auto result = scripting::call_script(function, instance, args...);
    result.throw_if_failed();
    return result.value;
}

template <class... Args>
void LuaScriptWrapperBase::call_quietly(const char* name, const Args&... args) const {
    try {
        call_lua(name, args...);
    } catch (...) {
    }
}

// The self reference releases the adopted instance from the registry.
LuaScriptWrapperBase::~LuaScriptWrapperBase() = default;

void LuaScriptWrapperBase::adopt() {
    auto& self = luabind::detail::wrap_access::ref(*this);
    lua_State* state = self.state();
    if (!state) return;
    self.get(state);
    self.m_strong_ref = luabind::handle(state, -1);
    lua_pop(state, 1);
}

void LuaScriptWrapperBase::release() { luabind::detail::wrap_access::ref(*this).m_strong_ref = luabind::handle(); }

bool LuaScriptWrapperBase::have_lua_function_implementation(const char* name) const {
    ProfileBlock block("LuaSceneScriptWrapper::have_lua_function_implementation");
    const auto& self = luabind::detail::wrap_access::ref(*this);
    lua_State* state = self.state();
    if (!state) return true;
    self.get(state);
    auto* instance = luabind::detail::get_instance(state, -1);
    lua_pop(state, 1);
    if (!instance) return true;
    instance->crep()->get_table(state);
    lua_getfield(state, -1, name);
    const bool native = luabind::detail::is_luabind_function(state, -1);
    lua_pop(state, 2);
    return !native;
}

void LuaScriptWrapperBase::on_create() {
    ProfileBlock block("LuaScriptWrapperBase::on_create");
    call_quietly("on_create");
}
void LuaScriptWrapperBase::on_attach() {
    ProfileBlock block("LuaScriptWrapperBase::on_attach");
    call_quietly("on_attach");
}
void LuaScriptWrapperBase::on_detach() {
    ProfileBlock block("LuaScriptWrapperBase::on_detach");
    call_quietly("on_detach");
}
void LuaScriptWrapperBase::on_update(float dt) {
    ProfileBlock block("LuaScriptWrapperBase::on_update");
    if (update_failed_) return;
    try {
        call_lua("on_update", dt);
    } catch (...) {
        update_failed_ = true;
    }
}
void LuaScriptWrapperBase::on_mouse_move() {
    ProfileBlock block("LuaScriptWrapperBase::on_mouse_move");
    call_quietly("on_mouse_move");
}
void LuaScriptWrapperBase::on_lb_down() {
    ProfileBlock block("LuaScriptWrapperBase::on_lb_down");
    call_quietly("on_lb_down");
}
void LuaScriptWrapperBase::on_lb_up() {
    ProfileBlock block("LuaScriptWrapperBase::on_lb_up");
    call_quietly("on_lb_up");
}
void LuaScriptWrapperBase::on_debug_draw(LuaGraphicsWrapper* g) {
    if (debug_draw_failed_) return;
    try {
        call_lua("on_debug_draw", g);
    } catch (...) {
        debug_draw_failed_ = true;
    }
}

void LuaScriptWrapperBase::save_lua_state(io::OStream& stream) {
    const auto& self = luabind::detail::wrap_access::ref(*this);
    ScriptStreamScope scope(stream, self.state());
    call_lua(have_lua_function_implementation("save") ? "save" : "serialize", scope.wrapper());
    scope.wrapper()->throw_if_failed();
}

void LuaScriptWrapperBase::load_lua_state(io::IStream& stream) {
    const auto& self = luabind::detail::wrap_access::ref(*this);
    ScriptStreamScope scope(stream, self.state());
    call_lua(have_lua_function_implementation("load") ? "load" : "serialize", scope.wrapper());
    scope.wrapper()->throw_if_failed();
}

void LuaScriptWrapperBase::save(io::OStream& stream) { save_lua_state(stream); }
void LuaScriptWrapperBase::load(io::IStream& stream) { load_lua_state(stream); }

// Scene script.

LuaSceneScriptWrapper::LuaSceneScriptWrapper() = default;

LuaSceneScriptWrapper::~LuaSceneScriptWrapper() {
    subscriptions_.reset();
    properties_cache_.clear();
}

std::string LuaSceneScriptWrapper::param(int index) const { return owner_ ? owner_->script_param(index) : ""; }

BrevinorScene* LuaSceneScriptWrapper::scene() const { return owner_ ? owner_->script_scene() : nullptr; }

std::shared_ptr<LuaSceneWrapper> LuaSceneScriptWrapper::scene_face() const {
    BrevinorScene* current = scene();
    return lua_scene_wrapper(current);
}

void LuaSceneScriptWrapper::on_attach() {
    for (const auto& renderable : renderables_) renderable->attach();
    if (listening_) {
        if (logic::ActionDispatcher* dispatcher = scene_dispatcher_of(scene())) {
            subscriptions_ = std::make_shared<logic::ActionSubscriptions>(*dispatcher);
            auto handler = [this](const logic::BaseAction& action) { handle_message(action); };
            subscriptions_->subscribe(game_button_open_action(), handler);
            subscriptions_->subscribe(logic::ActionType("use_inventory_item"), handler);
        }
    }
    LuaScriptWrapperBase::on_attach();
}

void LuaSceneScriptWrapper::handle_message(const logic::BaseAction& action) {
    if (action.type == game_button_open_action()) {
        pending_button_ = static_cast<const NameAction&>(action).name;
        return;
    }
    std::string item, object;
    const auto& reader = use_inventory_item_reader();
    if (reader && reader(action, item, object)) on_use_inventory_item(item, object);
}

void LuaSceneScriptWrapper::on_detach() {
    LuaScriptWrapperBase::on_detach();
    pending_button_.clear();
    for (const auto& renderable : renderables_) renderable->detach();
    subscriptions_.reset();
    properties_cache_.clear();
}

void LuaSceneScriptWrapper::advance_owned(float dt) {
    advance_controllers(renderable_controllers_, dt);
    advance_controllers(object_controllers_, dt);
    drop_removed(renderables_);
}

void LuaSceneScriptWrapper::on_update(float dt) {
    LuaScriptWrapperBase::on_update(dt);
    advance_owned(dt);
    if (!pending_button_.empty()) {
        const std::string button = std::move(pending_button_);
        pending_button_.clear();
        on_button(button);
    }
}

void LuaSceneScriptWrapper::on_button(const std::string& name) { call_quietly("on_button", name); }

void LuaSceneScriptWrapper::on_use_inventory_item(const std::string& item, const std::string& object) {
    call_quietly("on_use_inventory_item", item, object);
}

void LuaSceneScriptWrapper::stop_listening() {
    listening_ = false;
    subscriptions_.reset();
}

void LuaSceneScriptWrapper::save(io::OStream& stream) {
    stream << uint32_t(0);
    save_lua_state(stream);
    io::write_byte(stream, listening_);
}

void LuaSceneScriptWrapper::load(io::IStream& stream) {
    uint32_t version = 0;
    stream >> version;
    load_lua_state(stream);
    io::read_byte(stream, listening_);
}

std::shared_ptr<LuaProperties> LuaSceneScriptWrapper::properties(const std::string& sub) {
    auto cached = properties_cache_.find(sub);
    if (cached != properties_cache_.end()) return cached->second;
    BrevinorScene* current = scene();
    auto* registry = fw::PropertyManagerSelecter::instance();
    if (!current || !registry || !registry->manager(current->name())) {
        kolta::channels::warning().stream() << "Script \"" << name_ << "\": no scene properties for \"" << sub << "\"\n";
        return nullptr;
    }
    std::string path = "root/scenes/" + current->name() + "/lua_scripts/" + name_;
    if (!sub.empty()) path += "/" + sub;
    auto made = std::make_shared<LuaProperties>(path, current->name());
    properties_cache_[sub] = made;
    return made;
}

void LuaSceneScriptWrapper::remove() {
    if (owner_) owner_->remove_script();
}

std::shared_ptr<LuaRenderableWrapperBase> LuaSceneScriptWrapper::keep(
    std::shared_ptr<LuaRenderableWrapperBase> renderable) {
    renderables_.push_back(renderable);
    renderable->attach();
    return renderable;
}

std::shared_ptr<LuaRenderableWrapperBase> LuaSceneScriptWrapper::add_renderable(const std::string& resource) {
    return keep(std::make_shared<LuaRenderableWrapper>(static_cast<logic::BaseScene*>(scene()), resource));
}

std::shared_ptr<LuaRenderableWrapperBase> LuaSceneScriptWrapper::add_game_renderable(const std::string& resource) {
    BrevinorScene* current = scene();
    return keep(std::make_shared<LuaRenderableWrapper>(current ? current->game() : nullptr, resource));
}

std::shared_ptr<LuaRenderableWrapperBase> LuaSceneScriptWrapper::add_text_renderable() {
    BrevinorScene* current = scene();
    return keep(std::make_shared<LuaTextRenderableWrapper>(current ? current->game() : nullptr));
}

std::shared_ptr<LuaObjectController<LuaRenderableWrapperBase>> LuaSceneScriptWrapper::create_controller(
    const std::shared_ptr<LuaRenderableWrapperBase>& renderable) {
    if (std::find(renderables_.begin(), renderables_.end(), renderable) == renderables_.end()) return nullptr;
    auto made = std::make_shared<LuaObjectController<LuaRenderableWrapperBase>>(renderable);
    renderable_controllers_.push_back(made);
    return made;
}

std::shared_ptr<LuaObjectController<RenderableSceneObject>> LuaSceneScriptWrapper::create_controller(
    const LuaObjectHandle& object) {
    BrevinorScene* current = scene();
    auto target = object.lock();
    if (!current || !target) return nullptr;
    auto found = find_renderable_scene_object(*current, target->name());
    if (!found) return nullptr;
    auto made = std::make_shared<LuaObjectController<RenderableSceneObject>>(found);
    object_controllers_.push_back(made);
    return made;
}

// Mini game.

LuaSceneMiniGameWrapper::LuaSceneMiniGameWrapper() = default;
LuaSceneMiniGameWrapper::~LuaSceneMiniGameWrapper() { game_subscriptions_.reset(); }

bool LuaSceneMiniGameWrapper::on_update_complete(float dt) {
    try {
        return as_flag(call_lua("on_update_complete", dt));
    } catch (...) {
        return true;
    }
}

void LuaSceneMiniGameWrapper::on_complete() { call_quietly("on_complete"); }

bool LuaSceneMiniGameWrapper::can_complete() const {
    try {
        return as_flag(call_lua("can_complete"));
    } catch (...) {
        return true;
    }
}

void LuaSceneMiniGameWrapper::send(NamedProperties action) { dispatch_script_action(scene(), std::move(action)); }

void LuaSceneMiniGameWrapper::report(const std::string& action) const {
    const std::string event = "minigame:" + name() + "&action=" + action;
    if (const auto& sink = statistics_sink()) {
        sink(event);
        return;
    }
    kolta::fw::WebStatistics::instance().post(event);
}

void LuaSceneMiniGameWrapper::try_start() {
    if (!can_complete() || completed_ || started_) return;
    const float seconds = default_skipable_block_time();
    NamedProperties enter("enter_skipable_block");
    enter.parameters = {{"name", name()}, {"time", action_number(seconds)}};
    send(std::move(enter));
    std::string lower = name();
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (scene()) {
        NamedProperties info("set_game_info");
        info.parameters = {{"text_key", "root/game_info/@" + lower}};
        send(std::move(info));
    }
    started_ = true;
    report("start");
}

void LuaSceneMiniGameWrapper::leave_mini_game() {
    if (!started_) return;
    NamedProperties leave("leave_skipable_block");
    leave.parameters = {{"name", name()}};
    send(std::move(leave));
    if (scene()) {
        NamedProperties info("set_game_info");
        info.parameters = {{"text_key", ""}};
        send(std::move(info));
    }
    started_ = false;
    report("leave");
}

void LuaSceneMiniGameWrapper::finish_mini_game(bool by_script) {
    if (completed_) return;
    completed_ = true;
    if (by_script && started_) {
        skipping_ = true;
        NamedProperties skip("skip_block");
        skip.parameters = {{"name", name()}, {"forced", "true"}, {"action_delay", action_number(-1)}};
        send(std::move(skip));
        started_ = false;
        skipping_ = false;
    }
    if (scene()) {
        NamedProperties info("set_game_info");
        info.parameters = {{"text_key", ""}};
        send(std::move(info));
    }
    on_complete();
    stop_listening();
    game_subscriptions_.reset();
    completing_ = have_lua_function_implementation("on_update_complete");
    if (!completing_) remove();
}

bool LuaSceneMiniGameWrapper::complete() {
    if (completed_ || !can_complete()) return false;
    finish_mini_game(true);
    report("complete");
    return true;
}

void LuaSceneMiniGameWrapper::check_enter_skip() {
    send(NamedProperties("check_minigame_enter_skip"));
}

void LuaSceneMiniGameWrapper::handle_game_message(const logic::BaseAction& action) {
    if (action.type == skipable_block_skipped_action()) {
        if (!skipping_ && static_cast<const NameAction&>(action).name == name()) skip_requested_ = true;
        return;
    }
    if (action.type == custom_action_action() &&
        static_cast<const CustomAction&>(action).block.name == "check_minigame_enter_skip")
        try_start();
}

void LuaSceneMiniGameWrapper::on_attach() {
    if (!completed_) {
        if (logic::ActionDispatcher* dispatcher = scene_dispatcher_of(scene())) {
            game_subscriptions_ = std::make_shared<logic::ActionSubscriptions>(*dispatcher);
            auto handler = [this](const logic::BaseAction& action) { handle_game_message(action); };
            game_subscriptions_->subscribe(skipable_block_skipped_action(), handler);
            game_subscriptions_->subscribe(custom_action_action(), handler);
        }
    }
    start_check_pending_ = true;
    LuaSceneScriptWrapper::on_attach();
}

void LuaSceneMiniGameWrapper::on_update(float dt) {
    if (start_check_pending_) {
        start_check_pending_ = false;
        try_start();
    }
    if (skip_requested_) {
        skip_requested_ = false;
        started_ = false;
        finish_mini_game(false);
        report("skip");
    } else if (completing_) {
        advance_owned(dt);
        if (on_update_complete(dt)) {
            completing_ = false;
            remove();
        }
    } else {
        LuaSceneScriptWrapper::on_update(dt);
    }
}

void LuaSceneMiniGameWrapper::on_detach() {
    if (!start_check_pending_) leave_mini_game();
    LuaSceneScriptWrapper::on_detach();
    game_subscriptions_.reset();
}

void LuaSceneMiniGameWrapper::save(io::OStream& stream) {
    stream << uint32_t(0);
    LuaSceneScriptWrapper::save(stream);
    io::write_byte(stream, completed_);
    io::write_byte(stream, started_);
    io::write_byte(stream, completing_);
}

void LuaSceneMiniGameWrapper::load(io::IStream& stream) {
    uint32_t version = 0;
    stream >> version;
    LuaSceneScriptWrapper::load(stream);
    io::read_byte(stream, completed_);
    io::read_byte(stream, started_);
    io::read_byte(stream, completing_);
}

// Game script.

LuaGameScriptWrapper::LuaGameScriptWrapper() = default;

LuaGameScriptWrapper::~LuaGameScriptWrapper() {
    custom_subscriptions_.reset();
    subscriptions_.reset();
}

std::shared_ptr<LuaGameWrapper> LuaGameScriptWrapper::game_face() const { return lua_game_wrapper(game_); }

void LuaGameScriptWrapper::on_attach() {
    for (const auto& renderable : renderables_) renderable->attach();
    if (logic::ActionDispatcher* dispatcher = game_dispatcher_of(game_))
        subscriptions_ = std::make_shared<logic::ActionSubscriptions>(*dispatcher);
    LuaScriptWrapperBase::on_attach();
}

void LuaGameScriptWrapper::on_detach() {
    LuaScriptWrapperBase::on_detach();
    for (const auto& renderable : renderables_) renderable->detach();
    subscriptions_.reset();
    custom_subscriptions_.reset();
    custom_event_names_.clear();
}

void LuaGameScriptWrapper::on_update(float dt) {
    LuaScriptWrapperBase::on_update(dt);
    advance_controllers(controllers_, dt);
    drop_removed(renderables_);
}

void LuaGameScriptWrapper::on_event(const std::string& name) { call_lua("on_event", name); }

void LuaGameScriptWrapper::on_custom_event(const LuaNamedProperties* values) { call_lua("on_custom_event", values); }

void LuaGameScriptWrapper::handle_message(const logic::BaseAction& action) {
    if (action.type == custom_action_action()) {
        const auto& block = static_cast<const CustomAction&>(action).block;
        if (!custom_event_names_.count(block.name)) return;
        LuaNamedProperties values(block);
        on_custom_event(&values);
        return;
    }
    on_event(action.type.str());
}

void LuaGameScriptWrapper::listen_event(const std::string& type) {
    if (!subscriptions_) {
        kolta::channels::warning().stream() << "A game script listens for \"" << type << "\" outside its attachment\n";
        return;
    }
    subscriptions_->subscribe(logic::ActionType(type), [this](const logic::BaseAction& a) { handle_message(a); });
}

void LuaGameScriptWrapper::listen_custom_event(const std::string& name) {
    if (!custom_subscriptions_) {
        logic::ActionDispatcher* dispatcher = game_dispatcher_of(game_);
        if (!dispatcher) {
            kolta::channels::warning().stream() << "A game script without a game listens for \"" << name << "\"\n";
            return;
        }
        custom_subscriptions_ = std::make_shared<logic::ActionSubscriptions>(*dispatcher);
        custom_subscriptions_->subscribe(custom_action_action(),
                                         [this](const logic::BaseAction& a) { handle_message(a); });
    }
    custom_event_names_.insert(name);
}

void LuaGameScriptWrapper::save(io::OStream& stream) {
    stream << uint32_t(0);
    io::write_byte(stream, removed_);
    save_lua_state(stream);
}

void LuaGameScriptWrapper::load(io::IStream& stream) {
    uint32_t version = 0;
    stream >> version;
    io::read_byte(stream, removed_);
    load_lua_state(stream);
}

std::shared_ptr<LuaRenderableWrapperBase> LuaGameScriptWrapper::keep(
    std::shared_ptr<LuaRenderableWrapperBase> renderable) {
    renderables_.push_back(renderable);
    renderable->attach();
    return renderable;
}

std::shared_ptr<LuaRenderableWrapperBase> LuaGameScriptWrapper::add_renderable(const std::string& resource) {
    return keep(std::make_shared<LuaRenderableWrapper>(game_, resource));
}

std::shared_ptr<LuaRenderableWrapperBase> LuaGameScriptWrapper::add_control_renderable(
    const LuaControlWrapper& control) {
    fw::Control* target = control.control();
    if (!target) return nullptr;
    auto image = control_snapshot(target);
    auto made = std::make_shared<LuaImageRenderableWrapper>(image, game_dispatcher_of(game_));
    const auto at = target->get_position();
    made->set_position({float(at.x), float(at.y)});
    return keep(made);
}

std::shared_ptr<LuaRenderableWrapperBase> LuaGameScriptWrapper::add_text_renderable() {
    return keep(std::make_shared<LuaTextRenderableWrapper>(game_));
}

std::shared_ptr<LuaObjectController<LuaRenderableWrapperBase>> LuaGameScriptWrapper::create_controller(
    const std::shared_ptr<LuaRenderableWrapperBase>& renderable) {
    if (std::find(renderables_.begin(), renderables_.end(), renderable) == renderables_.end()) return nullptr;
    auto made = std::make_shared<LuaObjectController<LuaRenderableWrapperBase>>(renderable);
    controllers_.push_back(made);
    return made;
}

}  // namespace kolta::fw_game::lw_engine
