#include "verdane/farm/sample_location.h"

#include <filesystem>
#include <fstream>

#include "verdane/bouquets/sample_bouquets.h"
#include "verdane/farm/sample_bugs.h"
#include "verdane/farm/sample_helper.h"
#include "verdane/farm/sample_plants.h"
#include "verdane/shop/sample_buildings.h"

namespace kolta::verdane {

namespace {

const char* const location_file = R"(<?xml version="1.0" encoding="utf-8"?>
<!-- The sample farm: days from 60 s growing by 30 s up to 180 s. -->
<root>
  <locations>
    <location_1>
      <farm min_time="60" max_time="180" inc_time="30">
        <buy_vegetation_set vegetations="daisy; tulip; bud"/>
        <well_object well="well" pail="pail"/>
        <shop>
          <buy>
            <items>ridges; water_storage; product_storage; well; fountain; ridge</items>
          </buy>
        </shop>
        <dynamic_obstacles>
          <dynamic_obstacle. name="cart" position="420;330" dimensions="48;30"/>
        </dynamic_obstacles>
      </farm>
      <obstacles obstacles_count="1">
        <obstacle. position="860;120" dimensions="72;45"/>
      </obstacles>
    </location_1>
  </locations>
</root>
)";

const char* const farm_properties_file = R"(<?xml version="1.0" encoding="utf-8"?>
<!-- The sample farm's keys of the common database. -->
<root>
  <locations>
    <location_1>
      <farm>
        <ridges>
          <at_start>
            <ridge_1 position="120;240" dimensions="96;60"/>
            <ridge_2 position="264;240" dimensions="96;60"/>
            <ridge_3 position="408;240" dimensions="96;60"/>
          </at_start>
          <not_installed ridges_count="1">
            <ridge_1 position="552;240" dimensions="96;60"/>
          </not_installed>
          <install_for_perk_ridges ridges_count="1">
            <ridge_1 position="696;240" dimensions="96;60"/>
          </install_for_perk_ridges>
        </ridges>
        <!-- The tank (three levels), the barn (two) and the well (two) stand at the
             field's lower edge. -->
        <change_capacity>
          <water_storage>
            <levels count="3">
              <level_1 position="40;600" max_capacity="10" quality="1"/>
              <level_2 position="96;600" max_capacity="10" quality="1" price="40"/>
              <level_3 position="152;600" max_capacity="15" quality="2" price="80"/>
            </levels>
          </water_storage>
          <product_storage>
            <levels count="2">
              <level_1 position="820;600" max_capacity="20" quality="1"/>
              <level_2 position="900;600" max_capacity="20" quality="2" price="60"/>
            </levels>
          </product_storage>
          <well>
            <levels count="2">
              <level_1 position="600;620" max_capacity="5" fill_time="30" delay="10" quality="1" price="30"/>
              <level_2 position="600;620" max_capacity="8" fill_time="25" delay="8" quality="2" price="70"/>
            </levels>
          </well>
        </change_capacity>
        <prizes_set prizes_count="2">
          <prize. prize_k="3"/>
          <prize. prize_k="1" prizes="coins_small; water_small"/>
        </prizes_set>
      </farm>
      <dropped_bug_items dropped_bug_items="wing">
        <!-- A wing in a bouquet raises its price by a fifth and adds experience. -->
        <wing price="3" exp="1" radius="12" height="24" height_for_shop="32" click_offset="0; 0" bonus_count="2">
          <bonus. bonus_type="money" multiply="1.2" add="0"/>
          <bonus. bonus_type="exp" multiply="0.1" add="1"/>
        </wing>
      </dropped_bug_items>
      <!-- Beetles come in two waves a day, one wave after the other; a farm of quality 11
           or more gets the larger ones. -->
      <bug_arriver waves_group_count="1" arrive_position_count="3">
        <waves_1 key="" ranges_count="2">
          <range_1 waves_count="2" min_quality="0" max_quality="10">
            <wave_1 groups_count="2" wave_name="first beetles">
              <group_1 bugs="beetle" delay_min="10" delay_max="20"/>
              <group_2 bugs="beetle; snail" delay_min="15" delay_max="25"/>
            </wave_1>
            <wave_2 groups_count="2" wave_name="beetles again">
              <group_1 bugs="beetle; beetle" delay_min="10" delay_max="15"/>
              <group_2 bugs="beetle*1.5; beetle!" delay_min="20" delay_max="30"/>
            </wave_2>
          </range_1>
          <range_2 waves_count="2" min_quality="11" max_quality="1000">
            <wave_1 groups_count="2" wave_name="many beetles">
              <group_1 bugs="beetle; beetle; beetle" delay_min="8" delay_max="12"/>
              <group_2 bugs="beetle#1.2; beetle+1.5" delay_min="10" delay_max="20"/>
            </wave_1>
            <wave_2 groups_count="2" wave_name="strong beetles">
              <group_1 bugs="beetle*2; beetle*2" delay_min="10" delay_max="15"/>
              <group_2 bugs="wasp$2; beetle; snail" delay_min="15" delay_max="25"/>
            </wave_2>
          </range_2>
        </waves_1>
        <arrive_positions>
          <arrive_position_1 position="24; 600" dimensions="5; 5"/>
          <arrive_position_2 position="1000; 600" dimensions="5; 5"/>
          <arrive_position_3 position="504; 735" dimensions="5; 5"/>
        </arrive_positions>
      </bug_arriver>
      <decorations count="2">
        <!-- The fountain grows over three bought levels beside the ridges. -->
        <decoration. name="fountain" max_level="3" position="840;200" dimensions="48;64" own_desc="true">
          <levels>
            <level_0 position="840;200" dimensions="48;40" height="40"/>
            <level_1 position="840;200" dimensions="48;48" height="48" price="50" bonus_count="1">
              <bonus. name="life_veg_per_add" bonus_value="0.1"/>
            </level_1>
            <level_2 position="840;192" dimensions="48;56" height="56" price="90" bonus_count="2">
              <bonus. name="hungry_multipler" bonus_value="0.2"/>
              <bonus. name="helper_speed_per_add" bonus_value="0.1"/>
            </level_2>
            <level_3 position="840;184" dimensions="48;64" height="64" price="150" bonus_count="1">
              <bonus. name="bug_speed_per_take" bonus_value="0.1"/>
            </level_3>
          </levels>
        </decoration.>
        <!-- Every ridge wears the ridge decoration's look; it is not drawn by itself. Its
             second level frames the beds and speeds up the plants' growth. -->
        <decoration. name="ridge" max_level="1" position="120;240" dimensions="96;60" can_draw="false">
          <levels>
            <level_0 position="120;240" dimensions="96;60" height="60"/>
            <level_1 position="120;240" dimensions="96;60" height="60" price="120" bonus_count="1">
              <bonus. name="veg_upgrade_speed_per_add" bonus_value="0.15"/>
            </level_1>
          </levels>
        </decoration.>
      </decorations>
      <bouquet_set bouquet_count="4">
        <bouquet.00001 bouquet="apple"/>
        <bouquet.00002 bouquet="apple; pear"/>
        <bouquet.00003 bouquet="pear; pear"/>
        <bouquet.00004 bouquet="apple; pear; apple"/>
      </bouquet_set>
      <bouquet_random_set products="apple; pear; plum" bouquet_count="1">
        <bouquet.00001 day="0" p_size_count="3" p_size1="2" p_size2="3" p_size3="1" apple="3" pear="2" plum="1"/>
      </bouquet_random_set>
    </location_1>
  </locations>
  <!-- Bouquets of one or two products use the sample bouquet; the first storage box stands
       at the screen's lower left. -->
  <bouquets_screen>
    <bouquet_points>
      <c1 animation_name="bouquet"><p1 position="40;60"/></c1>
      <c2 animation_name="bouquet"><p1 position="30;60"/><p2 position="70;60"/></c2>
    </bouquet_points>
    <location_1><box_1 position="40;560"/></location_1>
    <!-- The timed bouquet's stopwatch stands at its top right. -->
    <bouquets_control><timed_bouquet><timer_back position="150;40"/></timed_bouquet></bouquets_control>
  </bouquets_screen>
  <!-- The auto-bouquet help of location_1: the items sold in bouquets for each level, its
       bar and each level's medal in a row at the shop's top right, below the awning. -->
  <auto_bouquet_level>
    <location_1 levels_array="10; 25; 45">
      <control position="862;184" dimensions="156;16"/>
      <medals>
        <medal.00001 position="860;128" dimensions="48;48"/>
        <medal.00002 position="916;128" dimensions="48;48"/>
        <medal.00003 position="972;128" dimensions="48;48"/>
      </medals>
    </location_1>
  </auto_bouquet_level>
  <rain>
    <location_1>
      <rain count_drops="40"/>
      <wheather>
        <normal koef_rain_be="0.3" time_start_min_rain="10" time_start_max_rain="30" time_lenght_min_rain="5"
                time_lenght_max_rain="15"/>
        <sun koef_rain_be="0"/>
        <rain koef_rain_be="1" time_start_min_rain="5" time_start_max_rain="20" time_lenght_min_rain="10"
              time_lenght_max_rain="25"/>
      </wheather>
    </location_1>
  </rain>
  <!-- A new campaign starts with 100 gold and five water; its ridges stand bare, the plants
       are bought in the farm shop. -->
  <common gold_at_start="100" water_at_start="5" bouquet_price_k="1.3">
    <locations>
      <location_1>
        <common_prop bug_stun_time_hero="2" bug_stun_time_helper="1.5"/>
      </location_1>
    </locations>
  </common>
  <game>
    <perks count="3"/>
  </game>
  <vegetations vegetations="daisy; tulip; bud; rainlily; snapweed; fern; honeysuckle; sprinkler">
    <daisy life="8" hunger_min="30" hunger_max="50" upgrade_to_vegetation="tulip" upgrade_time_min="90"
           upgrade_time_max="120" functions="normal" price_buy="10" price_sell="6" quality="1" height="90"
           mask_offset="22; 90"/>
    <tulip life="12" hunger_min="25" hunger_max="45" degrade_to_vegetation="daisy" upgrade_time_min="-1"
           upgrade_time_max="-1" functions="normal; producing" price_buy="25" price_sell="15" quality="2"
           height="110" mask_offset="2; 2">
      <nodes nodes_count="2">
        <node_1 a3d_node_name="node_01" available_products="3">
          <product_1 product="apple" probability="1"/>
          <product_2 product="pear" probability="3"/>
          <product_3 product="plum" probability="0"/>
        </node_1>
        <node_2 a3d_node_name="node_01"/>
      </nodes>
      <products available_products="2">
        <product_1 product="apple"/>
        <product_2 product="pear"/>
      </products>
    </tulip>
    <!-- A bud opens within half a minute of the day into a daisy or a tulip: the player
         clicks it and chooses which. -->
    <bud life="14" hunger_min="40" hunger_max="60" upgrade_to_vegetation="daisy; tulip" upgrade_time_min="20"
         upgrade_time_max="25" functions="normal" price_buy="12" price_sell="6" quality="1" height="70"/>
    <!-- A rain lily keeps up to three units of rain, one a second while it rains, and
         waters a thirsty plant within 320 pixels with each. -->
    <rainlily life="10" hunger_min="40" hunger_max="60" functions="hydro" price_buy="30" price_sell="18" quality="2"
              height="100">
      <functions>
        <hydro radius="320" count_storages="1">
          <storages>
            <storage.00001 max_water_capacity="3" rain_water_add_delay="1.0" rain_water_add_count="1"/>
          </storages>
        </hydro>
      </functions>
      <renderables><capacity_1 draw_priority="1" node_name="node_01"/></renderables>
    </rainlily>
    <!-- A snapweed lures beetles within 300 pixels to its two heads and eats what they
         catch, the first head in two seconds, the second in three. -->
    <snapweed life="10" hunger_min="40" hunger_max="60" functions="flycatcher" price_buy="35" price_sell="20"
              quality="2" height="110">
      <flycatcher>
        <want_eat_bug_control want_bugs_names="beetle; snail"/>
        <nodes_for_bugs nodes_count="2" enticing_radius="300" enticing_value="5">
          <node_for_bugs_1 time_to_eat_bug="2" enticing_offset="-12; -40"/>
          <node_for_bugs_2 time_to_eat_bug="3" enticing_offset="12; -40"/>
        </nodes_for_bugs>
      </flycatcher>
    </snapweed>
    <!-- A fern slows the bugs near it and keeps its neighbours from drying out as fast. -->
    <fern life="10" hunger_min="40" hunger_max="60" functions="normal; cover" price_buy="20" price_sell="12" quality="1"
          height="80">
      <functions><cover slow_k="0.3" without_water_k="0.2" radius="150"/></functions>
    </fern>
    <!-- A honeysuckle draws bugs within 200 pixels away from weaker lures. -->
    <honeysuckle life="10" hunger_min="40" hunger_max="60" functions="normal; enticing" price_buy="20" price_sell="12"
                 quality="1" height="100">
      <enticing enticing_radius="200" enticing_value="3" enticing_offset="0; -20"/>
    </honeysuckle>
    <!-- A sprinkler's behaviour is the script "sprinkle": it keeps water offered to it and
         sprays while it has some. -->
    <sprinkler life="10" hunger_min="40" hunger_max="60" functions="normal; sprinkle" price_buy="25" price_sell="15"
               quality="1" height="90">
      <renderables><sprinkler_spray loop="false"/></renderables>
    </sprinkler>
  </vegetations>
  <!-- A product's click radius and offset from its plant node sit in a node of its own name. -->
  <products products="apple; pear; plum">
    <apple orientation_min="-15" orientation_max="15" height="18" height_for_shop="40" min_product_delay="5"
           max_product_delay="25" price="12" exp="2" sort_index="1">
      <apple radius="25" offset="0; 0"/>
    </apple>
    <pear height="20" height_for_shop="40" price="15" exp="2" sort_index="2">
      <pear radius="25" offset="0; 0"/>
    </pear>
    <plum height="16" height_for_shop="36" price="10" sort_index="3">
      <plum radius="20" offset="0; 0"/>
    </plum>
  </products>
  <aura>
    <aura_1 image="data/aura_a3d/aura_1/aura_1" play_time="1.5" rows="1" offset="0; -24"/>
  </aura>
  <effects>
    <water time="0.6" interpolator_k="60"/>
    <prizes time="0.8" interpolator_k="80" part_path="data/dropped_items/"/>
  </effects>
  <!-- Prizes: what each grants and its picture under the prize folder. -->
  <dropped_items>
    <dropped_item_folder folder="data/prize_items/" folder_a3d="data/prize_items_a3d/"/>
    <coins_small value="10" image="coins_small"/>
    <water_small value="5" image="water_small"/>
  </dropped_items>
  <combo_set combos_count="2">
    <combo. comobos_count="3" damage="1.5"/>
    <combo. comobos_count="5" damage="2"/>
  </combo_set>
</root>
)";

