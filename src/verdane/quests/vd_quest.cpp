#include "verdane/quests/vd_quest.h"

#include "framework/paks/pak_files.h"
#include "kolta/fw/gui/controls/control_property_holders.h"
#include "kolta/io/stream.h"
#include "kolta/profiler.h"
#include "platform/find_files.h"
#include "platform/text.h"
#include "properties/fw_property_holder.h"
#include "properties/properties.h"
#include "properties/property.h"
#include "properties/value_selecters.h"
#include "resources/app.h"
#include "resources/group_resource_manager.h"
#include "verdane/editor/editor_value_lists.h"
#include "verdane/game/state/game.h"
#include "verdane/quests/conditions.h"
#include "verdane/quests/properties_quest_manager.h"
#include "verdane/quests/quest_named_action.h"
#include "verdane/quests/read_actions.h"

namespace kolta::verdane {
namespace {

namespace pq = fw::properties_quests;

constexpr std::uint32_t quest_extra_version = 1;

TalkerRecorder& talker_recorder() {
    static TalkerRecorder recorder;
    return recorder;
}

void record_talker(const std::string& file) {
    if (const TalkerRecorder& recorder = talker_recorder()) return recorder(file);
    fw::App* app = fw::studio_app();
    resources::GroupResourceManager* manager = app ? app->group_resource_manager() : nullptr;
    if (manager) manager->register_resource("a3d::animation", file, "");
}

// The owning pointer of a quest: its parent's sub-quest entry, or its town manager's.
std::shared_ptr<pq::PropertiesBaseQuest> shared_quest(Game& game, pq::PropertiesBaseQuest& quest,
                                                      const std::string& location) {
    const pq::PropertiesQuestManager::Quests* siblings = nullptr;
    if (pq::PropertiesBaseQuest* parent = quest.parent()) {
        siblings = &parent->sub_quests();
    } else if (std::optional<QuestTown> town = quest_town(game, location); town && town->quests) {
        siblings = &town->quests->quests();
    }
    if (!siblings) return nullptr;
    const auto found = siblings->find(quest.name());
    return found != siblings->end() && found->second.get() == &quest ? found->second : nullptr;
}

float action_delay(const fw_game::NamedProperties& record) {
    float delay = 0.0f;
    record.get_float("action_delay", delay);
    return delay;
}

pq::PropertiesBaseQuest& root_of(pq::PropertiesBaseQuest& quest) {
    pq::PropertiesBaseQuest* root = &quest;
    while (root->parent()) root = root->parent();
    return *root;
}

}  // namespace

VDQuest::VDQuest(Game* game, const std::string& location) : game_(game), location_(location) {
    set_actions_selecter(QuestsActionsPropertyValueSelecter::instance());
    set_conditions_selecter(QuestConditionsPropertyValueSelecter::instance());
}

VDQuest::~VDQuest() { location_.clear(); }

void VDQuest::write_extra(io::OStream& s) const {
    s << quest_extra_version;
    io::write_string(s, location_);
}

void VDQuest::read_extra(io::IStream& s) {
    std::uint32_t version = 0;
    s >> version;
    std::string dropped;
    if (version >= 1) io::read_string(s, dropped);
}

void VDQuest::on_loaded() {
    const std::shared_ptr<fw::FwPropertyHolder>& node = holder();
    if (!node) return;
    if (properties::PropertyValueSelecters* selecters = properties::property_value_selecters())
        selecters->set(node->path(), "title_text", fw::SkinTextPropertyValueSelecter::create({}));
    pq::PropertiesBaseQuest& header = own_title() ? *this : root_of(*this);
    node->value("title_text", "root/quests/" + location_ + "/" + header.path() + "/@quest_header");
    properties::Properties* set = node->properties();
    if (properties::Property* text_key = set ? set->own_property("text_key") : nullptr) text_key->set_transient(true);
}

void VDQuest::on_quest_status_changed() {
    ProfileBlock scope("VDQuest::on_quest_status_changed()");
    if (status() != pq::quest_status_done) return;
    if (game_) register_talker_animations(*game_, *this, location_);
    // Each sub-quest's own hook completes its subtree in turn.
    for (const auto& [name, sub] : sub_quests())
        if (sub) sub->set_status(pq::quest_status_done);
}

bool VDQuest::check_conditions(const fw_game::NamedProperties& record, PropertiesBaseQuest&) {
    return game_ && utils::try_condition(record, *game_);
}

bool VDQuest::can_update() {
    if (!game_) return false;
    std::optional<QuestTown> town = quest_town(*game_, game_->current_location());
    return town && town->quests && town->quests->quest_group_id() == quest_group_id();
}

void VDQuestBuilder::create(std::shared_ptr<pq::PropertiesBaseQuest>& quest) {
    quest = std::make_shared<VDQuest>(game_, location_);
}

void VDQuestActionsDispatcher::dispatch_actions(const fw::ActionList& actions) {
    if (!game_) return;
    for (const auto& record : actions) {
        if (!record || !utils::try_condition(*record, *game_)) continue;
        fw_game::NamedProperties copy = *record;
        if (!copy.find("location")) copy.parameters["location"] = game_->current_location();
        const float delay = action_delay(copy);
        if (delay != 0.0f) {
            game_->add_delayed_action(copy, delay, "custom_action");
        } else {
            game_->action_dispatcher().dispatch(NamedAction(copy));
        }
    }
}

void VDQuestActionsDispatcher::dispatch_quest_actions(const fw::ActionList& actions, pq::PropertiesBaseQuest& quest) {
    if (!game_) return;
    auto* farm_quest = dynamic_cast<VDQuest*>(&quest);
    for (const auto& record : actions) {
        if (!record) continue;
        fw_game::NamedProperties copy = *record;
        if (!quest.try_active(copy, quest)) continue;
        if (farm_quest) copy.parameters["location"] = farm_quest->location();
        const float delay = action_delay(copy);
        // The list holds the quest weakly: a quest gone by then drops the action. One
        // whose owner cannot be found runs at once rather than lose its quest.
        std::shared_ptr<pq::PropertiesBaseQuest> owner =
            delay != 0.0f && farm_quest ? shared_quest(*game_, quest, farm_quest->location()) : nullptr;
        if (owner) {
            game_->add_delayed_action(copy, delay, "properties_quest_custom_action", owner);
        } else {
            game_->action_dispatcher().dispatch(QuestNamedAction(copy, &quest));
        }
    }
}

std::set<std::string> collect_talker_animations(const std::string& folder, const std::string& holder) {
    std::set<std::string> files{holder + ".a3d"};
    platform::FindData data;
    PakFind* search = pak_find_first(folder + "/" + holder + "_*.a3d", &data);
    if (!search) return files;
    do {
        std::string name = data.file_name;
        const std::size_t dot = name.rfind('.');
        if (dot != std::string::npos) name.erase(dot);
        files.insert(platform::ascii_lower(name) + ".a3d");
    } while (pak_find_next(search, &data));
    pak_find_close(search);
    return files;
}

bool holder_has_unfinished_quest(pq::PropertiesQuestManager& manager, const QuestHolders& holders,
                                 const std::string& holder) {
    for (const auto& [path, names] : holders) {
        pq::PropertiesBaseQuest* quest = manager.quest_by_path(path);
        if (quest && quest->status() != pq::quest_status_done && names.count(holder)) return true;
    }
    return false;
}

void register_talker_animations(Game& game, pq::PropertiesBaseQuest& quest, const std::string& location) {
    std::optional<QuestTown> town = quest_town(game, location);
    if (!town || !town->holders) return;
    const auto entry = town->holders->find(quest.path());
    if (entry == town->holders->end()) return;
    const std::set<std::string> names = entry->second;
    for (const std::string& holder : names) {
        if (town->quests && holder_has_unfinished_quest(*town->quests, *town->holders, holder)) continue;
        for (const std::string& file : collect_talker_animations(quest_talker_folder, holder))
            record_talker(std::string(quest_talker_folder) + "/" + file);
    }
}

void set_talker_recorder(TalkerRecorder recorder) { talker_recorder() = std::move(recorder); }

}  // namespace kolta::verdane
