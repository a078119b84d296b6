// The bug arriver on a farm of the location "loc", its waves written into the common
// database by each test. Fw::Rand draws from the C runtime's generator here: the tests seed
// it, and where a draw picks something they either offer one choice or say which.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "kolta/crt_rand.h"
#include "kolta/io/stream.h"
#include "kolta/fw/gui/controls/position_on_window_selecter.h"
#include "properties/property_wnd_style.h"
#include "properties/value_selecters.h"
#include "verdane/editor/bugs_property_value_selecter.h"
#include "verdane/creatures/bug_arriver.h"
#include "verdane/farm/aura.h"
#include "verdane/farm/fakes.h"
#include "verdane/farm/sample_location.h"
#include "verdane/sample_data_dir.h"
#include "verdane/game/profiles/difficult_settings.h"

namespace {

using namespace farm_fakes;

class ArriverGame : public FakeGame {
public:
    std::string kind_name() const override { return kind; }
    std::string champing_name() const override { return champing; }
    const WeatherCoefficients* weather_coefficients() const override { return &weather; }

    std::string kind = "adventure";
    std::string champing;
    WeatherCoefficients weather;
};

// One group of a wave: its entries and its delays.
struct GroupText {
    std::string bugs;
    float delay_min = 1.0f;
    float delay_max = 1.0f;
};

std::string group_nodes(const std::vector<GroupText>& groups) {
    std::ostringstream xml;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        xml << "<group_" << i + 1 << " bugs=\"" << groups[i].bugs << "\" delay_min=\"" << groups[i].delay_min
            << "\" delay_max=\"" << groups[i].delay_max << "\"/>";
    }
    return xml.str();
}

// Waves of one range (max_quality 0: every quality), one waves group without a key.
std::string one_range(const std::vector<std::vector<GroupText>>& waves, const std::string& range_keys = "") {
    std::ostringstream xml;
    xml << "<waves_1 ranges_count=\"1\"><range_1 waves_count=\"" << waves.size() << "\" " << range_keys << ">";
    for (std::size_t i = 0; i < waves.size(); ++i) {
        xml << "<wave_" << i + 1 << " groups_count=\"" << waves[i].size() << "\">" << group_nodes(waves[i])
            << "</wave_" << i + 1 << ">";
    }
    xml << "</range_1></waves_1>";
    return xml.str();
}

const std::string one_position =
    R"(<arrive_positions><arrive_position_1 position="500; 400"/></arrive_positions>)";

std::string arriver_node(const std::string& inner, int groups = 1, int positions = 1,
                         const std::string& name = "bug_arriver") {
    return "<" + name + " waves_group_count=\"" + std::to_string(groups) + "\" arrive_position_count=\"" +
           std::to_string(positions) + "\">" + inner + "</" + name + ">";
}

class BugArriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::absolute(std::string("scratch_arriver_") + info->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "xml" / "locations");
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_);
        kolta::fw::PropertyManagerSelecter::set_instance(&registry_);
        clear_location_xml();
        kolta::crt_srand(1);
    }
    void TearDown() override {
        farm.reset();
        clear_location_xml();
        for (const auto& id : ids_) registry_.unregister_property_manager(id);
        kolta::fw::PropertyManagerSelecter::set_instance(nullptr);
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(folder_);
    }
    void write(const std::string& file, const std::string& text) {
        const std::filesystem::path path(file);
        if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    void database(const std::string& id, const std::string& file, const std::string& text) {
        write(file, text);
        register_file(id, file);
    }
    void register_file(const std::string& id, const std::string& file) {
        registry_.register_property_manager(id, file);
        ids_.push_back(id);
    }
    // The common database with the nodes under root/locations/loc, then the farm.
    void make_farm(const std::string& location_nodes) {
        write("xml/locations/loc.xml", "<root/>");
        database(kolta::fw::common_property_manager_id, "common.xml",
                 "<root><locations><loc>" + location_nodes + "</loc></locations></root>");
        build_farm("loc");
    }
    void build_farm(const std::string& location) {
        farm = std::make_unique<Farm>(&game, location);
        game.farm = farm.get();
    }
    BugArriver& arriver() { return farm->bug_arriver(); }
    std::vector<std::string> front_bugs() { return arriver().pending().front().bugs; }
    std::vector<std::string> spawned() const {
        std::vector<std::string> names;
        for (const auto& bug : farm->bugs()) names.push_back(bug->name());
        return names;
    }
    std::string saved() {
        std::stringbuf buffer;
        kolta::io::OStream out(&buffer);
        out << arriver();
        EXPECT_TRUE(out.ok());
        return buffer.str();
    }
    // True when the bytes read whole.
    bool restore(BugArriver& into, const std::string& bytes) {
        std::stringbuf buffer(bytes, std::ios::in);
        kolta::io::IStream in(&buffer);
        in >> into;
        return in.ok();
    }

    ArriverGame game;
    std::unique_ptr<Farm> farm;

private:
    kolta::fw::PropertyManagerSelecter registry_;
    std::filesystem::path folder_;
    std::filesystem::path previous_;
    std::vector<std::string> ids_;
};

