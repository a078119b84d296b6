#include "verdane/quests/sample_quests.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <utility>

#include "framework/image_files/image_lib.h"
#include "kolta/fw/a3d/animation_writer.h"
#include "kolta/fw/a3d/registry.h"
#include "verdane/farm/sample_plants.h"
#include "verdane/quests/vd_quest.h"

namespace kolta::verdane {

namespace {

const char* const quests_file = R"(<?xml version="1.0" encoding="utf-8"?>
<!-- The sample town's quests (location_1). -->
<root>
  <quests>
    <location_1>
      <quests quests="open_farm; open_ridges; open_fern; open_snapweed; open_rainlily; open_well; open_well_2; open_well_3; late_waves; q1; q2; q3; q4">
        <!-- The town's farm is open from the first visit: the farm shop's button leads there,
             and its shop buys the plants of the ridges back. -->
        <open_farm enabled_at_start="true">
          <activate_actions actions="enable_farm_1; set_mark_1">
            <enable_farm_1 name="location_1"/>
            <set_mark_1 name="shop_vegetation"/>
          </activate_actions>
          <actions actions="set_this_quest_status">
            <set_this_quest_status quest_status="quest_status_done"/>
          </actions>
        </open_farm>
        <!-- The farm grows with the days: the town counts the days from the first visit
             (day 0) and, at the visit after the day named by "delay", offers more. After
             day 1 two more ridges may be bought; after day 2 the fern, after day 3 the
             snapweed (it eats the beetles and snails near it), after day 4 the rain lily. -->
        <open_ridges enabled_at_start="true">
          <conditions conditions="day_delay_1">
            <day_delay_1 id="open_ridges" delay="1"/>
          </conditions>
          <activate_actions actions="set_mark_1">
            <set_mark_1 name="shop_ridges"/>
          </activate_actions>
          <actions actions="set_this_quest_status">
            <set_this_quest_status quest_status="quest_status_done"/>
          </actions>
        </open_ridges>
        <open_fern enabled_at_start="true">
          <conditions conditions="day_delay_1">
            <day_delay_1 id="open_fern" delay="2"/>
          </conditions>
          <activate_actions actions="enable_buy_vegetation_1">
            <enable_buy_vegetation_1 name="fern"/>
          </activate_actions>
          <actions actions="set_this_quest_status">
            <set_this_quest_status quest_status="quest_status_done"/>
          </actions>
        </open_fern>
        <open_snapweed enabled_at_start="true">
          <conditions conditions="day_delay_1">
            <day_delay_1 id="open_snapweed" delay="3"/>
          </conditions>
          <activate_actions actions="enable_buy_vegetation_1">
            <enable_buy_vegetation_1 name="snapweed"/>
          </activate_actions>
          <actions actions="set_this_quest_status">
            <set_this_quest_status quest_status="quest_status_done"/>
          </actions>
        </open_snapweed>
        <open_rainlily enabled_at_start="true">
          <conditions conditions="day_delay_1">
            <day_delay_1 id="open_rainlily" delay="4"/>
          </conditions>
          <activate_actions actions="enable_buy_vegetation_1">
            <enable_buy_vegetation_1 name="rainlily"/>
          </activate_actions>
          <actions actions="set_this_quest_status">
            <set_this_quest_status quest_status="quest_status_done"/>
          </actions>
        </open_rainlily>
        <!-- The well's levels come as the field grows: the first after day 2, the second
             after day 5, the third after day 8 (the farm shop offers a building's level
             once the game holds its mark). -->
        <open_well enabled_at_start="true">
          <conditions conditions="day_delay_1">
            <day_delay_1 id="open_well" delay="2"/>
          </conditions>
          <activate_actions actions="set_mark_1">
            <set_mark_1 name="well_1"/>
          </activate_actions>
          <actions actions="set_this_quest_status">
            <set_this_quest_status quest_status="quest_status_done"/>
          </actions>
        </open_well>
        <open_well_2 enabled_at_start="true">
          <conditions conditions="day_delay_1">
            <day_delay_1 id="open_well_2" delay="5"/>
          </conditions>
          <activate_actions actions="set_mark_1">
            <set_mark_1 name="well_2"/>
          </activate_actions>
          <actions actions="set_this_quest_status">
            <set_this_quest_status quest_status="quest_status_done"/>
          </actions>
        </open_well_2>
        <open_well_3 enabled_at_start="true">
          <conditions conditions="day_delay_1">
            <day_delay_1 id="open_well_3" delay="8"/>
          </conditions>
          <activate_actions actions="set_mark_1">
            <set_mark_1 name="well_3"/>
          </activate_actions>
          <actions actions="set_this_quest_status">
            <set_this_quest_status quest_status="quest_status_done"/>
          </actions>
        </open_well_3>
        <!-- The bugs' waves run to day 14 (the farm's bug_arriver); from the visit after day
             14 the days take the late waves in turn, the second week's heaviest. -->
        <late_waves enabled_at_start="true">
          <conditions conditions="day_delay_1">
            <day_delay_1 id="late_waves" delay="14"/>
          </conditions>
          <activate_actions actions="set_waves_name_key_1">
            <set_waves_name_key_1 key="late"/>
          </activate_actions>
          <actions actions="set_this_quest_status">
            <set_this_quest_status quest_status="quest_status_done"/>
          </actions>
        </late_waves>
        <q1 enabled_at_start="true" own_title="true">
          <conditions conditions="have_vegetations_1">
            <have_vegetations_1 name="daisy" count="1"/>
          </conditions>
          <activate_actions actions="set_mark_1; enable_sub_quest_1; start_dialog_path_1">
            <set_mark_1 name="q1_started"/>
            <enable_sub_quest_1 name="talk"/>
            <start_dialog_path_1 name="welcome" quest_path="q1" location="location_1" screen="town_screen"/>
          </activate_actions>
          <!-- The baker stands for the wings as well while he waits for his pear: talked to
               then, he asks which of his two errands the player means. -->
          <actions actions="reg_quest_on_holder; set_this_quest_status">
            <reg_quest_on_holder holder_name="Baker">
              <conditions conditions="have_not_marks_1">
                <have_not_marks_1 marks="pear_delivered"/>
              </conditions>
            </reg_quest_on_holder>
            <set_this_quest_status quest_status="quest_status_done">
              <conditions conditions="sub_quest_status_1; sub_quest_status_2">
                <sub_quest_status_1 name="talk" quest_status="quest_status_done"/>
                <sub_quest_status_2 name="collect" quest_status="quest_status_done"/>
              </conditions>
            </set_this_quest_status>
          </actions>
          <select_actions actions="start_dialog">
            <start_dialog name="errand"/>
          </select_actions>
          <dialogs>
            <!-- Said when the player picks this errand from the baker's two: the balloon
                 stands over his head. -->
            <errand pages_count="1">
              <page_1 spots="vd_baloon_1">
                <vd_baloon_1 speaker="root/characters/@Baker"
                             text_key="root/quests/location_1/quests/q1/dialogs/errand/page_1/@text" die_on_page="2"
                             position="620; 380" dimensions="20; 20" pointer_offset="24; 170" min_width="300"
                             max_width="340" actions="show">
                  <show show_time="0.25" alpha="1"/>
                </vd_baloon_1>
              </page_1>
            </errand>
            <!-- Said in the town once the first daisy stands: the balloon stands over the
                 baker's head. -->
            <welcome pages_count="1">
              <page_1 spots="vd_baloon_1">
                <vd_baloon_1 speaker="root/characters/@Baker"
                             text_key="root/quests/location_1/quests/q1/dialogs/welcome/page_1/@text" die_on_page="2"
                             position="620; 380" dimensions="20; 20" pointer_offset="24; 170" min_width="300"
                             max_width="340" actions="show">
                  <show show_time="0.25" alpha="1"/>
                </vd_baloon_1>
              </page_1>
            </welcome>
          </dialogs>
          <tasks>
            <bring_wings holder="Baker">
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
              <!-- The task is the quest's own, written beside the quest's other keys. -->
              <activate_actions actions="start_root_task">
                <start_root_task name="bring_wings"/>
              </activate_actions>
              <!-- The wings are handed over as soon as there are three: the sub-quest ends and
                   the task completes, while both still see the wings. -->
              <actions actions="set_this_quest_status; complete_root_task">
                <set_this_quest_status quest_status="quest_status_done">
                  <conditions conditions="can_complete_task_path">
                    <can_complete_task_path path="q1/bring_wings" location="location_1"/>
                  </conditions>
                </set_this_quest_status>
                <complete_root_task name="bring_wings">
                  <conditions conditions="can_complete_task_path">
                    <can_complete_task_path path="q1/bring_wings" location="location_1"/>
                  </conditions>
                </complete_root_task>
              </actions>
            </collect>
          </sub_quests>
        </q1>
        <q2 quest_group_id="b" enabled_at_start="true">
          <conditions conditions="day_delay_1">
            <day_delay_1 id="q2_wait" delay="1"/>
          </conditions>
          <activate_actions actions="set_mark_1">
            <set_mark_1 name="q2_started"/>
          </activate_actions>
        </q2>
        <q3 enabled_at_start="true" own_title="true">
          <conditions conditions="have_vegetations_1; have_marks_1">
            <have_vegetations_1 name="daisy" count="1"/>
            <have_marks_1 marks="q1_started"/>
          </conditions>
          <activate_actions actions="start_task; start_dialog; start_script_func_1">
            <start_script_func_1 name="baker_greets"/>
            <start_task name="pick_pear"/>
            <start_dialog name="greeting"/>
          </activate_actions>
          <!-- The town asks its quests for their holders anew at each visit: the baker
               stands for the quest as long as it runs. -->
          <actions actions="reg_quest_on_holder; complete_task">
            <reg_quest_on_holder holder_name="Baker"/>
            <complete_task name="pick_pear">
              <conditions conditions="can_complete_task_path_1">
                <can_complete_task_path_1 path="q3/pick_pear" location="location_1"/>
              </conditions>
            </complete_task>
          </actions>
          <tasks>
            <pick_pear holder="Baker">
              <conditions conditions="have_items_1">
                <have_items_1 name="pear" count="1" location="location_1"/>
              </conditions>
              <!-- The pear goes to the baker, who pays for it and thanks for it when he asks
                   his next errand. -->
              <complete_actions actions="remove_items_1; add_items_1; set_mark_1; set_quest_status_by_path_1">
                <remove_items_1 name="pear" count="1" location="location_1"/>
                <add_items_1 name="money" count="25" location="location_1"/>
                <set_mark_1 name="pear_delivered"/>
                <set_quest_status_by_path_1 quest_path="q3" location="location_1" quest_status="quest_status_done"/>
              </complete_actions>
            </pick_pear>
          </tasks>
          <select_actions actions="start_dialog">
            <start_dialog name="errand"/>
          </select_actions>
          <dialogs>
            <!-- Said when the player picks this errand from the baker's two: the balloon
                 stands over his head. -->
            <errand pages_count="1">
              <page_1 spots="vd_baloon_1">
                <vd_baloon_1 speaker="root/characters/@Baker"
                             text_key="root/quests/location_1/quests/q3/dialogs/errand/page_1/@text" die_on_page="2"
                             position="620; 380" dimensions="20; 20" pointer_offset="24; 170" min_width="300"
                             max_width="340" actions="show">
                  <show show_time="0.25" alpha="1"/>
                </vd_baloon_1>
              </page_1>
            </errand>
            <!-- Said over the farm shop, where the baker does not stand: the balloons stand in
                 the middle of the field, the answer under the words. The words' balloon grows
                 up from its bottom edge (flipped), the answers' down from their top, so no
                 length of words runs into the answers. -->
            <greeting pages_count="2">
              <page_1 spots="vd_baloon_1">
                <vd_baloon_1 speaker="root/characters/@Baker"
                             text_key="root/quests/location_1/quests/q3/dialogs/greeting/page_1/@text" die_on_page="2"
                             position="392; 334" dimensions="20; 20" pointer_offset="24; 0" flip_vertical="true"
                             min_width="300" max_width="340" actions="show">
                  <show show_time="0.25" alpha="1"/>
                  <page_2_actions actions="next_person"/>
                </vd_baloon_1>
              </page_1>
              <page_2 spots="buttons_baloon_1">
                <buttons_baloon_1 text_key="root/quests/location_1/quests/q3/dialogs/greeting/page_2" button_count="1"
                                  actions="show" position="392; 420" dimensions="20; 20" pointer_offset="24; 82"
                                  min_width="300" max_width="340">
                  <show show_time="0.25" alpha="1"/>
                  <buttons>
                    <button.00001/>
                  </buttons>
                </buttons_baloon_1>
              </page_2>
            </greeting>
          </dialogs>
        </q3>
        <q4 enabled_at_start="true" own_title="true">
          <conditions conditions="have_marks_1">
            <have_marks_1 marks="pear_delivered"/>
          </conditions>
          <activate_actions actions="start_dialog">
            <start_dialog name="ask"/>
          </activate_actions>
          <actions actions="reg_quest_on_holder">
            <reg_quest_on_holder holder_name="Baker"/>
          </actions>
          <!-- Put off with "Not now.", or the fly-catcher left unwon, the baker asks again
               when the player talks to him. -->
          <select_actions actions="start_dialog">
            <start_dialog name="ask">
              <conditions conditions="have_not_marks_1">
                <have_not_marks_1 marks="flycatcher_won"/>
              </conditions>
            </start_dialog>
          </select_actions>
          <tasks>
            <catch_flies holder="Baker">
              <conditions conditions="have_marks_1">
                <have_marks_1 marks="flycatcher_won"/>
              </conditions>
              <activate_actions actions="set_mark_1; start_mini_game_1">
                <set_mark_1 name="flies_promised"/>
                <start_mini_game_1 name="flycathcer"/>
              </activate_actions>
              <complete_actions actions="add_exp_1; start_task_path_1">
                <add_exp_1 count="10"/>
                <start_task_path_1 name="find_things" path="q4" location="location_1"/>
              </complete_actions>
            </catch_flies>
            <find_things holder="Baker">
              <conditions conditions="have_marks_1">
                <have_marks_1 marks="hidden_object_1_won"/>
              </conditions>
              <activate_actions actions="start_mini_game_1">
                <start_mini_game_1 name="hidden_object_1"/>
              </activate_actions>
              <complete_actions actions="add_items_1; add_exp_1; set_mark_1; set_quest_status_by_path_1; start_dialog_path_1">
                <add_items_1 name="money" count="40" location="location_1"/>
                <add_exp_1 count="20"/>
                <set_mark_1 name="garden_saved"/>
                <set_quest_status_by_path_1 quest_path="q4" location="location_1" quest_status="quest_status_done"/>
                <start_dialog_path_1 name="thanks" quest_path="q4" location="location_1" screen="town_screen"/>
              </complete_actions>
            </find_things>
          </tasks>
          <dialogs>
            <!-- The baker asks from his place in the town: the balloon stands over his head,
                 growing up from its bottom edge. The second page's words pass to the hero in
                 the middle of the field, and the answers stand under them there, clear of
                 both balloons. -->
            <ask pages_count="2">
              <page_1 spots="vd_baloon_1">
                <vd_baloon_1 speaker="root/characters/@Baker"
                             text_key="root/quests/location_1/quests/q4/dialogs/ask/page_1/@text" die_on_page="2"
                             position="620; 324" dimensions="20; 20" pointer_offset="24; 0" flip_vertical="true"
                             min_width="300" max_width="340" actions="show">
                  <show show_time="0.25" alpha="1"/>
                  <page_2_actions actions="next_person"/>
                </vd_baloon_1>
              </page_1>
              <page_2 spots="buttons_baloon_1">
                <buttons_baloon_1 text_key="root/quests/location_1/quests/q4/dialogs/ask/page_2" button_count="2"
                                  actions="show" position="392; 420" dimensions="20; 20" pointer_offset="24; 82"
                                  min_width="300" max_width="340">
                  <show show_time="0.25" alpha="1"/>
                  <buttons>
                    <button.00001>
                      <actions actions="start_task">
                        <start_task name="catch_flies"/>
                      </actions>
                    </button.00001>
                    <button.00002/>
                  </buttons>
                </buttons_baloon_1>
              </page_2>
            </ask>
            <thanks pages_count="1">
              <page_1 spots="vd_quest_result_spot" can_skip="false">
                <!-- A box wider than a third of the window and taller than a third of its height
                     is set in its middle by move_to_center; the title plate, drawn under the box,
                     stands on its top edge, its green band down to the rim. -->
                <vd_quest_result_spot tooltip_base="root/common/tooltips/quest_result" position="512; 384" dimensions="10; 10"
                                      title_y_offset="-54" actions="move_to_center; show">
                  <move_to_center start_time="0"/>
                  <show show_time="0.25" alpha="1"/>
                  <result_control items="coin" slot_dimensions="360; 200" text_postion="0; 120" icon_offset="0; 30"
                                  font="dialog_text" text_color="90; 60; 30">
                    <coin count="40"/>
                  </result_control>
                </vd_quest_result_spot>
              </page_1>
            </thanks>
          </dialogs>
        </q4>
      </quests>
    </location_1>
  </quests>
  <!-- The hero answers in the town's dialogs from the middle of the field, where the
       greetings' balloons stand: the balloon grows up from its bottom edge, over the
       answers' balloon. -->
  <common>
    <locations>
      <location_1>
        <baloons_persons>
          <hero position="392; 334" dimensions="20; 20" pointer_offset="24; 0" flip_vertical="true" min_width="300"
                max_width="340"/>
        </baloons_persons>
      </location_1>
    </locations>
  </common>
</root>
)";

