#include "fw_game/lw_engine/actions/skipable_blocks_manager.h"

#include <algorithm>
#include <cmath>

#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/lw_engine/actions/debug_flags.h"
#include "fw_game/lw_engine/game/brevinor_game.h"
#include "fw_game/lw_engine/game/custom_actions.h"
#include "fw_game/lw_engine/game/difficult_rules.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/game/paths.h"
#include "fw_game/lw_engine/game/saved_blocks.h"
#include "fw_game/lw_engine/game/usage_statistics.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_prop_holders.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/lua_script_faces.h"
#include "kolta/io/array_io.h"
#include "kolta/io/stream.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"

namespace kolta::fw_game::lw_engine {

namespace {

// The smallest saved block entry: an empty name, the record version, two floats and a byte.
constexpr uint64_t min_block_bytes = 4 + 4 + 4 + 4 + 1;

float finite_or_zero(float value) { return std::isfinite(value) ? value : 0.0f; }

}  // namespace

float default_skipable_block_time() {
    if (!has_property_manager(fw::common_property_manager_id)) return 120.0f;
    fw::FwPropertyHolder common("root/common/skipable_block", fw::common_property_manager_id);
    return common.float_value("time", 120.0f);
}

void SkipableBlocksManager::attach() {
    if (attached_) detach();
    attached_ = true;
    for (auto& [name, block] : blocks_) bind_actions(name, block);
}

void SkipableBlocksManager::detach() {
    for (auto& [name, block] : blocks_) {
        block.actions_holder.reset();
        block.actions.clear();
    }
    attached_ = false;
}

void SkipableBlocksManager::bind_actions(const std::string& name, SkipableBlock& block) {
    if (!attached_ || !owner_ || !has_property_manager(owner_->name())) return;
    const std::string path = scene_stored_actions_key(owner_->name()) + "/skipable_blocks/" + name;
    const std::string scene_name = owner_->name();
    block.actions_holder = std::make_shared<fw::FwPropertyHolder>(path, scene_name);
    ActionList* actions = &block.actions;
    block.actions_holder->value("actions", "",
                                properties::make_property_value_updater<std::string>(
                                    [actions, path, scene_name](const std::string& ids) {
                                        enum_actions(ids, path, scene_name, *actions);
                                    }));
}

float SkipableBlocksManager::time_factor() const {
    const auto* game = owner_ ? dynamic_cast<const BrevinorGame*>(owner_->game()) : nullptr;
    return difficulty_factor(game);
}

void SkipableBlocksManager::report(const std::string& name, const char* action) const {
    post_usage_statistics("skipable_block:" + name + "&action=" + action);
}

void SkipableBlocksManager::update(float dt) {
    for (auto& [name, block] : blocks_) {
        if (!block.is_entered || block.elapsed == block.time_limit) continue;
        block.elapsed += dt;
        if (block.elapsed > block.time_limit) block.elapsed = block.time_limit;
    }
}

void SkipableBlocksManager::enter(const std::string& name, float time) {
    if (std::find(entered_.begin(), entered_.end(), name) != entered_.end()) return;
    entered_.push_back(name);
    if (auto found = blocks_.find(name); found != blocks_.end()) {
        found->second.is_entered = true;
    } else {
        SkipableBlock& block = blocks_[name];
        block.is_entered = true;
        block.time_limit = time * time_factor();
        bind_actions(name, block);
    }
    report(name, "enter");
}

void SkipableBlocksManager::leave(const std::string& name) {
    const auto found = std::find(entered_.begin(), entered_.end(), name);
    if (found == entered_.end()) return;
    entered_.erase(found);
    if (auto block = blocks_.find(name); block != blocks_.end()) block->second.is_entered = false;
    report(name, "leave");
}

void SkipableBlocksManager::close(const std::string& name) {
    leave(name);
    blocks_.erase(name);
}

void SkipableBlocksManager::skip(const std::string& name) {
    const auto found = blocks_.find(name);
    if (found == blocks_.end()) return;
    const ActionList actions = found->second.actions;
    leave(name);
    blocks_.erase(name);
    if (owner_) {
        dispatch_custom_actions(actions, *owner_);
        if (owner_->game() && owner_->game()->session())
            owner_->action_dispatcher().dispatch(NameAction(skipable_block_skipped_action(), name));
    }
    report(name, "skip");
}

bool SkipableBlocksManager::is_entered(const std::string& name) const {
    const auto found = blocks_.find(name);
    return found != blocks_.end() && found->second.is_entered;
}

float SkipableBlocksManager::progress(const std::string& name) const {
    const auto found = blocks_.find(name);
    if (found == blocks_.end()) return 0.0f;
    const SkipableBlock& block = found->second;
    if (block.time_limit <= 0.0f || is_unlimit_hint()) return 1.0f;
    return block.elapsed / block.time_limit;
}

float SkipableBlocksManager::time_limit(const std::string& name) const {
    const auto found = blocks_.find(name);
    return found == blocks_.end() ? 0.0f : found->second.time_limit;
}

std::string SkipableBlocksManager::current_block() const { return entered_.empty() ? std::string() : entered_.back(); }

void SkipableBlocksManager::save(io::OStream& s) const {
    s << version << uint32_t(blocks_.size());
    for (const auto& [name, block] : blocks_) {
        io::write_string(s, name);
        s << uint32_t(0) << block.time_limit << block.elapsed;
        io::write_byte(s, block.is_entered);
    }
    s << uint32_t(entered_.size());
    for (const std::string& name : entered_) io::write_string(s, name);
}

void SkipableBlocksManager::load(io::IStream& s) {
    blocks_.clear();
    entered_.clear();
    uint32_t count = 0;
    if (!read_block_version(s, version) || !io::read_array_count(s, count, min_block_bytes)) return;
    std::map<std::string, SkipableBlock> blocks;
    for (uint32_t i = 0; i < count && s.ok(); ++i) {
        std::string name;
        uint32_t record_version = 0;
        SkipableBlock block;
        bool entered = false;
        io::read_string(s, name);
        s >> record_version >> block.time_limit >> block.elapsed;
        io::read_byte(s, entered);
        block.time_limit = finite_or_zero(block.time_limit);
        block.elapsed = std::clamp(finite_or_zero(block.elapsed), 0.0f, std::max(0.0f, block.time_limit));
        if (s.ok()) blocks[name] = std::move(block);
    }
    std::vector<std::string> names;
    io::read_array_count(s, count, 4);
    for (uint32_t i = 0; i < count && s.ok(); ++i) {
        std::string name;
        io::read_string(s, name);
        if (s.ok()) names.push_back(std::move(name));
    }
    if (!s.ok()) return;
    // The entered list and the blocks' flags agree after loading, whatever the file says:
    // only known blocks are current, each once.
    for (auto& [name, block] : blocks) block.is_entered = false;
    for (const std::string& name : names) {
        auto found = blocks.find(name);
        if (found == blocks.end() || found->second.is_entered) continue;
        found->second.is_entered = true;
        entered_.push_back(name);
    }
    blocks_ = std::move(blocks);
    if (attached_)
        for (auto& [name, block] : blocks_) bind_actions(name, block);
}

void SkipableBlocksManager::load_seconds_left(io::IStream& s) {
    blocks_.clear();
    entered_.clear();
    uint32_t count = 0;
    if (!read_block_version(s, 0) || !io::read_array_count(s, count, 8)) return;
    for (uint32_t i = 0; i < count && s.ok(); ++i) {
        std::string name;
        float seconds_left = 0;
        io::read_string(s, name);
        s >> seconds_left;
        if (!s.ok()) break;
        SkipableBlock& block = blocks_[name];
        block.time_limit = std::max(0.0f, finite_or_zero(seconds_left));
        bind_actions(name, block);
    }
}

}  // namespace kolta::fw_game::lw_engine