const char* const bugs_file = R"(<?xml version="1.0" encoding="utf-8"?>
<!-- Bug kinds of the sample farm. -->
<root>
  <bugs combo_time="3">
    <!-- Each kind's animations lie in data/bugs/<kind>/<state>_<facing>.a3d, five facings
         drawn (the left-hand ones mirrored). -->
    <beetle life="2" speed="60" attack="1" attack_speed="1" exp="5" click_radius="20" obst_radius="20"
            items="wing" prize_k="1">
      <items_set set_count="1">
        <item. item_k="1" items="wing"/>
      </items_set>
      <anims>
        <move anim_one="false" play_time="0.6"/>
        <stand anim_one="false" play_time="1"/>
        <eat anim_one="false" play_time="0.5" loop="false"/>
        <hit anim_one="false" play_time="0.3" loop="false"/>
      </anims>
    </beetle>
    <snail life="4" speed="20" attack="0.5" attack_speed="2" exp="8" click_radius="20" obst_radius="20"
           bug_attacks_directions="down; left; right">
      <anims>
        <move anim_one="false" play_time="1.2"/>
        <stand anim_one="false" play_time="1"/>
        <eat anim_one="false" play_time="0.8" loop="false"/>
        <hit anim_one="false" play_time="0.3" loop="false"/>
      </anims>
    </snail>
    <!-- A wasp nest makes a beetle every twenty seconds and waters the plants near it
         when it dies. -->
    <wasp life="3" speed="80" attack="1.5" attack_speed="1" exp="12" click_radius="20" obst_radius="20"
          produce_bugs="true" produce_bugs_names="beetle" time_to_produce_bug="20" produce_every="1"
          behaviours="pour_on_die; change_animation_by_life">
      <behaviours>
        <pour_on_die radius_pour="120"/>
        <change_animation_by_life bug_life_k="0.5" bug_speed_k="2" animation_name="move"/>
      </behaviours>
      <anims>
        <move anim_one="false" play_time="0.4"/>
        <stand anim_one="false" play_time="1"/>
        <eat anim_one="false" play_time="0.5" loop="false"/>
        <hit anim_one="false" play_time="0.3" loop="false"/>
      </anims>
    </wasp>
    <!-- The companion's animations: one run of each lasts play_time seconds; its bite,
         pour and breath play once each time they start. -->
    <helper folder="helper">
      <anims>
        <move play_time="0.6"/>
        <stand play_time="1.2"/>
        <pour play_time="1" loop="false"/>
        <eat play_time="0.5" loop="false"/>
        <fire play_time="1" loop="false"/>
      </anims>
    </helper>
  </bugs>
  <boss_bugs>
    <mole speed="40" total_life="30" exp="50" times_to_kill_veg="3" off_screen_x_pos="1024" prize_count="2"
          click_radius="60" bug_mask_offset="32; 32">
      <anims><eat loop="false"/><dead loop="false"/></anims>
    </mole>
  </boss_bugs>
</root>
)";

bool write(const std::filesystem::path& file, const char* text, std::string& error) {
    std::error_code code;
    std::filesystem::create_directories(file.parent_path(), code);
    std::ofstream out(file, std::ios::binary);
    out << text;
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace

bool write_sample_location(const std::string& folder, std::string& error) {
    const std::filesystem::path root(folder);
    return write(root / "xml" / "locations" / "location_1.xml", location_file, error) &&
           write(root / "xml" / "farm_properties.xml", farm_properties_file, error) &&
           write(root / "xml" / "bugs.xml", bugs_file, error) && write_sample_plants(folder, error) &&
           write_sample_helper(folder, error) && write_sample_bugs(folder, error) &&
           write_sample_buildings(folder, error) && write_sample_bouquets(folder, error);
}

}  // namespace kolta::verdane
