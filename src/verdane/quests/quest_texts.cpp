#include "verdane/quests/quest_texts.h"

#include <map>

#include "kolta/fw/gui/skins/skin.h"
#include "kolta/string_helpers.h"
#include "properties/fw_property_holder.h"
#include "verdane/bouquets/town.h"
#include "verdane/game/state/game.h"
#include "verdane/quests/action_handlers.h"
#include "verdane/quests/game_actions_internal.h"
#include "verdane/quests/properties_base_quest.h"
#include "verdane/quests/properties_quest_manager.h"

namespace kolta::verdane {

using fw::properties_quests::PropertiesBaseQuest;

namespace {

// The text key with everything from its last "/" on removed, twice; empty when it has
// fewer than two "/".
std::string cut_twice(const std::string& key) {
    std::string cut = key;
    for (int i = 0; i < 2; ++i) {
        const auto slash = cut.rfind('/');
        if (slash == std::string::npos) return {};
        cut.erase(slash);
    }
    return cut;
}

// A balloon's key, and the keys of the next person on the pages it lasts into.
void balloon_keys(const std::string& spot_path, const std::string& manager_id, int page_index, int pages_count,
                  std::set<std::string>& keys) {
    fw::FwPropertyHolder spot(spot_path, manager_id);
    const std::string text_key = spot.value("text_key", "");
    const int die_on_page = spot.int_value("die_on_page", 1);
    if (die_on_page != 1) {
        const int limit = die_on_page == 0 ? pages_count : die_on_page;
        for (int i = std::max(page_index, 1); i < limit; ++i) {
            const std::string page = std::to_string(i + 1);
            fw::FwPropertyHolder actions(spot_path + "/page_" + page + "_actions", manager_id);
            for (const std::string& action : split_semicolon_list(actions.value("actions", "")))
                if (detail::kind_of(action) == "next_person")
                    if (const std::string base = cut_twice(text_key); !base.empty())
                        keys.insert(base + "/page_" + page + "/@text");
        }
    }
    keys.insert(text_key);
}

void dialog_keys(const std::string& dialog_path, const std::string& manager_id, std::set<std::string>& keys) {
    fw::FwPropertyHolder dialog(dialog_path, manager_id);
    const int pages_count = dialog.int_value("pages_count", 0);
    for (int p = 0; p < pages_count; ++p) {
        const std::string page_path = dialog_path + "/page_" + std::to_string(p + 1);
        fw::FwPropertyHolder page(page_path, manager_id);
        for (const std::string& spot_name : split_semicolon_list(page.value("spots", ""))) {
            const std::string spot_path = page_path + "/" + spot_name;
            const std::string kind = detail::kind_of(spot_name);
            if (kind == "vd_baloon") {
                balloon_keys(spot_path, manager_id, p, pages_count, keys);
            } else if (kind == "text") {
                keys.insert(fw::FwPropertyHolder(spot_path, manager_id).value("text_key", ""));
            } else if (kind == "buttons_baloon") {
                fw::FwPropertyHolder spot(spot_path, manager_id);
                const std::string text_key = spot.value("text_key", "");
                keys.insert(text_key + "/@caption");
                const int buttons = spot.int_value("button_count", 0);
                for (int i = 0; i < buttons; ++i) keys.insert(text_key + "/@button_" + std::to_string(i));
            }
        }
    }
}

const PropertiesBaseQuest& top_quest(const PropertiesBaseQuest& quest) {
    const PropertiesBaseQuest* top = &quest;
    while (top->parent()) top = top->parent();
    return *top;
}

}  // namespace

void collect_quest_text_keys(const PropertiesBaseQuest& quest, const std::string& location,
                             std::set<std::string>& keys) {
    if (const auto& holder = quest.holder()) {
        const std::string node = holder->path();
        const std::string& manager_id = holder->manager_id();
        for (const std::string& dialog : detail::child_names(manager_id, node + "/dialogs"))
            dialog_keys(node + "/dialogs/" + dialog, manager_id, keys);
        if (!detail::child_names(manager_id, node + "/tasks").empty()) keys.insert(node + "/tasks/@title");
    }
    const std::string titled = quest.own_title() ? quest.path() : top_quest(quest).path();
    keys.insert("root/quests/" + location + "/" + titled + "/@quest_header");
    for (const auto& [name, sub] : quest.sub_quests())
        if (sub) collect_quest_text_keys(*sub, location, keys);
}

void clear_quests_texts_action(const std::string& location, Game& game) {
    if (!game.have_town(location)) return;
    auto* quests = game.town(location)->quest_manager();
    fw::Skin* skin = fw::skin();
    if (!quests || !skin) return;
    std::set<std::string> keys;
    for (const auto& [name, quest] : quests->quests())
        if (quest) collect_quest_text_keys(*quest, location, keys);
    std::map<std::string, std::wstring> texts;
    for (const std::string& key : keys)
        if (!key.empty()) texts[key] = skin->get_text(key);
    skin->remove("root/quests/" + location);
    for (const auto& [key, text] : texts) skin->set_text(key, text);
}

}  // namespace kolta::verdane