TEST_F(BugArriverTest, AGroupArrivesOneBugPerFrameAndWaitsItsWeatherScaledDelay) {
    game.weather.table("bug_arrive")[0] = 2.0f;
    make_farm(arriver_node(one_range({{{"ant; bee; wasp", 5, 5}, {"moth", 1, 1}}}) + one_position));
    arriver().start_day();
    ASSERT_EQ(arriver().pending().size(), 2u);
    EXPECT_EQ(arriver().wait_time(), 5);

    for (int frame = 1; frame <= 3; ++frame) {
        farm->update(0.1f);
        EXPECT_EQ(farm->bugs().size(), static_cast<std::size_t>(frame));
    }
    auto names = spawned();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"ant", "bee", "wasp"}));
    for (const auto& bug : farm->bugs()) EXPECT_EQ(bug->position(), (PointF{500.0f, 400.0f}));
    // 5 s on a day whose weather doubles the wait.
    EXPECT_EQ(arriver().wait_time(), 10);

    for (int i = 0; i < 3; ++i) farm->update(2.5f);
    EXPECT_EQ(arriver().pending().size(), 2u);
    farm->update(2.5f);
    EXPECT_EQ(arriver().pending().size(), 1u);
    EXPECT_EQ(arriver().current_group(), 1);
    EXPECT_EQ(arriver().wait_time(), 0) << "only the last group is pending";
    EXPECT_EQ(farm->bugs().size(), 3u);
    farm->update(0.1f);
    EXPECT_EQ(spawned().back(), "moth");
}

TEST_F(BugArriverTest, AnEmptyItemTakesAFrameAndSpawnsNothing) {
    make_farm(arriver_node(one_range({{{"ant;;bee"}}}) + one_position));
    arriver().start_day();
    EXPECT_EQ(front_bugs().size(), 3u);
    for (std::size_t left = 2;; --left) {
        farm->update(0.01f);
        EXPECT_EQ(front_bugs().size(), left);
        if (left == 0) break;
    }
    EXPECT_EQ(farm->bugs().size(), 2u);
}

TEST_F(BugArriverTest, NoBugsDaysKeepThePendingGroupsWithTheWaitSkipped) {
    make_farm(arriver_node(one_range({{{"ant", 4, 4}}, {{"bee", 4, 4}}})));
    arriver().start_day();
    EXPECT_EQ(front_bugs(), (std::vector<std::string>{"ant"}));
    arriver().set_no_bugs(2);
    for (int day = 0; day < 2; ++day) {
        arriver().skip_wait();
        arriver().start_day();
        EXPECT_EQ(front_bugs(), (std::vector<std::string>{"ant"}));
        EXPECT_EQ(arriver().pending().front().delay, 0.0f);
    }
    EXPECT_EQ(arriver().no_bugs(), 0);
    arriver().start_day();
    EXPECT_EQ(front_bugs(), (std::vector<std::string>{"bee"}));
    EXPECT_EQ(arriver().wave_index(), 2);
}

TEST_F(BugArriverTest, AnUnknownPestsKeyFallsBackToThePlainGroupsAndIsSavedCleared) {
    const std::string night = R"(<waves_2 key="night" ranges_count="1"><range_1 waves_count="1"><wave_1 groups_count="1">)" +
                              group_nodes({{"bat"}}) + "</wave_1></range_1></waves_2>";
    make_farm(arriver_node(one_range({{{"ant"}}}) + night, 2));
    arriver().set_pests_key("night");
    arriver().start_day();
    EXPECT_EQ(front_bugs(), (std::vector<std::string>{"bat"}));

    arriver().set_pests_key("winter");
    arriver().start_day();
    EXPECT_EQ(front_bugs(), (std::vector<std::string>{"ant"}));
    EXPECT_EQ(arriver().pests_key(), "");
    const std::string bytes = saved();
    // After the pending group: next_wave, then the key's length 0.
    const std::size_t group = 4 + 4 + 4 + 3 + 4;
    EXPECT_EQ(bytes.substr(12 + group + 4, 4), u32(0));
}

