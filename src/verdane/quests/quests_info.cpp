#include "verdane/quests/quests_info.h"

#include "fw_game/game_helpers.h"
#include "fw_game/named_properties.h"
#include "kolta/io/stream.h"
#include "kolta/profiler.h"
#include "kolta/string_helpers.h"
#include "kolta/text_params.h"
#include "properties/fw_property_holder.h"
#include "properties/properties.h"
#include "properties/property.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_selecters.h"
#include "verdane/bouquets/town.h"
#include "verdane/farm/farm.h"
#include "verdane/game/startup/farm_paths.h"
#include "verdane/game/state/game.h"
#include "verdane/game/items/inventory_item.h"
#include "verdane/game/items/inventory_manager.h"
#include "verdane/game/items/item_creator.h"
#include "verdane/quests/conditions.h"
#include "verdane/quests/properties_base_quest.h"
#include "verdane/quests/properties_quest_manager.h"
#include "verdane/quests/properties_tasks.h"

namespace kolta::verdane {
namespace {

using fw::properties_quests::PropertiesQuestManager;
using fw::properties_tasks::PropertiesBaseTask;
using fw::properties_tasks::PropertiesTasksManager;

constexpr std::uint32_t info_version = 1;
constexpr std::uint32_t quest_data_version = 2;
constexpr std::uint32_t need_data_version = 1;
// A needs count of this value is followed by the real count.
constexpr std::uint32_t long_count_marker = 0xFFFFFFFEu;
// The smallest saved entry: its key and holder (empty), the version, the needs count and
// the title key; the smallest need: its version, count, name and flag.
constexpr std::uint64_t min_entry_bytes = 5 * 4;
constexpr std::uint64_t min_need_bytes = 3 * 4 + 1;

std::string without_number_suffix(std::string id) {
    fw_game::remove_number_suffix(id);
    return id;
}

// The holder name of the quest's first "reg_quest_on_holder" action that names one.
std::string registered_holder(PropertiesQuestManager* quests, const std::string& quest_path) {
    fw::properties_quests::PropertiesBaseQuest* quest = quests ? quests->quest_by_path(quest_path) : nullptr;
    if (!quest) return std::string();
    for (const auto& record : quest->actions()) {
        if (!record || record->name != "reg_quest_on_holder") continue;
        if (const std::string* holder = record->find("holder_name")) return *holder;
    }
    return std::string();
}

std::string joined_names(const std::string& list) {
    std::string joined;
    for (const std::string& name : split_semicolon_list(list)) {
        if (!joined.empty()) joined += '_';
        joined += name;
    }
    return joined;
}

void write_bool(io::OStream& s, bool value) { io::write_byte(s, value); }

bool read_bool(io::IStream& s) {
    bool value = false;
    io::read_byte(s, value);
    return value;
}

void write_need(io::OStream& s, const QuestsInfo::NeedData& need) {
    s << need_data_version << need.count;
    io::write_string(s, need.name);
    write_bool(s, need.show_count);
    s << std::int32_t(need.kind);
    io::write_string(s, need.name);
    write_bool(s, need.complete);
    s << need.have;
    io::write_string(s, need.id);
    io::write_string(s, need.param_name);
    io::write_string(s, need.tooltip_key);
}

void read_need(io::IStream& s, QuestsInfo::NeedData& need) {
    std::uint32_t version = 0;
    s >> version >> need.count;
    io::read_string(s, need.name);
    need.show_count = read_bool(s);
    if (version < 1) return;
    std::int32_t kind = 0;
    s >> kind;
    need.kind = static_cast<QuestsInfo::NeedKind>(kind);
    io::read_string(s, need.name);
    need.complete = read_bool(s);
    s >> need.have;
    io::read_string(s, need.id);
    io::read_string(s, need.param_name);
    io::read_string(s, need.tooltip_key);
}

void write_entry(io::OStream& s, const QuestsInfo::QuestData& entry) {
    s << quest_data_version;
    io::write_string(s, entry.holder);
    s << std::uint32_t(entry.needs.size());
    for (const QuestsInfo::NeedData& need : entry.needs) write_need(s, need);
    io::write_string(s, entry.title_key);
    io::write_string(s, entry.quest_path);
    io::write_string(s, entry.location);
}

void read_entry(io::IStream& s, QuestsInfo::QuestData& entry) {
    std::uint32_t version = 0;
    s >> version;
    io::read_string(s, entry.holder);
    std::uint32_t count = 0;
    s >> count;
    if (count == long_count_marker) s >> count;
    if (!s.ok()) return;
    // The count comes from the file: a damaged one must fail, not allocate or loop.
    if (!s.count_fits(std::uint64_t(count) * min_need_bytes)) {
        s.set_state(io::Stream::failbit);
        return;
    }
    for (std::uint32_t i = 0; i < count && s.ok(); ++i) {
        QuestsInfo::NeedData need;
        read_need(s, need);
        if (s.ok()) entry.needs.push_back(std::move(need));
    }
    io::read_string(s, entry.title_key);
    if (version >= 1) io::read_string(s, entry.quest_path);
    if (version >= 2) io::read_string(s, entry.location);
}

}  // namespace

QuestsInfo::QuestsInfo() : infos_(std::make_unique<Infos>()) {}

QuestsInfo::~QuestsInfo() = default;

void QuestsInfo::refresh(Game& game) {
    std::vector<QuestTown> towns;
    for (int i = 1; i <= 5; ++i) {
        std::optional<QuestTown> town = quest_town(game, "location_" + std::to_string(i));
        if (town && town->opened) towns.push_back(std::move(*town));
    }
    refresh(game, towns);
}

void QuestsInfo::refresh(Game& game, const std::vector<QuestTown>& towns) {
    ProfileBlock scope("QuestsInfo::refresh");
    infos_->clear();
    for (const QuestTown& town : towns) {
        if (!town.tasks) continue;
        for (const auto& [path, task] : town.tasks->tasks()) {
            if (!task || !task->is_active()) continue;
            std::string holder = registered_holder(town.quests, task->parent_path());
            if (fw::property_manager(task->manager_id())) {
                fw::FwPropertyHolder node(task->base_path() + "/" + task->name(), task->manager_id());
                holder = node.value("holder", holder);
            }
            QuestData entry;
            entry.holder = holder;
            entry.title_key = task->base_path() + "/@title";
            entry.quest_path = task->parent_path();
            entry.task_path = task->parent_path() + "/" + task->name();
            entry.location = town.location;
            read_needs(task->conditions(), entry, game);
            if (!entry.needs.empty()) (*infos_)[entry.task_path] = std::move(entry);
        }
    }
}

void QuestsInfo::read_needs(const fw_game::NamedProperties& conditions, QuestData& entry, Game& game) const {
    const std::string* list = conditions.find("conditions");
    const std::string* base = conditions.find("conditions_prop_base");
    const std::string* manager_id = conditions.find("property_manager_id");
    if (!list || !base || !manager_id || !fw::property_manager(*manager_id)) return;
    for (const std::string& id : split_semicolon_list(*list)) {
        const std::string kind = without_number_suffix(id);
        fw::FwPropertyHolder node(*base + "/" + id, *manager_id);
        NeedData need;
        need.location = entry.location;
        if (kind == "have_items") {
            need.name = node.value("name", "");
            need.count = node.int_value("count", 0);
            const std::string location = node.value("location", "");
            if (need.name.empty()) continue;
            need.kind = need_kind_items;
            need.param_name = need.name;
            need.show_count = need.count > 1;
            if (!location.empty()) need.location = location;
            need.have = -1;
            if (game.item_creator().item_registered(need.name)) {
                std::shared_ptr<InventoryItem> item = game.item_creator().create_item(need.name);
                InventoryManager* manager = item ? game.inventory_manager_at(*item, need.location) : nullptr;
                if (manager) need.have = manager->items_count(*item);
                if (item && item->kind() == "product") need.tooltip_key = "root/bouquet_items/" + item->name() + "/@name";
            } else if (need.name == "money") {
                need.have = game.money_at(entry.location);
            }
            need.complete = need.have >= need.count;
            entry.needs.push_back(std::move(need));
        } else if (kind == "have_vegetations_count_from_list") {
            const std::string names = node.value("name", "");
            need.count = node.int_value("count", 0);
            if (names.empty()) continue;
            need.kind = need_kind_items;
            need.name = need.param_name = joined_names(names);
            need.name_list = names;
            need.show_count = need.count > 1;
            need.have = vegetations_count_from_list(names, game);
            need.complete = need.have >= need.count;
            entry.needs.push_back(std::move(need));
        } else if (kind == "have_decoration_level") {
            need.kind = need_kind_decoration;
            need.name = node.value("name", "");
            need.count = node.int_value("level", 0);
            need.complete = have_decoration_level(need.name, need.count, game);
            entry.needs.push_back(std::move(need));
        } else if (kind == "bouqets_selled_counts") {
            need.id = node.value("id", "");
            need.count = node.int_value("count", 0);
            if (need.id.empty()) continue;
            need.kind = need_kind_bouquets;
            need.name = "bouquets_count";
            need.param_name = "bouqets_selled_counts";
            need.show_count = need.count > 1;
            const Farm* farm = game.current_farm();
            const int sold = farm ? farm->bouquets_sold() : 0;
            // The reader never writes a baseline: the condition does, on its first run.
            int baseline = sold;
            if (std::shared_ptr<SimpleTown> town = game.current_town()) {
                const auto found = town->bouquet_counts().find(need.id);
                if (found != town->bouquet_counts().end()) baseline = found->second;
            }
            need.have = sold - baseline;
            need.complete = need.have >= need.count;
            entry.needs.push_back(std::move(need));
        } else if (kind == "have_marks") {
            for (const std::string& mark : split_semicolon_list(node.value("marks", ""))) {
                NeedData mark_need;
                mark_need.kind = need_kind_mark;
                mark_need.name = mark;
                mark_need.location = entry.location;
                mark_need.complete = game.have_mark(mark);
                entry.needs.push_back(std::move(mark_need));
            }
        } else if (kind == "have_global_shop_item") {
            need.kind = need_kind_global_shop_item;
            need.name = node.value("item_name", "");
            need.complete = have_global_shop_item(need.name, game);
            entry.needs.push_back(std::move(need));
        }
    }
}

void QuestsInfo::set_text_params(TextParams& params, Game& game) const {
    properties::PropertyValueSelecters* design = properties::property_value_selecters();
    PropertiesTasksManager* current_tasks = nullptr;
    if (design) {
        std::optional<QuestTown> town = quest_town(game, game.current_location());
        if (town) current_tasks = town->tasks;
    }
    int number = 0;
    for (const auto& [path, entry] : *infos_) {
        for (const NeedData& need : entry.needs) {
            const std::string placeholder = "%" + entry.task_path + "/" + need.param_name + "%";
            params.set(to_wstring(placeholder), delimiter_int(need.count));
            const int running = number++;
            if (!current_tasks) continue;
            PropertiesBaseTask* task = current_tasks->task_by_path(entry.task_path);
            if (!task || !fw::property_manager(task->manager_id())) continue;
            fw::FwPropertyHolder node(task->base_path() + "/" + task->name(), task->manager_id());
            const std::string name = "m_" + need.param_name + "_" + std::to_string(running);
            node.value(name, placeholder);
            properties::Properties* set = node.properties();
            properties::Property* property = set ? set->own_property(name) : nullptr;
            if (!property) continue;
            property->set_value(placeholder);
            property->set_transient(true);
        }
    }
}

void write_quests_info(io::OStream& s, const QuestsInfo& info) {
    s << info_version << std::uint32_t(info.infos().size());
    for (const auto& [key, entry] : info.infos()) {
        io::write_string(s, key);
        write_entry(s, entry);
    }
    write_bool(s, info.has_new_quest());
}

void read_quests_info(io::IStream& s, QuestsInfo& info) {
    info.infos().clear();
    std::uint32_t version = 0;
    std::uint32_t count = 0;
    s >> version >> count;
    if (!s.ok()) return;
    if (!s.count_fits(std::uint64_t(count) * min_entry_bytes)) {
        s.set_state(io::Stream::failbit);
        return;
    }
    for (std::uint32_t i = 0; i < count && s.ok(); ++i) {
        std::string key;
        io::read_string(s, key);
        QuestsInfo::QuestData entry;
        read_entry(s, entry);
        if (s.ok()) info.infos()[key] = std::move(entry);
    }
    if (!s.ok()) return;
    info.set_has_new_quest(version >= 1 && read_bool(s));
}

}  // namespace kolta::verdane
