#include "verdane/quests/quest_texts.h"

#include "fakes.h"

namespace {

using namespace quests_test;

// q1 has a two-page dialog whose balloon on page 1 lasts to page 3 of four, a plain text
// and a button balloon; its sub-quest has no title of its own and an empty task list.
constexpr const char* tree = R"(<root><quests><location_1><quests quests="q1">
  <q1 own_title="true">
    <dialogs>
      <intro pages_count="4">
        <page_1 spots="vd_baloon_1; text; buttons_baloon_2; vd_baloonx; picture">
          <vd_baloon_1 text_key="k1/k2/k3/k4" die_on_page="3">
            <page_2_actions actions="next_person"/>
            <page_3_actions actions="next_person_2; wait"/>
            <page_4_actions actions="next_person"/>
          </vd_baloon_1>
          <text text_key="texts/plain"/>
          <buttons_baloon_2 text_key="texts/ask" button_count="2"/>
          <vd_baloonx text_key="texts/other"/>
          <picture text_key="texts/picture"/>
        </page_1>
        <page_2 spots="vd_baloon">
          <vd_baloon text_key="a/b/c" die_on_page="1"><page_2_actions actions="next_person"/></vd_baloon>
        </page_2>
      </intro>
    </dialogs>
    <tasks><collect hint="c"/></tasks>
    <sub_quests sub_quests="talk"><talk><tasks/></talk></sub_quests>
  </q1>
</quests></location_1></quests></root>)";

class QuestTextsTest : public QuestFiles {};

TEST_F(QuestTextsTest, DialogsTasksAndHeadersGiveTheirKeys) {
    use_files(tree);
    auto quest = std::make_shared<FakeQuest>();
    quest->set_actions_reader(read_game_actions);
    quest->set_builder(std::make_shared<FakeBuilder>());
    quest->load("q1", std::string(root) + "/quests", manager_id);
    std::set<std::string> keys;
    kolta::verdane::collect_quest_text_keys(*quest, "location_1", keys);

    const std::string node = quest->holder()->path();
    EXPECT_EQ(keys, (std::set<std::string>{
                        "k1/k2/k3/k4", "k1/k2/page_2/@text", "k1/k2/page_3/@text",
                        "texts/plain", "texts/ask/@caption", "texts/ask/@button_0", "texts/ask/@button_1",
                        "a/b/c", node + "/tasks/@title", "root/quests/location_1/q1/@quest_header"}));
}

}  // namespace