TEST_F(BugArriverTest, RangesApplyByFarmQuality) {
    make_farm(arriver_node(one_range({{{"ant"}}}, R"(min_quality="3" max_quality="5")")));
    const int base = farm->quality();
    for (const auto& [quality, scheduled] : std::vector<std::pair<int, bool>>{
             {2, false}, {3, true}, {4, true}, {5, true}, {6, false}}) {
        farm->set_quality_increse(quality - base);
        arriver().start_day();
        EXPECT_EQ(!arriver().pending().empty(), scheduled) << "quality " << quality;
    }
}

// A saved state without pending groups and with the given wave_index.
std::string state_with_wave_index(std::int32_t index) {
    return u32(0) + u32(0) + u32(0) + u32(0) + text("") + u32(0) + u32(static_cast<std::uint32_t>(index)) + text("") +
           u32(0);
}

TEST_F(BugArriverTest, TheWaveIndexWrapsOverTheChosenRange) {
    make_farm(arriver_node(one_range({{{"ant"}}, {{"bee"}}, {{"fly"}}})));
    struct Case {
        std::int32_t index;
        const char* wave;
        std::int32_t after;
    };
    // A negative index (only a damaged save has one) starts over as well.
    for (const Case& c : {Case{4, "ant", 1}, Case{2, "fly", 3}, Case{1, "bee", 2}, Case{-3, "ant", 1}}) {
        ASSERT_TRUE(restore(arriver(), state_with_wave_index(c.index)));
        arriver().start_day();
        EXPECT_EQ(front_bugs(), (std::vector<std::string>{c.wave})) << c.index;
        EXPECT_EQ(arriver().wave_index(), c.after) << c.index;
    }
}

TEST_F(BugArriverTest, ARangeWithoutWavesSchedulesNothing) {
    make_farm(arriver_node(R"(<waves_1 ranges_count="1"><range_1 waves_count="0"/></waves_1>)"));
    ASSERT_EQ(arriver().waves_groups().size(), 1u);
    EXPECT_TRUE(arriver().waves_groups()[0]->ranges[0]->waves.empty());
    arriver().start_day();
    EXPECT_TRUE(arriver().pending().empty());
    EXPECT_EQ(arriver().wave_index(), 0);
}

TEST_F(BugArriverTest, DifficultyPrefixesPassOnlyTheirGame) {
    struct Case {
        const char* difficulty;
        std::vector<std::string> spawned;
    };
    make_farm(arriver_node(one_range({{{"hardcore-ant; casual-bee"}}}) + one_position));
    // The prefix is no part of the kind spawned.
    for (const Case& c : {Case{"casual", {"bee"}}, Case{"hardcore", {"ant", "bee"}}}) {
        game.difficulty_id = std::string(c.difficulty) == "casual" ? kDifficultCasual : kDifficultHardcore;
        farm->bugs().clear();
        arriver().start_day();
        farm->update(0.1f);
        farm->update(0.1f);
        EXPECT_TRUE(front_bugs().empty()) << c.difficulty;
        auto names = spawned();
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, c.spawned) << c.difficulty;
    }
}

TEST_F(BugArriverTest, MarksGiveTheAuraAndTheExclamation) {
    make_farm(arriver_node(one_range({{{"ant@2*1.5!"}}}) + one_position));
    arriver().start_day();
    farm->update(0.1f);
    ASSERT_EQ(farm->bugs().size(), 1u);
    const Bug& bug = *farm->bugs().front();
    EXPECT_EQ(bug.name(), "ant");
    EXPECT_TRUE(bug.exclamation());
    ASSERT_TRUE(bug.aura());
    EXPECT_EQ(bug.aura()->aura_id(), 2);
    EXPECT_EQ(bug.aura()->life_k(), 1.5f);
}

TEST_F(BugArriverTest, WithoutAFreeCellTheGroupWaits) {
    make_farm(arriver_node(one_range({{{"ant"}}}) + one_position));
    arriver().start_day();
    farm->way_map().occupy_area({500, 400}, 0);
    farm->update(0.1f);
    EXPECT_EQ(front_bugs().size(), 1u);
    // A grid without cells has no place at all.
    farm->way_map() = WayMap();
    farm->update(0.1f);
    EXPECT_EQ(front_bugs().size(), 1u);
    EXPECT_TRUE(farm->bugs().empty());
    farm->way_map().init(1024, 768, 24, 15);
    farm->update(0.1f);
    EXPECT_EQ(farm->bugs().size(), 1u);
}

