#include "verdane/quests/sample_quests.h"

#include <filesystem>
#include <fstream>

namespace kolta::verdane {

namespace {

const char* const quests_file = R"(<?xml version="1.0" encoding="utf-8"?>
<!-- The sample town's quests (location_1). -->
<root>
  <quests>
    <location_1>
      <quests quests="q1; q2">
        <q1 enabled_at_start="true" own_title="true">
          <conditions conditions=""/>
          <activate_actions actions="set_mark_1; enable_sub_quest_1">
            <set_mark_1 name="q1_started"/>
            <enable_sub_quest_1 name="talk"/>
          </activate_actions>
          <actions actions="set_this_quest_status">
            <set_this_quest_status quest_status="quest_status_done">
              <conditions conditions="sub_quest_status_1; sub_quest_status_2">
                <sub_quest_status_1 name="talk" quest_status="quest_status_done"/>
                <sub_quest_status_2 name="collect" quest_status="quest_status_done"/>
              </conditions>
            </set_this_quest_status>
          </actions>
          <select_actions actions=""/>
          <tasks>
            <bring_wings>
              <conditions conditions="have_items_1">
                <have_items_1 name="wing" count="3" location="location_1"/>
              </conditions>
              <activate_actions actions="set_mark_1">
                <set_mark_1 name="wings_wanted"/>
              </activate_actions>
              <complete_actions actions="remove_items_1; add_exp_1">
                <remove_items_1 name="wing" count="3" location="location_1"/>
                <add_exp_1 count="10"/>
              </complete_actions>
            </bring_wings>
          </tasks>
          <sub_quests sub_quests="talk; collect">
            <talk>
              <activate_actions actions="enable_quest_1">
                <enable_quest_1 name="collect"/>
              </activate_actions>
              <actions actions="set_mark_1; set_this_quest_status">
                <set_mark_1 name="talked"/>
                <set_this_quest_status quest_status="quest_status_done"/>
              </actions>
            </talk>
            <collect>
              <activate_actions actions="start_task">
                <start_task name="bring_wings"/>
              </activate_actions>
              <actions actions="set_this_quest_status">
                <set_this_quest_status quest_status="quest_status_done">
                  <conditions conditions="can_complete_task_path">
                    <can_complete_task_path path="q1/bring_wings" location="location_1"/>
                  </conditions>
                </set_this_quest_status>
              </actions>
            </collect>
          </sub_quests>
        </q1>
        <q2 quest_group_id="b" enabled_at_start="true">
          <activate_actions actions="set_mark_1">
            <set_mark_1 name="q2_started"/>
          </activate_actions>
        </q2>
      </quests>
    </location_1>
  </quests>
</root>
)";

}  // namespace

bool write_sample_quests(const std::string& folder, std::string& error) {
    const std::filesystem::path file = std::filesystem::path(folder) / "xml" / "locations" / "quests_location_1.xml";
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    std::ofstream out(file, std::ios::binary);
    out << quests_file;
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace kolta::verdane