// The baker as the talker folder shows it: a head over a brown coat, 32 by 64 pixels.
std::unique_ptr<ImageLib::Image> baker_picture() {
    constexpr int width = 32, height = 64;
    auto image = std::make_unique<ImageLib::Image>(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float dx = float(x) - 15.5f, dy = float(y) - 10.0f;
            const bool head = dx * dx + dy * dy < 64.0f;
            const bool coat = y >= 20 && std::abs(dx) < 6.0f + float(y - 20) * 0.2f;
            image->Row(y)[x] = head ? 0xFFF2C9A0u : coat ? 0xFF8D5A2Bu : 0u;
        }
    return image;
}

// The talker animations the town registers once the baker has nothing left to tell: the
// holder's own file and a variant whose name the folder search lower-cases.
bool write_talker(const std::string& folder, std::string& error) {
    fw::a3d::register_a3d_classes();
    const std::filesystem::path talkers = std::filesystem::path(folder) / quest_talker_folder;
    std::error_code ignored;
    std::filesystem::create_directories(talkers, ignored);
    for (const char* name : {"Baker.a3d", "Baker_Idle.A3D"}) {
        const auto animation = make_sample_plant_animation(32, 64, "baker.png");
        if (!fw::a3d::save_animation_file((talkers / name).string(), *animation, error)) return false;
    }
    const std::string texture = (talkers / "baker.png").string();
    if (!ImageLib::SavePng(texture, *baker_picture())) {
        error = "cannot write " + texture;
        return false;
    }
    return true;
}