TEST_F(BugArriverTest, NothingArrivesWhileATutorialHoldsTheGame) {
    make_farm(arriver_node(one_range({{{"ant"}}}) + one_position));
    arriver().start_day();
    game.tutorial_paused = true;
    arriver().on_update(0.1f);
    EXPECT_TRUE(farm->bugs().empty());
    game.tutorial_paused = false;
    arriver().on_update(0.1f);
    EXPECT_EQ(farm->bugs().size(), 1u);
}

TEST_F(BugArriverTest, BugKindsLeaveOutPrefixesAndMarks) {
    make_farm(arriver_node(one_range({{{"casual-ant; ant!; wasp*2"}}})));
    EXPECT_EQ(arriver().bug_kinds(), (std::set<std::string>{"ant", "wasp"}));
}

TEST_F(BugArriverTest, TheWavesNameKeyPicksItsNodeAndKeepsThePendingGroups) {
    make_farm(arriver_node(one_range({{{"ant"}}}), 1, 0) +
              arriver_node(one_range({{{"bat"}}}), 1, 0, "bug_arriver_night"));
    arriver().start_day();
    arriver().set_waves_name_key("night");
    EXPECT_EQ(front_bugs(), (std::vector<std::string>{"ant"}));
    EXPECT_EQ(arriver().wave_index(), 1);
    EXPECT_EQ(arriver().bug_kinds(), (std::set<std::string>{"bat"}));
    arriver().reload_config();
    EXPECT_TRUE(arriver().pending().empty());
    EXPECT_EQ(arriver().wave_index(), 0);
    EXPECT_EQ(arriver().waves_name_key(), "night");
}

TEST_F(BugArriverTest, AChallengeReadsItsOwnDatabase) {
    game.kind = "champing";
    game.champing = "ch1";
    write("xml/locations/loc.xml", "<root/>");
    database(kolta::fw::common_property_manager_id, "common.xml", "<root/>");
    // The arrive positions of a challenge live in its database as well.
    database("ch1", "ch1.xml",
             "<root><champings><ch1><locations><loc>" +
                 arriver_node(one_range({{{"gnat"}}}) + one_position) + "</loc></locations></ch1></champings></root>");
    build_farm("loc");
    EXPECT_EQ(arriver().bug_kinds(), (std::set<std::string>{"gnat"}));
    ASSERT_EQ(arriver().arrive_positions().size(), 1u);
    EXPECT_EQ(arriver().arrive_positions()[0]->position, (PointI{500, 400}));
}

TEST_F(BugArriverTest, DesignModeLabelsTheNodesAndOffersTheSelecters) {
    auto& styles = kolta::properties::PropertyWndStyleHolder::create();
    kolta::properties::PropertyValueSelecters selecters;
    kolta::properties::set_property_value_selecters(&selecters);
    make_farm(arriver_node(one_range({{{"ant", 1, 3}, {"", 1.5f, 2}}}, R"(min_quality="2" max_quality="7")") +
                           one_position));
    const std::string range = "root/locations/loc/bug_arriver/waves_1/range_1";
    const auto* wave = styles.style(range + "/wave_1");
    ASSERT_TRUE(wave);
    EXPECT_EQ(*wave, kolta::properties::PropertyWndStyle("wave_1(2.5-5) Wave Name:", 0xB40000, false, false, false,
                                                          false, 0, true));
    ASSERT_TRUE(styles.style(range));
    EXPECT_EQ(styles.style(range)->caption, "range_(2-7)");
    ASSERT_TRUE(styles.style(range + "/wave_1/group_2"));
    EXPECT_EQ(styles.style(range + "/wave_1/group_2")->caption, "empty");
    EXPECT_EQ(styles.style(range + "/wave_1/group_1")->caption, "ant");
    const auto bugs = selecters.find(range + "/wave_1/group_1", "bugs");
    EXPECT_TRUE(std::dynamic_pointer_cast<BugsPropertyValueSelecter>(bugs));
    EXPECT_EQ(bugs, selecters.find(range + "/wave_1/group_2", "bugs")) << "one selecter for every group";
    EXPECT_TRUE(std::dynamic_pointer_cast<kolta::fw::PositionOnWindowPropertyValueSelecter>(selecters.find(
        "root/locations/loc/bug_arriver/arrive_positions/arrive_position_1", "position")));
    kolta::properties::set_property_value_selecters(nullptr);
    kolta::properties::PropertyWndStyleHolder::destroy();
}

