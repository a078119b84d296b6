// One update of a town's quests: ten top-level quests with four sub-quests each (fifty in
// all; running ones handing two actions to the dispatcher, a done one, one waiting on
// quest-level conditions that do not hold, a disabled one), beside a plain loop over the
// same fifty statuses (x_anchor).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "anchor.h"
#include "kolta/io/stream.h"
#include "properties/property_manager_selecter.h"
#include "verdane/quests/properties_quest_manager.h"
#include "verdane/quests/properties_quests_actions_dispatcher.h"

namespace {

namespace pq = kolta::fw::properties_quests;

class Quest : public pq::PropertiesBaseQuest {
public:
    void write_extra(kolta::io::OStream&) const override {}
    void read_extra(kolta::io::IStream&) override {}
};

class Builder : public pq::PropertiesBaseQuestBuilder {
public:
    void create(std::shared_ptr<pq::PropertiesBaseQuest>& quest) override { quest = std::make_shared<Quest>(); }
};

class Dispatcher : public pq::PropertiesQuestsActionsDispatcher {
public:
    void dispatch_actions(const pq::ActionList& actions) override { handed += actions.size(); }
    void dispatch_quest_actions(const pq::ActionList& actions, pq::PropertiesBaseQuest&) override {
        handed += actions.size();
    }
    std::size_t handed = 0;
};

std::string quest_file() {
    std::string xml = R"(<root><quests><location_1><quests quests="q0; q1; q2; q3; q4; q5; q6; q7; q8; q9">)";
    for (int q = 0; q < 10; ++q) {
        const std::string name = "q" + std::to_string(q);
        xml += "<" + name + R"( enabled_at_start="true">
          <actions actions="set_mark_1; set_this_quest_status"><set_mark_1 name="m"/>
            <set_this_quest_status quest_status="quest_status_active"/></actions>
          <sub_quests sub_quests="s0; s1; s2; s3">
            <s0 enabled_at_start="true"><actions actions="set_this_quest_status"/></s0>
            <s1 enabled_at_start="true"/>
            <s2 enabled_at_start="true"><conditions conditions="this_quest_enabled; this_quest_status_not">
              <this_quest_status_not quest_status="quest_status_none"/></conditions></s2>
            <s3/>
          </sub_quests></)" + name + ">";
    }
    return xml + "</quests></location_1></quests></root>";
}

void BM_QuestTreeUpdate(benchmark::State& state) {
    kolta::fw::PropertyManagerSelecter selecter;
    kolta::fw::PropertyManagerSelecter::set_instance(&selecter);
    const auto file = std::filesystem::temp_directory_path() /
                      ("quest_update_bench_" + std::to_string(::getpid()) + ".xml");
    std::ofstream(file, std::ios::trunc) << quest_file();
    selecter.register_property_manager("quests_location_1", file.string())->set_read_only();
    std::filesystem::remove(file);
    {
        auto dispatcher = std::make_shared<Dispatcher>();
        pq::PropertiesQuestManager manager(std::make_shared<Builder>(), nullptr, dispatcher, nullptr);
        manager.load("root/quests/location_1", "quests_location_1");
        std::vector<int> statuses;
        for (const auto& [name, quest] : manager.quests()) {
            quest->set_status(pq::quest_status_active);
            quest->sub_quest("s0")->set_status(pq::quest_status_active);
            quest->sub_quest("s1")->set_status(pq::quest_status_done);
            statuses.push_back(quest->status());
            for (const auto& [sub_name, sub] : quest->sub_quests()) statuses.push_back(sub->status());
        }
        manager.update();  // warms the condition-parameter cache
        int running = 0;
        bench::run_against_anchor(
            state, [&] { manager.update(); },
            [&] {
                for (int status : statuses) running += status == pq::quest_status_active || status == pq::quest_status_debug;
                benchmark::DoNotOptimize(running);
            });
        state.counters["quests"] = static_cast<double>(statuses.size());
        benchmark::DoNotOptimize(dispatcher->handed);
    }
    selecter.unregister_property_manager("quests_location_1");
    kolta::fw::PropertyManagerSelecter::set_instance(nullptr);
}
BENCHMARK(BM_QuestTreeUpdate)->UseManualTime();

}  // namespace
