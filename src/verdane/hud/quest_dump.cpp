#include "verdane/hud/quest_dump.h"

#include <fstream>
#include <set>
#include <sstream>

#include "kolta/fw/gui/skins/skin.h"
#include "kolta/log_channels.h"
#include "kolta/string_helpers.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager.h"
#include "properties/property_manager_selecter.h"
#include "verdane/bouquets/town.h"
#include "verdane/game/state/game.h"
#include "verdane/quests/properties_quest_manager.h"

namespace kolta::verdane {

namespace {

using fw::properties_quests::PropertiesBaseQuest;

struct Dump {
    std::string location;
    std::ostringstream text;
    std::set<std::string> headers;
    std::set<std::string> titles;
};

void dump_quest(Dump& dump, const PropertiesBaseQuest& quest, int indent) {
    const std::string blanks(static_cast<std::size_t>(indent), ' ');
    dump.text << blanks << "Quest Name:" << quest.name() << " Quest status:"
              << fw::properties_quests::quest_status_to_string(quest.status()) << '\n';
    if (const auto& holder = quest.holder()) {
        std::set<std::string> tasks;
        if (const properties::PropertyManager* manager = fw::property_manager(holder->manager_id()))
            properties::collect_child_names(*manager, holder->path() + "/tasks", tasks);
        for (const std::string& task : tasks) {
            dump.text << "Task name:" << task << '\n';
            dump.titles.insert(holder->path() + "/tasks/@title");
        }
    }
    if (!quest.sub_quests().empty()) dump.text << blanks << "Sub quests:" << '\n';
    const PropertiesBaseQuest* titled = &quest;
    if (!quest.own_title())
        while (titled->parent()) titled = titled->parent();
    dump.headers.insert("root/quests/" + dump.location + "/" + titled->path() + "/@quest_header");
    for (const auto& [name, sub] : quest.sub_quests())
        if (sub) dump_quest(dump, *sub, indent + 1);
}

// The name becomes part of a file name: it must not climb out of the working folder.
bool safe_file_part(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos;
}

}  // namespace

QuestDump dump_quests(Game& game) {
    QuestDump result;
    auto town = game.current_town();
    auto* quests = town ? town->quest_manager() : nullptr;
    if (!quests) return result;
    Dump dump;
    dump.location = game.current_location();
    for (const auto& [name, quest] : quests->quests())
        if (quest) dump_quest(dump, *quest, 0);
    result.tree = dump.text.str();
    if (!safe_file_part(dump.location)) {
        channels::warning().stream() << "Quest dump: no file for the location name \"" << dump.location << "\"\n";
    } else {
        const std::string file = "quest_titles_" + dump.location + ".txt";
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        for (const auto* paths : {&dump.headers, &dump.titles})
            for (const std::string& path : *paths) out << path << '\t' << to_ansi_string(fw::skin_text(path)) << "\r\n";
        out.close();
        if (out)
            result.file = file;
        else
            channels::warning().stream() << "Quest dump: could not write " << file << '\n';
    }
    channels::information().stream() << result.tree;
    return result;
}

}  // namespace kolta::verdane