TEST_F(BugArriverTest, TheSavedStateRoundTrips) {
    make_farm(arriver_node(one_range({{{"ant; bee", 3, 3}, {"fly", 2, 2}}}) + one_position));
    arriver().start_day();
    farm->update(0.1f);
    arriver().set_pests_key("day");
    arriver().set_no_bugs(3);
    const std::string bytes = saved();
    const std::string expected = u32(0) + u32(0) + u32(2) + u32(0) + u32(1) + text(front_bugs()[0]) +
                                 std::string("\0\0\x40\x40", 4) + u32(0) + u32(1) + text("fly") +
                                 std::string("\0\0\0\x40", 4) + u32(0) + text("day") + u32(0) + u32(1) + text("") +
                                 u32(3);
    EXPECT_EQ(bytes, expected);

    ArriverGame other_game;
    Farm other(&other_game, "loc");
    ASSERT_TRUE(restore(other.bug_arriver(), bytes));
    const BugArriver& back = other.bug_arriver();
    ASSERT_EQ(back.pending().size(), 2u);
    EXPECT_EQ(back.pending().front().bugs, front_bugs());
    EXPECT_EQ(back.pending().front().delay, 3.0f);
    EXPECT_EQ(back.pending().back().bugs, (std::vector<std::string>{"fly"}));
    EXPECT_EQ(back.pests_key(), "day");
    EXPECT_EQ(back.no_bugs(), 3);
    EXPECT_EQ(back.wave_index(), 1);
    EXPECT_EQ(back.current_group(), 0);
    EXPECT_EQ(back.waves_groups().size(), 1u) << "the configuration is read again";
}

TEST_F(BugArriverTest, ADamagedSavedStateFailsTheStream) {
    make_farm(arriver_node(one_range({{{"ant"}}})));
    const std::string whole = u32(0) + u32(0) + u32(1) + u32(0) + u32(1) + text("ant") + u32(0) + u32(0) + text("") +
                              u32(0) + u32(0) + text("") + u32(0);
    for (std::size_t cut = 0; cut < whole.size(); ++cut)
        EXPECT_FALSE(restore(arriver(), whole.substr(0, cut))) << "cut at " << cut;
    EXPECT_TRUE(restore(arriver(), whole));
    // Counts no bytes can hold: the groups, behind the marker, and a group's entries.
    for (const std::string& bytes : {u32(0) + u32(0) + u32(0xFFFFFFF0u) + u32(0),
                                     u32(0) + u32(0) + u32(0xFFFFFFFEu) + u32(0x7FFFFFFFu) + u32(0),
                                     u32(0) + u32(0) + u32(1) + u32(0) + u32(0xFFFFFFF0u) + u32(0)}) {
        EXPECT_FALSE(restore(arriver(), bytes));
        EXPECT_TRUE(arriver().pending().empty());
    }
}

TEST_F(BugArriverTest, TheSampleFarmBringsBeetles) {
    std::string error;
    ASSERT_TRUE(write_sample_location(".", KOLTA_SAMPLE_DATA_DIR, error)) << error;
    register_file(kolta::fw::common_property_manager_id, "xml/farm_properties.xml");
    register_file("bugs", "xml/bugs.xml");
    register_file(sample_location, "xml/locations/location_1.xml");
    game.parts.real_bugs = true;
    build_farm(sample_location);
    ASSERT_EQ(arriver().waves_groups().size(), 1u);
    EXPECT_EQ(arriver().waves_groups()[0]->ranges.size(), 1u);
    EXPECT_EQ(arriver().waves_groups()[0]->ranges[0]->waves.size(), 14u) << "a wave for each day of two weeks";
    EXPECT_EQ(arriver().arrive_positions().size(), 3u);
    EXPECT_EQ(arriver().bug_kinds(), (std::set<std::string>{"beetle", "snail", "stag", "wasp"}));
    arriver().start_day();
    // A quiet group first, then the beetles one group at a time.
    ASSERT_EQ(arriver().pending().size(), 5u);
    farm->update(0.1f);
    EXPECT_TRUE(farm->bugs().empty()) << "the day starts quiet";
    for (int i = 0; i < 200 && farm->bugs().empty(); ++i) farm->update(0.1f);
    ASSERT_EQ(farm->bugs().size(), 1u) << (game.parts.messages.empty() ? "" : game.parts.messages[0]);
    EXPECT_EQ(farm->bugs().front()->name(), "beetle");
}

}  // namespace
