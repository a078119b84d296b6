#include "verdane/bouquets/trophy_manager.h"

#include "fw_game/logic/saved_lists.h"
#include "kolta/io/array_io.h"
#include "kolta/io/ptr_io.h"
#include "kolta/string_helpers.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"
#include "verdane/game/state/saved_names.h"

namespace kolta::verdane {

TrophyManager::TrophyManager() = default;

TrophyManager::TrophyManager(std::string path, std::string manager_id)
    : path_(std::move(path)), manager_id_(std::move(manager_id)) {
    init_properties();
}

TrophyManager::~TrophyManager() = default;

void TrophyManager::init_properties() {
    holder_.reset();
    // The id comes from a saved profile too: one that names no database builds nothing.
    if (!fw::property_manager(manager_id_)) return;
    holder_ = std::make_shared<fw::FwPropertyHolder>(path_, manager_id_);
    const auto apply = [this](const std::string& list) { on_trophies_changed(list); };
    apply(holder_->value("trophys", "", properties::make_property_value_updater<const std::string&>(apply)));
}

void TrophyManager::on_trophies_changed(const std::string& list) {
    trophies_.clear();
    for (const std::string& name : split_semicolon_list(list)) {
        if (!name.empty()) trophies_.push_back(std::make_shared<Trophy>(name, path_ + "/" + name, manager_id_));
    }
}

std::shared_ptr<Trophy> TrophyManager::next_ready(Game& game) const {
    for (const auto& trophy : trophies_)
        if (trophy->can_level_up(game)) return trophy;
    return nullptr;
}

void TrophyManager::apply_bonuses(Game& game) const {
    for (const auto& trophy : trophies_)
        for (int level = 0; level <= trophy->level(); ++level) trophy->apply_bonuses(level, game);
}

void TrophyManager::save(io::OStream& s) const {
    s << std::uint32_t(0);
    io::write_string(s, path_);
    io::write_string(s, manager_id_);
    s << std::uint32_t(trophies_.size());
    for (const auto& trophy : trophies_) {
        if (!s.ok()) break;
        s << trophy;
    }
}

void TrophyManager::load(io::IStream& s) {
    std::uint32_t version = 0;
    s >> version;
    std::string path;
    std::string manager_id;
    io::read_string(s, path);
    io::read_string(s, manager_id);
    if (!s.ok()) return;
    // The id names a database and the path its nodes: a saved file cannot lead elsewhere.
    if (!is_saved_property_path(path) || !is_plain_name(manager_id)) {
        s.set_state(io::Stream::failbit);
        return;
    }
    path_ = std::move(path);
    manager_id_ = std::move(manager_id);
    init_properties();
    trophies_.clear();
    std::uint32_t count = 0;
    if (!io::read_plain_count(s, count, fw_game::logic::kMinReferenceBytes)) return;
    for (std::uint32_t i = 0; i < count && s.ok(); ++i) {
        std::shared_ptr<Trophy> trophy;
        s >> trophy;
        if (s.ok() && trophy) trophies_.push_back(std::move(trophy));
    }
}

}  // namespace kolta::verdane