// A wing, a pear, the check mark and a coin: the need icons of the quest panels, 44 pixels
// square, drawn from a test of the pixel's centre.
template <class Inside>
std::unique_ptr<ImageLib::Image> icon_picture(std::uint32_t argb, Inside inside) {
    constexpr int size = 44;
    auto image = std::make_unique<ImageLib::Image>(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            image->Row(y)[x] = inside((float(x) + 0.5f) / size - 0.5f, (float(y) + 0.5f) / size - 0.5f) ? argb : 0u;
    return image;
}

bool write_quest_panel_pictures(const std::string& folder, std::string& error) {
    const auto disc = [](float r) { return [r](float u, float v) { return u * u + v * v < r * r; }; };
    const std::pair<const char*, std::unique_ptr<ImageLib::Image>> pictures[] = {
        {"miniimages/baker.png", baker_picture()},
        {"miniimages/need/wing.png",
         icon_picture(0xFFE8ECF4u, [](float u, float v) { return (u + 0.1f) * (u + 0.1f) * 0.6f + v * v * 2.5f < 0.1f; })},
        {"miniimages/need/pear.png", icon_picture(0xFFB8C83Cu, [](float u, float v) {
             const float w = v > 0.0f ? 0.36f : 0.24f + v * 0.2f;
             return u * u + (v - 0.05f) * (v - 0.05f) * 0.5f < w * w && v > -0.42f;
         })},
        {"miniimages/need/check.png", icon_picture(0xFF30B040u, [](float u, float v) {
             const bool down = std::abs(v - (u + 0.15f)) < 0.09f && u < -0.1f && u > -0.4f;
             const bool up = std::abs(v + (u + 0.05f) * 1.6f - 0.2f) < 0.1f && u >= -0.15f && u < 0.4f;
             return down || up;
         })},
    };
    const std::filesystem::path base = std::filesystem::path(folder) / "data" / "game" / "towns" / "quests";
    for (const auto& [name, picture] : pictures) {
        const std::filesystem::path file = base / name;
        std::error_code ignored;
        std::filesystem::create_directories(file.parent_path(), ignored);
        if (!ImageLib::SavePng(file.string(), *picture)) {
            error = "cannot write " + file.string();
            return false;
        }
    }
    const std::filesystem::path coin = std::filesystem::path(folder) / "data" / "interface" / "money" / "location_1.png";
    std::error_code ignored;
    std::filesystem::create_directories(coin.parent_path(), ignored);
    if (!ImageLib::SavePng(coin.string(), *icon_picture(0xFFE8B830u, disc(0.4f)))) {
        error = "cannot write " + coin.string();
        return false;
    }
    return true;
}

}  // namespace

bool write_sample_quests(const std::string& folder, std::string& error) {
    if (!write_talker(folder, error) || !write_quest_panel_pictures(folder, error)) return false;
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
